// The "pb.conv" module: Lua numbers to and from their wire integer forms.
#include <lua.hpp>

#include "platform/pb/Context.h"
#include "platform/pb/IntegerValue.h"
#include "platform/pb/PbModules.h"
#include "platform/pb/WireReader.h"

namespace pb {

namespace {

uint64_t CheckInteger(lua_State* L, int idx, IntegerRange range = IntegerRange::Bits) {
    uint64_t bits = 0;
    if (!IntegerValue::Read(L, idx, bits, range)) luaL_typerror(L, idx, "integer");
    return bits;
}

void PushInt64(lua_State* L, uint64_t bits, bool isSigned) {
    IntegerValue::Push(L, bits, isSigned, Context::Up(L).options.int64);
}

int EncodeInt32(lua_State* L) {
    lua_pushnumber(L, static_cast<uint32_t>(CheckInteger(L, 1)));
    return 1;
}
int DecodeInt32(lua_State* L) {
    lua_pushnumber(L, static_cast<int32_t>(static_cast<uint32_t>(CheckInteger(L, 1))));
    return 1;
}
int EncodeUInt32(lua_State* L) {
    lua_pushnumber(L, static_cast<uint32_t>(CheckInteger(L, 1)));
    return 1;
}
int DecodeUInt32(lua_State* L) { return EncodeUInt32(L); }
int EncodeSInt32(lua_State* L) {
    lua_pushnumber(L, ZigZagEncode32(static_cast<int32_t>(CheckInteger(L, 1))));
    return 1;
}
int DecodeSInt32(lua_State* L) {
    lua_pushnumber(L, ZigZagDecode32(static_cast<uint32_t>(CheckInteger(L, 1))));
    return 1;
}
int EncodeSInt64(lua_State* L) {
    PushInt64(L, ZigZagEncode64(static_cast<int64_t>(CheckInteger(L, 1, IntegerRange::Signed64))), false);
    return 1;
}
int DecodeSInt64(lua_State* L) {
    PushInt64(L, static_cast<uint64_t>(ZigZagDecode64(CheckInteger(L, 1))), true);
    return 1;
}
int EncodeFloat(lua_State* L) {
    lua_pushnumber(L, FloatBits(static_cast<float>(luaL_checknumber(L, 1))));
    return 1;
}
int DecodeFloat(lua_State* L) {
    lua_pushnumber(L, FloatFromBits(static_cast<uint32_t>(CheckInteger(L, 1))));
    return 1;
}
int EncodeDouble(lua_State* L) {
    PushInt64(L, DoubleBits(luaL_checknumber(L, 1)), false);
    return 1;
}
int DecodeDouble(lua_State* L) {
    lua_pushnumber(L, DoubleFromBits(CheckInteger(L, 1)));
    return 1;
}

}  // namespace

}  // namespace pb

extern "C" int luaopen_pb_conv(lua_State* L) {
    static const luaL_Reg funcs[] = {{"encode_int32", pb::EncodeInt32},   {"encode_uint32", pb::EncodeUInt32},
                                     {"encode_sint32", pb::EncodeSInt32}, {"encode_sint64", pb::EncodeSInt64},
                                     {"encode_float", pb::EncodeFloat},   {"encode_double", pb::EncodeDouble},
                                     {"decode_int32", pb::DecodeInt32},   {"decode_uint32", pb::DecodeUInt32},
                                     {"decode_sint32", pb::DecodeSInt32}, {"decode_sint64", pb::DecodeSInt64},
                                     {"decode_float", pb::DecodeFloat},   {"decode_double", pb::DecodeDouble},
                                     {nullptr, nullptr}};
    lua_newtable(L);
    pb::Context::SetFuncs(L, funcs);
    pb::Context::Publish(L, "pb.conv");
    return 1;
}
