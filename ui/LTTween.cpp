/*
 * Starts tweens for a list of items and tells listeners, by index, when one starts and completes.
 * RunAllTween and RunGroup go through RunTween, which has TweenItemKinds build the tween and keeps
 * its id in the item. That id, 0 when no tween is held, is what the busy checks and the destructor
 * work from. The codec below carries items to and from JSON.
 */
#include "ui/LTTween.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

// Null stands both for an index out of range and for an empty entry, so callers need one test.
LTTween::Item* LTTween::At(int index) const {
    if (index < 0 || index >= static_cast<int>(_lstItems.size())) return nullptr;
    return _lstItems[static_cast<size_t>(index)].get();
}

// A non-zero id alone proves nothing, as the tween behind it may be over; the tween layer has the
// last word.
bool LTTween::Live(const Item& item) { return item._ltDescr != 0 && tw::Tweens::IsRunning(item._ltDescr); }

bool LTTween::IsTweening(int index) const {
    Item* item = At(index);
    return item && Live(*item);
}

bool LTTween::IsTweening() const {
    return std::any_of(_lstItems.begin(), _lstItems.end(), [](const auto& item) { return item && Live(*item); });
}

bool LTTween::IsGroupTweening(int group) const {
    return std::any_of(_lstItems.begin(), _lstItems.end(),
                       [group](const auto& item) { return item && item->_nGroup == group && Live(*item); });
}

tw::Tween* LTTween::RunTween(int index) {
    Item* item = At(index);
    if (!item || !item->_gameobject || (Live(*item) && !item->_bMoveOnTweening)) return nullptr;
    // The id is zeroed here so that an item for which Create then makes no tween is not left with
    // the cancelled one's id.
    if (item->_ltDescr != 0) tw::Tweens::Cancel(std::exchange(item->_ltDescr, 0));
    tw::Tween* tween = TweenItemKinds::Create(*item);
    if (!tween) return nullptr;
    item->_ltDescr = tween->Id();
    // Plain pointers: the callbacks need no storage of their own, and the destructor cancels
    // what is left, so they never outlive the component.
    tween->OnStart([this, item] { _OnStart.Invoke(IndexOf(*item)); })
        .OnDone([this, item] {
            _OnComplete.Invoke(IndexOf(*item));
            item->_ltDescr = 0;
        })
        .OnTargetDestroyed([item] { item->_ltDescr = 0; });
    return tween;
}

// Searches by address when a callback fires, so listeners get the item's place in the list at that
// moment; -1 when no entry holds it.
int LTTween::IndexOf(const Item& item) const {
    for (size_t i = 0; i < _lstItems.size(); ++i)
        if (_lstItems[i].get() == &item) return static_cast<int>(i);
    return -1;
}

LTTween::~LTTween() {
    for (const std::shared_ptr<Item>& item : _lstItems)
        if (item && item->_ltDescr != 0) tw::Tweens::Cancel(item->_ltDescr);
}

// One live item blocks the whole call, even for items whose _bMoveOnTweening would let RunTween
// restart them.
void LTTween::RunAllTween() {
    if (IsTweening()) return;
    for (int i = 0; i < static_cast<int>(_lstItems.size()); ++i) RunTween(i);
}

// Only live items of this group block the call; other groups may be running.
void LTTween::RunGroup(int group) {
    if (IsGroupTweening(group)) return;
    for (int i = 0; i < static_cast<int>(_lstItems.size()); ++i)
        if (Item* item = At(i); item && item->_nGroup == group) RunTween(i);
}

LTTween* LTTween::Get(eng::GameObject* target) { return target ? target->GetOrAddComponent<LTTween>() : nullptr; }

void LTTween::RegisterType() {
    eng::ComponentTypes::Register<LTTween>("LTTween")
        .Field("_lstItems", &LTTween::_lstItems)
        .Field("_OnStart", &LTTween::_OnStart)
        .Field("_OnComplete", &LTTween::_OnComplete)
        .Method("RunAllTween", &LTTween::RunAllTween)
        .Method("RunGroup", &LTTween::RunGroup);
}

}  // namespace GameMain::Runtime

namespace eng {

bool FieldCodec<std::shared_ptr<GameMain::Runtime::LTTween::Item>>::Read(const FieldContext::Json& j,
                                                                          std::shared_ptr<Item>& out,
                                                                          const FieldContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object()) return false;
    // Filled apart and moved into `out` at the end, so a failed read leaves the old entry as it
    // was.
    auto item = std::make_shared<Item>();
    if (!GameMain::Runtime::TweenItemKinds::ReadTarget(j, *item, ctx)) return false;
    out = std::move(item);
    return true;
}

FieldContext::Json FieldCodec<std::shared_ptr<GameMain::Runtime::LTTween::Item>>::Write(
    const std::shared_ptr<Item>& value, const FieldContext& ctx) {
    // An empty entry is written as null, which Read turns back into an empty entry, so the indices
    // of the others hold.
    if (!value) return nullptr;
    FieldContext::Json j = FieldContext::Json::object();
    GameMain::Runtime::TweenItemKinds::WriteTarget(*value, j, ctx);
    return j;
}

}  // namespace eng
