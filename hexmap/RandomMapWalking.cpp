// Walking and the camera: the once-per-frame step (tap detection, the walk one cell at a
// time), the glide of the camera to the token, the end of a walk and the scripts' answer to
// a key cell. Timing runs on the tween package's tweens and delayed calls.
#include <cstdio>
#include <string>
#include <utility>

#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapExtension.h"
#include "hexmap/RandomMapInCameraRange.h"
#include "platform/camera/TouchCameraController.h"
#include "platform/base/Format.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/Collider.h"
#include "platform/engine/world/Physics3D.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

using base::Vector2;
using base::Vector3;

namespace {
// %g prints at most 13 characters for a double, so two of them with the punctuation fit in 48
// bytes.
std::string CellText(Vector2 key) {
    char text[48];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(key.x), static_cast<double>(key.y));
    return text;
}
}  // namespace

// `cells` counts the starting cell too. For a route of 4 the total is MOVE_STYLE_TIME3 and a step
// lasts a quarter of it: three steps plus the closing delay in WalkingStep use up the whole total.
float RandomMap::StepTime(int cells) const {
    if (cells <= 1) return 0;
    float total = cells == 2 ? MOVE_STYLE_TIME1 : cells == 3 ? MOVE_STYLE_TIME2 : MOVE_STYLE_TIME3;
    return total / static_cast<float>(cells);
}

// Looks the camera object up only while a reference is missing. Without both parts LateUpdate
// returns at once, so nothing walks either.
void RandomMap::InitCamera() {
    if (!camera || !cameraCtrl) {
        eng::GameObject* holder = eng::GameObject::Find(kCameraObject);
        if (!camera) camera = holder ? holder->GetComponent<eng::Camera>() : nullptr;
        if (!cameraCtrl) cameraCtrl = holder ? holder->GetComponent<cam::TouchCameraController>() : nullptr;
        if (!camera || !cameraCtrl)
            fw::Log::Error(base::Format("[InitCamera] >> no \"{0}\" object with a camera and its controller; taps are not read",
                                        kCameraObject));
    }
    if (!cameraRange && playerPrefab) cameraRange = playerPrefab->FindInChildren<RandomMapInCameraRange>();
    if (cameraCtrl && playerPrefab) {
        Vector3 p = playerPrefab->GetTransform()->Position();
        cameraCtrl->GetTransform()->SetPosition({p.x, cam::TouchCameraController::kLockHeight, p.z});
    }
    ResetWalk();
}

// Stops tweens and delayed calls only; the path, the flags and the pending cell are cleared by
// ResetWalk.
void RandomMap::CancelWalk() {
    if (playerPrefab) tw::Tweens::CancelAll(playerPrefab.Get());
    for (int32_t* id : {&m_Glide, &m_FocusDone, &m_MoveDone}) {
        tw::Tweens::Cancel(*id);
        *id = 0;
    }
}

void RandomMap::OnDestroy() {
    // The delayed calls capture `this`, so they must be cancelled before the object goes away.
    CancelWalk();
    SetCameraLoseControl(false);
}

void RandomMap::ResetWalk() {
    SetCameraLoseControl(false);
    isInCameraRange = false;
    curMoveTime = 0;
    chooseMoveTime = 0;
    isMove = false;
    movePath.clear();
    closeFog.clear();
    actionGrid = nullptr;
}

// Keeps the map's flag and the controller's in step; while it is set, LateUpdate neither reads
// taps nor advances a walk.
void RandomMap::SetCameraLoseControl(bool lose) {
    loseControl = lose;
    if (cameraCtrl) cameraCtrl->giveUpControl = lose;
}

// A frame is in one of three states: cells left to walk, waiting for MoveDone (m_MoveDone not 0),
// or standing and open to a tap. In the waiting state no tap is read, but visibility and angle are
// still refreshed.
void RandomMap::LateUpdate() {
    if (!camera || !cameraCtrl || loseControl || !playerHex) return;
    if (!movePath.empty()) {
        WalkingStep();
    } else if (m_MoveDone == 0) {
        if (!StandingStep()) return;
    }
    RefreshIsInCameraRange();
    Vector3 eye = camera->GetTransform()->Position();
    playerAngle = RandomMapExtension::GetAngle({eye.x, 0, eye.z}, {100, 0, eye.z}, playerHex->pos);
}

