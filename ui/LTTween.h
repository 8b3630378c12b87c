#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/ScriptComponent.h"
#include "platform/engine/templates/FieldCodec.h"
#include "platform/engine/ui/events/ControlEvent.h"
#include "ui/TweenItemKinds.h"

namespace tw {
class Tween;
}

namespace GameMain::Runtime {

// The older tween-item component: the items and tween kinds of LTTweenAnimation without the
// animation contract (no callback chains, no loops, no stop or reset). Events bound in the
// editor drive it, and it reports each item's start and completion through _OnStart and
// _OnComplete, whose persistent listeners get the item's index in _lstItems.
class LTTween final : public eng::ScriptComponent {
public:
    using LTTweenType = TweenItemKinds::LTTweenType;
    using LTVector3Mode = TweenItemKinds::LTVector3Mode;
    using LTCoordMode = TweenItemKinds::LTCoordMode;
    using LTAlphaMode = TweenItemKinds::LTAlphaMode;
    using LTScaleMode = TweenItemKinds::LTScaleMode;
    using LTRotateMode = TweenItemKinds::LTRotateMode;
    using LTColorMode = TweenItemKinds::LTColorMode;

    struct Item : TweenItemKinds::Target {
        int32_t _ltDescr = 0;  // the running tween's id
    };
    // An item started or completed: its index.
    class ItemEvent final : public eng::ControlEvent<int> {
    public:
        using ControlEvent::ControlEvent;
    };

    ~LTTween() override;

    void RunAllTween();
    // The tween made, or null.
    tw::Tween* RunTween(int index);
    void RunGroup(int group);
    bool IsGroupTweening(int group) const;
    bool IsTweening(int index) const;
    bool IsTweening() const;
    static LTTween* Get(eng::GameObject* target);

    std::vector<std::shared_ptr<Item>> _lstItems;
    ItemEvent _OnStart{this};
    ItemEvent _OnComplete{this};

    static void RegisterType();

private:
    Item* At(int index) const;
    int IndexOf(const Item& item) const;
    static bool Live(const Item& item);
};

}  // namespace GameMain::Runtime

namespace eng {

template <>
struct FieldCodec<std::shared_ptr<GameMain::Runtime::LTTween::Item>> {
    using Item = GameMain::Runtime::LTTween::Item;
    static bool Read(const FieldContext::Json& j, std::shared_ptr<Item>& out, const FieldContext& ctx);
    static FieldContext::Json Write(const std::shared_ptr<Item>& value, const FieldContext& ctx);
};

}  // namespace eng
