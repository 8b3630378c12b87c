/*
 * Decodes protobuf wire bytes into Lua tables. Decode fills a table the caller has, DecodeNew
 * makes one; both park the names table at m_Names, from which PushName takes keys and functions.
 * DecodeMessage runs one message: ReadFields stores plain scalars itself and passes other fields
 * to DecodeField, which recurses for messages and maps. A Target says where values go, either a
 * table or a row of stack slots, one per field, later handed to a constructor or filler function.
 * A failure leaves its text in m_Ctx.error and returns false up to the entry point, which then
 * restores the stack.
 */
#include "platform/pb/MessageDecoder.h"

#include <bit>

#include <lua.hpp>

namespace pb {

namespace {

// The type may be absent or named without being defined, so both are tested before its kind
// counts.
bool IsMessageOf(const Field& f, TypeKind kind) {
    return f.sub && f.sub->defined && f.sub->kind == kind;
}

// Values in a packed run, so that its array is made at its size rather than grown.
int PackedCount(const char* p, size_t n, uint32_t wireType) {
    // Fixed-size values need just a division: 12 bytes of 4-byte values make 3.
    if (wireType == kFixed32) return static_cast<int>(n / 4);
    if (wireType == kFixed64) return static_cast<int>(n / 8);
    int count = 0;
    // A varint ends at its first byte below 0x80, so counting those bytes counts the values: 96 01
    // 05 holds two, 150 and 5.
    for (size_t i = 0; i < n; ++i) count += static_cast<uint8_t>(p[i]) < 0x80;
    return count;
}

// Occurrences of field `number` in the fields from the reader's position on.
int CountOf(WireReader r, uint32_t number) {
    // The reader is a copy, so the caller's position does not move. Malformed data merely ends the
    // count early, which is harmless for a size hint; the real decoding reports it.
    int count = 0;
    uint32_t n = 0, wt = 0;
    while (!r.AtEnd() && r.ReadTag(n, wt) && r.Skip(n, wt)) count += n == number;
    return count;
}

// Occurrences of field `number` from the value the reader is at (its tag just read) on.
int RepeatCount(WireReader r, uint32_t number, uint32_t wireType) {
    // The value at hand counts as 1 even when it cannot be skipped.
    return r.Skip(number, wireType) ? 1 + CountOf(r, number) : 1;
}

// Reads the next value when it is another length-delimited one of field `number`.
bool NextOfField(WireReader& r, uint32_t number, const char*& p, size_t& n) {
    WireReader next = r;
    uint64_t tag = 0;
    // Compares the whole tag at once: for field 4 it must be 4 << 3 | 2 = 34. The caller's reader
    // advances only on a full match, so another field, the end or a truncated value is left for
    // the ordinary loop to handle.
    if (!next.ReadVarint(tag) || tag != (uint64_t{number} << 3 | kBytes) || !next.ReadBytes(p, n)) return false;
    r = next;
    return true;
}

}  // namespace

// Called per field: inline, so that the usual field costs no calls of ours.
inline void MessageDecoder::PushName(int nameIdx) { lua_rawgeti(m_L, m_Names, nameIdx); }

// Prepares the stack for the value of field i, and must be paired with Store once exactly one
// value has been pushed. For a table it pushes the key, which lua_rawset wants below the value.
// For slots it relies on the top being slots + filled - 1 between fields. With slots = 10, filled
// = 1 and i = 3, the top becomes 12, so the next push lands at 13, the slot of field 3.
inline void MessageDecoder::Reserve(Target& to, int i) {
    if (!to.slots) {
        PushName(to.t.fields[static_cast<size_t>(i)].nameIdx);
        return;
    }
    // Slots are pushed as fields arrive: in field order (the usual case) each value lands in
    // its own slot as it is pushed; skipped ones become nil.
    if (i > to.filled) {
        lua_settop(m_L, to.slots + i - 1);
        to.filled = i;
    }
}

inline void MessageDecoder::Store(Target& to, int i) {
    if (!to.slots) {
        lua_rawset(m_L, to.table);
        return;
    }
    // A value pushed straight into its slot only raises the count. One for an earlier slot, out of
    // order or repeated, sits on top and is moved down, so the last value wins.
    if (i == to.filled) ++to.filled;
    else lua_replace(m_L, to.slots + i);
}

// Adds to what the table already holds. The index must be absolute, because the stack grows while
// it is in use. After a failure the table may keep the fields read before it.
bool MessageDecoder::Decode(const Type& t, const char* data, size_t size, int table) {
    m_Ctx.PushNames(m_L);
    m_Names = lua_gettop(m_L);
    WireReader r(data, size);
    Target to{t, table, 0, 0};
    bool ok = DecodeMessage(to, r, 0, false);
    if (ok) FinishTable(t, table);
    // Drops the names table and whatever a failed decode left above it.
    lua_settop(m_L, m_Names - 1);
    return ok;
}

bool MessageDecoder::DecodeNew(const Type& t, const char* data, size_t size) {
    m_Ctx.PushNames(m_L);
    m_Names = lua_gettop(m_L);
    WireReader r(data, size);
    if (!NewMessage(t, r, 0)) {
        lua_settop(m_L, m_Names - 1);
        return false;
    }
    // The result takes the place of the names table, so success adds exactly one value to the
    // stack.
    lua_replace(m_L, m_Names);
    return true;
}

// Returns false so that callers can return it directly or write Skip(...) || Fail(...). Callers
// pass a nested failure on without calling this again, so the text names the innermost message.
// Pass null for f when no field is known.
bool MessageDecoder::Fail(const Type& t, const Field* f, const char* what) {
    m_Ctx.error = what;
    m_Ctx.error += " in message '" + t.name + "'";
    if (f) m_Ctx.error += " at field '" + f->name + "'";
    return false;
}


// Pushes exactly one value, nil when the field has none yet. The table is read raw, so that a
// default found through a metatable does not pass for a decoded value.
void MessageDecoder::PushCurrent(const Target& to, const Field& f) {
    if (!to.slots) {
        PushName(f.nameIdx);
        lua_rawget(m_L, to.table);
    } else if (int i = to.Index(f); i < to.filled) {
        // Slots from filled on are not on the stack yet, which is why the index is tested first.
        lua_pushvalue(m_L, to.slots + i);
    } else {
        lua_pushnil(m_L);
    }
}

// Leaves the field's table on top of the stack and returns its index; the caller has to pop it. A
// current value that is not a table is replaced by a new one.
int MessageDecoder::ObtainTable(Target& to, const Field& f) {
    PushCurrent(to, f);
    if (lua_istable(m_L, -1)) return lua_gettop(m_L);
    lua_pop(m_L, 1);
    Reserve(to, to.Index(f));
    lua_newtable(m_L);
    Store(to, to.Index(f));
    PushCurrent(to, f);
    return lua_gettop(m_L);
}

void MessageDecoder::ClearOtherOneofs(Target& to, const Field& f) {
    for (const Field& other : to.t.fields) {
        // Slots not reached yet need no clearing, and touching them would raise filled for
        // nothing.
        if (other.oneof != f.oneof || &other == &f || (to.slots && to.Index(other) >= to.filled)) continue;
        Reserve(to, to.Index(other));
        lua_pushnil(m_L);
        Store(to, to.Index(other));
    }
}

// Pushes one finished table on success. After a failure the stack is left uneven for the entry
// point to clean up. At the depth limit, or when the stack cannot grow, the second branch is
// taken; there DecodeMessage reports the depth error.
bool MessageDecoder::NewMessage(const Type& t, WireReader& r, int depth) {
    const int n = static_cast<int>(t.fields.size());
    // One slot per field, then the constructor makes the table from them in one go.
    if (t.ctorIdx && depth < kMaxDepth && lua_checkstack(m_L, n + 8)) {
        // The constructor goes below its arguments, as lua_call requires, so the slots start right
        // above it.
        PushName(t.ctorIdx);
        if (!FillSlots(t, lua_gettop(m_L) + 1, r, depth)) return false;
        lua_call(m_L, n, 1);
    } else {
        // Sized for all n fields, so that storing them does not rehash the table.
        lua_createtable(m_L, 0, n);
        Target to{t, lua_gettop(m_L), 0, 0};
        if (!DecodeMessage(to, r, depth, true)) return false;
    }
    FinishTable(t, lua_gettop(m_L));
    return true;
}

inline bool MessageDecoder::FillSlots(const Type& t, int slots, WireReader& r, int depth) {
    Target to{t, 0, slots, 0};
    if (!DecodeMessage(to, r, depth, true)) return false;
    const int n = static_cast<int>(t.fields.size());
    // Fields after the last one read become nil, giving the constructor or filler exactly n
    // values. With n = 5 and filled = 2, three nils are added.
    if (to.filled < n) lua_settop(m_L, slots + n - 1);
    return true;
}

// Tells whether a run of messages of type t can go through its filler; arr is 0 when the array is
// still to be made. Types that need FinishTable are ruled out because the filler is called with
// field values and returns nothing, so there is no message table to finish.
bool MessageDecoder::Fills(Type& t, int arr, int depth) {
    // MakeFiller is called before fillerItems and the stack check are used. The stack must hold
    // the filler and its three leading arguments, a full batch of slots, and 8 spare entries,
    // since DecodeMessage makes no check of its own when it fills slots.
    if (depth >= kMaxDepth || NeedsFinish(t) || !m_Ctx.MakeFiller(m_L, t) ||
        !lua_checkstack(m_L, 4 + t.fillerItems * static_cast<int>(t.fields.size()) + 8)) {
        return false;
    }
    // The filler stores with plain assignments, which only a table without a metatable
    // takes as raw sets.
    if (!arr || !lua_getmetatable(m_L, arr)) return true;
    lua_pop(m_L, 1);
    return false;
}

// Reads consecutive messages of one field and stores them in batches, with one filler call per
// batch. p and n hold the first message, already read. A run of 6 with fillerItems = 4 takes two
// calls, and arrCount goes from 0 to 4 to 6.
bool MessageDecoder::DecodeRun(Walk& w, const Field& f, const char* p, size_t n, bool newArray) {
    const Type& t = *f.sub;
    const int fields = static_cast<int>(t.fields.size());
    bool more = true;
    while (more) {
        // The layout from fn up is the filler, the array, the number of elements before this
        // batch, the batch count, then the slots. For a new array the second entry is nil until
        // the array is made below.
        PushName(t.fillerIdx);
        const int fn = lua_gettop(m_L);
        lua_pushvalue(m_L, w.arr);
        lua_pushinteger(m_L, w.arrCount);
        lua_pushnil(m_L);  // the count, known at the end
        int count = 0;
        do {
            WireReader sub(p, n);
            // The messages before this one filled all their slots.
            if (!FillSlots(t, fn + 4 + count * fields, sub, w.depth + 1)) return false;
            ++count;
            // When this succeeds, p and n already hold the next message, so even if the batch is
            // full it must be taken by the next round of the outer loop.
            more = NextOfField(w.r, f.number, p, n);
        } while (more && count < t.fillerItems);
        if (newArray) {
            // Its size: these messages, the one read next, and those further on.
            lua_createtable(m_L, count + more + CountOf(w.r, f.number), 0);
            // One reference goes into the field's slot, the other becomes the filler's argument.
            lua_pushvalue(m_L, -1);
            lua_replace(m_L, w.arr);
            lua_replace(m_L, fn + 1);
            newArray = false;
        }
        lua_pushinteger(m_L, count);
        lua_replace(m_L, fn + 3);
        // With no results the call removes the whole batch, so the top is back where the parent's
        // slots end.
        lua_call(m_L, 3 + count * fields, 0);
        w.arrCount += count;
    }
    return true;
}

// The field loop, inlined twice: each copy knows whether it fills slots or a table.
[[gnu::always_inline]] inline bool MessageDecoder::ReadFields(Walk& w, Target& cur, uint64_t& seen) {
    Target& to = w.to;
    const Type& t = to.t;
    WireReader& r = w.r;
    const FieldEntry* entries = t.byNumber.data();
    const size_t entryCount = t.byNumber.size();
    while (!r.AtEnd()) {
        uint64_t tag = 0;
        if (!r.ReadVarint(tag)) return Fail(t, nullptr, "invalid tag");
        // Most fields are singular scalars, stored as they are read; the rest take the
        // longer way, out of this loop. A field found this way has a valid tag.
        const uint64_t number = tag >> 3;
        // A tag of 0x08 gives number 1 and wire type 0. A number outside the table or another wire
        // type, such as a packed run, falls through to DecodeField.
        if (number < entryCount && entries[number].plainWireType == (tag & 7)) {
            const FieldEntry& e = entries[number];
            // Entries hold the field's index plus one.
            const size_t i = e.index - 1;
            // Records the field as read, so that no default is set for it later.
            seen |= uint64_t{1} << i;
            Reserve(cur, static_cast<int>(i));
            if (!PushValue(e.type, t.fields[i], r)) return Fail(t, &t.fields[i], "invalid value");
            Store(cur, static_cast<int>(i));
            continue;
        }
        // DecodeField works on w.to, so the filled count is handed over before the call and taken
        // back after it.
        to.filled = cur.filled;
        if (!DecodeField(w, tag)) return false;
        cur.filled = to.filled;
    }
    to.filled = cur.filled;
    return true;
}

bool MessageDecoder::DecodeMessage(Target& to, WireReader& r, int depth, bool fresh) {
    const Type& t = to.t;
    // Bounds the recursion, whose depth the input decides.
    if (depth >= kMaxDepth) return Fail(t, nullptr, "message nesting too deep");
    // Filling slots, the room was made with theirs.
    if (!to.slots && !lua_checkstack(m_L, 8)) return Fail(t, nullptr, "out of stack space");
    // The base is the top of the stack at entry when filling a table; UseArray keeps the current
    // array right above it.
    Walk w{to, r, depth, to.slots ? to.slots - 1 : lua_gettop(m_L), nullptr, 0, 0, 0};
    // A copy whose address stays here, so that the count of filled slots stays in a register
    // across the pushes; `to` is brought up to date for the longer way.
    Target cur = to;
    uint64_t seen = 0;
    if (!(to.slots ? ReadFields(w, cur, seen) : ReadFields(w, cur, seen))) return false;
    // Drops the array that UseArray may have left above the base.
    if (!to.slots) lua_settop(m_L, w.base);
    // The two loops mark fields separately, so both masks are joined. With defaultFields 1011,
    // seen 0001 and w.seen 0010 in binary, 1000 remains: field index 3 still needs its default.
    const uint64_t unread = t.defaultFields & ~(seen | w.seen);
    const uint64_t missing = unread && DefaultsSetByField(t) ? unread : 0;
    if (missing || m_Options.decodeDefaultArray) FillFields(to, missing, fresh);
    return true;
}

// Handles one field whose tag has been read, consuming all of its value. Unknown fields and known
// ones with an unexpected wire type are skipped and count as success; only data that cannot be
// skipped is an error.
bool MessageDecoder::DecodeField(Walk& w, uint64_t tag) {
    Target& to = w.to;
    const Type& t = to.t;
    WireReader& r = w.r;
    uint32_t number = 0, wt = 0;
    // An end-group tag is refused because groups are skipped whole, so none can turn up here on
    // its own.
    if (!WireReader::SplitTag(tag, number, wt) || wt == kEndGroup) return Fail(t, nullptr, "invalid tag");
    const Field* f = t.FindField(number);
    // Groups, and message fields whose type is not a defined message or map, are treated as
    // unknown.
    if (!f || f->type == FieldType::Group || (f->type == FieldType::Message && !IsMessageOf(*f, TypeKind::Message) &&
                                              !IsMessageOf(*f, TypeKind::Map))) {
        return r.Skip(number, wt) || Fail(t, f, "invalid field data");
    }
    uint32_t expected = WireTypeOf(f->type);
    if (f->label == Label::Repeated) {
        if (f->IsMap()) {
            const char* p = nullptr;
            size_t n = 0;
            if (wt != kBytes) return r.Skip(number, wt) || Fail(t, f, "invalid field data");
            if (!r.ReadBytes(p, n)) return Fail(t, f, "truncated map entry");
            // The map is fetched for each entry and popped again, so entries of a map may be mixed
            // with other fields.
            int map = ObtainTable(to, *f);
            if (!DecodeMapEntry(*f, p, n, map, w.depth)) return false;
            lua_pop(m_L, 1);
        } else if (wt == kBytes && expected != kBytes) {
            // A length-delimited value for a scalar field is a packed run. A field may have
            // several, mixed with single values, and all continue at arrCount.
            const char* p = nullptr;
            size_t n = 0;
            if (!r.ReadBytes(p, n)) return Fail(t, f, "truncated packed field");
            UseArray(w, *f, [&] { return PackedCount(p, n, expected); });
            WireReader packed(p, n);
            while (!packed.AtEnd()) {
                if (!PushValue(f->type, *f, packed)) return Fail(t, f, "invalid packed value");
                // arrCount is the last index in use, so with 2 elements present the next goes to
                // 3.
                lua_rawseti(m_L, w.arr, ++w.arrCount);
            }
        } else if (wt == expected) {
            if (f->type == FieldType::Message && to.slots && to.Index(*f) >= to.filled &&
                Fills(*f->sub, 0, w.depth + 1)) {
                // A new array in a slot is made after the run's first messages are read, which
                // counts them on the way.
                const char* p = nullptr;
                size_t n = 0;
                if (!r.ReadBytes(p, n)) return Fail(t, f, "truncated message");
                // Records the field as the current array, so that later elements find it through
                // UseArray's first test.
                w.arrField = f;
                w.arr = to.slots + to.Index(*f);
                w.arrCount = 0;
                Reserve(to, to.Index(*f));
                // A nil holds the slot, so that the filler and its arguments are pushed above it.
                lua_pushnil(m_L);
                Store(to, to.Index(*f));
                return DecodeRun(w, *f, p, n, true);
            }
            // This must come before the value is read: the count starts at the reader's position
            // and includes the current value.
            UseArray(w, *f, [&] { return RepeatCount(r, number, wt); });
            if (f->type == FieldType::Message) {
                const char* p = nullptr;
                size_t n = 0;
                if (!r.ReadBytes(p, n)) return Fail(t, f, "truncated message");
                // Here the array exists, so its metatable is checked too. Otherwise each message
                // is decoded and appended on its own.
                if (Fills(*f->sub, w.arr, w.depth + 1)) return DecodeRun(w, *f, p, n, false);
                WireReader subReader(p, n);
                if (!NewMessage(*f->sub, subReader, w.depth + 1)) return false;
            } else if (!PushValue(f->type, *f, r)) {
                return Fail(t, f, "invalid value");
            }
            lua_rawseti(m_L, w.arr, ++w.arrCount);
        } else if (!r.Skip(number, wt)) {
            return Fail(t, f, "invalid field data");
        }
        return true;
    }
    if (wt != expected) return r.Skip(number, wt) || Fail(t, f, "invalid field data");
    size_t index = static_cast<size_t>(f - t.fields.data());
    // A shift by 64 or more is undefined. Fields past that get no bit, and DefaultsByField keeps
    // types with over 64 fields away from these masks.
    if (index < 64) w.seen |= uint64_t{1} << index;
    // Members read earlier are cleared, so the last one on the wire remains.
    if (f->oneof >= 0) ClearOtherOneofs(to, *f);
    if (f->type == FieldType::Message) {
        const char* p = nullptr;
        size_t n = 0;
        if (!r.ReadBytes(p, n)) return Fail(t, f, "truncated message");
        WireReader subReader(p, n);
        // A message seen again merges into the one already decoded.
        PushCurrent(to, *f);
        if (lua_istable(m_L, -1)) {
            // The existing message is already a table, so it is filled as one even when the parent
            // fills slots. It is not fresh: defaults must not replace values from the earlier
            // occurrence.
            Target sub{*f->sub, lua_gettop(m_L), 0, 0};
            if (!DecodeMessage(sub, subReader, w.depth + 1, false)) return false;
            FinishTable(*f->sub, sub.table);
            lua_pop(m_L, 1);
            return true;
        }
        lua_pop(m_L, 1);
        // Must come before NewMessage, which pushes the value that Store expects above the key or
        // in its slot.
        Reserve(to, to.Index(*f));
        if (!NewMessage(*f->sub, subReader, w.depth + 1)) return false;
        Store(to, to.Index(*f));
        return true;
    }
    Reserve(to, to.Index(*f));
    if (!PushValue(f->type, *f, r)) return Fail(t, f, "invalid value");
    Store(to, to.Index(*f));
    return true;
}

// Makes w.arr and w.arrCount refer to the array of f, creating it if needed. Consecutive elements
// of one field return at once; a change of field looks the array up again. The count function is
// called before the reader moves.
template <typename Count>
void MessageDecoder::UseArray(Walk& w, const Field& f, Count count) {
    if (w.arrField == &f) return;
    Target& to = w.to;
    // The array of the previous field is dropped, so that the new one sits at base + 1.
    if (!to.slots) lua_settop(m_L, w.base);
    w.arrField = &f;
    // Filling a table, a copy of the array stays on the stack; a slot holds the array itself.
    w.arr = to.slots ? to.slots + to.Index(f) : w.base + 1;
    PushCurrent(to, f);
    if (lua_istable(m_L, -1)) {
        // Elements already there are kept, and new ones go after them.
        w.arrCount = static_cast<int>(lua_objlen(m_L, -1));
        if (to.slots) lua_pop(m_L, 1);
        return;
    }
    // Counted only for a new array: fields that take turns must not rescan the rest each time.
    lua_pop(m_L, 1);
    w.arrCount = 0;
    if (to.slots) {
        Reserve(to, to.Index(f));
        lua_createtable(m_L, count(), 0);
        Store(to, to.Index(f));
        return;
    }
    lua_createtable(m_L, count(), 0);
    PushName(f.nameIdx);
    // lua_rawset pops the key and this copy, leaving the array itself at base + 1.
    lua_pushvalue(m_L, -2);
    lua_rawset(m_L, to.table);
}

// Works in two passes: the first notes where key and value start, the second pushes key, then
// value, the order lua_rawset needs. So 0A 01 6B 10 05 and 10 05 0A 01 6B both give k = 5. Of
// repeated keys or values the last counts.
bool MessageDecoder::DecodeMapEntry(const Field& f, const char* data, size_t size, int map, int depth) {
    const Type& entry = *f.sub;
    const Field* keyField = entry.FindField(1);
    const Field* valueField = entry.FindField(2);
    const char* keyAt = nullptr;
    const char* valueAt = nullptr;
    const char* end = data + size;
    WireReader r(data, size);
    while (!r.AtEnd()) {
        uint32_t number = 0, wt = 0;
        if (!r.ReadTag(number, wt) || wt == kEndGroup) return Fail(entry, nullptr, "invalid tag");
        const char* at = r.Pos();
        // A key or value with the wrong wire type is passed over and treated as missing.
        if (number == 1 && wt == WireTypeOf(keyField->type)) keyAt = at;
        if (number == 2 && wt == WireTypeOf(valueField->type)) valueAt = at;
        if (!r.Skip(number, wt)) return Fail(entry, nullptr, "invalid map entry");
    }
    if (keyField->type == FieldType::Message || keyField->type == FieldType::Group) {
        return Fail(entry, keyField, "invalid map key type");
    }
    if (keyAt) {
        WireReader kr(keyAt, static_cast<size_t>(end - keyAt));
        if (!PushValue(keyField->type, *keyField, kr)) return Fail(entry, keyField, "invalid value");
    } else {
        // A missing key stands for its type's default, and so does a missing value below.
        m_Ctx.PushDefaultValue(m_L, *keyField);
    }
    if (valueField->type == FieldType::Message) {
        if (!IsMessageOf(*valueField, TypeKind::Message)) {
            // Without a usable value type the entry is dropped: the key is popped and decoding
            // goes on.
            lua_pop(m_L, 1);
            return true;
        }
        const char* p = nullptr;
        size_t n = 0;
        if (valueAt) {
            WireReader vr(valueAt, static_cast<size_t>(end - valueAt));
            // The result needs no test, because the first pass already skipped over these same
            // bytes.
            vr.ReadBytes(p, n);
        }
        // With no value on the wire the reader is empty, which yields an empty message with its
        // defaults.
        WireReader sub(p, n);
        if (!NewMessage(*valueField->sub, sub, depth + 1)) return false;
    } else if (valueAt) {
        WireReader vr(valueAt, static_cast<size_t>(end - valueAt));
        if (!PushValue(valueField->type, *valueField, vr)) return Fail(entry, valueField, "invalid value");
    } else {
        m_Ctx.PushDefaultValue(m_L, *valueField);
    }
    // A later entry with the same key replaces the earlier one; message values are not merged.
    lua_rawset(m_L, map);
    return true;
}

// Inlined into each caller, so that reading and pushing a value costs no call of ours.
[[gnu::always_inline]] inline bool MessageDecoder::PushValue(FieldType type, const Field& f, WireReader& r) {
    // Pushes exactly one value when it returns true and none when it returns false, which Reserve
    // and Store depend on.
    uint64_t v = 0;
    uint32_t v32 = 0;
    const Int64Mode mode = m_Options.int64;
    switch (type) {
        case FieldType::Int32:
            if (!r.ReadVarint(v)) return false;
            // Just the low 32 bits count. A negative int32 arrives as a 64-bit varint, so -1 comes
            // as all ones and is -1 again after the casts.
            lua_pushnumber(m_L, static_cast<int32_t>(static_cast<uint32_t>(v)));
            return true;
        case FieldType::UInt32:
            if (!r.ReadVarint(v)) return false;
            lua_pushnumber(m_L, static_cast<uint32_t>(v));
            return true;
        case FieldType::SInt32:
            if (!r.ReadVarint(v)) return false;
            // ZigZag maps 0, 1, 2, 3 to 0, -1, 1, -2, which keeps small negative numbers short on
            // the wire.
            lua_pushnumber(m_L, ZigZagDecode32(static_cast<uint32_t>(v)));
            return true;
        case FieldType::Int64:
        case FieldType::UInt64:
            if (!r.ReadVarint(v)) return false;
            IntegerValue::Push(m_L, v, type == FieldType::Int64, mode);
            return true;
        case FieldType::SInt64:
            if (!r.ReadVarint(v)) return false;
            IntegerValue::Push(m_L, static_cast<uint64_t>(ZigZagDecode64(v)), true, mode);
            return true;
        case FieldType::Bool:
            if (!r.ReadVarint(v)) return false;
            lua_pushboolean(m_L, v != 0);
            return true;
        case FieldType::Enum: {
            if (!r.ReadVarint(v)) return false;
            int32_t n = static_cast<int32_t>(static_cast<uint32_t>(v));
            const EnumValue* ev = nullptr;
            // A number the enum does not define is pushed as a number, so unknown values are not
            // lost.
            if (!m_Options.enumAsValue && IsMessageOf(f, TypeKind::Enum)) ev = f.sub->FindValue(n);
            if (ev) PushName(ev->nameIdx);
            else lua_pushnumber(m_L, n);
            return true;
        }
        case FieldType::Fixed32:
            if (!r.ReadFixed32(v32)) return false;
            lua_pushnumber(m_L, v32);
            return true;
        case FieldType::SFixed32:
            if (!r.ReadFixed32(v32)) return false;
            lua_pushnumber(m_L, static_cast<int32_t>(v32));
            return true;
        case FieldType::Float:
            if (!r.ReadFixed32(v32)) return false;
            lua_pushnumber(m_L, FloatFromBits(v32));
            return true;
        case FieldType::Fixed64:
        case FieldType::SFixed64:
            if (!r.ReadFixed64(v)) return false;
            IntegerValue::Push(m_L, v, type == FieldType::SFixed64, mode);
            return true;
        case FieldType::Double:
            if (!r.ReadFixed64(v)) return false;
            lua_pushnumber(m_L, DoubleFromBits(v));
            return true;
        case FieldType::String:
        case FieldType::Bytes: {
            const char* p = nullptr;
            size_t n = 0;
            if (!r.ReadBytes(p, n)) return false;
            // Pushed with its length, so zero bytes inside are kept.
            lua_pushlstring(m_L, p, n);
            return true;
        }
        // Messages and groups are not scalars; callers deal with them before coming here.
        default: return false;
    }
}

bool MessageDecoder::DefaultsByField(const Type& t) const {
    // The masks have 64 bits, one per field, so larger types take the slower way through
    // FinishTable.
    return t.fields.size() <= 64 && !m_Ctx.HasOwnDefaults(t);
}

inline bool MessageDecoder::DefaultsSetByField(const Type& t) const {
    const DefaultsMode d = m_Options.defaults;
    // Use applies to each type, Auto to proto3 types alone.
    return (d == DefaultsMode::Use || (d == DefaultsMode::Auto && t.proto3)) && DefaultsByField(t);
}

inline void MessageDecoder::FillFields(Target& to, uint64_t missing, bool fresh) {
    const Type& t = to.t;
    const Options& o = m_Options;
    if (o.decodeDefaultArray) {
        for (const Field& f : t.fields) {
            if (f.label != Label::Repeated) continue;
            // Gives each repeated field, maps included, an empty table unless it has one.
            ObtainTable(to, f);
            lua_pop(m_L, 1);
        }
    }
    // In a table this decode made, a field not met is absent unless another has its name.
    const bool known = fresh && t.distinctNames;
    // Clears the lowest set bit each round: binary 1010 visits field 1, then field 3.
    for (uint64_t left = missing; left; left &= left - 1) {
        const Field& f = t.fields[static_cast<size_t>(std::countr_zero(left))];
        if (!known) {
            PushCurrent(to, f);
            bool absent = lua_isnil(m_L, -1);
            lua_pop(m_L, 1);
            // A value already present, from the caller's table or a field of the same name, is
            // kept.
            if (!absent) continue;
        }
        Reserve(to, to.Index(f));
        m_Ctx.PushDefaultValue(m_L, f);
        Store(to, to.Index(f));
    }
}

// True when a finished table still needs its metatable, or defaults that DecodeMessage did not
// set. In Use mode a type with 70 fields needs it, while one with 10 and no own defaults does not.
// Keep this in step with DefaultsSetByField, or defaults are missed.
bool MessageDecoder::NeedsFinish(const Type& t) const {
    const Options& o = m_Options;
    return o.defaults == DefaultsMode::Metatable ||
           !(o.defaults == DefaultsMode::None || (o.defaults == DefaultsMode::Auto && !t.proto3) || DefaultsByField(t));
}

void MessageDecoder::FinishTable(const Type& t, int table) {
    if (!NeedsFinish(t)) return;
    if (m_Options.defaults == DefaultsMode::Metatable) {
        m_Ctx.PushMetatable(m_L, t);
        lua_setmetatable(m_L, table);
        return;
    }
    m_Ctx.PushDefaults(m_L, t);
    int defaults = lua_gettop(m_L);
    lua_pushnil(m_L);
    // Copies each default whose key is absent. Only the message table is written to, never the one
    // being traversed, as lua_next requires.
    while (lua_next(m_L, defaults)) {
        lua_pushvalue(m_L, -2);
        lua_rawget(m_L, table);
        bool absent = lua_isnil(m_L, -1);
        lua_pop(m_L, 1);
        if (absent) {
            // The stack goes from key, value to key, key, value; lua_rawset takes the upper two
            // and leaves the key that lua_next needs.
            lua_pushvalue(m_L, -2);
            lua_insert(m_L, -2);
            lua_rawset(m_L, table);
        } else {
            lua_pop(m_L, 1);
        }
    }
    lua_pop(m_L, 1);
}

}  // namespace pb
