#include "bench/scripting/BenchHarness.h"

namespace benchscripting {

testsupport::FormHarness& Harness() {
    static auto* harness = new testsupport::FormHarness();
    return *harness;
}

}  // namespace benchscripting
