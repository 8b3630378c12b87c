/*
 * Builds the Lua state a test runs its chunks in and turns the outcome of a chunk into a string.
 * SetUp puts the module openers in package.preload before the prelude runs, because the prelude's
 * require calls look them up there. A script failure comes back as text, so a test compares Run
 * with "" and shows the Lua message when they differ.
 */
#include "tests/platform/pb/PbFixture.h"

#include <lua.hpp>

#include "platform/pb/PbModules.h"

namespace {

// same() reads the other table with rawget, so a value supplied by a metatable does not count as
// present. The second loop finds keys that only b has: same({x=1}, {x=1, y=2}) gives false and
// "value.y unexpected".
const char* kPrelude = R"lua(
pb = require "pb"
buffer = require "pb.buffer"
slice = require "pb.slice"
conv = require "pb.conv"
pbio = require "pb.io"
function loadgen(name)
  local ok, pos = pb.loadfile(GEN .. "/" .. name)
  assert(ok, "cannot load " .. name .. ": " .. tostring(pos))
end
-- Deep comparison; on a difference returns false and the path to it.
function same(a, b, path)
  path = path or "value"
  if type(a) ~= "table" or type(b) ~= "table" then
    if a == b then return true end
    return false, path .. ": " .. tostring(a) .. " ~= " .. tostring(b)
  end
  for k, v in pairs(a) do
    local ok, why = same(v, rawget(b, k), path .. "." .. tostring(k))
    if not ok then return false, why end
  end
  for k, v in pairs(b) do
    if rawget(a, k) == nil then return false, path .. "." .. tostring(k) .. " unexpected" end
  end
  return true
end
function check_same(a, b) local ok, why = same(a, b); assert(ok, why) end
)lua";

}  // namespace

void PbFixture::SetUp() {
    L = luaL_newstate();
    luaL_openlibs(L);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    const struct {
        const char* name;
        lua_CFunction open;
    } modules[] = {{"pb", luaopen_pb},
                   {"pb.io", luaopen_pb_io},
                   {"pb.conv", luaopen_pb_conv},
                   {"pb.buffer", luaopen_pb_buffer},
                   {"pb.slice", luaopen_pb_slice}};
    for (const auto& m : modules) {
        lua_pushcfunction(L, m.open);
        lua_setfield(L, -2, m.name);
    }
    lua_settop(L, 0);
    lua_pushstring(L, PB_TEST_GEN_DIR);
    lua_setglobal(L, "GEN");
    lua_pushstring(L, GM_SOURCE_DIR "/tests/platform/pb");
    lua_setglobal(L, "SRC");
    ASSERT_EQ(Run(kPrelude), "");
}

void PbFixture::TearDown() { lua_close(L); }

std::string PbFixture::Run(const std::string& code) {
    std::string result;
    // A chunk that does not compile skips lua_pcall; either way the error value is on top of the
    // stack. One that is neither string nor number, such as a table, is reported as "error".
    if (luaL_loadbuffer(L, code.data(), code.size(), "test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "error";
    }
    lua_settop(L, 0);
    return result;
}

std::string PbFixture::Eval(const std::string& code) {
    std::string result;
    if (luaL_loadbuffer(L, code.data(), code.size(), "test") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        result = std::string("error: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
    } else if (lua_isstring(L, -1)) {
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        // The explicit length keeps zero bytes. Numbers get here too, as lua_isstring accepts
        // them; nil, booleans and tables leave the result empty.
        result.assign(s, len);
    }
    lua_settop(L, 0);
    return result;
}
