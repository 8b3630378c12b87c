#pragma once
#include <memory>

namespace eng {

// A texture a camera would draw into; nothing is drawn, so only its size is kept.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depth) : m_Width(width), m_Height(height), m_Depth(depth) {}
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    int depth() const { return m_Depth; }

private:
    int m_Width;
    int m_Height;
    int m_Depth;
};

}  // namespace eng
