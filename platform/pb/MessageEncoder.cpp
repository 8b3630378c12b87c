/*
 * Turns a Lua table into wire bytes by walking the type's field list, so output follows that order
 * and table keys with no matching field are ignored. EncodeMessage looks up each field and hands
 * it to EncodeValue, EncodeRepeated or EncodeMap, which come back to EncodeMessage for
 * submessages. ToScalar checks and converts one Lua value, and WriteScalar then emits it by wire
 * type. A failure sets the context's error and returns false up the whole chain, leaving stack
 * values and partly written output behind. Encode resets the stack, while the output is left to
 * the caller.
 */
#include "platform/pb/MessageEncoder.h"

#include <lua.hpp>

#include "platform/pb/IntegerValue.h"

namespace pb {

namespace {

// An enum field also has a sub type, and a sub type can exist without being defined, so all three
// tests are needed.
bool IsDefinedMessage(const Field& f) {
    return f.sub && f.sub->defined && f.sub->kind != TypeKind::Enum;
}

// Strings, bytes and messages each need their own length, so they cannot share one packed payload.
bool IsScalarPackable(FieldType t) {
    return t != FieldType::String && t != FieldType::Bytes && t != FieldType::Message && t != FieldType::Group;
}

}  // namespace

// The names table stays at m_Names for the whole run, and every nesting level reads field names
// from it. The final settop drops it together with whatever a failed call left above it.
bool MessageEncoder::Encode(const Type& t, int table) {
    m_Ctx.PushNames(m_L);
    m_Names = lua_gettop(m_L);
    bool ok = EncodeMessage(t, table, 0);
    lua_settop(m_L, m_Names - 1);
    return ok;
}

bool MessageEncoder::Fail(const Field& f, int idx, const char* expected) {
    m_Ctx.error = "bad value for field '" + f.name + "' (" + expected + " expected, got " +
                  luaL_typename(m_L, idx) + ")";
    return false;
}

bool MessageEncoder::EncodeMessage(const Type& t, int table, int depth) {
    // This also ends the recursion for a table that contains itself.
    if (depth >= kMaxDepth) {
        m_Ctx.error = "message nesting too deep in '" + t.name + "'";
        return false;
    }
    if (!lua_checkstack(m_L, 8)) {
        m_Ctx.error = "out of stack space";
        return false;
    }
    for (const Field& f : t.fields) {
        // Groups are skipped without an error, even when the table has a value for them.
        if (f.type == FieldType::Group) continue;
        lua_rawgeti(m_L, m_Names, f.nameIdx);
        // The value replaces the name on the stack. A raw get ignores metatables, so defaults
        // supplied through __index are not encoded.
        lua_rawget(m_L, table);
        int idx = lua_gettop(m_L);
        bool ok = true;
        // A nil field is simply absent: nothing is written, whatever its label or the options say.
        if (lua_isnil(m_L, idx)) {
        } else if (f.label == Label::Repeated) {
            if (!lua_istable(m_L, idx)) return Fail(f, idx, "table");
            ok = f.IsMap() ? EncodeMap(f, idx, depth) : EncodeRepeated(f, idx, depth);
        } else {
            // Where presence is tracked, an explicit zero differs from an unset field and must be
            // written.
            ok = EncodeValue(f, idx, f.hasPresence || m_Ctx.options.encodeDefaults, depth);
        }
        if (!ok) return false;
        lua_settop(m_L, idx - 1);
    }
    return true;
}

bool MessageEncoder::EncodeRepeated(const Field& f, int list, int depth) {
    // A list with a hole either ends at the length Lua reports or fails below on the nil element.
    int n = static_cast<int>(lua_objlen(m_L, list));
    if (f.packed && IsScalarPackable(f.type)) {
        // An empty packed list leaves no trace, not even a tag.
        if (n == 0) return true;
        m_W.Tag(f.number, kBytes);
        // The tag and length cover all elements: {1, 300} as int32 gives one tag, a length of 3
        // and the bytes 01 AC 02.
        size_t start = m_W.BeginLength();
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(m_L, list, i);
            Scalar s;
            if (!ToScalar(f, lua_gettop(m_L), s)) return false;
            WriteScalar(f.type, s);
            lua_pop(m_L, 1);
        }
        m_W.EndLength(start);
        return true;
    }
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(m_L, list, i);
        // Zeros must be written here, since dropping one would shift the elements after it.
        if (!EncodeValue(f, lua_gettop(m_L), true, depth)) return false;
        lua_pop(m_L, 1);
    }
    return true;
}

// Each pair becomes its own length-prefixed entry, with the key as field 1 and the value as field
// 2. Pairs come in lua_next order, which Lua leaves unspecified, so equal tables may give
// different byte orders.
bool MessageEncoder::EncodeMap(const Field& f, int map, int depth) {
    const Type& entry = *f.sub;
    const Field* keyField = entry.FindField(1);
    const Field* valueField = entry.FindField(2);
    lua_pushnil(m_L);
    while (lua_next(m_L, map)) {
        int value = lua_gettop(m_L);
        m_W.Tag(f.number, kBytes);
        size_t start = m_W.BeginLength();
        // The key sits just below the value. An entry counts as a nesting level, so a message used
        // as a map value is encoded at depth + 2.
        if (!EncodeValue(*keyField, value - 1, true, depth + 1) || !EncodeValue(*valueField, value, true, depth + 1))
            return false;
        m_W.EndLength(start);
        // Only the value is popped, because lua_next needs the key to find the next pair.
        lua_pop(m_L, 1);
    }
    return true;
}

