#include "platform/pb/Schema.h"

#include <algorithm>
#include <set>

#include "platform/pb/WireReader.h"

namespace pb {

namespace {

struct ParsedField {
    Field field;
    int packedOption = -1;  // -1 unset, 0 false, 1 true
    bool proto3Optional = false;
    bool extension = false;
};

struct ParsedMessage {
    std::string name;
    std::vector<ParsedField> fields;
    std::vector<std::string> oneofs;
    bool mapEntry = false;
    bool proto3 = false;
};

struct ParsedEnum {
    std::string name;
    std::vector<EnumValue> values;
};

struct Range {
    const char* data;
    size_t size;
};

bool IsPackable(FieldType t) {
    return t != FieldType::String && t != FieldType::Bytes && t != FieldType::Message &&
           t != FieldType::Group && t != FieldType::None;
}

std::string FullName(std::string_view name) {
    return name.empty() || name[0] == '.' ? std::string(name) : "." + std::string(name);
}

// Reads a FileDescriptorSet into plain records; nothing is committed until it all parsed.
class DescriptorParser {
public:
    explicit DescriptorParser(std::string_view data) : m_Data(data) {}

    bool Parse() {
        WireReader r(m_Data.data(), m_Data.size());
        while (!r.AtEnd()) {
            uint32_t num = 0, wt = 0;
            if (!ReadTag(r, num, wt)) return false;
            if (num == 1) {
                Range file{};
                if (!ReadRange(r, wt, file) || !ParseFile(file)) return false;
            } else if (!SkipField(r, num, wt)) {
                return false;
            }
        }
        return true;
    }

    size_t FailOffset() const { return m_FailOffset; }
    std::vector<ParsedMessage> messages;
    std::vector<ParsedEnum> enums;

private:
    bool Fail(const char* at) {
        m_FailOffset = static_cast<size_t>(at - m_Data.data());
        return false;
    }
    bool ReadTag(WireReader& r, uint32_t& num, uint32_t& wt) {
        const char* at = r.Pos();
        return r.ReadTag(num, wt) || Fail(at);
    }
    bool SkipField(WireReader& r, uint32_t num, uint32_t wt) {
        const char* at = r.Pos();
        return r.Skip(num, wt) || Fail(at);
    }
    bool ReadRange(WireReader& r, uint32_t wt, Range& out) {
        const char* at = r.Pos();
        return (wt == kBytes && r.ReadBytes(out.data, out.size)) || Fail(at);
    }
    bool ReadString(WireReader& r, uint32_t wt, std::string& out) {
        Range range{};
        if (!ReadRange(r, wt, range)) return false;
        out.assign(range.data, range.size);
        return true;
    }
    bool ReadVarint(WireReader& r, uint32_t wt, uint64_t& out) {
        const char* at = r.Pos();
        return (wt == kVarint && r.ReadVarint(out)) || Fail(at);
    }

    bool ParseFile(Range file) {
        WireReader r(file.data, file.size);
        std::string package, syntax;
        std::vector<Range> messageRanges, enumRanges;
        while (!r.AtEnd()) {
            uint32_t num = 0, wt = 0;
            if (!ReadTag(r, num, wt)) return false;
            Range range{};
            bool ok = true;
            switch (num) {
                case 2: ok = ReadString(r, wt, package); break;
                case 4: ok = ReadRange(r, wt, range) && (messageRanges.push_back(range), true); break;
                case 5: ok = ReadRange(r, wt, range) && (enumRanges.push_back(range), true); break;
                case 12: ok = ReadString(r, wt, syntax); break;
                default: ok = SkipField(r, num, wt); break;
            }
            if (!ok) return false;
        }
        std::string scope = package.empty() ? "" : "." + package;
        bool proto3 = syntax == "proto3";
        for (Range m : messageRanges) {
            if (!ParseMessage(m, scope, proto3, 0)) return false;
        }
        for (Range e : enumRanges) {
            if (!ParseEnum(e, scope)) return false;
        }
        return true;
    }

