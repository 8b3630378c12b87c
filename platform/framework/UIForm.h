#pragma once
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace fw {

class UIFormLogic;
class UIGroup;

// The forms module's record of one form instance, on the instance's root object: which
// open it is, from which template, in which group, and the logic that drives it. An object
// is inside a form when it or an ancestor carries one.
class UIForm final : public eng::ScriptComponent {
public:
    // The serial id of its current (or last) open.
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_AssetName; }
    // Null while it waits in the pool.
    UIGroup* GetUIGroup() const { return m_Group; }
    int DepthInUIGroup() const { return m_DepthInGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCovered; }
    UIFormLogic* Logic() const { return m_Logic.Get(); }

private:
    friend class UIModule;
    friend class UIGroup;
    int m_SerialId = 0;
    std::string m_AssetName;
    UIGroup* m_Group = nullptr;
    int m_DepthInGroup = 0;
    bool m_PauseCovered = false;
    eng::Ref<UIFormLogic> m_Logic;
};

}  // namespace fw
