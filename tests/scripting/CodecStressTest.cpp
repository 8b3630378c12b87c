// The pb modules in the script state as the script host creates it: many generated messages
// encoded, decoded and encoded again with the collector stepped between calls.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ScriptHarness.h"

using testsupport::ScriptHarness;

namespace {

std::string StressScript() {
    std::ifstream in(GM_SOURCE_DIR "/tests/scripting/proto/codec_stress.lua");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RunStress(const char* enumOption, int seed, int count) {
    ScriptHarness h({}, false);
    h.Run(std::string("DESC = '") + STRESS_DESC + "' ENUM_OPTION = '" + enumOption + "' SEED = " +
          std::to_string(seed) + " COUNT = " + std::to_string(count));
    return h.Eval<std::string>(StressScript());
}

}  // namespace

TEST(CodecStress, EveryDecodedTableHoldsExactlyWhatWasEncoded) {
    // Each state traverses with its own hash layout; several states make a fault of one layout show.
    for (int seed = 1; seed <= 8; ++seed) {
        EXPECT_EQ(RunStress(seed % 2 ? "enum_as_value" : "enum_as_name", seed, 1000), "ok") << "seed " << seed;
    }
}

TEST(CodecStress, ScriptsRunOnTheInterpreter) {
    ScriptHarness h({}, false);
    EXPECT_FALSE(h.Eval<bool>("return (jit.status())"));
}