    bool ParseMessage(Range msg, const std::string& scope, bool proto3, int depth) {
        if (depth >= kMaxDepth) return Fail(msg.data);
        WireReader r(msg.data, msg.size);
        ParsedMessage out;
        out.proto3 = proto3;
        std::string name;
        std::vector<Range> fieldRanges, nestedRanges, enumRanges, oneofRanges;
        while (!r.AtEnd()) {
            uint32_t num = 0, wt = 0;
            if (!ReadTag(r, num, wt)) return false;
            Range range{};
            bool ok = true;
            switch (num) {
                case 1: ok = ReadString(r, wt, name); break;
                case 2: ok = ReadRange(r, wt, range) && (fieldRanges.push_back(range), true); break;
                case 3: ok = ReadRange(r, wt, range) && (nestedRanges.push_back(range), true); break;
                case 4: ok = ReadRange(r, wt, range) && (enumRanges.push_back(range), true); break;
                case 7: ok = ReadRange(r, wt, range) && ParseBoolOption(range, 7, [&](bool mapEntry) { out.mapEntry = mapEntry; }); break;
                case 8: ok = ReadRange(r, wt, range) && (oneofRanges.push_back(range), true); break;
                default: ok = SkipField(r, num, wt); break;
            }
            if (!ok) return false;
        }
        if (name.empty()) return Fail(msg.data);
        out.name = scope + "." + name;
        for (Range o : oneofRanges) {
            std::string oneofName;
            if (!ParseNameOnly(o, oneofName)) return false;
            out.oneofs.push_back(oneofName);
        }
        std::set<uint32_t> numbers;
        std::set<std::string> names;
        for (Range f : fieldRanges) {
            ParsedField pf;
            if (!ParseField(f, pf)) return false;
            if (pf.extension) continue;
            Field& fd = pf.field;
            if (fd.oneof >= static_cast<int>(out.oneofs.size()) || !numbers.insert(fd.number).second ||
                !names.insert(fd.name).second)
                return Fail(f.data);
            fd.hasPresence = fd.label != Label::Repeated &&
                             (!proto3 || fd.type == FieldType::Message || fd.type == FieldType::Group ||
                              fd.type == FieldType::None || fd.oneof >= 0 || pf.proto3Optional);
            fd.packed = fd.label == Label::Repeated && IsPackable(fd.type) &&
                        (pf.packedOption == 1 || (pf.packedOption == -1 && proto3));
            out.fields.push_back(std::move(pf));
        }
        if (out.mapEntry && (!numbers.count(1) || !numbers.count(2))) return Fail(msg.data);
        for (Range n : nestedRanges) {
            if (!ParseMessage(n, out.name, proto3, depth + 1)) return false;
        }
        for (Range e : enumRanges) {
            if (!ParseEnum(e, out.name)) return false;
        }
        messages.push_back(std::move(out));
        return true;
    }

    // Reads the one bool option we use out of an options message; set runs when it is there.
    template <typename Set>
    bool ParseBoolOption(Range opts, uint32_t number, Set set) {
        WireReader r(opts.data, opts.size);
        while (!r.AtEnd()) {
            uint32_t num = 0, wt = 0;
            uint64_t v = 0;
            if (!ReadTag(r, num, wt)) return false;
            if (num == number) {
                if (!ReadVarint(r, wt, v)) return false;
                set(v != 0);
            } else if (!SkipField(r, num, wt)) {
                return false;
            }
        }
        return true;
    }

    bool ParseNameOnly(Range range, std::string& name) {
        WireReader r(range.data, range.size);
        while (!r.AtEnd()) {
            uint32_t num = 0, wt = 0;
            if (!ReadTag(r, num, wt)) return false;
            if (!(num == 1 ? ReadString(r, wt, name) : SkipField(r, num, wt))) return false;
        }
        return true;
    }

