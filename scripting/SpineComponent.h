#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/framework/ModuleComponent.h"

namespace eng {
class GameObject;
}
namespace skel {
class IAnimationStateComponent;
class ISkeletonComponent;
}  // namespace skel

namespace GameMain::Runtime {

// Skeletons by name, for scripts (GameEntry.Spine, reached through SpineExtension). An entry
// holds weak handles to the object's skeleton and animation-state components: one that has
// died is dropped, with the warning "skeState    不存在 :" + name, by the next Play, Has,
// GetAnimationTime or SetTimeScale that finds it, and that call then treats the name as not
// registered. Warnings go through DebuggerExtension.LogWarning.
class SpineComponent final : public fw::ModuleComponent {
public:
    // A duplicate name keeps the first entry; an object without both components (or none) adds
    // nothing. False when nothing was added.
    bool Register(const std::string& name, eng::GameObject* obj);
    void UnRegister(const std::string& name);
    // From the setup pose, with every track cleared, the animation on track 0. Silent for a name
    // not registered; an animation the skeleton lacks is a warning and leaves it untouched.
    void Play(const std::string& name, std::string_view animation, bool loop);
    // False for a name not registered.
    bool Has(const std::string& name, std::string_view animation);
    // The duration of the first animation of that name, 0 for none. Throws eng::GameError for a
    // name not registered, as SetTimeScale does.
    float GetAnimationTime(const std::string& name, std::string_view animation);
    void SetTimeScale(const std::string& name, float timeScale);

    int Count() const { return static_cast<int>(skelDic.size()); }

private:
    struct Entry {
        eng::Ref<eng::Component> skeleton;  // an ISkeletonComponent
        eng::Ref<eng::Component> state;     // an IAnimationStateComponent
    };
    struct Live {
        skel::ISkeletonComponent* skeleton;
        skel::IAnimationStateComponent* state;
    };
    // The live entry of a name; a dead one is dropped with its warning. Nullopt for both.
    std::optional<Live> Find(const std::string& name);
    Live Lookup(const std::string& name);

    std::unordered_map<std::string, Entry> skelDic;
};

}  // namespace GameMain::Runtime
