#pragma once
#include <vector>

#include "platform/base/Color32.h"
#include "platform/base/Vector3.h"

namespace eng {

// The geometry a graphic builds for its canvas: vertices in the graphic's local space and a
// triangle index list. Nothing draws it; tests and tools read it.
class MeshBuilder {
public:
    struct Vertex {
        base::Vector3 position;
        base::Color32 color;
    };

    void Clear() {
        m_Vertices.clear();
        m_Indices.clear();
    }
    void AddVert(base::Vector3 position, base::Color32 color) { m_Vertices.push_back({position, color}); }
    void AddTriangle(int a, int b, int c) { m_Indices.insert(m_Indices.end(), {a, b, c}); }

    const std::vector<Vertex>& Vertices() const { return m_Vertices; }
    const std::vector<int>& Indices() const { return m_Indices; }
    int TriangleCount() const { return static_cast<int>(m_Indices.size() / 3); }

private:
    std::vector<Vertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace eng
