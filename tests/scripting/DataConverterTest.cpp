/*
 * Decodes Base64 text into typed values and injects named values into a Lua table, checking the
 * results from C++ and from script. The conversions run as a table of named predicates, so each
 * expectation is one row with its own failure text. The injection test builds its variables by
 * hand, puts them into a table that is also a script global, and reads them back through that
 * global and through Get.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Base64.h"
#include "scripting/DataConverter.h"
#include "scripting/Variable.h"
#include "scripting/VariableArray.h"
#include "tests/support/ScriptHarness.h"

namespace {

using GameMain::Runtime::DataConverter;
using GameMain::Runtime::Variable;
using GameMain::Runtime::VariableArray;
using GameMain::Runtime::VariableType;
using GameMain::Runtime::VariableValue;

// Zero bytes survive only if the caller builds the string with an explicit length; a plain literal
// such as "\x02" will do when it holds none.
std::string B64(std::string bytes) { return base::Base64Encode(bytes); }

TEST(DataConverter, ReadsTheStoredBytesAndFallsBackToTheKindsDefault) {
    struct Case {
        const char* what;
        std::function<bool()> holds;
    };
    // The length 4 is needed because the literal starts with a zero byte and would otherwise give
    // an empty string. Read low byte first, the bytes are 0x3F800000, which is 1.0f.
    const std::string one = B64(std::string("\x00\x00\x80\x3f", 4));
    std::vector<Case> cases = {
        {"float 00 00 80 3F is 1", [&] { return DataConverter::ToSingle(one) == 1.0f; }},
        {"float of nothing is 0", [] { return DataConverter::ToSingle("") == 0.0f; }},
        {"float takes the first 4 bytes", [&] { return DataConverter::ToSingle(B64(std::string("\x00\x00\x80\x3f\x55", 5))) == 1.0f; }},
        {"float of 3 bytes is 0", [] { return DataConverter::ToSingle(B64("abc")) == 0.0f; }},
        {"colour of nothing is white", [] { return DataConverter::ToColor("") == base::Color::White(); }},
        {"colour of bad Base64 is white", [] { return DataConverter::ToColor("@@@@") == base::Color::White(); }},
        {"boolean byte 2 is true", [] { return DataConverter::ToBoolean(B64("\x02")); }},
        {"boolean byte 0 is false", [] { return !DataConverter::ToBoolean(B64(std::string("\x00", 1))); }},
        {"boolean of nothing is false", [] { return !DataConverter::ToBoolean(""); }},
        {"int -1 round-trips", [] { return DataConverter::ToInt32(DataConverter::GetString(int32_t{-1})) == -1; }},
        {"int of bad Base64 is 0", [] { return DataConverter::ToInt32("a=bc") == 0; }},
        {"UTF-8 string round-trips",
         [] { return DataConverter::ToString(DataConverter::GetString(std::string_view("生命 hp"))) == "生命 hp"; }},
        {"Vector3 round-trips", [] { return DataConverter::ToVector3(DataConverter::GetString(base::Vector3{1.5f, -2, 8})) == base::Vector3(1.5f, -2, 8); }},
        {"Vector3 of Vector2 bytes is zero",
         [] { return DataConverter::ToVector3(DataConverter::GetString(base::Vector2{1, 2})) == base::Vector3(); }},
        {"Vector4 takes the first 16 bytes of a longer text",
         [] { return DataConverter::ToVector2(DataConverter::GetString(base::Vector4{3, 4, 5, 6})) == base::Vector2(3, 4); }},
        {"rectangle round-trips",
         [] { return DataConverter::ToRect(DataConverter::GetString(base::Rect{1, 2, 30, 40})) == base::Rect(1, 2, 30, 40); }},
        {"rectangle of nothing is the zero rectangle", [] { return DataConverter::ToRect("") == base::Rect(); }},
    };
    // The predicates run here, while the string some of them capture by reference is still alive.
    // EXPECT lets the remaining rows run after one fails.
    for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.what;
}

TEST(VariableInjection, NamesAreTrimmedBlanksSkippedTheLaterWinsAndUnknownKindsLogged) {
    testsupport::ScriptHarness h;
    auto var = [](std::string name, VariableValue value) {
        Variable v;
        v.name = std::move(name);
        v.SetValue(value);
        return v;
    };
    Variable unknown;
    unknown.name = "mystery";
    // Set by cast, not through SetValue, so the variable carries a kind number that injection has
    // to report.
    unknown.variableType = static_cast<VariableType>(42);
    // Order matters: " hp " and "hp" both trim to hp, so 30 is written first and 45 replaces it.
    VariableArray vars({var(" hp ", int32_t{30}), var("   ", std::string("blank")), var("speed", 1.5f), unknown,
                        var("hp", int32_t{45}), var("tint", base::Color{1, 0, 0, 1}), var("title", std::string("Shop"))});
    // The chunk returns the same table it stores in T, so what is injected through this handle
    // shows up in the Eval calls.
    auto table = luab::LuaTable(h.State().DoString("T = {} return T").at(0));
    vars.InjectInto(table, "Shop");
    EXPECT_EQ(h.Eval<int>("return T.hp"), 45);
    EXPECT_EQ(h.Eval<double>("return T.speed"), 1.5);
    EXPECT_EQ(h.Eval<std::string>("return T.title"), "Shop");
    EXPECT_EQ(h.Eval<double>("return T.tint.r + T.tint.a"), 2.0);
    EXPECT_TRUE(h.Eval<bool>("return T['   '] == nil and T[''] == nil and T.mystery == nil"));
    // The 'Shop' in the message is the second argument of InjectInto, not the value of the title
    // variable.
    EXPECT_EQ(h.Logs().Count("Variable 'mystery' of 'Shop' has the unknown kind 42"), 1);
    // The first of a name is the one Get finds.
    EXPECT_EQ(std::get<int32_t>(*vars.Get("hp")), 45);
    // Get compares names with their blanks kept, so the untrimmed name still reaches the 30 that
    // injection overwrote.
    EXPECT_EQ(std::get<int32_t>(*vars.Get(" hp ")), 30);
    EXPECT_FALSE(vars.Get("nope"));
}

}  // namespace
