#pragma once

namespace skel {

// Registers the skeleton components as template types ("SkeletonAnimation", "BoneFollow").
class SkeletonComponentTypes {
public:
    static void Register();
};

}  // namespace skel
