#pragma once
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace eng {
class GameObject;
}

namespace fw {

class UIForm;
class UIGroupHelper;

// A named stack of open forms. The form opened or refocused last is on top; depths in the
// group count from the bottom (0), so the top sorts highest. Refresh tells each form what
// changed for it: OnDepthChanged when its depth (or the group's) differs from what it was
// last told, OnCover / OnReveal as it loses or regains the top, OnPause / OnResume as a
// form above it opened with pauseCoveredUIForm comes or goes (a paused form is covered too).
class UIGroup {
public:
    UIGroup(std::string name, int depth, eng::GameObject* root, UIGroupHelper* helper);

    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    // The object the group's forms live under.
    eng::GameObject* Root() const { return m_Root.Get(); }
    UIGroupHelper* Helper() const { return m_Helper.Get(); }
    int UIFormCount() const;
    // The top form, or null.
    UIForm* CurrentUIForm() const;
    // Bottom first.
    std::vector<UIForm*> GetAllUIForms() const;
    bool HasUIForm(const UIForm* form) const;

private:
    friend class UIModule;
    struct Entry {
        eng::Ref<UIForm> form;
        bool covered = false;
        bool paused = false;
        int toldGroupDepth = -1;
        int toldDepth = -1;
    };
    void Add(UIForm* form);
    void Remove(const UIForm* form);
    void MoveToTop(const UIForm* form);
    void Refresh();
    void DropDead();

    std::string m_Name;
    int m_Depth;
    eng::Ref<eng::GameObject> m_Root;
    eng::Ref<UIGroupHelper> m_Helper;
    std::vector<Entry> m_Entries;  // bottom first
    std::vector<eng::Ref<UIForm>> m_Snapshot;  // Refresh's, kept between calls
};

}  // namespace fw
