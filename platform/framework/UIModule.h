#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/framework/InstancePool.h"
#include "platform/framework/ModuleComponent.h"
#include "platform/framework/UIGroupSetup.h"

namespace eng {
class Asset;
class Camera;
class GameObject;
}  // namespace eng

namespace fw {

class UIForm;
class UIGroup;

// The forms module. Its object carries the root canvas and the interface camera; each group
// of the boot scene (m_UIGroups) gets an object under it with a helper of the registered
// type m_UIGroupHelperTypeName (none when the name is empty).
//
// OpenUIForm never opens inside the call: a pooled instance opens in the Queue stage of the
// next frame, a new one once its template has loaded. The instance's logic is the first
// UIFormLogic on its root; OnInit runs once per instance, then each open runs OnOpen and a
// refresh of its group (see UIGroup), and fires OpenUIFormSuccessEventArgs. An unknown group,
// a template that does not load and a root without a logic are logged and fire
// OpenUIFormFailureEventArgs. Closing runs OnClose, refreshes the group and gives the
// instance back to the pool (16 spares per template, 60 real seconds), which runs OnRecycle.
// Open forms get OnUpdate in the Queue stage.
class UIModule final : public ModuleComponent {
public:
    UIModule();
    ~UIModule() override;

    // The serial id of the open to be (> 0), also when it fails; 0 for an empty asset name.
    int OpenUIForm(std::string uiFormAssetName, std::string_view uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, std::any userData = {});
    // Requested and not yet open.
    bool IsLoadingUIForm(int serialId) const;
    // A form still loading is opened no more. Closing a form that is not open is a warning.
    void CloseUIForm(int serialId, std::any userData = {});
    void CloseUIForm(UIForm* uiForm, std::any userData = {});
    // Puts an open form on top of its group, then OnRefocus.
    void RefocusUIForm(UIForm* uiForm, std::any userData = {});

    // The open form of that serial id, or null.
    UIForm* GetUIForm(int serialId) const;
    // Every open form, groups in order, each group bottom first.
    std::vector<UIForm*> GetAllLoadedUIForms() const;
    // Null for an unknown name.
    UIGroup* GetUIGroup(std::string_view name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;
    // False (logged) for an empty or a taken name.
    bool AddUIGroup(std::string name, int depth);
    // The camera on this module's object, or null.
    eng::Camera* UICamera() const;
    InstancePool& Pool() { return m_Pool; }

    // Queue stage, after sound.
    static constexpr int TickOrder = 600;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ModuleTypes;
    struct Opening {
        int serialId = 0;
        std::string assetName;
        std::string groupName;
        bool pauseCovered = false;
        std::any userData;
        int64_t requestFrame = 0;
        int64_t startRealTime = 0;
        eng::Ref<eng::GameObject> spare;  // a pooled instance; else the template is loading
        bool cancelled = false;
    };
    void Tick();
    void OnTemplateLoaded(int serialId, const std::shared_ptr<eng::Asset>& asset);
    void OnTemplateFailed(int serialId, const std::string& errorMessage);
    // Opens the instance for the opening, which is taken out of the list.
    void Complete(int serialId, eng::GameObject* instance, bool isNew);
    Opening* FindOpening(int serialId);
    Opening TakeOpening(int serialId);
    void Fail(const Opening& opening, const std::string& errorMessage);
    static void Recycle(eng::GameObject& instance);

    std::vector<UIGroupSetup> m_UIGroups;
    std::string m_UIGroupHelperTypeName;
    int m_InstanceCapacity = 16;
    float m_InstanceExpireTime = 60;

    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::vector<Opening> m_Openings;
    InstancePool m_Pool{&UIModule::Recycle};
    int m_Serial = 0;
    std::vector<int> m_TickDue;               // Tick's scratch lists
    std::vector<eng::Ref<UIForm>> m_TickOpen;
};

}  // namespace fw
