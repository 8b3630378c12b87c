#pragma once
#include <any>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/animation/LegacyAnimation.h"
#include "platform/framework/EntityLogic.h"
#include "scripting/EntityData.h"

namespace GameMain::Runtime {

// The entity logic that places its object from the show's EntityData: local position and
// rotation from the record, local scale (1, 1, 1), and the name "[Entity {id}]". A show
// without an EntityData is logged ("Entity data is invalid.") and places nothing.
class Entity : public fw::EntityLogic {
public:
    // The id of the entity carrying this logic; 0 before its first show.
    int Id() const;
    // The object's legacy animation, looked up at init; null when there is none.
    eng::LegacyAnimation* CachedAnimation() const { return m_CachedAnimation.Get(); }
    const std::shared_ptr<EntityData>& Data() const { return m_EntityData; }

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;

private:
    std::shared_ptr<EntityData> m_EntityData;
    eng::Ref<eng::LegacyAnimation> m_CachedAnimation;
};

}  // namespace GameMain::Runtime
