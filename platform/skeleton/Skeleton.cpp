/*
 * Copies the slots of the shared data into per-instance state and resolves attachment names to
 * attachments on demand. The copy keeps the data's order, so one slot index serves the skeleton,
 * its data and its skins.
 */
#include "platform/skeleton/Skeleton.h"

namespace skel {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {
    if (m_Data)
        for (const SkeletonData::Slot& s : m_Data->Slots()) m_Slots.push_back(Slot{s.name, s.setupAttachment});
}

int Skeleton::SlotIndex(std::string_view name) const {
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const Attachment* Skeleton::SlotAttachment(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_Slots.size()) || m_Slots[slot].attachment.empty()) return nullptr;
    const std::string& name = m_Slots[slot].attachment;
    if (m_Skin)
        if (const Attachment* a = m_Skin->GetAttachment(slot, name)) return a;
    // The returned pointer outlives this local because the data itself holds the skin.
    std::shared_ptr<Skin> fallback = m_Data ? m_Data->DefaultSkin() : nullptr;
    return fallback ? fallback->GetAttachment(slot, name) : nullptr;
}

void Skeleton::ResetSlotsToSetup() {
    // Without data there are no slots, so the null pointer is never followed here.
    for (size_t i = 0; i < m_Slots.size(); ++i) m_Slots[i].attachment = m_Data->Slots()[i].setupAttachment;
}

}  // namespace skel
