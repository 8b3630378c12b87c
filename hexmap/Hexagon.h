#pragma once
#include <memory>

#include "hexmap/HexNode.h"
#include "platform/base/Vector2.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// The path node on a cell's base tile, as a component: a thin handle on the map's HexNode,
// so that taps on a tile reach the node graph that the generator and the route finder use.
// Until the map binds it, it stands for a node of its own.
class Hexagon : public eng::ScriptComponent {
public:
    Hexagon() : m_Node(std::make_shared<HexNode>()) {}

    // Null keeps the current node.
    void Bind(std::shared_ptr<HexNode> node) {
        if (node) m_Node = std::move(node);
    }
    HexNode* Node() const { return m_Node.get(); }

    void setCanPass(bool pass) { m_Node->setCanPass(pass); }
    bool canPass() const { return m_Node->canPass(); }
    void setIndex(base::Vector2 index) { m_Node->setIndex(index); }
    base::Vector2 getIndex() const { return m_Node->getIndex(); }

private:
    std::shared_ptr<HexNode> m_Node;
};

}  // namespace GameMain::Runtime
