#pragma once

struct lua_State;

// Openers of the script modules "pb", "pb.io", "pb.conv", "pb.buffer" and "pb.slice".
// Each leaves its module table on the stack and also stores it in the loaded-modules
// table under its name, so `require` finds it however the host registers the opener.
extern "C" {
int luaopen_pb(lua_State* L);
int luaopen_pb_io(lua_State* L);
int luaopen_pb_conv(lua_State* L);
int luaopen_pb_buffer(lua_State* L);
int luaopen_pb_slice(lua_State* L);
}
