#pragma once
#include "platform/skeleton/SkeletonData.h"

namespace skel {

// A component that poses a skeleton; what the skeleton registry asks of it.
class ISkeletonComponent {
public:
    virtual ~ISkeletonComponent() = default;
    // Null while it has no data.
    virtual const SkeletonData* GetSkeletonData() const = 0;
    virtual void SetToSetupPose() = 0;
};

}  // namespace skel
