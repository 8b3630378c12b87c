#pragma once

namespace GameMain::Runtime {

// Scene ids that scripts pass to SceneExtension. RandomMap shares Fight's id.
enum class SceneType {
    Login = 1,
    CreateRole = 2,
    MainCity = 3,
    Fight = 4,
    RandomMap = 4,
};

}  // namespace GameMain::Runtime
