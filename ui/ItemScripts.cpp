/*
 * Writes a failed item-script call to the engine log as one entry, with the traceback starting on
 * its own line below the message.
 */
#include "ui/ItemScripts.h"

#include "platform/base/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"

namespace GameMain::Runtime {

void ItemScripts::Report(const eng::Component& owner, std::string_view module, std::string_view func,
                         std::string_view message, std::string_view traceback) {
    // A component without a game object logs an empty path instead of being followed.
    eng::EngineLog::Error(base::Format("{0} on '{1}': {2}.{3} failed: {4}\n{5}", owner.TypeName(),
                                       owner.GetGameObject() ? owner.GetGameObject()->Path() : std::string(), module,
                                       func, message, traceback));
}

}  // namespace GameMain::Runtime