// Alternates between starting a step and timing it. Arrival is decided by the clock here, not by
// the position tween, and the next step starts one frame after an arrival.
void RandomMap::WalkingStep() {
    if (isMove) {
        curMoveTime += static_cast<float>(eng::Time::ToSeconds(eng::Time::GameDelta()));
        if (curMoveTime <= chooseMoveTime) return;
        isMove = false;
        // The path holds raw pointers, so the owning pointer is fetched from the map by cell
        // number.
        playerHex = m_Map->Cell(movePath.front()->cell).hex;
        movePath.erase(movePath.begin());
        if (movePath.empty()) {
            // The last cell is held for one more step time. The stored id blocks taps until
            // MoveDone sets it back to 0.
            if (tw::Tween* t = tw::Tweens::Delay(chooseMoveTime, [this] { MoveDone(); })) m_MoveDone = t->Id();
        }
        return;
    }
    HexNode* next = movePath.front();
    // Fog opens when a step begins, not on arrival; the keys pile up over the walk and MoveDone
    // reports them together.
    for (Vector2 key : CloseFog(next->index)) closeFog.insert(key, key);  // kept once, in order
    curMoveTime = 0;
    isMove = true;
    if (playerPrefab) tw::Tweens::Position(playerPrefab->GetTransform(), next->pos, chooseMoveTime);
}

// Returns false only for a fogged or impassable cell, which makes LateUpdate skip its refreshes
// for that frame.
bool RandomMap::StandingStep() {
    eng::GameObject* hit = Raycast(true);
    if (!hit) return true;
    Hexagon* target = hit->GetComponent<Hexagon>();
    // This test must come before the GridDic lookup, which uses the node's cell number as an
    // index.
    if (!target || !IsCurrentNode(target->Node())) {
        fw::Log::Error(base::Format("[RandomMap] >> '{0}' was tapped, but it carries no path node of this map", hit->Path()));
        return true;
    }
    const std::shared_ptr<RandomMapGrid>& grid = m_Map->GridDic.at_index(static_cast<size_t>(target->Node()->cell)).second;
    if (grid->IsFog() || !target->canPass()) return false;
    HexManager::searchRoute(playerHex.get(), target->Node(), m_Route);
    // A route includes both ends, so fewer than two cells means there is nowhere to walk.
    if (m_Route.size() < 2) return true;
    if (grid->IsPass()) {
        StartWalk(m_Route, m_Route.size());
    } else if (grid->IsKey()) {
        // Control is taken before the scripts are asked, so no further tap is read until DoMove
        // answers.
        SetCameraLoseControl(true);
        // Without an answer the map would wait for DoMove for ever.
        if (!RandomMapExtension::TryMove(grid)) SetCameraLoseControl(false);
    }
    return true;
}

// `end` is exclusive, and route[0] is the token's own cell. For a key cell at the end of a 4-cell
// route, `end` is 3 and two cells are walked, yet the step time still comes from the full 4.
// Walking starts only after the focus glide hands control back.
void RandomMap::StartWalk(const std::vector<HexNode*>& route, size_t end) {
    chooseMoveTime = StepTime(static_cast<int>(route.size()));
    movePath.assign(route.begin() + 1, route.begin() + static_cast<std::ptrdiff_t>(end));
    std::string cells = CellText(playerHex->index);
    for (HexNode* node : movePath) cells += " -> " + CellText(node->index);
    fw::Log::Info("[RandomMap] >> walking " + cells);
    FocusTargetStart();
}

// Counts as a tap only the frame in which a single finger lifts. The camera is used unchecked, so
// callers must have tested it, as LateUpdate does.
eng::GameObject* RandomMap::Raycast(bool isCheckHitUI) const {
    if (eng::Input::TouchCount() != 1) return nullptr;
    eng::Touch touch = eng::Input::Touch(0);
    if (touch.phase != eng::TouchPhase::Ended) return nullptr;
    if (isCheckHitUI && eng::UiInput::IsPointerOverUi(touch.fingerId)) return nullptr;
    std::optional<eng::Physics3D::Hit> hit =
        eng::Physics3D::RayCast(camera->ScreenToRay(touch.position), kTapDistance, kTapLayerMask);
    return hit ? hit->collider->GetGameObject() : nullptr;
}

