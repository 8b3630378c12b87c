/*
 * Lets the module hide a dying instance while its logic is still linked, then cuts that link.
 */
#include "platform/framework/EntityInstance.h"

#include "platform/framework/EntityLogic.h"
#include "platform/framework/EntityModule.h"

namespace fw {

void EntityInstance::OnDestroy() {
    if (m_Module) m_Module->Forget(this);
    if (m_Logic && m_Logic->m_Entity == this) m_Logic->m_Entity = nullptr;
    m_Logic = nullptr;
}

}  // namespace fw
