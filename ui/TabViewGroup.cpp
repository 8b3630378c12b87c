/*
 * Switches between keyed pages, one switch at a time, and reports the end of each through a
 * callback. Both public switch calls go through Switch, which shows the new page, hides the old
 * one and ends in Finish, either directly or when a page's animation callback arrives. isPlayed
 * blocks overlapping switches, and the run number m_Run tells a current callback from a late one.
 * OnClose cuts a running switch short.
 */
#include "ui/TabViewGroup.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/Log.h"
#include "ui/TabViewItem.h"

namespace GameMain::Runtime {

void TabViewGroup::Awake() {
    isPlayed = false;
    std::vector<TabViewItem*> pages = GetGameObject()->FindAllInChildren<TabViewItem>();
    for (size_t i = 0; i < pages.size(); ++i) {
        TabViewItem* page = pages[i];
        // Unnamed pages are keyed by their 1-based place among all pages found: keys "", "bag", ""
        // become "1", "bag", "3".
        if (page->KeyName.empty()) page->KeyName = std::to_string(i + 1);
        if (!itemMap.insert(page->KeyName, eng::Ref<TabViewItem>(page)))
            fw::Log::Error("TabViewGroup on '{0}': a second page with the key '{1}' is left out.",
                           GetGameObject()->Path(), page->KeyName);
    }
    for (auto& [key, page] : itemMap)
        if (TabViewItem* item = page.Get()) item->GetGameObject()->SetActive(false);
}

TabViewItem* TabViewGroup::Page(const std::string& key) const {
    const eng::Ref<TabViewItem>* page = key.empty() ? nullptr : itemMap.find(key);
    return page ? page->Get() : nullptr;
}

void TabViewGroup::InitKeyTable(const std::string& key, const luab::LuaTable& luaTable) {
    if (TabViewItem* page = Page(key)) page->SetLuaTable(luaTable);
}

void TabViewGroup::SwitchTab(const std::string& key, bool isFirstOpen, const luab::LuaRef& userdata, Action CallBack) {
    Switch(Mode::Animated, key, isFirstOpen, userdata, std::move(CallBack));
}

void TabViewGroup::ImmediateSwitchTab(const std::string& key, bool isFirstOpen, const luab::LuaRef& userdata,
                                      Action CallBack) {
    Switch(Mode::Immediate, key, isFirstOpen, userdata, std::move(CallBack));
}

void TabViewGroup::Switch(Mode mode, const std::string& key, bool isFirstOpen, const luab::LuaRef& userdata,
                          Action CallBack) {
    TabViewItem* page = Page(key);
    // A refused request still runs its own callback, so a caller waiting for it goes on. Choosing
    // the current page again is refused only in immediate mode; the animated mode shows it again.
    if (!page || isPlayed || (mode == Mode::Immediate && key == ChooseNameKey)) {
        TabViewItem::RunCallback(CallBack);
        return;
    }
    // Set before any page is shown, so a callback that arrives during Show finds the switch
    // running and can finish it.
    isPlayed = true;
    int run = ++m_Run;
    m_CallBack = std::move(CallBack);
    bool same = key == ChooseNameKey;
    // The old page must be looked up before ChooseNameKey is overwritten.
    TabViewItem* old = same ? nullptr : Page(ChooseNameKey);
    ChooseNameKey = key;
    page->GetTransform()->MoveToLastSibling();
    m_Switching = {eng::Ref<TabViewItem>(page), eng::Ref<TabViewItem>(old)};
    if (same || (isFirstOpen && !old) || (mode == Mode::Immediate && !isFirstOpen && !old)) {
        page->Show(userdata, true, {});
        Finish(run);
    } else if (isFirstOpen) {
        // old is not null here: a first opening without an old page was handled by the branch
        // above.
        if (mode == Mode::Immediate) {
            page->Show(userdata, true, {});
            old->Hide(userdata, false, {});
            Finish(run);
        } else {
            // The old page leaves once the new one stands; the switch does not wait for it.
            eng::Ref<TabViewItem> leaving(old);
            Action finish = FinishOf(run);
            page->Show(userdata, false, [leaving, userdata, finish] {
                if (TabViewItem* item = leaving.Get()) item->Hide(userdata, false, {});
                finish();
            });
        }
    } else if (old) {
        page->Show(userdata, false, {});
        // Puts the leaving page after the new one among the siblings while it hides; its end is
        // the end of the switch.
        old->GetTransform()->MoveToLastSibling();
        if (mode == Mode::Immediate) {
            old->Hide(userdata, true, {});
            Finish(run);
        } else {
            old->Hide(userdata, false, FinishOf(run));
        }
    } else {
        page->Show(userdata, false, FinishOf(run));
    }
}

Action TabViewGroup::FinishOf(int run) {
    // The callback may outlive the group, so it holds a Ref and checks it instead of keeping this.
    eng::Ref<TabViewGroup> self(this);
    return [self, run] {
        if (TabViewGroup* group = self.Get()) group->Finish(run);
    };
}

void TabViewGroup::Finish(int run) {
    // If OnClose raised the number from 3 to 4, a late callback of run 3 stops here and cannot end
    // a newer switch.
    if (run != m_Run || !isPlayed) return;
    isPlayed = false;
    m_Switching = {};
    // The callback is taken out and the state cleared first, so it may start another switch
    // without its new callback being lost.
    TabViewItem::RunCallback(std::exchange(m_CallBack, {}));
}

void TabViewGroup::OnClose() {
    Action pending;
    TabViewItem* current = Page(ChooseNameKey);
    if (isPlayed) {
        isPlayed = false;
        // Makes the callbacks still held by the stopped animations stale.
        ++m_Run;
        pending = std::exchange(m_CallBack, {});
        for (const eng::Ref<TabViewItem>& ref : std::exchange(m_Switching, {}))
            if (TabViewItem* page = ref.Get()) {
                page->StopAnimations();
                // The current page is left out because the Hide below takes care of it.
                if (page != current) page->GetGameObject()->SetActive(false);
            }
    }
    if (current) current->Hide(luab::LuaRef(), true, {});
    ChooseNameKey.clear();
    // Runs last, when the group is already closed and has no chosen page.
    TabViewItem::RunCallback(pending);
}

void TabViewGroup::RegisterType() {
    eng::ComponentTypes::Register<TabViewGroup>("TabViewGroup").Field("ChooseNameKey", &TabViewGroup::ChooseNameKey);
}

}  // namespace GameMain::Runtime
