#pragma once
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace skel {

// Binds an object to a bone of a skeleton. Bones are not modelled: it holds the binding only.
class BoneFollow final : public eng::ScriptComponent {
public:
    eng::Ref<SkeletonAnimation> skeletonRenderer;
    std::string boneName;

    static void RegisterType();
};

}  // namespace skel
