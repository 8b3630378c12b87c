// Decode and encode of one ~20-field message with a nested repeated message: our pb module
// (to and from a Lua table) against libprotobuf's generated class and its dynamic message.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <google/protobuf/dynamic_message.h>
#include <lua.hpp>

#include "bench.pb.h"
#include "platform/pb/PbModules.h"

namespace {

bench::Player MakePlayer() {
    bench::Player p;
    p.set_id(1234567);
    p.set_name("Player Name Here");
    p.set_uid(9007199254740000);
    p.set_level(87);
    p.set_exp(1234567);
    p.set_vip(true);
    p.set_ratio(0.75f);
    p.set_score(98765.4321);
    p.set_guild("The Guild of Benchmarks");
    p.set_hp(12000);
    p.set_mp(3400);
    p.set_atk(950);
    p.set_def(720);
    p.set_delta(-55);
    p.set_flags(0xdeadbeef);
    p.set_last_login(1700000000123);
    p.set_avatar("avatars/knight_07.png");
    for (int i = 0; i < 8; ++i) p.add_tags(i * 37);
    p.set_kind(bench::MAGE);
    for (int i = 0; i < 10; ++i) {
        bench::Item* item = p.add_items();
        item->set_id(1000 + i);
        item->set_name("item_" + std::to_string(i));
        item->set_count(i * 11);
        item->set_used(i % 2 == 0);
    }
    return p;
}

const std::string& Wire() {
    static const std::string wire = MakePlayer().SerializeAsString();
    return wire;
}

// A Lua state with the schema loaded; registry holds pb.decode, pb.encode, the wire string
// and one decoded table.
class LuaSide {
public:
    LuaSide() : L(luaL_newstate()) {
        luaL_openlibs(L);
        luaopen_pb(L);
        lua_getfield(L, -1, "loadfile");
        lua_pushstring(L, PB_BENCH_DESC);
        lua_call(L, 1, 1);
        if (!lua_toboolean(L, -1)) std::abort();
        lua_pop(L, 1);
        lua_getfield(L, -1, "decode");
        decode = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_getfield(L, -1, "encode");
        encode = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pop(L, 1);
        lua_pushlstring(L, Wire().data(), Wire().size());
        wire = luaL_ref(L, LUA_REGISTRYINDEX);
        Decode();
        table = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    ~LuaSide() { lua_close(L); }

    // Leaves the decoded table on the stack.
    void Decode() {
        lua_rawgeti(L, LUA_REGISTRYINDEX, decode);
        lua_pushliteral(L, ".bench.Player");
        lua_rawgeti(L, LUA_REGISTRYINDEX, wire);
        lua_call(L, 2, 1);
    }
    size_t Encode() {
        lua_rawgeti(L, LUA_REGISTRYINDEX, encode);
        lua_pushliteral(L, ".bench.Player");
        lua_rawgeti(L, LUA_REGISTRYINDEX, table);
        lua_call(L, 2, 1);
        size_t n = lua_objlen(L, -1);
        lua_pop(L, 1);
        return n;
    }

    lua_State* L;
    int decode = 0, encode = 0, wire = 0, table = 0;
};

void BM_Decode_GeneratedClass(benchmark::State& state) {
    bench::Player p;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.ParseFromString(Wire()));
    }
}
BENCHMARK(BM_Decode_GeneratedClass);

void BM_Decode_DynamicMessage(benchmark::State& state) {
    google::protobuf::DynamicMessageFactory factory;
    std::unique_ptr<google::protobuf::Message> m(factory.GetPrototype(bench::Player::descriptor())->New());
    for (auto _ : state) {
        benchmark::DoNotOptimize(m->ParseFromString(Wire()));
    }
}
BENCHMARK(BM_Decode_DynamicMessage);

void BM_Decode_LuaTable(benchmark::State& state) {
    LuaSide lua;
    for (auto _ : state) {
        lua.Decode();
        lua_pop(lua.L, 1);
    }
}
BENCHMARK(BM_Decode_LuaTable);

void BM_Encode_GeneratedClass(benchmark::State& state) {
    bench::Player p = MakePlayer();
    std::string out;
    for (auto _ : state) {
        out.clear();
        p.SerializeToString(&out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Encode_GeneratedClass);

void BM_Encode_DynamicMessage(benchmark::State& state) {
    google::protobuf::DynamicMessageFactory factory;
    std::unique_ptr<google::protobuf::Message> m(factory.GetPrototype(bench::Player::descriptor())->New());
    m->ParseFromString(Wire());
    std::string out;
    for (auto _ : state) {
        out.clear();
        m->SerializeToString(&out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Encode_DynamicMessage);

void BM_Encode_LuaTable(benchmark::State& state) {
    LuaSide lua;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lua.Encode());
    }
}
BENCHMARK(BM_Encode_LuaTable);

}  // namespace
