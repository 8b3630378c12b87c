#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Object;
class GameObject;

// References inside a template while its fields are read or written:
// {"ref": id} is the object with that template id, {"ref": id, "component": "T"} its first
// component of registered type T, {"instance": n} a live object outside the tree.
class FieldContext {
public:
    using Json = nlohmann::ordered_json;

    explicit FieldContext(std::string where) : m_Where(std::move(where)) {}

    void AddObject(int64_t templateId, GameObject* object);
    // False (logged) for a malformed reference; null json and unknown ids give null.
    bool Resolve(const Json& value, Object*& out) const;
    // How target is written: a template reference inside the tree, an instance outside.
    Json Reference(const Object* target) const;
    void Warn(std::string_view text) const;
    const std::string& Where() const { return m_Where; }

private:
    std::string m_Where;
    std::unordered_map<int64_t, GameObject*> m_ById;
    std::unordered_map<const GameObject*, int64_t> m_IdOf;
};

}  // namespace eng
