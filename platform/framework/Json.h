/*
 * Maps structs to and from JSON text through one member list. JSON_RECORD expands to a JsonFields
 * method that hands each listed member's name and reference to a visitor. FieldReader and
 * FieldWriter are the working visitors; they call the Read and Write overloads, which recurse into
 * optionals, vectors and nested records. Read returns false for a wrong kind or an integer out of
 * range, and ToObject then discards the partly filled value.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// JSON_RECORD(a, b, c) inside a struct lists the members that Json::ToObject fills by name.
#define FW_JSON_PARENS ()
// Each level nests the next four deep, so there are 4 x 4 x 4 = 64 innermost passes, and a pass
// can unfold one more member. This bounds how many members a record can list.
#define FW_JSON_EXPAND(...) FW_JSON_EXPAND3(FW_JSON_EXPAND3(FW_JSON_EXPAND3(FW_JSON_EXPAND3(__VA_ARGS__))))
#define FW_JSON_EXPAND3(...) FW_JSON_EXPAND2(FW_JSON_EXPAND2(FW_JSON_EXPAND2(FW_JSON_EXPAND2(__VA_ARGS__))))
#define FW_JSON_EXPAND2(...) FW_JSON_EXPAND1(FW_JSON_EXPAND1(FW_JSON_EXPAND1(FW_JSON_EXPAND1(__VA_ARGS__))))
#define FW_JSON_EXPAND1(...) __VA_ARGS__
#define FW_JSON_FOR_EACH(macro, ...) __VA_OPT__(FW_JSON_EXPAND(FW_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
// For (a, b) this gives the visit of a and a postponed call with b, which the next pass expands; b
// has no rest, so __VA_OPT__ ends the chain.
#define FW_JSON_FOR_EACH_STEP(macro, a1, ...) \
    macro(a1) __VA_OPT__(FW_JSON_FOR_EACH_AGAIN FW_JSON_PARENS(macro, __VA_ARGS__))
// A macro is not expanded inside its own expansion, so the step is reached again through this
// name, kept apart from its parentheses.
#define FW_JSON_FOR_EACH_AGAIN() FW_JSON_FOR_EACH_STEP
#define FW_JSON_VISIT(member) visit(#member, member);

#define JSON_RECORD(...)                                   \
    template <typename JsonVisitor>                        \
    void JsonFields(JsonVisitor& visit) {                  \
        FW_JSON_FOR_EACH(FW_JSON_VISIT, __VA_ARGS__)       \
    }

namespace fw {

namespace json_detail {

using Tree = nlohmann::ordered_json;

struct ProbeVisitor {
    template <typename F>
    void operator()(const char*, F&) {}
};

// Only the call is checked: a listed member of an unsupported type fails later, when Read or Write
// is instantiated for it.
template <typename T>
concept Record = requires(T& t, ProbeVisitor& v) { t.JsonFields(v); };

inline bool Read(const Tree& j, std::string& out) {
    if (j.is_null()) return true;  // a null text keeps the member's default
    if (!j.is_string()) return false;
    out = j.get_ref<const std::string&>();
    return true;
}

inline bool Read(const Tree& j, bool& out) {
    // Null fails here, unlike for text, and so do the numbers 0 and 1.
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
bool Read(const Tree& j, T& out) {
    // Tested first, because an unsigned value can exceed the int64 range. For an int8_t, 200 is
    // above 127 and fails instead of wrapping.
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    // A floating-point number fails, even 3.0.
    if (!j.is_number_integer()) return false;
    auto v = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    } else {
        if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return false;
    }
    out = static_cast<T>(v);
    return true;
}

template <typename T>
    requires std::is_floating_point_v<T>
bool Read(const Tree& j, T& out) {
    if (!j.is_number()) return false;
    out = static_cast<T>(j.get<double>());
    return true;
}

template <typename T>
    requires std::is_enum_v<T>
bool Read(const Tree& j, T& out) {
    std::underlying_type_t<T> raw{};
    // The range checked is that of the underlying type; the number need not match a named
    // enumerator.
    if (!Read(j, raw)) return false;
    out = static_cast<T>(raw);
    return true;
}

// Declared ahead so that these templates find one another when nested, as in an optional of a
// vector.
template <typename T>
bool Read(const Tree& j, std::optional<T>& out);
template <typename T>
bool Read(const Tree& j, std::vector<T>& out);
template <Record T>
bool Read(const Tree& j, T& out);

template <typename T>
bool Read(const Tree& j, std::optional<T>& out) {
    if (j.is_null()) {
        // Null clears even a default value, while an absent member leaves it.
        out.reset();
        return true;
    }
    T value{};
    if (!Read(j, value)) return false;
    out = std::move(value);
    return true;
}

template <typename T>
bool Read(const Tree& j, std::vector<T>& out) {
    if (j.is_null()) return true;
    if (!j.is_array()) return false;
    // Filled aside, so one bad item fails the whole read and leaves out as it was.
    std::vector<T> items;
    items.reserve(j.size());
    for (const auto& item : j) {
        T value{};
        if (!Read(item, value)) return false;
        items.push_back(std::move(value));
    }
    out = std::move(items);
    return true;
}

struct FieldReader {
    const Tree& object;
    bool ok = true;

    template <typename F>
    void operator()(const char* name, F& field) {
        // JsonFields visits every member regardless, so after a failure the remaining calls do
        // nothing.
        if (!ok) return;
        auto it = object.find(name);
        if (it == object.end()) return;  // a missing member keeps its default
        ok = Read(*it, field);
    }
};

template <Record T>
bool Read(const Tree& j, T& out) {
    if (!j.is_object()) return false;
    FieldReader reader{j};
    out.JsonFields(reader);
    return reader.ok;
}

inline void Write(Tree& j, const std::string& v) { j = v; }
inline void Write(Tree& j, bool v) { j = v; }

template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
void Write(Tree& j, T v) {
    j = v;
}

template <typename T>
    requires std::is_enum_v<T>
void Write(Tree& j, T v) {
    j = static_cast<std::underlying_type_t<T>>(v);
}

template <typename T>
void Write(Tree& j, const std::optional<T>& v);
template <typename T>
void Write(Tree& j, const std::vector<T>& v);
template <Record T>
void Write(Tree& j, const T& v);

template <typename T>
void Write(Tree& j, const std::optional<T>& v) {
    if (v) Write(j, *v);
    else j = nullptr;
}

template <typename T>
void Write(Tree& j, const std::vector<T>& v) {
    // Set first, so that an empty vector is written as an empty array and not as null.
    j = Tree::array();
    for (const T& item : v) Write(j.emplace_back(), item);
}

struct FieldWriter {
    Tree& object;

    template <typename F>
    void operator()(const char* name, F& field) {
        // Indexing adds the key, and the ordered tree keeps insertion order, hence the listed
        // order.
        Write(object[name], field);
    }
};

template <Record T>
void Write(Tree& j, const T& v) {
    j = Tree::object();
    FieldWriter writer{j};
    // The member list is declared for filling; writing only reads through it.
    const_cast<T&>(v).JsonFields(writer);
}

}  // namespace json_detail

// Records from and to JSON text by member name. Never throws: malformed text, a top level
// that is not an object or a member of the wrong kind all give nullopt.
class Json {
public:
    template <json_detail::Record T>
    static std::optional<T> ToObject(std::string_view text) {
        auto tree = Parse(text);
        if (!tree) return std::nullopt;
        T value{};
        if (!json_detail::Read(*tree, value)) return std::nullopt;
        return value;
    }

    // The record's listed members as one JSON object, in their listed order.
    template <json_detail::Record T>
    static std::string ToJson(const T& value) {
        json_detail::Tree tree;
        json_detail::Write(tree, value);
        // Compact output without ASCII escaping; invalid UTF-8 is replaced, where the default
        // handler would throw.
        return tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    // nullopt for malformed text.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text);
};

}  // namespace fw
