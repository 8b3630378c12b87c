/*
 * Publishes the skeleton animation component and the component that follows one of its bones.
 * Scripts read the animation's names and set its event handlers, then link a follower to it by
 * assigning the skeleton and the bone name.
 */
#include "scripting/bind/SkeletonBindings.h"

#include <string>

#include "platform/engine/ScriptComponent.h"
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Registrar.h"
#include "platform/lua/ScriptHandler.h"
#include "platform/skeleton/BoneFollow.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace GameMain::Runtime {

void BindSkeleton(luab::Registrar& r) {
    using skel::BoneFollow;
    using skel::SkeletonAnimation;
    using Fn = std::function<void(const std::string&)>;
    using H = luab::ScriptHandler<luab::Delegate<std::string>>;
    // The handlers take one string and no sender, so a script that watches several skeletons has
    // to tell them apart by itself, for example with a closure for each.
    r.BeginClass<SkeletonAnimation, eng::ScriptComponent>("SkeletonAnimation")
        .Property("AnimationName", &SkeletonAnimation::AnimationName)
        .Property("SkinName", &SkeletonAnimation::SkinName)
        .Property("onStart", [](SkeletonAnimation& s) { return H::Of(s.onStart); },
                  [](SkeletonAnimation& s, luab::LuaRef v) { s.onStart = H::From<Fn>(v, "onStart"); })
        .Property("onComplete", [](SkeletonAnimation& s) { return H::Of(s.onComplete); },
                  [](SkeletonAnimation& s, luab::LuaRef v) { s.onComplete = H::From<Fn>(v, "onComplete"); })
        .EndClass();
    // The link is stored as an eng::Ref: the getter unwraps it to the plain pointer and the setter
    // wraps the pointer again.
    r.BeginClass<BoneFollow, eng::ScriptComponent>("BoneFollow")
        .Property(
            "skeletonRenderer", [](BoneFollow& b) { return b.skeletonRenderer.Get(); },
            [](BoneFollow& b, SkeletonAnimation* s) { b.skeletonRenderer = eng::Ref<SkeletonAnimation>(s); })
        .Property("boneName", [](BoneFollow& b) { return b.boneName; },
                  [](BoneFollow& b, std::string name) { b.boneName = std::move(name); })
        .EndClass();
}

}  // namespace GameMain::Runtime
