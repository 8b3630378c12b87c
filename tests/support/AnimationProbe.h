#pragma once
#include "platform/engine/templates/ComponentTypes.h"
#include "ui/IAnimationProxy.h"
#include "ui/UIAnimation.h"

namespace testsupport {

// An animation of the family for tests (template type "AnimationProbe"): Play fires the start
// chain and ends `frames` frames later in Update; with `frames` 0 it has nothing to run and
// ends on the next frame. Reset and Stop fire nothing and drop a pending end.
class AnimationProbe final : public GameMain::Runtime::UIAnimation {
public:
    GameMain::Runtime::IAnimation& Play() override {
        ++plays;
        playing = frames > 0;
        left = frames;
        OnStart();
        if (!playing) EndNextFrame();
        return *this;
    }
    void AnimationReset() override {
        ++resets;
        playing = false;
        CancelDeferredEnd();
    }
    GameMain::Runtime::IAnimation& Stop() override {
        playing = false;
        CancelDeferredEnd();
        return *this;
    }
    bool IsPlaying() const override { return playing; }
    void OnInit(GameMain::Runtime::IAnimationProxy* form) override {
        owner = form;
        ++inits;
    }
    // What a derived class does when it starts and ends.
    void FireStart() { OnStart(); }
    void FireEnd() { OnEnd(); }

    static void RegisterType() {
        auto builder = eng::ComponentTypes::Register<AnimationProbe>("AnimationProbe");
        AnimationFields(builder).Field("frames", &AnimationProbe::frames);
    }

    int frames = 1;
    int plays = 0;
    int resets = 0;
    int inits = 0;
    GameMain::Runtime::IAnimationProxy* owner = nullptr;

protected:
    void Update() override {
        if (playing && --left <= 0) {
            playing = false;
            OnEnd();
        }
    }

private:
    bool playing = false;
    int left = 0;
};

}  // namespace testsupport
