/*
 * Registers the component type and ties its two binding fields to the string keys that name them.
 */
#include "platform/skeleton/BoneFollow.h"

#include "platform/engine/templates/ComponentTypes.h"

namespace skel {

void BoneFollow::RegisterType() {
    eng::ComponentTypes::Register<BoneFollow>("BoneFollow")
        .Field("skeletonRenderer", &BoneFollow::skeletonRenderer)
        .Field("boneName", &BoneFollow::boneName);
}

}  // namespace skel
