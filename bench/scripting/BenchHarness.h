#pragma once
#include "tests/support/FormHarness.h"

namespace benchscripting {

// The one engine, framework and script state of this program (there is one engine at a time),
// with the forms module's groups; it lives for the whole run.
testsupport::FormHarness& Harness();

}  // namespace benchscripting
