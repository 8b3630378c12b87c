// The "pb" module: schema loading and queries, message encode and decode, options.
#include <cstdio>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "platform/pb/Context.h"
#include "platform/pb/LuaBuffer.h"
#include "platform/pb/LuaSlice.h"
#include "platform/pb/MessageDecoder.h"
#include "platform/pb/MessageEncoder.h"
#include "platform/pb/PackFormat.h"
#include "platform/pb/PbModules.h"

namespace pb {

namespace {

// Indexed by the numeric value of FieldType, so the order must match that enum. Entry 0 only fills
// the gap before the first type.
const char* const kTypeNames[] = {"", "double", "float", "int64", "uint64", "int32", "fixed64", "fixed32", "bool",
                                  "string", "group", "message", "bytes", "uint32", "enum", "sfixed32",
                                  "sfixed64", "sint32", "sint64"};
// Runs in step with kTypeNames and gives the pack letter for each type: entry 5 is int32 and 'i'.
// A '?' marks an entry without a letter, such as group.
const char kTypeFormats[] = "?FfIUiXxbs?ssuvyYjJ";

// The view points into the Lua string, so it is valid only while that value stays reachable, here
// as an argument on the stack.
std::string_view CheckView(lua_State* L, int idx) {
    size_t len = 0;
    const char* s = luaL_checklstring(L, idx, &len);
    return {s, len};
}

// The view does not own its bytes, so the string, buffer or slice must stay alive while it is
// used.
std::string_view CheckData(lua_State* L, int idx) {
    std::string_view data;
    if (!LuaSlice::ToBytes(L, idx, data)) luaL_typerror(L, idx, "string, buffer or slice");
    return data;
}

// For calls that cannot go on without the type: an unknown name raises an error, whereas LType,
// LField and LEnum return no results. The reference points into the schema and must not be kept
// across a change to it.
const Type& CheckType(lua_State* L, Context& ctx, int idx) {
    std::string_view name = CheckView(L, idx);
    const Type* t = ctx.schema.Find(name);
    if (!t) luaL_error(L, "type '%s' does not exist", lua_tostring(L, idx));
    return *t;
}

void PushString(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }

const char* KindName(TypeKind k) {
    return k == TypeKind::Enum ? "enum" : k == TypeKind::Map ? "map" : "message";
}

int PushTypeInfo(lua_State* L, const Type& t) {
    PushString(L, t.name);
    PushString(L, t.basename);
    lua_pushstring(L, KindName(t.kind));
    return 3;
}

// Pushes name, number, type, default text or nil, and label. A oneof member adds the oneof's name
// and its index, making seven results instead of five. The caller returns the count to Lua as it
// is.
int PushFieldInfo(lua_State* L, const Field& f, const Type& owner) {
    PushString(L, f.name);
    lua_pushnumber(L, f.number);
    // Fields with a sub type report that type's name, the others the plain name of their scalar
    // type.
    if (f.sub) PushString(L, f.sub->name);
    else lua_pushstring(L, kTypeNames[static_cast<int>(f.type)]);
    if (f.hasDefault) PushString(L, f.defaultText);
    else lua_pushnil(L);
    if (f.label == Label::Repeated) lua_pushstring(L, f.packed ? "packed" : "repeated");
    else lua_pushstring(L, f.label == Label::Required ? "required" : "optional");
    if (f.oneof >= 0) {
        PushString(L, owner.oneofs[static_cast<size_t>(f.oneof)]);
        // The index is 0-based in the schema and 1-based for scripts. A negative one means the
        // field is in no oneof.
        lua_pushnumber(L, f.oneof + 1);
        return 7;
    }
    return 5;
}

// Counts a codec as under way for as long as it lives; a raised error unwinds it too.
struct CodecRun {
    // A counter, not a flag, so that a nested run ending does not make the outer one look
    // finished.
    explicit CodecRun(Context& c) : ctx(c) { ++ctx.codecs; }
    ~CodecRun() { --ctx.codecs; }
    // A copy would lower the count a second time for a single increment.
    CodecRun(const CodecRun&) = delete;
    CodecRun& operator=(const CodecRun&) = delete;
    Context& ctx;
};

// Schemas change only between codecs.
Context& SchemaContext(lua_State* L, const char* what) {
    Context& ctx = Context::Up(L);
    // LEncode and LDecode hold a reference to a Type for their whole run, and changing the schema
    // under them could leave it dangling.
    if (ctx.codecs > 0) luaL_error(L, "pb.%s cannot run while a message is being encoded or decoded", what);
    return ctx;
}

int Load(lua_State* L, std::string_view data) {
    Context& ctx = SchemaContext(L, "load");
    size_t errorOffset = 0;
    bool ok = ctx.Load(L, data, errorOffset);
    lua_pushboolean(L, ok);
    // On success this is the position just past the data, so 10 bytes give 11. On failure it is
    // the 1-based position of the error, so offset 4 gives 5.
    lua_pushnumber(L, static_cast<double>(ok ? data.size() + 1 : errorOffset + 1));
    return 2;
}

int LLoad(lua_State* L) { return Load(L, CheckData(L, 1)); }

// File problems return false and a message, while schema problems come back from Load as false and
// a position.
int LLoadFile(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        lua_pushboolean(L, 0);
        lua_pushfstring(L, "cannot open '%s'", path);
        return 2;
    }
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) luaL_addlstring(&b, chunk, n);
    // fread returns 0 both at the end of the file and on an error, so ferror tells them apart, and
    // it has to be asked before fclose.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // Completed even after a failed read, because an open luaL_Buffer may keep pieces on the
    // stack.
    luaL_pushresult(&b);
    if (failed) {
        lua_pushboolean(L, 0);
        lua_pushfstring(L, "cannot read '%s'", path);
        return 2;
    }
    size_t len = 0;
    // The string stays on the stack while Load parses it, which keeps the view valid.
    const char* s = lua_tolstring(L, -1, &len);
    return Load(L, std::string_view(s, len));
}