bool MessageEncoder::EncodeValue(const Field& f, int idx, bool always, int depth) {
    if (f.type == FieldType::Message) {
        if (!lua_istable(m_L, idx)) return Fail(f, idx, "table");
        if (!IsDefinedMessage(f)) {
            m_Ctx.error = "type '" + f.typeName + "' of field '" + f.name + "' is not loaded";
            return false;
        }
        m_W.Tag(f.number, kBytes);
        size_t start = m_W.BeginLength();
        if (!EncodeMessage(*f.sub, idx, depth + 1)) return false;
        m_W.EndLength(start);
        return true;
    }
    Scalar s;
    if (!ToScalar(f, idx, s)) return false;
    if (!always) {
        // The test sees converted bits: an enum name whose number is 0 is skipped, while a float
        // of -0.0 has its sign bit set and is written.
        bool zero = f.type == FieldType::String || f.type == FieldType::Bytes ? s.size == 0 : s.bits == 0;
        if (zero) return true;
    }
    m_W.Tag(f.number, WireTypeOf(f.type));
    WriteScalar(f.type, s);
    return true;
}

bool MessageEncoder::ToScalar(const Field& f, int idx, Scalar& out) {
    switch (f.type) {
        case FieldType::String:
        case FieldType::Bytes:
            // The type is tested first because lua_tolstring turns a number into a string in
            // place, which would confuse lua_next when the value is a map key. The pointer stays
            // valid only while the string is on the stack, so callers write before popping.
            if (lua_type(m_L, idx) != LUA_TSTRING) return Fail(f, idx, "string");
            out.data = lua_tolstring(m_L, idx, &out.size);
            return true;
        case FieldType::Bool:
            if (lua_type(m_L, idx) != LUA_TBOOLEAN) return Fail(f, idx, "boolean");
            out.bits = lua_toboolean(m_L, idx) ? 1 : 0;
            return true;
        case FieldType::Float:
            if (lua_type(m_L, idx) != LUA_TNUMBER) return Fail(f, idx, "number");
            out.bits = FloatBits(static_cast<float>(lua_tonumber(m_L, idx)));
            return true;
        case FieldType::Double:
            if (lua_type(m_L, idx) != LUA_TNUMBER) return Fail(f, idx, "number");
            out.bits = DoubleBits(lua_tonumber(m_L, idx));
            return true;
        case FieldType::Enum:
            if (lua_type(m_L, idx) == LUA_TSTRING) {
                size_t len = 0;
                const char* name = lua_tolstring(m_L, idx, &len);
                // Names need the enum's definition, but a plain number is accepted without it.
                const EnumValue* v = f.sub && f.sub->defined ? f.sub->FindValue(std::string_view(name, len)) : nullptr;
                if (!v) {
                    m_Ctx.error = "unknown enum value '" + std::string(name, len) + "' for field '" + f.name + "'";
                    return false;
                }
                out.bits = static_cast<uint64_t>(static_cast<int64_t>(v->number));
                return true;
            }
            if (lua_type(m_L, idx) != LUA_TNUMBER) return Fail(f, idx, "enum name or number");
            [[fallthrough]];
        default: {
            uint64_t bits = 0;
            IntegerRange range = IntegerRange::Bits;
            if (f.type == FieldType::Int64 || f.type == FieldType::SInt64 || f.type == FieldType::SFixed64)
                range = IntegerRange::Signed64;
            else if (f.type == FieldType::UInt64 || f.type == FieldType::Fixed64)
                range = IntegerRange::Unsigned64;
            if (!IntegerValue::Read(m_L, idx, bits, range)) return Fail(f, idx, "integer");
            switch (f.type) {
                case FieldType::Int32:
                // Negative values are sign-extended to 64 bits: -1 becomes 64 one bits, a ten-byte
                // varint.
                case FieldType::Enum: out.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(bits))); break;
                // Zigzag keeps small negatives short: -1 becomes 1 and 1 becomes 2.
                case FieldType::SInt32: out.bits = ZigZagEncode32(static_cast<int32_t>(bits)); break;
                case FieldType::SInt64: out.bits = ZigZagEncode64(static_cast<int64_t>(bits)); break;
                case FieldType::UInt32:
                case FieldType::Fixed32:
                // Clearing the upper half keeps a uint32 varint within five bytes.
                case FieldType::SFixed32: out.bits = static_cast<uint32_t>(bits); break;
                default: out.bits = bits; break;
            }
            return true;
        }
    }
}

// Writes no tag, so packed lists can call it per element. It relies on ToScalar having filled data
// and size for strings and bytes, and bits for the rest.
void MessageEncoder::WriteScalar(FieldType type, const Scalar& s) {
    switch (WireTypeOf(type)) {
        case kFixed32: m_W.Fixed32(static_cast<uint32_t>(s.bits)); break;
        case kFixed64: m_W.Fixed64(s.bits); break;
        case kBytes: m_W.Bytes(s.data, s.size); break;
        default: m_W.Varint(s.bits); break;
    }
}

}  // namespace pb
