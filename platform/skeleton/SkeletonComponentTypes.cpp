/*
 * Gives callers one call that runs both component classes' own registration.
 */
#include "platform/skeleton/SkeletonComponentTypes.h"

#include "platform/skeleton/BoneFollow.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace skel {

void SkeletonComponentTypes::Register() {
    SkeletonAnimation::RegisterType();
    BoneFollow::RegisterType();
}

}  // namespace skel
