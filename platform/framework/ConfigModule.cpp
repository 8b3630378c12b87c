/*
 * Keeps every value as text and converts it each time a getter asks. ReadData starts a load and
 * returns; later its callback passes the text to ParseData, gives the asset back and fires the
 * result on the bus. Entries enter through AddConfig, which guards the names, and the getters look
 * them up through Find. An unreadable value therefore shows only when it is read, as the default,
 * and not while parsing.
 */
#include "platform/framework/ConfigModule.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/base/Format.h"
#include "platform/engine/Ref.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/events/LoadConfigFailureEventArgs.h"
#include "platform/framework/events/LoadConfigSuccessEventArgs.h"

namespace fw {

namespace {

// Only narrows the view, so the result lives no longer than the text behind s. The casts matter
// because isspace is undefined for negative values, which bytes above 127 can be as plain char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole text as a number (a leading '+' allowed), else the fallback.
template <typename T>
T ParseNumber(std::string_view s, T fallback) {
    // from_chars reads a leading '-' but refuses a '+'.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T out{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must end where the text ends, so "12px" gives the fallback, and so does "1.5"
    // read as an int. A value out of range, such as "3000000000" for a 32-bit int, comes back with
    // an error code and also falls back.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return fallback;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan", which are no usable settings.
        if (!std::isfinite(out)) return fallback;
    }
    return out;
}

// Shared by every failing path of ReadData, so that each one is both logged and answered with an
// event carrying the caller's userData.
void FireFailure(const void* sender, const std::string& assetName, const std::string& message, const std::any& userData) {
    Log::Warning("Config '{0}' did not load: {1}", assetName, message);
    auto* e = RecordPool::Acquire<LoadConfigFailureEventArgs>();
    e->configAssetName = assetName;
    e->errorMessage = message;
    e->userData = userData;
    EventModule::FireOnBus(sender, e);
}

}  // namespace

void ConfigModule::ReadData(std::string configAssetName, int priority, std::any userData) {
    ResourceModule* resources = Modules::Get<ResourceModule>();
    if (!resources) {
        Log::Error("Can not read config '{0}' without a resource component.", configAssetName);
        FireFailure(this, configAssetName, "There is no resource component.", userData);
        return;
    }
    ResourceModule::LoadAssetCallbacks callbacks;
    // The load may end after this module is destroyed, so the callback holds a Ref and does
    // nothing when it has become null.
    callbacks.onSuccess = [self = eng::Ref<ConfigModule>(this)](const std::string& name,
                                                                 const std::shared_ptr<eng::Asset>& asset,
                                                                 float duration, const std::any& ud) {
        ConfigModule* config = self.Get();
        if (!config) return;
        // Null for a missing asset or one of another kind; both then count as a failed parse.
        auto text = std::dynamic_pointer_cast<eng::TextAsset>(asset);
        bool parsed = text && config->ParseData(text->Text());
        // Handed back before the result is looked at, so success and failure both release it.
        // ParseData has copied names and values into the map by then, and nothing points into the
        // asset's text.
        if (ResourceModule* owner = Modules::Get<ResourceModule>()) owner->UnloadAsset(asset);
        if (!parsed) {
            FireFailure(config, name, base::Format("Can not parse config '{0}'.", name), ud);
            return;
        }
        auto* e = RecordPool::Acquire<LoadConfigSuccessEventArgs>();
        e->configAssetName = name;
        e->duration = duration;
        e->userData = ud;
        EventModule::FireOnBus(config, e);
    };
    callbacks.onFailure = [self = eng::Ref<ConfigModule>(this)](const std::string& name, LoadResourceStatus status,
                                                                 const std::string& message, const std::any& ud) {
        if (ConfigModule* config = self.Get())
            FireFailure(config, name,
                        base::Format("Can not load config '{0}' ({1}): {2}", name, static_cast<int>(status), message),
                        ud);
    };
    resources->LoadAsset(std::move(configAssetName), AssetType::Text, priority, std::move(callbacks),
                         std::move(userData));
}

// Walks the text as views and copies only the entries it adds. Loading a second text adds to the
// first, and a name both contain makes the second parse stop there.
bool ConfigModule::ParseData(std::string_view text) {
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; the text then becomes empty and the loop ends after
        // this line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Values are stored untrimmed, so the '\r' of a Windows line end would otherwise become
        // part of the value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Trim(line).empty() || Trim(line).front() == '#') continue;
        // Only the first tab separates: "a<TAB>b<TAB>c" gives the name "a" and the value
        // "b<TAB>c". A line without a tab leaves the name empty and is refused below.
        size_t tab = line.find('\t');
        std::string_view name = tab == std::string_view::npos ? std::string_view() : Trim(line.substr(0, tab));
        if (name.empty()) {
            Log::Warning("Can not parse config line {0} '{1}': it is not 'name<TAB>value'.", lineNumber, line);
            return false;
        }
        if (!AddConfig(std::string(name), std::string(line.substr(tab + 1)))) {
            Log::Warning("Config entry '{0}' is refused: the name is empty or taken.", name);
            return false;
        }
    }
    return true;
}

bool ConfigModule::AddConfig(std::string name, std::string value) {
    // An existing value is never overwritten; to change one, call RemoveConfig first.
    if (name.empty() || HasConfig(name)) return false;
    m_Configs.emplace(std::move(name), std::move(value));
    return true;
}

bool ConfigModule::HasConfig(std::string_view name) const { return Find(name) != nullptr; }

bool ConfigModule::RemoveConfig(std::string_view name) {
    auto it = m_Configs.find(name);
    if (it == m_Configs.end()) return false;
    m_Configs.erase(it);
    return true;
}

// The pointer leads into the map and holds until the entry is removed. The transparent Hash and
// equal_to<> let find take the view without building a string.
const std::string* ConfigModule::Find(std::string_view name) const {
    auto it = m_Configs.find(name);
    return it == m_Configs.end() ? nullptr : &it->second;
}

bool ConfigModule::GetBool(std::string_view name, bool defaultValue) const {
    const std::string* v = Find(name);
    if (!v) return defaultValue;
    // Lowers a trimmed copy, so the stored text keeps its case. "1" or "yes" is neither word and
    // gives the default.
    std::string lower(Trim(*v));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return defaultValue;
}

int ConfigModule::GetInt(std::string_view name, int defaultValue) const {
    const std::string* v = Find(name);
    return v ? ParseNumber(Trim(*v), defaultValue) : defaultValue;
}

float ConfigModule::GetFloat(std::string_view name, float defaultValue) const {
    const std::string* v = Find(name);
    return v ? ParseNumber(Trim(*v), defaultValue) : defaultValue;
}

std::string ConfigModule::GetString(std::string_view name, std::string defaultValue) const {
    const std::string* v = Find(name);
    // Returned as stored, with any spaces around it, unlike the other getters, which trim.
    return v ? *v : defaultValue;
}

}  // namespace fw