int LClear(lua_State* L) {
    Context& ctx = SchemaContext(L, "clear");
    if (lua_isnoneornil(L, 1)) ctx.Clear(L);
    else ctx.Clear(L, CheckView(L, 1));
    return 0;
}

// Remembers the last name returned in upvalue 2 and asks the schema for the one after it. With no
// pointer kept between steps, the schema may change during the loop.
int TypesNext(lua_State* L) {
    Context& ctx = Context::Up(L);
    size_t len = 0;
    const char* last = lua_tolstring(L, lua_upvalueindex(2), &len);
    const Type* t = ctx.schema.Next(std::string_view(last, len));
    if (!t) return 0;
    PushString(L, t->name);
    lua_replace(L, lua_upvalueindex(2));
    return PushTypeInfo(L, *t);
}

int LTypes(lua_State* L) {
    Context::Up(L);
    // The iterator gets this function's first upvalue as its own, so that Context::Up works inside
    // it too.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushliteral(L, "");
    lua_pushcclosure(L, TypesNext, 2);
    return 1;
}

int LType(lua_State* L) {
    const Type* t = Context::Up(L).schema.Find(CheckView(L, 1));
    return t ? PushTypeInfo(L, *t) : 0;
}

int FieldsNext(lua_State* L) {
    Context& ctx = Context::Up(L);
    size_t len = 0;
    const char* name = lua_tolstring(L, lua_upvalueindex(2), &len);
    // The type is looked up by name at each step, so a loop ends quietly if its type has been
    // removed meanwhile.
    const Type* t = ctx.schema.Find(std::string_view(name, len));
    size_t i = static_cast<size_t>(lua_tonumber(L, lua_upvalueindex(3)));
    if (!t || i >= t->fields.size()) return 0;
    // Upvalue 3 holds the 0-based index of the next field and is advanced before this field's
    // results are pushed.
    lua_pushnumber(L, static_cast<double>(i + 1));
    lua_replace(L, lua_upvalueindex(3));
    return PushFieldInfo(L, t->fields[i], *t);
}

