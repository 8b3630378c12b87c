// The "pb.io" module: whole-file reads and writes of byte strings.
#include <cstdio>
#include <string>

#include <unistd.h>

#include <lua.hpp>

#include "platform/pb/Context.h"
#include "platform/pb/PbModules.h"

namespace pb {

namespace {

int Failure(lua_State* L, const char* what, const char* path) {
    // A failure is returned rather than raised: nil and a message, which a script can test.
    lua_pushnil(L);
    lua_pushfstring(L, "cannot %s '%s'", what, path);
    return 2;
}

int Read(lua_State* L) {
    const char* path = luaL_optstring(L, 1, nullptr);
    FILE* f = path ? std::fopen(path, "rb") : stdin;
    if (!f) return Failure(L, "open", path);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) luaL_addlstring(&b, chunk, n);
    // The loop ends both at end of file and on an error, so ferror tells them apart, and it must
    // run before the stream is closed.
    bool failed = std::ferror(f) != 0;
    if (path) std::fclose(f);
    // The buffer may keep pieces on the stack, so it is finished before Failure pushes anything.
    // On an error the partial string stays below the two returned values and is dropped.
    luaL_pushresult(&b);
    if (failed) return Failure(L, "read", path ? path : "stdin");
    return 1;
}

bool WriteAll(lua_State* L, FILE* f, int first) {
    for (int i = first; i <= lua_gettop(L); ++i) {
        size_t len = 0;
        const char* s = luaL_checklstring(L, i, &len);
        if (std::fwrite(s, 1, len, f) != len) return false;
    }
    return true;
}

int Write(lua_State* L) {
    bool ok = WriteAll(L, stdout, 1) && std::fflush(stdout) == 0;
    if (!ok) return Failure(L, "write", "stdout");
    lua_pushboolean(L, 1);
    return 1;
}

// Written to a temporary file first so that a failed dump leaves the old file whole.
int Dump(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    // Arguments are checked before the file is opened, since a Lua error raised inside WriteAll
    // would leave it open and the temporary file behind.
    for (int i = 2; i <= lua_gettop(L); ++i) luaL_checkstring(L, i);
    std::string temp = std::string(path) + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return Failure(L, "open", temp.c_str());
    bool ok = WriteAll(L, f, 2);
    // fclose stands first so that it runs even after a failed write. Its result counts because
    // buffered bytes may be written only then.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path) != 0) {
        ::unlink(temp.c_str());
        return Failure(L, "write", path);
    }
    lua_pushboolean(L, 1);
    return 1;
}

}  // namespace

}  // namespace pb

extern "C" int luaopen_pb_io(lua_State* L) {
    static const luaL_Reg funcs[] = {{"read", pb::Read}, {"write", pb::Write}, {"dump", pb::Dump}, {nullptr, nullptr}};
    lua_newtable(L);
    luaL_setfuncs(L, funcs, 0);
    pb::Context::Publish(L, "pb.io");
    return 1;
}
