/*
 * Resolves a class's base through its registry, caching only a hit.
 */
#include "platform/lua/ClassInfo.h"

#include "platform/lua/ClassRegistry.h"

namespace luab {

const ClassInfo* ClassInfo::Base() const {
    if (!m_Base && baseType) m_Base = registry->Find(*baseType);
    return m_Base;
}

}  // namespace luab
