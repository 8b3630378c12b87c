#pragma once
#include <vector>

#include "platform/engine/Ref.h"

namespace eng {
class Transform;
}

namespace GameMain::Runtime {

class CardLayoutItem;

// Spare card objects: inactive copies of the card template, kept under an object named
// "ListPool" that the pool makes under the parent it is given. Cards destroyed meanwhile
// are dropped.
class CardListPool {
public:
    CardListPool(CardLayoutItem* prefab, eng::Transform* parent);

    // Makes count copies of the template into the pool.
    void Initialize(int count);
    // A spare card, or a new copy when there is none, activated; null (logged) without a
    // template.
    CardLayoutItem* GetItem();
    // Deactivates the card and keeps it under Root; a card already kept is not kept twice.
    void RecycleItem(CardLayoutItem* card);
    int Count() const;

    eng::Ref<CardLayoutItem> itemPrafab;
    eng::Ref<eng::Transform> Root;

private:
    CardLayoutItem* MakeCopy();

    std::vector<eng::Ref<CardLayoutItem>> pool;  // oldest first
};

}  // namespace GameMain::Runtime
