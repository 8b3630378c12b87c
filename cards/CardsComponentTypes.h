#pragma once

namespace GameMain::Runtime {

// Registers the card hand's components with the engine, so that templates and scenes can
// carry them: "CardListManager", "CardListContainer", "CardLayoutItem" and "BezierExt".
class CardsComponentTypes {
public:
    static void Register();
};

}  // namespace GameMain::Runtime
