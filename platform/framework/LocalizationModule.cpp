/*
 * Keeps the current language and a key-to-text dictionary, filled from text assets. ReadData asks
 * the resource module for the asset; its success callback passes the text through ParseData to the
 * helper, which receives this module so that it can add entries. The outcome goes out as a pooled
 * event record on the event bus. Lookups read the dictionary directly and mark absent keys in the
 * returned text instead of failing.
 */
#include "platform/framework/LocalizationModule.h"

#include "platform/engine/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/LocalizationHelperBase.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/events/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/events/LoadDictionarySuccessEventArgs.h"

namespace fw {

namespace {

// Reports a failed load twice, as a log warning and as an event. The record comes from the pool
// and is handed to the bus, so it is filled completely before FireOnBus and not touched
// afterwards.
void FireFailure(const void* sender, const std::string& assetName, const std::string& message, const std::any& userData) {
    Log::Warning("Dictionary '{0}' did not load: {1}", assetName, message);
    auto* e = RecordPool::Acquire<LoadDictionaryFailureEventArgs>();
    e->dictionaryAssetName = assetName;
    e->errorMessage = message;
    e->userData = userData;
    EventModule::FireOnBus(sender, e);
}

}  // namespace

void LocalizationModule::Awake() {
    // Registers this module first, so Modules::Get can find it while the rest of Awake runs.
    ModuleComponent::Awake();
    m_Language = SystemLanguage();
    // With a helper already on the object m_Helper stays null, and Helper() finds that component
    // on demand. An empty type name is accepted silently here; the missing parser is logged only
    // when ParseData is called.
    if (GetGameObject()->GetComponent<LocalizationHelperBase>() || m_DictionaryParserType.empty()) return;
    const eng::ComponentType* type = eng::ComponentTypes::Find(m_DictionaryParserType);
    eng::Component* made = type ? type->create(*GetGameObject()) : nullptr;
    // A registered type that is not a LocalizationHelperBase leaves the Ref null; the component
    // just created is then destroyed, so it doesn't linger on the object.
    m_Helper = eng::Ref<LocalizationHelperBase>(dynamic_cast<LocalizationHelperBase*>(made));
    if (!m_Helper) {
        if (made) eng::GameObject::Destroy(made);
        Log::Error("There is no dictionary parser type '{0}'.", m_DictionaryParserType);
    }
}

LocalizationHelperBase* LocalizationModule::Helper() const {
    // Falls back to a search of the object when Awake made no helper or the one it made is gone,
    // so a helper added later is found too.
    if (LocalizationHelperBase* helper = m_Helper.Get()) return helper;
    return GetGameObject() ? GetGameObject()->GetComponent<LocalizationHelperBase>() : nullptr;
}

Language LocalizationModule::SystemLanguage() const {
    // Relies on the engine's language names being spelled exactly as in the Language name table.
    return ParseLanguage(eng::App::SystemLanguage()).value_or(Language::Unspecified);
}

// Without a resource module the failure is fired from within this call; otherwise one of the two
// callbacks reports the result.
void LocalizationModule::ReadData(std::string dictionaryAssetName, int priority, std::any userData) {
    ResourceModule* resources = Modules::Get<ResourceModule>();
    if (!resources) {
        Log::Error("Can not read dictionary '{0}' without a resource component.", dictionaryAssetName);
        FireFailure(this, dictionaryAssetName, "There is no resource component.", userData);
        return;
    }
    ResourceModule::LoadAssetCallbacks callbacks;
    // Both callbacks hold a Ref instead of a bare this, because the module may be destroyed before
    // the load ends; no event is fired then.
    callbacks.onSuccess = [self = eng::Ref<LocalizationModule>(this)](const std::string& name,
                                                                       const std::shared_ptr<eng::Asset>& asset,
                                                                       float duration, const std::any& ud) {
        LocalizationModule* localization = self.Get();
        if (!localization) return;
        // An asset of another class gives a null text, which is reported like a refusal by the
        // parser.
        auto text = std::dynamic_pointer_cast<eng::TextAsset>(asset);
        bool parsed = text && localization->ParseData(text->Text(), ud);
        // Unloaded only after parsing, since the parser reads a view of the asset's text. The
        // resource module is looked up again because it may have gone since the request.
        if (ResourceModule* owner = Modules::Get<ResourceModule>()) owner->UnloadAsset(asset);
        if (!parsed) {
            FireFailure(localization, name, base::Format("The dictionary parser refused '{0}'.", name),
                        ud);
            return;
        }
        auto* e = RecordPool::Acquire<LoadDictionarySuccessEventArgs>();
        e->dictionaryAssetName = name;
        e->duration = duration;
        e->userData = ud;
        EventModule::FireOnBus(localization, e);
    };
    callbacks.onFailure = [self = eng::Ref<LocalizationModule>(this)](const std::string& name,
                                                                       LoadResourceStatus status,
                                                                       const std::string& message, const std::any& ud) {
        // The status is printed as its number, so NotExist shows as "(1)" before the loader's
        // message.
        if (LocalizationModule* localization = self.Get())
            FireFailure(localization, name,
                        base::Format("Can not load dictionary '{0}' ({1}): {2}", name, static_cast<int>(status), message),
                        ud);
    };
    resources->LoadAsset(std::move(dictionaryAssetName), AssetType::Text, priority, std::move(callbacks),
                         std::move(userData));
}

bool LocalizationModule::ParseData(std::string_view dictionaryText, const std::any& userData) {
    LocalizationHelperBase* helper = Helper();
    if (!helper) {
        Log::Error("The localization module has no dictionary parser.");
        return false;
    }
    return helper->ParseData(*this, dictionaryText, userData);
}

bool LocalizationModule::AddRawString(std::string key, std::string value) {
    // The first text stored for a key wins; replacing one takes RemoveRawString first.
    if (key.empty() || HasRawString(key)) return false;
    m_Dictionary.emplace(std::move(key), std::move(value));
    return true;
}

// The map's transparent hash and comparison let a string_view be looked up without building a
// std::string.
bool LocalizationModule::HasRawString(std::string_view key) const { return m_Dictionary.find(key) != m_Dictionary.end(); }

// Returns a copy. An absent key and a stored empty text look the same here; HasRawString tells
// them apart.
std::string LocalizationModule::GetRawString(std::string_view key) const {
    auto it = m_Dictionary.find(key);
    return it == m_Dictionary.end() ? std::string() : it->second;
}

bool LocalizationModule::RemoveRawString(std::string_view key) {
    auto it = m_Dictionary.find(key);
    if (it == m_Dictionary.end()) return false;
    m_Dictionary.erase(it);
    return true;
}

std::string LocalizationModule::GetString(std::string_view key) const {
    auto it = m_Dictionary.find(key);
    // A missing "Menu.Start" comes back as "<NoKey>Menu.Start", so the gap shows on screen.
    if (it == m_Dictionary.end()) return "<NoKey>" + std::string(key);
    return it->second;
}

std::string LocalizationModule::GetString(std::string_view key, const std::vector<std::string>& args) const {
    auto it = m_Dictionary.find(key);
    // An absent key gets the same "<NoKey>" text, and the arguments are dropped.
    if (it == m_Dictionary.end()) return GetString(key);
    return base::FormatArgs(it->second, args);
}

}  // namespace fw
