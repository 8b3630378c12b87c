#pragma once
#include <memory>

#include "platform/engine/assets/Sprite.h"
#include "platform/engine/ui/Graphic.h"

namespace eng {

// A sprite drawn in its rectangle.
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return m_Type; }
    void SetType(Type type);
    float FillAmount() const { return m_FillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool v);
    // Sizes the rectangle to the sprite's pixels (nothing without a sprite).
    void SetNativeSize();

    static void RegisterType();

private:
    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    float m_FillAmount = 1;
    bool m_PreserveAspect = false;
};

}  // namespace eng
