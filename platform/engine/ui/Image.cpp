/*
 * Holds what a sprite image shows and asks for as little rebuilding as a change needs. A new
 * sprite marks layout, vertices and material, while type, fill and aspect mark vertices only.
 */
#include "platform/engine/ui/Image.h"

#include "platform/base/Mathf.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (type == m_Type) return;
    m_Type = type;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so 1.5 on an image already at 1 requests nothing.
    amount = base::Mathf::Clamp01(amount);
    if (amount == m_FillAmount) return;
    m_FillAmount = amount;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool v) {
    if (v == m_PreserveAspect) return;
    m_PreserveAspect = v;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!m_Sprite || !rect) return;
    // The maximum anchor is pulled onto the minimum first, so the size delta alone sets the size,
    // without a stretched share of the parent.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(m_Sprite->Size());
    SetAllDirty();
}

void Image::RegisterType() {
    auto builder = ComponentTypes::Register<Image>("Image");
    GraphicFields(builder)
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Property("type", &Image::GetType, &Image::SetType)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect);
}

}  // namespace eng
