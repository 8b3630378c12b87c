#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

// Numbering of FieldDescriptorProto.Type.
enum class FieldType : uint8_t {
    None = 0, Double = 1, Float = 2, Int64 = 3, UInt64 = 4, Int32 = 5, Fixed64 = 6, Fixed32 = 7,
    Bool = 8, String = 9, Group = 10, Message = 11, Bytes = 12, UInt32 = 13, Enum = 14,
    SFixed32 = 15, SFixed64 = 16, SInt32 = 17, SInt64 = 18
};

// The wire type a field of this type is written with (WireReader's numbering).
inline uint32_t WireTypeOf(FieldType t) {
    switch (t) {
        case FieldType::Double:
        case FieldType::Fixed64:
        case FieldType::SFixed64: return 1;
        case FieldType::Float:
        case FieldType::Fixed32:
        case FieldType::SFixed32: return 5;
        case FieldType::String:
        case FieldType::Bytes:
        case FieldType::Message: return 2;
        case FieldType::Group: return 3;
        default: return 0;
    }
}

enum class Label : uint8_t { Optional = 1, Required = 2, Repeated = 3 };

enum class TypeKind : uint8_t { Message, Enum, Map };

struct Type;

struct Field {
    std::string name;
    uint32_t number = 0;
    FieldType type = FieldType::None;
    Label label = Label::Optional;
    bool packed = false;
    // Singular fields that are written only when set (proto2, proto3 optional, oneof, messages).
    bool hasPresence = true;
    bool hasDefault = false;
    std::string defaultText;
    std::string typeName;
    Type* sub = nullptr;
    int oneof = -1;
    // Index of the field's name string in the state's name table.
    int nameIdx = 0;

    bool IsMap() const;
    // Singular scalars and enums outside oneofs: the fields that default tables hold.
    bool TakesDefault() const {
        return label != Label::Repeated && type != FieldType::Message && type != FieldType::Group && oneof < 0;
    }
};

// What decoding needs first of the field with a number: one small load per field read.
struct FieldEntry {
    // No wire type: the field is not stored as it is read.
    static constexpr uint8_t kNotPlain = 0xff;
    uint32_t index = 0;  // index + 1 in the type's fields; 0 when no field has the number
    FieldType type = FieldType::None;
    // The wire type of one value of a singular scalar or enum outside any oneof, among the
    // first 64 fields: these are stored as they are read. kNotPlain for the others.
    uint8_t plainWireType = kNotPlain;
};

struct EnumValue {
    std::string name;
    int32_t number = 0;
    int nameIdx = 0;
};

// A message, map entry or enum type. Objects live as long as the schema, so fields may
// point at types that were cleared or not loaded yet (then `defined` is false).
struct Type {
    std::string name;  // full name with the leading dot
    std::string basename;
    TypeKind kind = TypeKind::Message;
    bool defined = false;
    bool proto3 = false;
    bool distinctNames = true;  // no two fields share a name
    std::vector<Field> fields;  // sorted by number
    std::vector<std::string> oneofs;
    std::vector<EnumValue> values;  // declaration order
    std::vector<FieldEntry> byNumber;  // for small numbers
    uint64_t defaultFields = 0;  // the first 64 fields that take defaults, by index
    std::vector<int> valueOrder;  // indices of `values` sorted by number
    // Index in the state's name table of the function that builds this message's table from
    // one argument per field; 0 when there is none.
    int ctorIdx = 0;
    // Index of the function `(array, n, count, fields of item 1, fields of item 2, ...)` that
    // stores up to `fillerItems` such messages at array[n + 1] on; 0 when not made yet, -1
    // when there is none.
    int fillerIdx = 0;
    int fillerItems = 0;

    const Field* FindField(uint32_t number) const {
        if (number < byNumber.size()) {
            uint32_t i = byNumber[number].index;
            return i ? &fields[i - 1] : nullptr;
        }
        return FindLargeField(number);
    }
    const Field* FindField(std::string_view fieldName) const;
    const EnumValue* FindValue(int32_t number) const;
    const EnumValue* FindValue(std::string_view valueName) const;

private:
    const Field* FindLargeField(uint32_t number) const;
};

}  // namespace pb
