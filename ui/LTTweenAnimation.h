#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/templates/FieldCodec.h"
#include "ui/TweenItemKinds.h"
#include "ui/UIAnimation.h"

namespace GameMain::Runtime {

// The designers' animation: a list of tween items, each moving, fading, scaling, rotating or
// colouring one object over the tween layer. Play starts every item (start chain first) and
// the run ends, end chain last, when the last started item completes. An item that gets no
// tween (no object, no component) or loops for ever (_nCount <= 0) does not hold the run
// open, nor does one whose object is destroyed mid-run (a warning); a run with nothing left
// to wait for ends on the next frame. A reset cancels every tween and puts back the starting
// values stored with each item.
class LTTweenAnimation final : public UIAnimation {
public:
    using LTTweenType = TweenItemKinds::LTTweenType;
    using LTVector3Mode = TweenItemKinds::LTVector3Mode;
    using LTCoordMode = TweenItemKinds::LTCoordMode;
    using LTAlphaMode = TweenItemKinds::LTAlphaMode;
    using LTScaleMode = TweenItemKinds::LTScaleMode;
    using LTRotateMode = TweenItemKinds::LTRotateMode;
    using LTColorMode = TweenItemKinds::LTColorMode;

    struct Item : TweenItemKinds::Target, TweenItemKinds::Origin {
        int32_t _nCount = 1;  // passes, or round trips for ping-pong
        bool _ispingpongLoop = false;
        int32_t _ltDescr = 0;  // the running tween's id
    };

    ~LTTweenAnimation() override;

    IAnimation& Play() override;
    void AnimationReset() override;
    bool IsPlaying() const override;
    IAnimation& Stop() override;
    void OnInit(IAnimationProxy*) override {}

    void RunAllTween();
    void StopAllTween();
    void ResetAllTween();
    void RunTween(int index);
    void StopTween(int index);
    void ResetTween(int index);
    bool IsTweening(int index) const;
    void RunGroup(int group);
    void StopGroup(int group);
    void ResetGroup(int group);
    bool IsGroupTweening(int group) const;
    static LTTweenAnimation* Get(eng::GameObject* target);

    // Items of the current run not yet started and not yet completed.
    int PendingStarts() const { return static_cast<int>(beStartItems.size()); }
    int PendingCompletions() const { return static_cast<int>(beCompleteItems.size()); }

    // Empty entries are skipped.
    std::vector<std::shared_ptr<Item>> _lstItems;

    static void RegisterType();

private:
    Item* At(int index) const;
    static bool Live(const Item& item);
    bool AnyLive() const;
    void Started(Item& item);
    void Completed(Item& item);
    void TargetLost(Item& item);
    // Drops the item from both sets; the end chain fires when the run has nothing left.
    void Leave(Item& item);
    static bool Take(std::vector<Item*>& set, Item& item);

    std::vector<Item*> beStartItems;
    std::vector<Item*> beCompleteItems;
    bool m_Running = false;  // a run is waiting for its completions
};

}  // namespace GameMain::Runtime

namespace eng {

// An item record of the templates, by field names; null is an empty entry.
template <>
struct FieldCodec<std::shared_ptr<GameMain::Runtime::LTTweenAnimation::Item>> {
    using Item = GameMain::Runtime::LTTweenAnimation::Item;
    static bool Read(const FieldContext::Json& j, std::shared_ptr<Item>& out, const FieldContext& ctx);
    static FieldContext::Json Write(const std::shared_ptr<Item>& value, const FieldContext& ctx);
};

}  // namespace eng
