#pragma once
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}
namespace skel {
class BoneFollow;
}

namespace GameMain::Runtime {

// Scripts' way to GameEntry.Spine. Without it every call is a warning (false where a result
// is due); GetAnimationTime then raises as for a name not registered.
class SpineExtension {
public:
    static void Play(const std::string& name, std::string_view animation, bool loop);
    static bool Has(const std::string& name, std::string_view animation);
    static bool Register(const std::string& name, eng::GameObject* obj);
    static void UnRegister(const std::string& name);
    static float GetAnimationTime(const std::string& name, std::string_view animation);
    // The object's SkeletonAnimation becomes the follower's skeletonRenderer; false (the
    // follower untouched) without one or without a follower.
    static bool RegisterPointSkeleton(eng::GameObject* obj, skel::BoneFollow* follower);
};

}  // namespace GameMain::Runtime
