#include "platform/lua/ClassInfo.h"

#include "platform/lua/LuaState.h"

namespace luab {

const ClassInfo* ClassInfo::Base() const {
    if (!m_Base && baseType) m_Base = state->FindClass(*baseType);
    return m_Base;
}

}  // namespace luab