    bool ParseField(Range range, ParsedField& out) {
        WireReader r(range.data, range.size);
        Field& f = out.field;
        uint64_t number = 0, label = 1, type = 0;
        while (!r.AtEnd()) {
            uint32_t num = 0, wt = 0;
            uint64_t v = 0;
            std::string text;
            Range opts{};
            if (!ReadTag(r, num, wt)) return false;
            bool ok = true;
            switch (num) {
                case 1: ok = ReadString(r, wt, f.name); break;
                case 2: ok = ReadString(r, wt, text); out.extension = true; break;
                case 3: ok = ReadVarint(r, wt, number); break;
                case 4: ok = ReadVarint(r, wt, label); break;
                case 5: ok = ReadVarint(r, wt, type); break;
                case 6: ok = ReadString(r, wt, f.typeName); break;
                case 7: ok = ReadString(r, wt, f.defaultText); f.hasDefault = true; break;
                case 8: ok = ReadRange(r, wt, opts) && ParseBoolOption(opts, 2, [&](bool packed) { out.packedOption = packed ? 1 : 0; }); break;
                case 9:
                    ok = ReadVarint(r, wt, v);
                    if (ok && v > 0xffff) return Fail(range.data);
                    f.oneof = static_cast<int>(v);
                    break;
                case 17: ok = ReadVarint(r, wt, v); out.proto3Optional = v != 0; break;
                default: ok = SkipField(r, num, wt); break;
            }
            if (!ok) return false;
        }
        if (f.name.empty() || number == 0 || number > kMaxFieldNumber || label < 1 || label > 3 || type > 18)
            return Fail(range.data);
        f.number = static_cast<uint32_t>(number);
        f.label = static_cast<Label>(label);
        f.type = static_cast<FieldType>(type);
        bool needsType = f.type == FieldType::None || f.type == FieldType::Message ||
                         f.type == FieldType::Enum || f.type == FieldType::Group;
        if (needsType && f.typeName.empty()) return Fail(range.data);
        if (needsType) f.typeName = FullName(f.typeName);
        else f.typeName.clear();
        return true;
    }

    bool ParseEnum(Range range, const std::string& scope) {
        WireReader r(range.data, range.size);
        ParsedEnum out;
        std::string name;
        while (!r.AtEnd()) {
            uint32_t num = 0, wt = 0;
            Range value{};
            if (!ReadTag(r, num, wt)) return false;
            bool ok = true;
            switch (num) {
                case 1: ok = ReadString(r, wt, name); break;
                case 2: ok = ReadRange(r, wt, value) && ParseEnumValue(value, out.values); break;
                default: ok = SkipField(r, num, wt); break;
            }
            if (!ok) return false;
        }
        if (name.empty()) return Fail(range.data);
        out.name = scope + "." + name;
        enums.push_back(std::move(out));
        return true;
    }

    bool ParseEnumValue(Range range, std::vector<EnumValue>& values) {
        WireReader r(range.data, range.size);
        EnumValue v;
        while (!r.AtEnd()) {
            uint32_t num = 0, wt = 0;
            uint64_t n = 0;
            if (!ReadTag(r, num, wt)) return false;
            bool ok = true;
            if (num == 1) {
                ok = ReadString(r, wt, v.name);
            } else if (num == 2) {
                ok = ReadVarint(r, wt, n);
                v.number = static_cast<int32_t>(static_cast<uint32_t>(n));
            } else {
                ok = SkipField(r, num, wt);
            }
            if (!ok) return false;
        }
        if (v.name.empty()) return Fail(range.data);
        values.push_back(std::move(v));
        return true;
    }

