/*
 * Looks up a label's text through a script call when the component awakes. The first result is
 * converted to a C++ string by TextOf and written to the label.
 */
#include "ui/StringUI.h"

#include <lua.hpp>

#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/Log.h"
#include "platform/lua/Convert.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

// The text of a string, number or boolean; nothing for any other value.
std::optional<std::string> TextOf(const luab::LuaRef& value) {
    // A reference without a Lua state has no stack to push on and counts as no text.
    lua_State* L = value.L();
    if (!L) return std::nullopt;
    value.Push(L);
    std::optional<std::string> text;
    int type = lua_type(L, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        // lua_tolstring turns a number into a string in place, which affects just the pushed copy.
        // The text is copied with its length before the pop, as the pointer is valid only while
        // the value is on the stack.
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        text = std::string(s, len);
    } else if (type == LUA_TBOOLEAN) {
        text = lua_toboolean(L, -1) ? "true" : "false";
    }
    lua_pop(L, 1);
    return text;
}

}  // namespace

void StringUI::Awake() {
    LuaComponent* lua = GameEntry::Lua();
    eng::Text* label = GetComponent<eng::Text>();
    if (!label) {
        fw::Log::Warning("StringUI on '{0}' has no text label to fill.", GetGameObject()->Path());
    } else if (lua) {
        try {
            std::optional<std::vector<luab::LuaRef>> results = lua->CallMethod("StringUtils", "GetStr", id);
            if (results && !results->empty())
                if (std::optional<std::string> text = TextOf(results->front())) label->SetText(*text);
        } catch (const luab::ScriptError& e) {
            LuaComponent::LogException(e.what(), e.Traceback());
        }
    }
    // Reached after a missing label or a caught script error too, so a failed lookup is not tried
    // again here.
    SetEnabled(false);
}

void StringUI::RegisterType() { eng::ComponentTypes::Register<StringUI>("StringUI").Field("id", &StringUI::id); }

}  // namespace GameMain::Runtime
