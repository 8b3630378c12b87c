#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/skeleton/Attachment.h"

namespace skel {

// Attachments by slot index and attachment name. A copy is a skin of its own; the textures
// and materials its attachments use are shared (and live as long as some skin uses them).
class Skin {
public:
    struct Entry {
        int slot;
        std::string name;
        Attachment attachment;
    };
    struct Repacked {
        std::shared_ptr<Skin> skin;
        std::shared_ptr<eng::Material> material;
        std::shared_ptr<eng::Texture> texture;
    };

    explicit Skin(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    // Null when the skin has none under that slot and name.
    const Attachment* GetAttachment(int slot, std::string_view name) const;
    // Adds, or replaces the one under that slot and name.
    void SetAttachment(int slot, std::string name, Attachment attachment);
    // Every attachment of `other`, over those of the same slot and name.
    void AddAttachments(const Skin& other);
    void Clear() { m_Entries.clear(); }
    // In the order they were first set.
    const std::vector<Entry>& Entries() const { return m_Entries; }

    // The same attachments packed into one new texture of at most maxSize pixels square, by
    // shelves: tallest first, each row filled left to right, `padding` pixels around and
    // between the regions. The new skin `name` draws every attachment from that texture with
    // a new material taking the values of `propertySource` (null: none). Nothing (logged)
    // when the regions do not fit, or for an empty skin.
    std::optional<Repacked> Repack(std::string name, int maxSize, int padding,
                                   const std::shared_ptr<eng::Material>& propertySource) const;

private:
    std::string m_Name;
    std::vector<Entry> m_Entries;
};

}  // namespace skel
