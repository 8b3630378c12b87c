/*
 * Keeps spare cards so that drawing one seldom has to instantiate the template. GetItem hands out
 * the oldest spare and turns to MakeCopy only when none is left, while RecycleItem takes cards
 * back at the end of the list. Both paths share that list and the holder object made in the
 * constructor, under which fresh copies and returned cards are parented.
 */
#include "cards/CardListPool.h"

#include <algorithm>

#include "cards/CardLayoutItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

CardListPool::CardListPool(CardLayoutItem* prefab, eng::Transform* parent) : itemPrafab(prefab) {
    eng::GameObject* holder = eng::GameObject::Create("ListPool", parent);
    // Under a UI parent the holder is a UI rectangle too, so the cards keep their kind of parent.
    if (dynamic_cast<eng::RectTransform*>(parent)) holder->AddComponent<eng::RectTransform>();
    Root = holder->GetTransform();
}

// Each copy goes through RecycleItem, which deactivates it and puts it on the list. The first
// failed copy ends the loop, keeping those already made.
void CardListPool::Initialize(int count) {
    for (int i = 0; i < count; ++i) {
        CardLayoutItem* card = MakeCopy();
        if (!card) return;
        RecycleItem(card);
    }
}

CardLayoutItem* CardListPool::MakeCopy() {
    if (!itemPrafab) {
        fw::Log::Error("CardListPool: there is no card template to make cards from.");
        return nullptr;
    }
    eng::GameObject* copy = eng::GameObject::Instantiate(itemPrafab->GetGameObject(), Root.Get());
    if (!copy) return nullptr;
    if (auto* card = copy->GetComponent<CardLayoutItem>()) return card;
    // Only registered component types are copied.
    fw::Log::Error("CardListPool: a copy of '{0}' is no card; is \"CardLayoutItem\" registered?",
                   itemPrafab->GetGameObject()->Path());
    // The copy already exists in the scene under Root, so it has to be destroyed here or it would
    // stay there unowned.
    eng::GameObject::Destroy(copy);
    return nullptr;
}

CardLayoutItem* CardListPool::GetItem() {
    // Purging destroyed cards first ensures that front() below is a live card.
    std::erase_if(pool, [](const eng::Ref<CardLayoutItem>& c) { return !c; });
    CardLayoutItem* card = nullptr;
    if (!pool.empty()) {
        card = pool.front().Get();
        pool.erase(pool.begin());
    } else {
        card = MakeCopy();
        if (!card) return nullptr;
    }
    // The card is still parented to Root here; placing it elsewhere is up to the caller.
    card->GetGameObject()->SetActive(true);
    return card;
}

void CardListPool::RecycleItem(CardLayoutItem* card) {
    if (!card || !card->IsAlive()) return;
    // A card listed twice would be handed out to two callers.
    if (std::find(pool.begin(), pool.end(), eng::Ref<CardLayoutItem>(card)) != pool.end()) return;
    card->GetGameObject()->SetActive(false);
    if (Root) card->GetTransform()->SetParent(Root.Get());
    pool.emplace_back(card);
}

int CardListPool::Count() const {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const eng::Ref<CardLayoutItem>& c) { return !!c; }));
}

}  // namespace GameMain::Runtime
