#pragma once

namespace GameMain::Runtime {

// Makes the script host's components known to scenes and templates under their class names.
class ScriptingComponentTypes {
public:
    static void Register();
};

}  // namespace GameMain::Runtime
