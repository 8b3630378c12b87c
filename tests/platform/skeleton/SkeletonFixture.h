#pragma once
#include <memory>
#include <string>

#include "platform/skeleton/SkeletonData.h"
#include "tests/support/EngineHarness.h"

namespace skeltest {

// An engine over temporary content holding a small skeleton "Assets/S/hero.skel.json": slots
// body, head and hat on a 256x256 atlas, skins "default" and "red", animations idle (0.5 s),
// attack (0.25 s), the zero-length "pose" and a second "idle" (2 s).
class SkeletonFixture {
public:
    SkeletonFixture();
    testsupport::EngineHarness& Engine() { return h; }
    std::shared_ptr<skel::SkeletonData> Load() { return skel::SkeletonData::Load("Assets/S/hero.skel.json"); }

    static const char* const kSkeleton;

private:
    testsupport::EngineHarness h;
};

}  // namespace skeltest
