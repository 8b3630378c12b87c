/*
 * Plays a list of tween items as one animation and works out when the run as a whole is over.
 * RunAllTween enters the items in two sets, beStartItems and beCompleteItems, and the tween
 * callbacks take them out again; the callback that empties the second while m_Running is set fires
 * the end chain. Stopping empties the sets without that chain. Each item's _ltDescr holds its
 * tween's id, 0 for none, and has to be cleared before anything that may start the item again.
 */
#include "ui/LTTweenAnimation.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

LTTweenAnimation::Item* LTTweenAnimation::At(int index) const {
    if (index < 0 || index >= static_cast<int>(_lstItems.size())) return nullptr;
    return _lstItems[static_cast<size_t>(index)].get();
}

// The id may outlast its tween, so a non-zero one is checked with the tween layer.
bool LTTweenAnimation::Live(const Item& item) { return item._ltDescr != 0 && tw::Tweens::IsRunning(item._ltDescr); }

bool LTTweenAnimation::AnyLive() const {
    return std::any_of(_lstItems.begin(), _lstItems.end(), [](const auto& item) { return item && Live(*item); });
}

bool LTTweenAnimation::IsPlaying() const { return AnyLive(); }

bool LTTweenAnimation::IsTweening(int index) const {
    Item* item = At(index);
    return item && Live(*item);
}

bool LTTweenAnimation::IsGroupTweening(int group) const {
    return std::any_of(_lstItems.begin(), _lstItems.end(),
                       [group](const auto& item) { return item && item->_nGroup == group && Live(*item); });
}

IAnimation& LTTweenAnimation::Play() {
    RunAllTween();
    return *this;
}

void LTTweenAnimation::RunAllTween() {
    if (AnyLive()) return;
    // The start chain runs before the sets are rebuilt and before any item has its tween.
    OnStart();
    beStartItems.clear();
    beCompleteItems.clear();
    m_Running = true;
    for (size_t i = 0; i < _lstItems.size(); ++i) {
        Item* item = _lstItems[i].get();
        if (!item) continue;
        // Entered in both sets before its tween is made, so that a callback arriving during
        // RunTween would already find it.
        beStartItems.push_back(item);
        beCompleteItems.push_back(item);
        RunTween(static_cast<int>(i));
        // Still 0 after RunTween means no tween was made, so no callback will come to take the
        // item out. With three items, one without an object, one with _nCount 0 and one with
        // _nCount 2, only the third stays in beCompleteItems.
        if (item->_ltDescr == 0) {
            Take(beStartItems, *item);
            Take(beCompleteItems, *item);
        } else if (item->_nCount <= 0) {
            Take(beCompleteItems, *item);  // loops until stopped
        }
    }
    // Nothing is left to wait for, so no completion can end the run; the end is put off to the
    // next frame and thus comes after Play has returned. m_Running is tested as well, because a
    // run already ended in the loop must not end twice.
    if (m_Running && beCompleteItems.empty()) {
        m_Running = false;
        EndNextFrame();
    }
}

void LTTweenAnimation::RunTween(int index) {
    // Returns without a tween for a bad index, an empty entry, a missing object, or a live item
    // that may not be restarted; RunAllTween tells the outcome from _ltDescr.
    Item* item = At(index);
    if (!item || !item->_gameobject || (Live(*item) && !item->_bMoveOnTweening)) return;
    // One tween per item: a restart replaces the running one.
    if (item->_ltDescr != 0) tw::Tweens::Cancel(std::exchange(item->_ltDescr, 0));
    tw::Tween* tween = TweenItemKinds::Create(*item);
    if (!tween) return;
    item->_ltDescr = tween->Id();
    if (item->_ispingpongLoop)
        tween->PingPong(item->_nCount);
    else
        tween->Repeat(item->_nCount);
    // Two plain pointers fit the callbacks' own storage, so starting a run allocates no
    // closures; the destructor cancels what is left, so they never outlive the component.
    tween->OnStart([this, item] { Started(*item); })
        .OnDone([this, item] { Completed(*item); })
        .OnTargetDestroyed([this, item] { TargetLost(*item); });
}

