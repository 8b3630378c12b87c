#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/lua/LuaFunction.h"

namespace GameMain::Runtime {

// What each load of ResExtension carries to its completion, as the load's user data. Targets
// are weak (they may die meanwhile); script functions are held here and released with the
// record, whichever way the load ends.
struct SpriteArgs {
    eng::Ref<eng::Image> image;
    std::string name;
    std::string parent;
    bool isNativeSize = false;
    std::string defaultName;
    std::string fullName;
};

struct SpriteRendererArgs {
    eng::Ref<eng::SpriteRenderer> sr;
    std::string name;
    std::string parent;
    bool isNativeSize = false;
    std::string defaultName;
    std::string fullName;
};

struct PrefabArgs {
    std::string name;
    luab::LuaFunction func;
    std::string fullName;
    std::string formName;
};

struct MaterialArgs {
    eng::Ref<eng::GameObject> obj;
    std::string name;
};

struct SpineArgs {
    std::string name;
    luab::LuaFunction func;
};

struct TextArgs {
    std::string name;
    luab::LuaFunction func;
};

struct SpineSkinArgs {
    eng::Ref<eng::GameObject> spine;
    std::string attachmentName;
    std::string spriteName;
};

}  // namespace GameMain::Runtime
