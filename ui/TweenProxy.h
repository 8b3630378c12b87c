#pragma once
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

class TweenAnim;

// Plays and resets a form's small tweens together. When it is created it takes every
// TweenAnim on its object and below it that is active then; later ones, and ones inactive at
// that moment, are never played by it.
class TweenProxy final : public eng::ScriptComponent {
public:
    // Play of each taken tween that still exists, in order.
    void OnStart();
    // Reset of each.
    void OnClose();
    const std::vector<eng::Ref<TweenAnim>>& Animations() const { return animLst; }
    static void RegisterType();

protected:
    void Awake() override;

private:
    std::vector<eng::Ref<TweenAnim>> animLst;
};

}  // namespace GameMain::Runtime
