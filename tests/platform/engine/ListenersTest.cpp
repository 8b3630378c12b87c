// C++ listener lists: ids, and changes made by listeners while the list is being invoked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Listeners.h"
#include "tests/support/EngineHarness.h"

TEST(ListenersTest, ChangesDuringAnInvokeCountFromTheNextOne) {
    testsupport::EngineHarness h;
    eng::Listeners<int> list;
    std::vector<std::string> calls;
    eng::Listeners<int>::Id second = 0;
    eng::Listeners<int>::Id first = list.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        list.Remove(second);                                                   // not called any more
        list.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });  // from the next Invoke
    });
    second = list.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    list.Add([&](int v) {
        calls.push_back("third " + std::to_string(v));
        throw std::runtime_error("third broke");  // logged; the list goes on
    });
    h.ExpectEngineErrors(2);
    list.Invoke("test event", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Remove(first));
    EXPECT_FALSE(list.Remove(first));
    EXPECT_FALSE(list.Remove(0));
    calls.clear();
    list.Invoke("test event", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "added 2"}));
    EXPECT_EQ(h.Logs().Count("third broke"), 2);
    EXPECT_EQ(list.Add(nullptr), 0u);
}
