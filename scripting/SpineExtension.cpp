#include "scripting/SpineExtension.h"

#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/skeleton/BoneFollow.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "scripting/SpineComponent.h"
#include "shell/DebuggerExtension.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {
SpineComponent* Spine(std::string_view what) {
    SpineComponent* spine = GameEntry::Spine();
    if (!spine) DebuggerExtension::LogWarning("SpineExtension." + std::string(what) + ": GameEntry.Spine is null.");
    return spine;
}
}  // namespace

void SpineExtension::Play(const std::string& name, std::string_view animation, bool loop) {
    if (SpineComponent* spine = Spine("Play")) spine->Play(name, animation, loop);
}

bool SpineExtension::Has(const std::string& name, std::string_view animation) {
    SpineComponent* spine = Spine("Has");
    return spine && spine->Has(name, animation);
}

bool SpineExtension::Register(const std::string& name, eng::GameObject* obj) {
    SpineComponent* spine = Spine("Register");
    if (!spine) return false;
    if (!obj) {
        DebuggerExtension::LogWarning("SpineExtension.Register: the object for '" + name + "' is nil.");
        return false;
    }
    return spine->Register(name, obj);
}

void SpineExtension::UnRegister(const std::string& name) {
    if (SpineComponent* spine = Spine("UnRegister")) spine->UnRegister(name);
}

float SpineExtension::GetAnimationTime(const std::string& name, std::string_view animation) {
    SpineComponent* spine = Spine("GetAnimationTime");
    if (!spine) throw eng::GameError("No skeleton is registered as '" + name + "'.");
    return spine->GetAnimationTime(name, animation);
}

bool SpineExtension::RegisterPointSkeleton(eng::GameObject* obj, skel::BoneFollow* follower) {
    if (!follower) {
        DebuggerExtension::LogWarning("SpineExtension.RegisterPointSkeleton: the follower is nil.");
        return false;
    }
    auto* animation = obj && obj->IsAlive() ? obj->GetComponent<skel::SkeletonAnimation>() : nullptr;
    if (!animation) return false;
    follower->skeletonRenderer = eng::Ref<skel::SkeletonAnimation>(animation);
    return true;
}

}  // namespace GameMain::Runtime
