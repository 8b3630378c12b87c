/*
 * Turns JSON templates into live object trees and back. Instantiate works in passes between
 * SuspendHooks and ResumeHooks: Build creates the objects and components and records template ids,
 * ReadFields fills the fields, and the afterRead steps follow. Capture goes the other way:
 * AssignIds numbers the tree, then CaptureNode writes it. In both directions a FieldContext links
 * ids with objects, and it must hold the whole tree before a field is read or written.
 */
#include "platform/engine/templates/Templates.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentType.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/FieldContext.h"

namespace eng {

using Json = Templates::Json;

namespace {
// A component whose fields wait until the whole tree is built. The fields pointer leads into the
// template given to Instantiate, so that template must stay unchanged until the call ends.
struct PendingFields {
    Component* component;
    const ComponentType* type;
    const Json* fields;  // null when the entry has none
};

// Creates the object, then its components, then its children, and appends to pending in that
// order. Optional values of the wrong JSON kind are ignored: a name of 5 leaves "GameObject", and
// a child that is not an object is passed over.
GameObject* Build(const Json& node, Transform* parent, EngineState& state, FieldContext& ctx,
                  std::vector<PendingFields>& pending) {
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
    GameObject* go = state.CreateObject(name, parent);
    if (!go) return nullptr;
    if (auto it = node.find("active"); it != node.end() && it->is_boolean()) state.SetActive(*go, it->get<bool>());
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) go->SetLayer(it->get<int>());
    // Recorded during the build, so a field can refer to an object that comes later in the tree.
    if (auto it = node.find("id"); it != node.end() && it->is_number_integer()) ctx.AddObject(it->get<int64_t>(), go);

    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const Json& entry : *comps) {
            // An entry that is not an object yields its own end(), and so takes the same exit as
            // an object without "type".
            auto typeName = entry.is_object() ? entry.find("type") : entry.end();
            if (typeName == entry.end() || !typeName->is_string()) {
                ctx.Warn(base::Format("component entry without a type on '{0}' skipped", go->Path()));
                continue;
            }
            const ComponentType* type = ComponentTypes::Find(typeName->get<std::string>());
            if (!type) {
                ctx.Warn(base::Format("unknown component type '{0}' on '{1}' skipped", typeName->get<std::string>(),
                                      go->Path()));
                continue;
            }
            Component* component = type->create(*go);
            if (!component) continue;
            // Has an effect on script components alone; on other components "enabled" is ignored.
            if (auto en = entry.find("enabled"); en != entry.end() && en->is_boolean())
                if (auto* script = dynamic_cast<ScriptComponent*>(component)) script->SetEnabled(en->get<bool>());
            auto fields = entry.find("fields");
            bool hasFields = fields != entry.end() && fields->is_object();
            // A type with an afterRead step is queued even without fields, or that step would be
            // missed.
            if (hasFields || type->afterRead) pending.push_back({component, type, hasFields ? &*fields : nullptr});
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const Json& child : *children)
            if (child.is_object()) Build(child, go->GetTransform(), state, ctx, pending);
    return go;
}

// A field that is unknown or cannot be read costs a warning, and the remaining ones are still
// read.
void ReadFields(const PendingFields& p, const FieldContext& ctx) {
    if (!p.fields) return;
    for (auto& [key, value] : p.fields->items()) {
        const ComponentType::Field* field = p.type->FindField(key);
        if (!field) {
            ctx.Warn(base::Format("unknown field '{0}' of {1} skipped", key, p.type->name));
        } else if (!field->read(*p.component, value, ctx)) {
            ctx.Warn(base::Format("field '{0}' of {1} has the wrong kind: {2}", key, p.type->name, value.dump()));
        }
    }
}

// Numbers the tree in pre-order: the root gets 1, its first child 2, that child's own child 3, the
// root's second child 4.
void AssignIds(const GameObject& go, int64_t& next, FieldContext& ctx) {
    ctx.AddObject(next++, const_cast<GameObject*>(&go));
    for (Transform* child : go.GetTransform()->Children()) AssignIds(*child->GetGameObject(), next, ctx);
}

// Must visit objects in the same order as AssignIds, and start from the same number. Otherwise the
// "id" written here would differ from the one that references to the object use.
Json CaptureNode(const GameObject& go, int64_t& next, const FieldContext& ctx) {
    Json node;
    node["name"] = go.Name();
    node["active"] = go.ActiveSelf();
    node["layer"] = go.Layer();
    node["id"] = next++;
    Json comps = Json::array();
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        const Component& c = *go.ComponentAt(i);
        const ComponentType* type = ComponentTypes::FindFor(c);
        if (!type) {
            ctx.Warn(base::Format("{0} on '{1}' is not a registered component type; not copied", c.TypeName(),
                                  go.Path()));
            continue;
        }
        Json entry;
        entry["type"] = type->name;
        // Written only when off; Build leaves the flag untouched when the key is missing.
        if (auto* script = dynamic_cast<const ScriptComponent*>(&c); script && !script->Enabled())
            entry["enabled"] = false;
        Json fields = Json::object();
        for (const ComponentType::Field& f : type->fields) fields[f.name] = f.write(c, ctx);
        entry["fields"] = std::move(fields);
        comps.push_back(std::move(entry));
    }
    node["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* child : go.GetTransform()->Children()) children.push_back(CaptureNode(*child->GetGameObject(), next, ctx));
    node["children"] = std::move(children);
    return node;
}
}  // namespace

GameObject* Templates::Instantiate(const Json& tree, Transform* parent) {
    EngineState* state = EngineState::Current();
    if (!state) {
        EngineLog::Error("Templates::Instantiate: no engine is running");
        return nullptr;
    }
    if (!tree.is_object()) {
        EngineLog::Error("Templates::Instantiate: the template is not a JSON object");
        return nullptr;
    }
    std::string where = tree.contains("name") && tree["name"].is_string() ? tree["name"].get<std::string>() : "?";
    FieldContext ctx(where);
    std::vector<PendingFields> pending;
    state->SuspendHooks();
    GameObject* root = Build(tree, parent, *state, ctx, pending);
    for (const PendingFields& p : pending) ReadFields(p, ctx);
    // A loop of its own, so that the fields of all components are read before the first afterRead
    // step runs.
    for (const PendingFields& p : pending)
        if (p.type->afterRead) p.type->afterRead(*p.component);
    // Reached even when Build returned null, so the suspension above is still ended.
    state->ResumeHooks(root);
    return root;
}

Json Templates::Capture(const GameObject& object) {
    FieldContext ctx(object.Name());
    int64_t next = 1;
    // Has to finish before any field is written, since a field may refer to an object that
    // CaptureNode visits later.
    AssignIds(object, next, ctx);
    next = 1;
    return CaptureNode(object, next, ctx);
}

std::optional<Json> Templates::ReadFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        EngineLog::Error(base::Format("Cannot read '{0}'", fullPath));
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        EngineLog::Error(base::Format("'{0}' is not valid JSON", fullPath));
        return std::nullopt;
    }
    return parsed;
}

}  // namespace eng
