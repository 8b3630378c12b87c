#pragma once
#include <string>

#include <gtest/gtest.h>

struct lua_State;

// A fresh Lua state with the pb modules preloaded and required as globals pb, buffer, slice,
// conv and pbio, plus helpers: GEN (generated files folder), SRC (this folder), loadgen(name),
// same(a, b) and check_same(a, b).
class PbFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a chunk; returns "" or the error message.
    std::string Run(const std::string& code);
    // Runs a chunk that returns a string.
    std::string Eval(const std::string& code);

    lua_State* L = nullptr;
};
