// Decode and encode of one ~20-field message with a nested repeated message: our pb module
// (to and from a Lua table) against libprotobuf's generated class and its dynamic message, and
// decode against the floor of building the same table in Lua: its table constructor, and
// cjson.decode of the same data as JSON. Every Lua state runs on the interpreter, as the
// system's states do.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <google/protobuf/dynamic_message.h>
#include <lua.hpp>

#include "bench.pb.h"
#include "platform/pb/PbModules.h"

extern "C" int luaopen_cjson(lua_State* L);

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

// Writes a decoded table back as Lua constructor source and as JSON (sorted keys, numbers
// to the last digit), so that both baselines hold exactly the decoded data.
const char* kWriters = R"lua(
local function write(v, json)
  if type(v) == "string" then return json and '"' .. v .. '"' or string.format("%q", v) end
  if type(v) == "number" then return string.format("%.17g", v) end
  if type(v) ~= "table" then return tostring(v) end
  local parts = {}
  for i = 1, #v do parts[#parts + 1] = write(v[i], json) end
  local keys = {}
  for k in pairs(v) do if type(k) == "string" then keys[#keys + 1] = k end end
  table.sort(keys)
  for _, k in ipairs(keys) do
    parts[#parts + 1] = (json and '"' .. k .. '": ' or k .. " = ") .. write(v[k], json)
  end
  if json then return (#v > 0 and "[" or "{") .. table.concat(parts, ", ") .. (#v > 0 and "]" or "}") end
  return "{" .. table.concat(parts, ", ") .. "}"
end
return function(t) return "return function() return " .. write(t, false) .. " end", write(t, true) end
)lua";

// A Lua state with the schema loaded; the registry holds pb.decode, pb.encode, the wire
// string, one decoded table, and the two baselines made from that table: a function whose
// table constructor builds the same table, and the same data as JSON with cjson.decode.
class LuaSide {
public:
    LuaSide() : L(luaL_newstate()) {
        luaL_openlibs(L);
        luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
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

        if (luaL_dostring(L, kWriters) != 0) std::abort();
        lua_rawgeti(L, LUA_REGISTRYINDEX, table);
        lua_call(L, 1, 2);
        json = luaL_ref(L, LUA_REGISTRYINDEX);
        if (luaL_dostring(L, lua_tostring(L, -1)) != 0) std::abort();
        construct = luaL_ref(L, LUA_REGISTRYINDEX);
        luaopen_cjson(L);
        lua_getfield(L, -1, "decode");
        cjsonDecode = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_settop(L, 0);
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
    // Leaves the constructed table on the stack.
    void Construct() {
        lua_rawgeti(L, LUA_REGISTRYINDEX, construct);
        lua_call(L, 0, 1);
    }
    // Leaves the table decoded from JSON on the stack.
    void DecodeJson() {
        lua_rawgeti(L, LUA_REGISTRYINDEX, cjsonDecode);
        lua_rawgeti(L, LUA_REGISTRYINDEX, json);
        lua_call(L, 1, 1);
    }

    lua_State* L;
    int decode = 0, encode = 0, wire = 0, table = 0, construct = 0, cjsonDecode = 0, json = 0;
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

// The floor for decode: the same table from a Lua table constructor.
void BM_Decode_TableConstructorFloor(benchmark::State& state) {
    LuaSide lua;
    for (auto _ : state) {
        lua.Construct();
        lua_pop(lua.L, 1);
    }
}
BENCHMARK(BM_Decode_TableConstructorFloor);

// The same data as JSON, decoded by cjson.
void BM_Decode_CjsonSameData(benchmark::State& state) {
    LuaSide lua;
    for (auto _ : state) {
        lua.DecodeJson();
        lua_pop(lua.L, 1);
    }
}
BENCHMARK(BM_Decode_CjsonSameData);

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
