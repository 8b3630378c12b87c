#pragma once
#include "tests/support/FormHarness.h"

namespace benchscripting {

// The one engine, framework and script state of this program (there is one engine at a time),
// with the forms module's groups and the entity benchmarks' groups and template; it lives for
// the whole run.
testsupport::FormHarness& Harness();

// The entity benchmarks' count and template.
constexpr int kEntities = 1000;
inline constexpr const char* kEntityPath = "Assets/GameMain/Entities/Bench.prefab";

}  // namespace benchscripting
