#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace lv {

class LoopList;

// One shown item of a LoopList, on the item's own object (NewItem adds it to a clone that
// lacks it). The list places it and measures it; the item index is whatever the list's
// provider gave it.
class LoopListItem final : public eng::ScriptComponent {
public:
    int ItemIndex() const { return m_ItemIndex; }
    void SetItemIndex(int index) { m_ItemIndex = index; }
    // Signed distance of the item's centre from the viewport's centre along the list, in
    // the content's units: positive to the right or below. Set by LoopList::RefreshSnapData.
    float DistanceWithViewPortSnapCenter() const { return m_Distance; }
    // The list that made it, or null.
    LoopList* ParentList() const { return m_List.Get(); }

    static void RegisterType();

private:
    friend class LoopList;
    int m_ItemIndex = 0;
    int64_t m_Place = 0;  // its place on the endless line; index = place modulo the count
    float m_Distance = 0;
    std::string m_TemplateName;  // the pool it goes back to
    eng::Ref<LoopList> m_List;
};

}  // namespace lv
