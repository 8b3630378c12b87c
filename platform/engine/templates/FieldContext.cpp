/*
 * Translates between object pointers and the references stored in template json. AddObject fills
 * two maps, id to object and object to id; Resolve uses the first and Reference the second. An
 * object has to be added before a "ref" to it can be resolved.
 */
#include "platform/engine/templates/FieldContext.h"

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentType.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

void FieldContext::AddObject(int64_t templateId, GameObject* object) {
    // With a repeated id the second object enters neither map, so Reference later writes it by
    // instance id.
    if (!m_ById.emplace(templateId, object).second) {
        Warn(base::Format("template id {0} is used twice; references go to the first", templateId));
        return;
    }
    m_IdOf.emplace(object, templateId);
}

// False marks malformed json. An unknown id or component type returns true with out null, so the
// field is read as an empty reference.
bool FieldContext::Resolve(const Json& value, Object*& out) const {
    out = nullptr;
    if (value.is_null()) return true;
    if (!value.is_object()) return false;
    // Checked first, so "instance" wins over a "ref" in the same object.
    if (auto inst = value.find("instance"); inst != value.end()) {
        if (!inst->is_number_integer()) return false;
        out = Object::FindById(inst->get<int32_t>());
        return true;
    }
    auto ref = value.find("ref");
    if (ref == value.end() || !ref->is_number_integer()) return false;
    auto it = m_ById.find(ref->get<int64_t>());
    if (it == m_ById.end()) {
        Warn(base::Format("reference to unknown id {0}", ref->dump()));
        return true;
    }
    auto comp = value.find("component");
    if (comp == value.end()) {
        out = it->second;
        return true;
    }
    if (!comp->is_string()) return false;
    const ComponentType* type = ComponentTypes::Find(comp->get<std::string>());
    if (!type) {
        Warn(base::Format("reference to unknown component type '{0}'", comp->get<std::string>()));
        return true;
    }
    // Takes the first matching component: {"ref": 7, "component": "Camera"} gives the first Camera
    // on object 7, or null without a warning if it has none.
    GameObject* go = it->second;
    for (size_t i = 0; i < go->ComponentCount(); ++i)
        if (type->matches(go->ComponentAt(i))) {
            out = go->ComponentAt(i);
            return true;
        }
    return true;
}

FieldContext::Json FieldContext::Reference(const Object* target) const {
    if (!target || !target->IsAlive()) return nullptr;
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    const Component* component = dynamic_cast<const Component*>(target);
    // The maps hold only game objects, so a component is looked up through its owner.
    if (component) go = component->GetGameObject();
    auto it = go ? m_IdOf.find(go) : m_IdOf.end();
    // Objects outside the template have no template id and are written by their instance id,
    // components by their own.
    if (it == m_IdOf.end()) return Json{{"instance", target->InstanceId()}};
    Json ref{{"ref", it->second}};
    if (component) {
        // Matches the exact class, so a subclass needs its own registration even if its base has
        // one.
        const ComponentType* type = ComponentTypes::FindFor(*component);
        if (!type) {
            Warn(base::Format("reference to an unregistered {0} left empty", component->TypeName()));
            return nullptr;
        }
        ref["component"] = type->name;
    }
    return ref;
}

void FieldContext::Warn(std::string_view text) const {
    EngineLog::Warning(base::Format("Template '{0}': {1}", m_Where, text));
}

}  // namespace eng
