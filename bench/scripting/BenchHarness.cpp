/*
 * Builds the shared harness on the first Harness() call, from a setup with four entity groups and
 * one template file, and returns that same object afterwards.
 */
#include "bench/scripting/BenchHarness.h"

namespace benchscripting {

namespace {
testsupport::FrameworkSetup Setup() {
    testsupport::FrameworkSetup setup;
    // Each capacity is 2 * 1000 = 2000, twice what a 1,000-entity cycle shows.
    setup.Fields("EntityModule", {{"m_EntityGroups",
                                   {{{"name", "Logic"}, {"instanceCapacity", 2 * kEntities}},
                                    {{"name", "Bench"}, {"instanceCapacity", 2 * kEntities}},
                                    {{"name", "Updating"}, {"instanceCapacity", 2 * kEntities}},
                                    {{"name", "Plain"}, {"instanceCapacity", 2 * kEntities}}}}});
    setup.File(kEntityPath, R"({"name":"Bench"})");
    return setup;
}
}  // namespace

testsupport::FormHarness& Harness() {
    static auto* harness = new testsupport::FormHarness(Setup());
    return *harness;
}

}  // namespace benchscripting
