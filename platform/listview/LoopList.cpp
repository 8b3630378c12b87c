/*
 * Shows an endless line by giving item objects only to the places in or near the viewport. Init
 * prepares the content; after that LateUpdate drives everything: it recycles and fills places,
 * measures distances, reports a new nearest item and, unless a drag is on, glides that item to the
 * centre. At rest, Recentre moves the line back by whole rounds to keep positions small. A place
 * is a signed number without wrap-around, and m_Shown stays sorted by it.
 */
#include "platform/listview/LoopList.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Format.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/listview/LoopListItem.h"

namespace lv {

namespace {
// More places than this in one viewport means a spacing far too small for the view.
constexpr float kMostPlacesInView = 1000;

// Rounds down for negative values too: -150 / 100 gives -2, where a plain cast would give -1.
int64_t FloorDiv(float value, float step) { return static_cast<int64_t>(std::floor(value / step)); }
}  // namespace

eng::ScrollView* LoopList::View() const { return GetComponent<eng::ScrollView>(); }

eng::RectTransform* LoopList::Content() const {
    eng::ScrollView* view = View();
    return view ? view->Content().Get() : nullptr;
}

float LoopList::ViewLength() const {
    eng::ScrollView* view = View();
    eng::RectTransform* viewport = view ? view->Viewport() : nullptr;
    if (!viewport) return 0;
    base::Vector2 size = viewport->Rect().Size();
    return m_Vertical ? size.y : size.x;
}

// The content moves against the line: at x = -250, or y = 250 when vertical, the point 250 of the
// line is at the centre.
float LoopList::CenterOnLine() const {
    eng::RectTransform* content = Content();
    if (!content) return 0;
    base::Vector2 at = content->AnchoredPosition();
    return m_Vertical ? at.y : -at.x;
}

// Uses the same signs as CenterOnLine, so the centre on the line grows by exactly `delta`.
void LoopList::MoveContent(float delta) {
    eng::RectTransform* content = Content();
    if (!content) return;
    base::Vector2 at = content->AnchoredPosition();
    if (m_Vertical)
        at.y += delta;
    else
        at.x -= delta;
    content->SetAnchoredPosition(at);
}

void LoopList::Init(int count, ItemProvider provider) {
    // UpdateShown is still looping over m_Shown and running m_Provider at this point; replacing
    // them would pull both away from under it.
    if (m_Filling) {
        eng::EngineLog::Error(base::Format("LoopList on '{0}': Init from inside the item provider refused",
                                           GetGameObject()->Path()));
        return;
    }
    // The old list is dropped before the checks, so a refused Init leaves a count of 0, at which
    // UpdateShown and LateUpdate do nothing.
    RecycleAll();
    m_Count = 0;
    m_Provider = nullptr;
    m_Gliding = false;
    m_NearestPlace = INT64_MIN;
    eng::ScrollView* view = View();
    eng::RectTransform* content = Content();
    const char* problem = nullptr;
    if (count < 1) problem = "no items";
    else if (!provider) problem = "no item provider";
    else if (!view) problem = "no ScrollView on its object";
    else if (!content || !view->Viewport()) problem = "a ScrollView without content or viewport";
    else if (!(itemSpacing >= 1)) problem = "an item spacing below 1";
    if (!problem) {
        // Must come before ViewLength, which picks its side by m_Vertical.
        m_Vertical = view->Vertical() && !view->Horizontal();
        if (ViewLength() / itemSpacing > kMostPlacesInView) problem = "an item spacing far below the viewport's size";
    }
    if (problem) {
        eng::EngineLog::Warning(
            base::Format("LoopList on '{0}' shows nothing: {1}", GetGameObject()->Path(), problem));
        return;
    }
    base::Vector2 viewSize = view->Viewport()->Rect().Size();
    content->SetAnchorMin({0.5f, 0.5f});
    content->SetAnchorMax({0.5f, 0.5f});
    content->SetPivot({0.5f, 0.5f});
    content->SetSizeDelta(m_Vertical ? base::Vector2(viewSize.x, 2 * kHalfSpan + viewSize.y)
                                     : base::Vector2(2 * kHalfSpan + viewSize.x, viewSize.y));
    content->SetAnchoredPosition({0, 0});
    m_Count = count;
    m_Provider = std::move(provider);
    // The filled range is the viewport plus one spacing at each end, so it holds at most length /
    // spacing + 3 places.
    m_Shown.reserve(static_cast<size_t>(ViewLength() / itemSpacing) + 4);
    UpdateShown();
}

LoopListItem* LoopList::NewItem(std::string_view templateName) {
    eng::RectTransform* content = Content();
    if (!content) {
        eng::EngineLog::Warning(base::Format("LoopList on '{0}': no content to make items in", GetGameObject()->Path()));
        return nullptr;
    }
    auto pool = std::find_if(m_Pools.begin(), m_Pools.end(), [&](const Pool& p) { return p.name == templateName; });
    if (pool == m_Pools.end()) pool = m_Pools.insert(m_Pools.end(), Pool{std::string(templateName), {}});
    // Pooled items may have been destroyed meanwhile; dead references are dropped until a live one
    // turns up.
    while (!pool->items.empty()) {
        LoopListItem* spare = pool->items.back().Get();
        pool->items.pop_back();
        if (!spare) continue;
        spare->GetGameObject()->SetActive(true);
        return spare;
    }
    eng::Transform* original = content->Find(templateName);
    if (!original) {
        eng::EngineLog::Warning(base::Format("LoopList on '{0}': the content has no item template '{1}'",
                                             GetGameObject()->Path(), templateName));
        return nullptr;
    }
    eng::GameObject* clone = eng::GameObject::Instantiate(original->GetGameObject(), content);
    clone->SetActive(true);
    auto* item = clone->GetOrAddComponent<LoopListItem>();
    // Recycle finds the pool by this name.
    item->m_TemplateName = std::string(templateName);
    item->m_List = this;
    return item;
}

void LoopList::Place(LoopListItem& item) const {
    auto* rect = dynamic_cast<eng::RectTransform*>(item.GetTransform());
    if (!rect) return;
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // Later places lie to the right or below, hence the minus for vertical: place 3 at spacing 100
    // sits at y = -300.
    float along = static_cast<float>(item.m_Place) * itemSpacing;
    rect->SetAnchoredPosition(m_Vertical ? base::Vector2(0, -along) : base::Vector2(along, 0));
}

// An item whose template name has no pool is only deactivated, not kept for reuse. The caller
// takes it out of m_Shown.
void LoopList::Recycle(LoopListItem& item) {
    item.GetGameObject()->SetActive(false);
    auto pool = std::find_if(m_Pools.begin(), m_Pools.end(), [&](const Pool& p) { return p.name == item.m_TemplateName; });
    if (pool != m_Pools.end()) pool->items.emplace_back(&item);
}

void LoopList::RecycleAll() {
    for (const eng::Ref<LoopListItem>& ref : m_Shown)
        if (LoopListItem* item = ref.Get()) Recycle(*item);
    m_Shown.clear();
}

void LoopList::UpdateShown() {
    // The second check stops re-entry when a provider calls RefreshSnapData.
    if (m_Count < 1 || m_Filling) return;
    float centre = CenterOnLine();
    float reach = ViewLength() * 0.5f + itemSpacing;
    // With a viewport of 500, spacing 100 and the centre at 130, reach is 350 and the range -220
    // to 480, so first is -2 and last is 4.
    int64_t first = -FloorDiv(-(centre - reach), itemSpacing);  // ceiling
    int64_t last = FloorDiv(centre + reach, itemSpacing);
    // Recycling comes before filling, so that NewItem can reuse in this pass what has just
    // scrolled out.
    std::erase_if(m_Shown, [&](const eng::Ref<LoopListItem>& ref) {
        LoopListItem* item = ref.Get();
        if (!item) return true;
        if (item->m_Place >= first && item->m_Place <= last) return false;
        Recycle(*item);
        return true;
    });
    // A provider may destroy items: a dead one counts as lying before every place.
    auto placeAt = [this](size_t i) {
        LoopListItem* item = m_Shown[i].Get();
        return item ? item->m_Place : INT64_MIN;
    };
    m_Filling = true;
    // Walks m_Shown in step with the places, which works because both are in ascending order.
    size_t at = 0;
    for (int64_t place = first; place <= last; ++place) {
        while (at < m_Shown.size() && placeAt(at) < place) ++at;
        if (at < m_Shown.size() && placeAt(at) == place) continue;
        // The remainder of a negative place is negative, so the count is added: with 5 items,
        // place -1 gives -1, then 4, the last item.
        int index = static_cast<int>(((place % m_Count) + m_Count) % m_Count);
        LoopListItem* item = nullptr;
        eng::Dispatch(this, [&] { item = m_Provider(*this, index); });
        // An item that is already shown is refused too, as one object cannot stand at two places.
        if (!item || !item->IsAlive() ||
            std::find(m_Shown.begin(), m_Shown.end(), eng::Ref<LoopListItem>(item)) != m_Shown.end())
            continue;
        item->m_Place = place;
        item->m_List = this;
        Place(*item);
        // Inserting at this position keeps the order by place that ShownItem and the next fill
        // rely on.
        m_Shown.insert(m_Shown.begin() + static_cast<std::ptrdiff_t>(at), eng::Ref<LoopListItem>(item));
        ++at;
    }
    m_Filling = false;
}

// Fills first, so that new items are measured too. Place 2 at spacing 100 with the centre at 130
// gets distance 70.
void LoopList::RefreshSnapData() {
    UpdateShown();
    float centre = CenterOnLine();
    for (const eng::Ref<LoopListItem>& ref : m_Shown)
        if (LoopListItem* item = ref.Get()) item->m_Distance = static_cast<float>(item->m_Place) * itemSpacing - centre;
}

// Also null within the range when that item has been destroyed.
LoopListItem* LoopList::ShownItem(int i) const {
    if (i < 0 || i >= ShownItemCount()) return nullptr;
    return m_Shown[static_cast<size_t>(i)].Get();
}

// Compares the distances of the last RefreshSnapData; on a tie the earlier place wins.
LoopListItem* LoopList::Nearest() const {
    LoopListItem* nearest = nullptr;
    for (const eng::Ref<LoopListItem>& ref : m_Shown) {
        LoopListItem* item = ref.Get();
        if (item && (!nearest || std::abs(item->m_Distance) < std::abs(nearest->m_Distance))) nearest = item;
    }
    return nearest;
}

void LoopList::LateUpdate() {
    if (m_Count < 1) return;
    RefreshSnapData();
    LoopListItem* nearest = Nearest();
    if (!nearest) return;
    // The notice below may destroy the item or empty the list, so the item, the view and the count
    // are checked after it.
    eng::Ref<LoopListItem> kept(nearest);
    if (nearest->m_Place != m_NearestPlace) {
        m_NearestPlace = nearest->m_Place;
        if (onSnapNearestChanged) eng::Dispatch(this, [&] { onSnapNearestChanged(*this, *nearest); });
    }
    eng::ScrollView* view = View();
    if (!kept || !view || m_Count < 1) return;
    if (view->IsDragging()) {
        // Dropping the glide here means an interrupted one sends no finished notice.
        m_Gliding = false;
        return;
    }
    Glide(*nearest);
}

void LoopList::Glide(LoopListItem& nearest) {
    float distance = nearest.m_Distance;
    if (std::abs(distance) >= 0.5f) {
        m_Gliding = true;
        // Covers a share of what is left, so the glide slows towards its end: at rate 12 and a
        // frame of 1/60 s the share is 0.2, and a distance of 80 shrinks by 16. The cap at 1
        // prevents overshooting after a long frame.
        double step = std::min(1.0, snapRate * eng::Time::ToSeconds(eng::Time::GameDelta()));
        MoveContent(static_cast<float>(distance * step));
        return;
    }
    // Close enough and not gliding means at rest, the one state in which the line is moved back.
    if (!m_Gliding) {
        Recentre();
        return;
    }
    // Closes the last half unit exactly, then measures again so that the notice's handler sees
    // current distances.
    MoveContent(distance);
    m_Gliding = false;
    RefreshSnapData();
    if (onSnapItemFinished) eng::Dispatch(this, [&] { onSnapItemFinished(*this, nearest); });
}

void LoopList::Recentre() {
    float round = static_cast<float>(m_Count) * itemSpacing;
    float centre = CenterOnLine();
    // Skips rounds too long for the content's span, and centres less than one round away from the
    // start.
    if (round > kHalfSpan / 2 || std::abs(centre) < round) return;
    // With 5 items at spacing 100 a round is 500: a centre of 1300 gives 2 rounds and ends at 300,
    // with places lowered by 10. A centre of -1300 gives -3 and ends at 200.
    int64_t rounds = FloorDiv(centre, round);
    MoveContent(-static_cast<float>(rounds) * round);
    // A multiple of the count, so each place keeps its item index.
    int64_t shift = rounds * m_Count;
    // Shifted along with the items, or LateUpdate would report a nearest change that never
    // happened.
    if (m_NearestPlace != INT64_MIN) m_NearestPlace -= shift;
    for (const eng::Ref<LoopListItem>& ref : m_Shown) {
        if (LoopListItem* item = ref.Get()) {
            item->m_Place -= shift;
            // Moves the item back within the content by as much as the content moved, so nothing
            // shifts on screen.
            Place(*item);
        }
    }
    RefreshSnapData();
}

void LoopList::RegisterType() {
    eng::ComponentTypes::Register<LoopList>("LoopList")
        .Field("itemSpacing", &LoopList::itemSpacing)
        .Field("snapRate", &LoopList::snapRate);
}

}  // namespace lv