    std::string_view m_Data;
    size_t m_FailOffset = 0;
};

std::string_view BaseName(std::string_view fullName) {
    size_t dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

void Reset(Type& t, TypeKind kind) {
    t.kind = kind;
    t.defined = true;
    t.proto3 = false;
    t.fields.clear();
    t.oneofs.clear();
    t.values.clear();
    t.byNumber.clear();
    t.defaultFields = 0;
    t.valueOrder.clear();
    t.ctorIdx = 0;
    t.fillerIdx = 0;
    t.fillerItems = 0;
}

}  // namespace

Type& Schema::Obtain(const std::string& fullName) {
    auto it = m_Types.find(fullName);
    if (it != m_Types.end()) return *it->second;
    auto t = std::make_unique<Type>();
    t->name = fullName;
    t->basename = std::string(BaseName(fullName));
    Type& ref = *t;
    m_Types.emplace(fullName, std::move(t));
    return ref;
}

bool Schema::Load(std::string_view data, size_t& errorOffset, std::vector<Type*>& loaded) {
    DescriptorParser parser(data);
    if (!parser.Parse()) {
        errorOffset = parser.FailOffset();
        return false;
    }
    // A field with no declared type takes the kind of its target, which must then be known.
    std::map<std::string, bool, std::less<>> staged;  // name -> is enum
    for (const ParsedMessage& m : parser.messages) staged[m.name] = false;
    for (const ParsedEnum& e : parser.enums) staged[e.name] = true;
    for (const ParsedMessage& m : parser.messages) {
        for (const ParsedField& pf : m.fields) {
            if (pf.field.type != FieldType::None) continue;
            if (!staged.count(pf.field.typeName) && !Find(pf.field.typeName)) {
                errorOffset = data.size();
                return false;
            }
        }
    }

    loaded.clear();
    for (ParsedMessage& m : parser.messages) {
        Type& t = Obtain(m.name);
        Reset(t, m.mapEntry ? TypeKind::Map : TypeKind::Message);
        t.proto3 = m.proto3;
        t.oneofs = std::move(m.oneofs);
        for (ParsedField& pf : m.fields) t.fields.push_back(std::move(pf.field));
        std::sort(t.fields.begin(), t.fields.end(),
                  [](const Field& a, const Field& b) { return a.number < b.number; });
        loaded.push_back(&t);
    }
    for (ParsedEnum& e : parser.enums) {
        Type& t = Obtain(e.name);
        Reset(t, TypeKind::Enum);
        t.values = std::move(e.values);
        for (size_t i = 0; i < t.values.size(); ++i) t.valueOrder.push_back(static_cast<int>(i));
        std::stable_sort(t.valueOrder.begin(), t.valueOrder.end(), [&t](int a, int b) {
            return t.values[static_cast<size_t>(a)].number < t.values[static_cast<size_t>(b)].number;
        });
        loaded.push_back(&t);
    }
    for (Type* t : loaded) {
        for (Field& f : t->fields) {
            if (f.typeName.empty()) continue;
            f.sub = &Obtain(f.typeName);
            if (f.type == FieldType::None) f.type = f.sub->kind == TypeKind::Enum ? FieldType::Enum : FieldType::Message;
        }
        uint32_t maxDense = static_cast<uint32_t>(t->fields.size()) * 2 + 32;
        if (!t->fields.empty()) t->byNumber.assign(std::min(t->fields.back().number, maxDense) + 1, FieldEntry{});
        for (size_t i = 0; i < t->fields.size(); ++i) {
            const Field& f = t->fields[i];
            const bool plain = i < 64 && f.TakesDefault();
            if (plain) t->defaultFields |= uint64_t{1} << i;
            if (f.number > maxDense) continue;
            t->byNumber[f.number] = FieldEntry{static_cast<uint32_t>(i + 1), f.type,
                                               plain ? static_cast<uint8_t>(WireTypeOf(f.type)) : FieldEntry::kNotPlain};
        }
    }
    return true;
}

Type* Schema::Find(std::string_view name) const {
    // Scripts name the same type call after call; its object stays until Clear().
    if (m_Last && name == m_LastName) return m_Last->defined ? m_Last : nullptr;
    std::map<std::string, std::unique_ptr<Type>, std::less<>>::const_iterator it;
    if (!name.empty() && name[0] == '.') {
        it = m_Types.find(name);
    } else {
        char buf[256];
        if (name.size() + 1 > sizeof buf) return Find(FullName(name));
        buf[0] = '.';
        std::copy(name.begin(), name.end(), buf + 1);
        it = m_Types.find(std::string_view(buf, name.size() + 1));
    }
    if (it == m_Types.end()) return nullptr;
    m_LastName.assign(name);
    m_Last = it->second.get();
    return m_Last->defined ? m_Last : nullptr;
}

const Type* Schema::Next(std::string_view name) const {
    for (auto it = m_Types.upper_bound(name); it != m_Types.end(); ++it) {
        if (it->second->defined) return it->second.get();
    }
    return nullptr;
}

void Schema::Clear() {
    m_Last = nullptr;
    m_Types.clear();
}

bool Schema::Clear(std::string_view name) {
    Type* t = Find(name);
    if (!t) return false;
    Reset(*t, t->kind);
    t->defined = false;
    return true;
}

}  // namespace pb
