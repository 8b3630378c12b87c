/*
 * Forwards a component's transform and name to its object; while unattached it has a null
 * transform and an empty name, and SetName does nothing.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace eng {

namespace {
const std::string& NoName() {
    // Static because Name() returns a reference, which must outlive the call.
    static const std::string empty;
    return empty;
}
}  // namespace

Transform* Component::GetTransform() const { return m_GameObject ? m_GameObject->GetTransform() : nullptr; }

const std::string& Component::Name() const { return m_GameObject ? m_GameObject->Name() : NoName(); }

void Component::SetName(std::string name) {
    if (m_GameObject) m_GameObject->SetName(std::move(name));
}

}  // namespace eng