int LFields(lua_State* L) {
    // An unknown type raises an error here, when the iterator is made, and not in the loop.
    const Type& t = CheckType(L, Context::Up(L), 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    PushString(L, t.name);
    lua_pushnumber(L, 0);
    lua_pushcclosure(L, FieldsNext, 3);
    return 1;
}

int LField(lua_State* L) {
    const Type* t = Context::Up(L).schema.Find(CheckView(L, 1));
    if (!t) return 0;
    // Only a real number selects by field number. The string "5" is looked up as a name.
    const Field* f = lua_type(L, 2) == LUA_TNUMBER ? t->FindField(static_cast<uint32_t>(lua_tonumber(L, 2)))
                                                   : t->FindField(CheckView(L, 2));
    return f ? PushFieldInfo(L, *f, *t) : 0;
}

// Translates both ways: a number gives the value's name and a name gives its number. An unknown
// value, or a type that is not an enum, gives no result.
int LEnum(lua_State* L) {
    const Type* t = Context::Up(L).schema.Find(CheckView(L, 1));
    if (!t || t->kind != TypeKind::Enum) return 0;
    if (lua_type(L, 2) == LUA_TNUMBER) {
        const EnumValue* v = t->FindValue(static_cast<int32_t>(lua_tonumber(L, 2)));
        if (!v) return 0;
        PushString(L, v->name);
        return 1;
    }
    const EnumValue* v = t->FindValue(CheckView(L, 2));
    if (!v) return 0;
    lua_pushnumber(L, v->number);
    return 1;
}

int LDefaults(lua_State* L) {
    Context& ctx = Context::Up(L);
    const Type& t = CheckType(L, ctx, 1);
    // The argument count separates an explicit nil, which is passed on to SetDefaults and returns
    // nothing, from a missing argument, which only queries the defaults.
    if (lua_gettop(L) >= 2) {
        if (!lua_isnil(L, 2)) luaL_checktype(L, 2, LUA_TTABLE);
        ctx.SetDefaults(L, t, 2);
        if (lua_isnil(L, 2)) return 0;
    }
    ctx.PushDefaults(L, t);
    return 1;
}

// Gives the letter that pack and unpack use for a scalar type name, such as 'i' for "int32". Group
// and unknown names give no result.
int LTypeFmt(lua_State* L) {
    std::string_view name = CheckView(L, 1);
    for (int i = 1; i <= 18; ++i) {
        if (name == kTypeNames[i] && kTypeFormats[i] != '?') {
            lua_pushlstring(L, &kTypeFormats[i], 1);
            return 1;
        }
    }
    return 0;
}

int LEncode(lua_State* L) {
    Context& ctx = Context::Up(L);
    const Type& t = CheckType(L, ctx, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    // Starts after the argument checks and covers the whole encode, keeping load and clear out
    // until it ends.
    CodecRun run(ctx);
    if (LuaBuffer* b = LuaBuffer::Test(L, 3)) {
        size_t before = b->bytes.size();
        if (!MessageEncoder(L, ctx, b->bytes).Encode(t, 2)) {
            // The encoder may have appended part of a message before failing, so the buffer is cut
            // back to its earlier length.
            b->bytes.resize(before);
            PushString(L, ctx.error);
            return lua_error(L);
        }
        // Leaves the buffer on top, so it is the value returned.
        lua_settop(L, 3);
        return 1;
    }
    // The scratch string is shared through the context, so it is emptied first and its content
    // copied into a Lua string at the end.
    ctx.scratch.clear();
    if (!MessageEncoder(L, ctx, ctx.scratch).Encode(t, 2)) {
        PushString(L, ctx.error);
        return lua_error(L);
    }
    PushString(L, ctx.scratch);
    return 1;
}

int LDecode(lua_State* L) {
    Context& ctx = Context::Up(L);
    const Type& t = CheckType(L, ctx, 1);
    // Missing or nil data decodes as an empty message.
    std::string_view data = lua_isnoneornil(L, 2) ? std::string_view() : CheckData(L, 2);
    CodecRun run(ctx);
    MessageDecoder decoder(L, ctx);
    bool ok;
    // A table as third argument is filled and returned, otherwise a new one is made. Both settop
    // calls keep argument 2 on the stack, because the data view points into it.
    if (lua_istable(L, 3)) {
        lua_settop(L, 3);
        ok = decoder.Decode(t, data.data(), data.size(), 3);
    } else {
        lua_settop(L, 2);
        ok = decoder.DecodeNew(t, data.data(), data.size());
    }
    if (!ok) {
        PushString(L, ctx.error);
        return lua_error(L);
    }
    return 1;
}

int LOption(lua_State* L) {
    Context& ctx = Context::Up(L);
    std::string_view name = CheckView(L, 1);
    Options& o = ctx.options;
    // Names that set the same member replace each other, so the last of the int64 or default-value
    // choices wins.
    if (name == "enum_as_name") o.enumAsValue = false;
    else if (name == "enum_as_value") o.enumAsValue = true;
    else if (name == "int64_as_number") o.int64 = Int64Mode::Number;
    else if (name == "int64_as_string") o.int64 = Int64Mode::String;
    else if (name == "int64_as_hexstring") o.int64 = Int64Mode::HexString;
    else if (name == "auto_default_values") o.defaults = DefaultsMode::Auto;
    else if (name == "no_default_values") o.defaults = DefaultsMode::None;
    else if (name == "use_default_values") o.defaults = DefaultsMode::Use;
    else if (name == "use_default_metatable") o.defaults = DefaultsMode::Metatable;
    else if (name == "encode_default_values") o.encodeDefaults = true;
    else if (name == "no_encode_default_values") o.encodeDefaults = false;
    else if (name == "decode_default_array") o.decodeDefaultArray = true;
    else if (name == "no_decode_default_array") o.decodeDefaultArray = false;
    else return luaL_argerror(L, 1, lua_pushfstring(L, "invalid option '%s'", lua_tostring(L, 1)));
    // Reached only after a known name was applied, since an unknown one raises an error above.
    ctx.OptionsChanged(L);
    return 0;
}

int LPack(lua_State* L) {
    Context& ctx = Context::Up(L);
    // Also drops what an earlier pack left behind when a bad argument raised an error midway.
    ctx.scratch.clear();
    PackFormat::Pack(L, ctx.scratch, luaL_checkstring(L, 1), 2);
    PushString(L, ctx.scratch);
    return 1;
}

int LUnpack(lua_State* L) {
    std::string_view data = CheckData(L, 1);
    const char* fmt = luaL_checkstring(L, 2);
    // The view spans all the data with the cursor at its start. Arguments for 'c', '*' and '+'
    // begin at index 3.
    View view{0, data.size(), 0};
    return PackFormat::Unpack(L, Context::Up(L), data.data(), view, fmt, 3);
}

int LToHex(lua_State* L) {
    std::string_view data = CheckData(L, 1);
    size_t from = 0, to = 0;
    // The optional bounds are arguments 2 and 3, and the range is half-open, so its length is to -
    // from.
    PackFormat::Range(L, 2, data.size(), from, to);
    PackFormat::PushHex(L, data.data() + from, to - from);
    return 1;
}

int LFromHex(lua_State* L) {
    std::string_view hex = CheckView(L, 1);
    PackFormat::PushFromHex(L, hex.data(), hex.size());
    return 1;
}

int LResult(lua_State* L) {
    // Checked separately because CheckData would also let a plain string through.
    if (!LuaBuffer::Test(L, 1) && !LuaSlice::Test(L, 1)) luaL_typerror(L, 1, "buffer or slice");
    std::string_view data = CheckData(L, 1);
    size_t from = 0, to = 0;
    PackFormat::Range(L, 2, data.size(), from, to);
    lua_pushlstring(L, data.data() + from, to - from);
    return 1;
}

}  // namespace

}  // namespace pb

// Lua's require finds this function by its luaopen_ name, which needs C linkage to stay unmangled.
extern "C" int luaopen_pb(lua_State* L) {
    // The null pair marks the end of the list. The iterators TypesNext and FieldsNext are not in
    // it, as scripts get them only from types and fields.
    static const luaL_Reg funcs[] = {
        {"load", pb::LLoad},         {"loadfile", pb::LLoadFile}, {"clear", pb::LClear},   {"types", pb::LTypes},
        {"type", pb::LType},         {"fields", pb::LFields},     {"field", pb::LField},   {"enum", pb::LEnum},
        {"defaults", pb::LDefaults}, {"typefmt", pb::LTypeFmt},   {"encode", pb::LEncode}, {"decode", pb::LDecode},
        {"option", pb::LOption},     {"pack", pb::LPack},         {"unpack", pb::LUnpack}, {"tohex", pb::LToHex},
        {"fromhex", pb::LFromHex},   {"result", pb::LResult},     {nullptr, nullptr}};
    lua_newtable(L);
    pb::Context::SetFuncs(L, funcs);
    pb::Context::Publish(L, "pb");
    return 1;
}
