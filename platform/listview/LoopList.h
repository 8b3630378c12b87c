#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {
class RectTransform;
class ScrollView;
}  // namespace eng

namespace lv {

class LoopListItem;

// An endless one-line list on the ScrollView of its own object: the places of the line
// repeat the items 0 .. count-1 over and over, and only the places inside the viewport (and
// one beyond each end) hold an item object. The view scrolls along its one axis (vertical
// when it scrolls vertically only, else horizontal); the content is made long enough that
// the view's clamping never shows, and is moved back by whole rounds of the items while it
// rests. Item objects come from the provider, usually through NewItem, which clones a
// template child of the content and pools the clones that scroll out.
// Once a drag is over, the nearest item glides to the centre of the viewport (game time);
// the notices tell when the nearest item changes and when a glide has ended.
class LoopList final : public eng::ScriptComponent {
public:
    // Makes the item object for the item index (0 .. count-1); null leaves the place empty.
    using ItemProvider = std::function<LoopListItem*(LoopList& list, int index)>;
    using ItemNotice = std::function<void(LoopList& list, LoopListItem& item)>;

    // Distance between the centres of two neighbouring places (template field).
    float itemSpacing = 100;
    // Fraction of the remaining glide covered per second of game time, at most all of it.
    float snapRate = 12;
    ItemNotice onSnapNearestChanged;
    ItemNotice onSnapItemFinished;

    // Starts over with `count` items, the place of item 0 at the centre. A count below 1,
    // no provider, no scroll view or no content shows nothing (logged).
    void Init(int count, ItemProvider provider);
    // A pooled or new clone of the content's child named `templateName`, active, with its
    // LoopListItem; null (logged) when there is no such child.
    LoopListItem* NewItem(std::string_view templateName);
    // Brings the shown items up to the content's position and measures their distances.
    void RefreshSnapData();
    int ShownItemCount() const { return static_cast<int>(m_Shown.size()); }
    // The i-th shown item along the list; null out of range.
    LoopListItem* ShownItem(int i) const;
    int ItemCount() const { return m_Count; }
    bool IsVertical() const { return m_Vertical; }

    static void RegisterType();

protected:
    void LateUpdate() override;

private:
    // Half the content's length beyond the viewport: how far a drag may go before the
    // view's clamping would show.
    static constexpr float kHalfSpan = 100000;

    eng::ScrollView* View() const;
    eng::RectTransform* Content() const;
    // The viewport's centre on the line, in the content's units.
    float CenterOnLine() const;
    float ViewLength() const;
    void UpdateShown();
    void Place(LoopListItem& item) const;
    void Recycle(LoopListItem& item);
    void RecycleAll();
    // Moves the content along the line by `delta` (positive: the content moves towards the
    // line's start, so later places come into view).
    void MoveContent(float delta);
    LoopListItem* Nearest() const;
    void Glide(LoopListItem& nearest);
    void Recentre();

    struct Pool {
        std::string name;
        std::vector<eng::Ref<LoopListItem>> items;
    };

    ItemProvider m_Provider;
    bool m_Filling = false;  // the provider runs; Init waits for it to finish
    int m_Count = 0;
    bool m_Vertical = false;
    bool m_Gliding = false;
    int64_t m_NearestPlace = INT64_MIN;
    std::vector<eng::Ref<LoopListItem>> m_Shown;  // by place
    std::vector<Pool> m_Pools;
};

}  // namespace lv
