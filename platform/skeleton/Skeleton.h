#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Skin.h"

namespace skel {

// One posed instance of skeleton data: its slots' current attachments and the skin it shows.
// An attachment name is looked up in the current skin, then in the data's default skin.
class Skeleton {
public:
    struct Slot {
        std::string name;
        std::string attachment;  // "" for none
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& Data() const { return m_Data; }
    const std::vector<Slot>& Slots() const { return m_Slots; }
    // -1 when it has no slot of that name.
    int SlotIndex(std::string_view name) const;
    // The shown attachment of a slot; null for none (or an index out of range).
    const Attachment* SlotAttachment(int slot) const;

    // Null: only the default skin.
    const std::shared_ptr<Skin>& GetSkin() const { return m_Skin; }
    void SetSkin(std::shared_ptr<Skin> skin) { m_Skin = std::move(skin); }
    // Every slot back to its setup attachment.
    void ResetSlotsToSetup();

    // What the animation state last applied on track 0 ("" for nothing) and its time.
    const std::string& AppliedAnimation() const { return m_AppliedAnimation; }
    float AppliedTime() const { return m_AppliedTime; }
    void SetApplied(std::string animation, float time) {
        m_AppliedAnimation = std::move(animation);
        m_AppliedTime = time;
    }

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<Slot> m_Slots;
    std::shared_ptr<Skin> m_Skin;
    std::string m_AppliedAnimation;
    float m_AppliedTime = 0;
};

}  // namespace skel
