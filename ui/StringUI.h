#pragma once
#include <string>

#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// Fills the text label of its object, once, with the string table's text of `id`
// ("StringUtils"."GetStr"), then disables itself. A script error is logged and the label
// keeps its text; so does a call that gives nothing.
class StringUI final : public eng::ScriptComponent {
public:
    static void RegisterType();

protected:
    void Awake() override;

private:
    std::string id;
};

}  // namespace GameMain::Runtime
