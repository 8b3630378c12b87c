/*
 * Keeps the order of a group's open forms and works out what each must be told after a change. The
 * position in m_Entries is a form's depth, and each entry remembers what its form last heard, so
 * Refresh sends just the differences. Add, Remove and MoveToTop change the list alone: a Refresh
 * must follow before the forms learn of it.
 */
#include "platform/framework/UIGroup.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIGroupHelper.h"

namespace fw {

UIGroup::UIGroup(std::string name, int depth, eng::GameObject* root, UIGroupHelper* helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Root(root), m_Helper(helper) {}

int UIGroup::UIFormCount() const {
    return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return !e.form.IsNull(); }));
}

UIForm* UIGroup::CurrentUIForm() const {
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
        if (UIForm* form = it->form.Get()) return form;
    return nullptr;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
    std::vector<UIForm*> out;
    for (const Entry& e : m_Entries)
        if (UIForm* form = e.form.Get()) out.push_back(form);
    return out;
}

bool UIGroup::HasUIForm(const UIForm* form) const {
    // Null is refused first, as an entry whose form is gone could match it.
    return form && std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.form.Get() == form; });
}

void UIGroup::Add(UIForm* form) {
    form->m_Group = this;
    // The new entry's told depths of -1 match no real position, so the next Refresh reports the
    // depth.
    m_Entries.push_back(Entry{eng::Ref<UIForm>(form)});
}

void UIGroup::Remove(const UIForm* form) {
    std::erase_if(m_Entries, [&](const Entry& e) { return e.form.Get() == form; });
}

void UIGroup::MoveToTop(const UIForm* form) {
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.form.Get() == form; });
    if (it == m_Entries.end()) return;
    // The copy carries the covered and paused flags along; Refresh needs them to send OnResume and
    // OnReveal.
    Entry moved = *it;
    m_Entries.erase(it);
    m_Entries.push_back(moved);
}

void UIGroup::DropDead() {
    std::erase_if(m_Entries, [](const Entry& e) { return e.form.IsNull(); });
}

void UIGroup::Refresh() {
    // Dead entries would leave gaps in the depths, which are positions in the list.
    DropDead();
    // The forms' steps may open, close or refocus forms of this group: walk a snapshot, top
    // first, and find each entry again after every call.
    // The snapshot's buffer is kept for the next Refresh; one nested in a form's step makes its own.
    std::vector<eng::Ref<UIForm>> topFirst = std::exchange(m_Snapshot, {});
    topFirst.clear();
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) topFirst.push_back(it->form);
    auto find = [this](const UIForm* form) -> Entry* {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.form.Get() == form; });
        return it == m_Entries.end() ? nullptr : &*it;
    };
    // Runs one step of the form's logic; the entry again afterwards, or null when it left.
    auto tell = [&](UIForm* form, auto step) -> Entry* {
        if (UIFormLogic* logic = form->Logic()) eng::Dispatch(logic, [&] { step(*logic); });
        return form->IsAlive() ? find(form) : nullptr;
    };
    // Take new forms A, B, C from bottom to top, with B opened with pauseCoveredUIForm: C hears
    // just its depth and sets cover, B is covered and sets pause, and A is covered and paused.
    bool pause = false;
    bool cover = false;
    for (const eng::Ref<UIForm>& ref : topFirst) {
        UIForm* form = ref.Get();
        Entry* e = form ? find(form) : nullptr;
        if (!e) continue;
        int depth = static_cast<int>(e - m_Entries.data());
        form->m_DepthInGroup = depth;
        if (e->toldDepth != depth || e->toldGroupDepth != m_Depth) {
            // Noted before the call, since a step may run a nested Refresh, which would otherwise
            // repeat it, or may change the list so that e no longer points at this entry.
            e->toldDepth = depth;
            e->toldGroupDepth = m_Depth;
            int groupDepth = m_Depth;
            if (!(e = tell(form, [&](UIFormLogic& l) { l.OnDepthChanged(groupDepth, depth); }))) continue;
        }
        if (pause) {
            if (!e->covered) {
                e->covered = true;
                if (!(e = tell(form, [](UIFormLogic& l) { l.OnCover(); }))) continue;
            }
            if (!e->paused) {
                e->paused = true;
                tell(form, [](UIFormLogic& l) { l.OnPause(); });
            }
            continue;
        }
        if (e->paused) {
            e->paused = false;
            if (!(e = tell(form, [](UIFormLogic& l) { l.OnResume(); }))) continue;
        }
        // Set after the form's own pause test, so it pauses the forms below and not itself.
        if (form->m_PauseCovered) pause = true;
        if (cover) {
            if (!e->covered) {
                e->covered = true;
                tell(form, [](UIFormLogic& l) { l.OnCover(); });
            }
        } else {
            cover = true;
            if (e->covered) {
                e->covered = false;
                tell(form, [](UIFormLogic& l) { l.OnReveal(); });
            }
        }
    }
    topFirst.clear();
    m_Snapshot = std::move(topFirst);
}

}  // namespace fw
