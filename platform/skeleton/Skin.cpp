/*
 * Keeps a skin's attachments in one flat list searched front to back, and can lay them out anew on
 * a single texture. Adding goes through one replace-or-append path, so a slot and name pair occurs
 * at most once and the list keeps the order of first setting. Repacking leaves this skin
 * untouched: it builds a second skin whose entries share the new texture and material.
 */
#include "platform/skeleton/Skin.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace skel {

// The pointer leads into the entry list: appending or clearing can leave it dangling, and a
// replacement changes what it points to.
const Attachment* Skin::GetAttachment(int slot, std::string_view name) const {
    for (const Entry& e : m_Entries)
        if (e.slot == slot && e.name == name) return &e.attachment;
    return nullptr;
}

void Skin::SetAttachment(int slot, std::string name, Attachment attachment) {
    for (Entry& e : m_Entries) {
        if (e.slot == slot && e.name == name) {
            e.attachment = std::move(attachment);
            return;
        }
    }
    m_Entries.push_back(Entry{slot, std::move(name), std::move(attachment)});
}

void Skin::AddAttachments(const Skin& other) {
    // Passing this skin itself adds nothing, as each entry then finds its own pair.
    for (const Entry& e : other.m_Entries) SetAttachment(e.slot, e.name, e.attachment);
}

std::optional<Skin::Repacked> Skin::Repack(std::string name, int maxSize, int padding,
                                           const std::shared_ptr<eng::Material>& propertySource) const {
    auto refuse = [&](std::string_view why) {
        eng::EngineLog::Error(base::Format("Skin '{0}' can not be repacked into '{1}': {2}", m_Name, name, why));
        return std::nullopt;
    };
    if (m_Entries.empty()) return refuse("it has no attachments");
    padding = std::max(padding, 0);
    std::vector<size_t> order(m_Entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    auto size = [&](size_t i, bool height) {
        const base::Rect& r = m_Entries[i].attachment.region;
        return static_cast<int>(std::ceil(height ? r.height : r.width));
    };
    // Stable, so regions of equal height keep their entry order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return size(a, true) > size(b, true); });

    std::vector<base::Rect> placed(m_Entries.size());
    int x = padding, y = padding, shelfHeight = 0, right = 0;
    for (size_t i : order) {
        int w = size(i, false), h = size(i, true);
        // With maxSize 64 and padding 2, regions of 30x20 and 30x10 go to (2, 2) and (2, 24), as
        // 34 + 30 + 2 exceeds 64; the texture becomes 34 by 36. An empty shelf is not closed for a
        // region too wide for any shelf; that one is refused below.
        if (x + w + padding > maxSize && x > padding) {  // next shelf
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        if (x + w + padding > maxSize || y + h + padding > maxSize)
            return refuse(base::Format("the regions do not fit {0} pixels square", maxSize));
        placed[i] = base::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
        x += w + padding;
        right = std::max(right, x);
        shelfHeight = std::max(shelfHeight, h);
    }
    Repacked out;
    out.texture = eng::Texture::Create(right, y + shelfHeight + padding, name);
    out.material = propertySource ? propertySource->Clone() : eng::Material::Create(name);
    out.skin = std::make_shared<Skin>(name);
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const Entry& e = m_Entries[i];
        out.skin->m_Entries.push_back(
            Entry{e.slot, e.name, Attachment{e.attachment.name, placed[i], out.texture, out.material,
                                             e.attachment.premultipliedAlpha}});
    }
    return out;
}

}  // namespace skel