void RandomMap::FocusTargetStart() {
    SetCameraLoseControl(true);
    if (playerPrefab && cameraCtrl) {
        Vector3 p = playerPrefab->GetTransform()->Position();
        if (tw::Tween* t = tw::Tweens::Position(cameraCtrl->GetTransform(),
                                               {p.x, cam::TouchCameraController::kLockHeight, p.z}, FOCUS_TIME))
            m_Glide = t->Id();
    }
    // The delay is separate from the glide, so the walk also starts when there is no token or
    // camera to move.
    if (tw::Tween* t = tw::Tweens::Delay(FOCUS_TIME, [this] { FocusTargetDone(); })) m_FocusDone = t->Id();
}

// Clears both finished ids so that CancelWalk has no stale ones, then lets LateUpdate walk with
// the camera locked on the token until MoveDone frees it.
void RandomMap::FocusTargetDone() {
    m_Glide = 0;
    m_FocusDone = 0;
    SetCameraLoseControl(false);
    SetCameraTP();
}

void RandomMap::SetCameraTP() {
    if (!cameraCtrl) return;
    cameraCtrl->locked = true;
    cameraCtrl->lockTarget = playerPrefab;
}

void RandomMap::SetCameraRTS() {
    if (!cameraCtrl) return;
    cameraCtrl->locked = false;
    cameraCtrl->lockTarget = nullptr;
}

void RandomMap::MoveDone() {
    m_MoveDone = 0;
    SetCameraRTS();
    // The scripts get a copy: they may keep it, and the walk's own map is emptied below.
    RandomMapExtension::SendMoveReq(playerHex ? playerHex->index : Vector2(-1, -1), std::make_shared<FogMap>(closeFog));
    // The pending cell is taken out before the scripts run, so a DoMove made from inside DoAction
    // can set a new one without losing it here.
    if (std::shared_ptr<RandomMapGrid> grid = std::exchange(actionGrid, nullptr)) {
        RandomMapExtension::DoAction(grid);
        if (grid->IsBoss()) grid->CloseBossTips();
    }
    closeFog.clear();
}

// Answers the control taken in StandingStep. The route is searched again: 4 cells walk two and act
// on arrival, 2 cells act on the spot, and fewer only log a warning.
void RandomMap::DoMove(bool confirm, const std::shared_ptr<RandomMapGrid>& grid) {
    if (confirm && (!grid || !IsCurrentNode(grid->hex.get()))) {
        fw::Log::Error(grid ? "[DoMove] >> the cell is not one of this map; taken as a refusal"
                            : "[DoMove] >> no cell to move to; taken as a refusal");
        confirm = false;
    }
    if (!confirm) {
        SetCameraLoseControl(false);
        return;
    }
    actionGrid = grid;
    HexManager::searchRoute(playerHex.get(), grid->hex.get(), m_Route);
    if (m_Route.size() > 2) {
        // The walk ends next to the key cell; MoveDone then reports it and acts.
        StartWalk(m_Route, m_Route.size() - 1);
        return;
    }
    actionGrid = nullptr;
    SetCameraLoseControl(false);
    if (m_Route.size() < 2) {
        fw::Log::Warning(base::Format("[DoMove] >> no route to {0}; nothing to act on", CellText(grid->index)));
        return;
    }
    // Already next to it.
    RandomMapExtension::DoAction(grid);
    if (grid->IsBoss()) grid->CloseBossTips();
}

// Scripts are told only when the value changes, not once per frame.
void RandomMap::RefreshIsInCameraRange() {
    bool visible = cameraRange && cameraRange->bIsVisible;
    if (visible == isInCameraRange) return;
    isInCameraRange = visible;
    RandomMapExtension::RefreshIsInCameraRange(visible);
}

// Compares addresses as well as numbers, so a node of another map with the same cell number is
// turned down; the range test must precede the lookup.
bool RandomMap::IsCurrentNode(const HexNode* node) const {
    return node && m_Map && node->cell >= 0 && node->cell < m_Map->CellCount() && m_Map->Node(node->cell) == node;
}

}  // namespace GameMain::Runtime
