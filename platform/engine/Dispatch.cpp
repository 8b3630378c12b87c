/*
 * Turns an exception from an engine callback into one log entry: the message comes from the
 * exception, the place from the context object. A component gives its type name and its object's
 * path, a GameObject its own path; otherwise the context's label is used, or "engine" when there
 * is none.
 */
#include "platform/engine/Dispatch.h"

#include <typeinfo>

#include "platform/base/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptError.h"

namespace eng {

void ReportException(const DispatchContext& context, const std::exception& e) {
    std::string traceback;
    // Only a ScriptError carries a traceback; for others that part stays empty.
    if (auto* script = dynamic_cast<const ScriptError*>(&e)) traceback = script->Traceback();
    std::string where = context.what ? context.what : "engine";
    std::string path;
    if (auto* component = dynamic_cast<const Component*>(context.object)) {
        where = component->TypeName();
        if (component->GetGameObject()) path = component->GetGameObject()->Path();
    } else if (auto* go = dynamic_cast<const GameObject*>(context.object)) {
        where = "GameObject";
        path = go->Path();
    }
    Engine* engine = Engine::Current();
    int stage = static_cast<int>(engine ? engine->CurrentStage() : Stage::None);
    EngineLog::Exception(base::Format("{0}: {1}\n{2} (at {3} on '{4}', stage {5})", Object::ShortTypeName(typeid(e)),
                                      e.what(), traceback, where, path, stage));
}

}  // namespace eng
