#pragma once

namespace GameMain::Runtime {

// Makes the shell's components known to scenes and templates under their class names, and
// its procedures to the procedure component under "GameMain.Runtime.<class>".
class ShellComponentTypes {
public:
    static void Register();
};

}  // namespace GameMain::Runtime
