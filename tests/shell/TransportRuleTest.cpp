/*
 * Runs one table of addresses through both entry points of the transport rule. Allows and Check
 * must agree on each address, and Check must also log one error for a refused address and none for
 * an allowed one.
 */
#include <gtest/gtest.h>

#include "platform/framework/Log.h"
#include "shell/TransportRule.h"
#include "tests/support/LogCapture.h"

namespace {

using GameMain::Runtime::TransportRule;

TEST(TransportRuleTest, HttpsAnywherePlainHttpOnlyToLoopback) {
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://bridge.example.com/bridge.json", true},
        {"https://127.0.0.1:8443/bridge.json", true},
        {"http://127.0.0.1:8700/bridge.json", true},
        {"http://127.10.20.30/bridge.json", true},
        {"http://[::1]:8700/bridge.json", true},
        {"http://localhost/bridge.json", true},
        {"HTTP://LOCALHOST/bridge.json", true},
        {"http://bridge.example.com/bridge.json", false},
        {"http://128.0.0.1/bridge.json", false},
        {"http://localhost.example.com/bridge.json", false},
        {"http://10.0.0.2/bridge.json", false},
        {"ws://127.0.0.1/bridge", false},
        {"ftp://127.0.0.1/bridge.json", false},
        {"127.0.0.1/bridge.json", false},
        {"", false},
    };
    testsupport::LogCapture logs(fw::Log::Channel());
    for (const Case& c : cases) {
        EXPECT_EQ(TransportRule::Allows(c.address), c.allowed) << c.address;
        // Clearing here ties the count below to this one Check call.
        logs.Clear();
        EXPECT_EQ(TransportRule::Check("Hotfix", c.address), c.allowed) << c.address;
        EXPECT_EQ(logs.Count(base::LogLevel::Error, "Hotfix address"), c.allowed ? 0 : 1) << c.address;
    }
}

}  // namespace