LTTweenAnimation::~LTTweenAnimation() {
    for (const std::shared_ptr<Item>& item : _lstItems)
        if (item && item->_ltDescr != 0) tw::Tweens::Cancel(item->_ltDescr);
}

// The result says whether the item was still in the set, which Leave uses to tell an awaited item
// from one that loops or has already left.
bool LTTweenAnimation::Take(std::vector<Item*>& set, Item& item) {
    auto it = std::find(set.begin(), set.end(), &item);
    if (it == set.end()) return false;
    set.erase(it);
    return true;
}

void LTTweenAnimation::Started(Item& item) {
    if (!Take(beStartItems, item)) {
        eng::GameObject* go = item._gameobject.Get();
        fw::Log::Error("不存在此item:{0}", go ? go->Name() : std::string());
    }
}

void LTTweenAnimation::Completed(Item& item) {
    // Cleared before OnEnd, since an end callback that plays again gives the item a new id, which
    // clearing afterwards would wipe out.
    item._ltDescr = 0;
    if (!Take(beCompleteItems, item)) {
        eng::GameObject* go = item._gameobject.Get();
        fw::Log::Error("不存在此item:{0}", go ? go->Name() : std::string());
        return;
    }
    if (m_Running && beCompleteItems.empty()) {
        // The run is over before anyone hears of it, so an end callback may play again.
        m_Running = false;
        // Items still listed as not started would otherwise linger in PendingStarts after the end.
        beStartItems.clear();
        OnEnd();
    }
}

// Unlike in Completed, it is no error here if the item is in neither set: a looping item has left
// beCompleteItems long before its object goes.
void LTTweenAnimation::TargetLost(Item& item) {
    item._ltDescr = 0;
    fw::Log::Warning("LTTweenAnimation on '{0}': an item's object was destroyed mid-tween; it leaves the run.",
                     GetGameObject()->Path());
    Leave(item);
}

void LTTweenAnimation::Leave(Item& item) {
    Take(beStartItems, item);
    // Only the loss of an awaited item can end the run. If A is awaited and B loops for ever,
    // losing B changes nothing, while losing A empties the set and fires the end chain.
    bool waited = Take(beCompleteItems, item);
    if (waited && m_Running && beCompleteItems.empty()) {
        m_Running = false;
        beStartItems.clear();
        OnEnd();
    }
}

// Stopping one item leaves the run to the others: with items 0 and 1 running, stopping 0 lets the
// run end when 1 completes, but stopping both drops it without an end chain.
void LTTweenAnimation::StopTween(int index) {
    Item* item = At(index);
    if (!item) return;
    if (item->_ltDescr != 0) tw::Tweens::Cancel(std::exchange(item->_ltDescr, 0));
    Take(beStartItems, *item);
    Take(beCompleteItems, *item);
    if (beCompleteItems.empty()) m_Running = false;  // a stopped run never ends
}

void LTTweenAnimation::StopAllTween() {
    for (int i = 0; i < static_cast<int>(_lstItems.size()); ++i) StopTween(i);
    // Covers a list with no items left in it, where the loop never gets to clear the flag.
    m_Running = false;
}

void LTTweenAnimation::StopGroup(int group) {
    for (int i = 0; i < static_cast<int>(_lstItems.size()); ++i)
        if (Item* item = At(i); item && item->_nGroup == group) StopTween(i);
}

void LTTweenAnimation::ResetTween(int index) {
    Item* item = At(index);
    if (!item || !item->_gameobject || (Live(*item) && !item->_bMoveOnTweening)) return;
    // The item is passed twice because it is both the Target to write to and the Origin holding
    // the starting values.
    TweenItemKinds::Reset(*item, *item);
}

