/*
 * Turns a pointer press on a button into a sound chosen by script. The press passes through a
 * chain of checks: the button, the Lua component, the parsed id, the returned table and its asset
 * name. The first that fails ends the handling before anything plays.
 */
#include "ui/UIBtnSound.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Button.h"
#include "platform/framework/Log.h"
#include "platform/lua/Convert.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"
#include "shell/SoundExtension.h"

namespace GameMain::Runtime {

namespace {

// The whole text must be a number: "12" gives 12, while "12a" stops before the end and gives
// nothing, as do an empty text, a leading space or plus sign, and a value too large for int.
std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// This mask names one kind only, which is why HandleUi ignores its kind argument.
uint32_t UIBtnSound::HandledKinds() const { return eng::UiKindBit(eng::UiEventKind::PointerDown); }

void UIBtnSound::HandleUi(eng::UiEventKind, eng::BaseEventData&) {
    eng::Button* button = GetComponent<eng::Button>();
    if (!button || !button->IsInteractable()) return;
    LuaComponent* lua = GameEntry::Lua();
    if (!lua) return;
    std::optional<int> soundId = ParseDecimal(id);
    if (!soundId) {
        fw::Log::Warning("UIBtnSound on '{0}': the id '{1}' is not a decimal integer; no sound plays.",
                         GetGameObject()->Path(), id);
        return;
    }
    std::optional<std::vector<luab::LuaRef>> results = lua->CallMethod("GameMain", "GetUISoundInfo", *soundId);
    if (!results) return;  // no such function (logged by the lookup)
    // An empty result list becomes an empty reference, so it takes the same warning path as a
    // result that is no table.
    luab::LuaTable info(results->empty() ? luab::LuaRef() : results->front());
    if (!info.IsValid()) {
        fw::Log::Warning("UIBtnSound on '{0}': GameMain.GetUISoundInfo({1}) gave no table; no sound plays.",
                         GetGameObject()->Path(), *soundId);
        return;
    }
    std::optional<std::string> assetName = info.Get<std::string>("AssetName");
    if (!assetName || assetName->empty()) {
        fw::Log::Warning("UIBtnSound on '{0}': sound entry {1} has no AssetName; no sound plays.",
                         GetGameObject()->Path(), *soundId);
        return;
    }
    fw::Log::Info("generic call return:{0} ", *assetName);
    SoundExtension::PlayUISound(*assetName);
}

void UIBtnSound::RegisterType() { eng::ComponentTypes::Register<UIBtnSound>("UIBtnSound").Field("id", &UIBtnSound::id); }

}  // namespace GameMain::Runtime
