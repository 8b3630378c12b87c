#pragma once

namespace GameMain::Runtime {

// Makes the shell's components known to scenes and templates under their class names.
class ShellComponentTypes {
public:
    static void Register();
};

}  // namespace GameMain::Runtime