// Does nothing while any item is live, so tweens have to be stopped first, as AnimationReset does.
void LTTweenAnimation::ResetAllTween() {
    if (AnyLive()) return;
    for (int i = 0; i < static_cast<int>(_lstItems.size()); ++i) ResetTween(i);
}

// Refused as a whole while one item of the group is live, even if that item could be restarted on
// its own.
void LTTweenAnimation::RunGroup(int group) {
    if (IsGroupTweening(group)) return;
    for (int i = 0; i < static_cast<int>(_lstItems.size()); ++i)
        if (Item* item = At(i); item && item->_nGroup == group) RunTween(i);
}

void LTTweenAnimation::ResetGroup(int group) {
    if (IsGroupTweening(group)) return;
    for (int i = 0; i < static_cast<int>(_lstItems.size()); ++i)
        if (Item* item = At(i); item && item->_nGroup == group) ResetTween(i);
}

// The order matters: ResetAllTween returns at once while a tween is live, so the stop comes before
// it, and a pending deferred end is dropped so that it cannot fire after the reset. Registered
// callbacks are kept.
void LTTweenAnimation::AnimationReset() {
    CancelDeferredEnd();
    StopAllTween();
    ResetAllTween();
}

// Drops the registered callbacks, which AnimationReset keeps, and does not put the starting values
// back.
IAnimation& LTTweenAnimation::Stop() {
    ClearCallbacks();
    CancelDeferredEnd();
    StopAllTween();
    return *this;
}

// Adds the component when the object has none; a null target gives null.
LTTweenAnimation* LTTweenAnimation::Get(eng::GameObject* target) {
    return target ? target->GetOrAddComponent<LTTweenAnimation>() : nullptr;
}

void LTTweenAnimation::RegisterType() {
    auto builder = eng::ComponentTypes::Register<LTTweenAnimation>("LTTweenAnimation");
    AnimationFields(builder).Field("_lstItems", &LTTweenAnimation::_lstItems);
}

}  // namespace GameMain::Runtime

namespace eng {

bool FieldCodec<std::shared_ptr<GameMain::Runtime::LTTweenAnimation::Item>>::Read(const FieldContext::Json& j,
                                                                                   std::shared_ptr<Item>& out,
                                                                                   const FieldContext& ctx) {
    using GameMain::Runtime::TweenItemKinds;
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object()) return false;
    auto item = std::make_shared<Item>();
    // A missing key keeps the member's default, so a record without _nCount plays once; a key that
    // is present but unreadable fails the whole record.
    auto field = [&](const char* key, auto& member) {
        auto it = j.find(key);
        return it == j.end() || FieldCodec<std::decay_t<decltype(member)>>::Read(*it, member, ctx);
    };
    if (!TweenItemKinds::ReadTarget(j, *item, ctx) || !TweenItemKinds::ReadOrigin(j, *item, ctx) ||
        !field("_nCount", item->_nCount) || !field("_ispingpongLoop", item->_ispingpongLoop))
        return false;
    // Reached only when every field was read, so a failure leaves `out` untouched.
    out = std::move(item);
    return true;
}

FieldContext::Json FieldCodec<std::shared_ptr<GameMain::Runtime::LTTweenAnimation::Item>>::Write(
    const std::shared_ptr<Item>& value, const FieldContext& ctx) {
    using GameMain::Runtime::TweenItemKinds;
    if (!value) return nullptr;
    FieldContext::Json j = FieldContext::Json::object();
    TweenItemKinds::WriteTarget(*value, j, ctx);
    TweenItemKinds::WriteOrigin(*value, j, ctx);
    // _ltDescr is not written, as a tween id means nothing once the run is gone; a record read
    // back starts with 0.
    j["_nCount"] = value->_nCount;
    j["_ispingpongLoop"] = value->_ispingpongLoop;
    return j;
}

}  // namespace eng
