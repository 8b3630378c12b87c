#pragma once
#include <string>

#include "platform/framework/Language.h"
#include "platform/framework/ModuleComponent.h"

namespace fw {

// Framework-wide values set in the boot scene; also the host of whole-run tasks.
class BaseModule final : public ModuleComponent {
public:
    bool EditorResourceMode() const { return m_EditorResourceMode; }
    void SetEditorResourceMode(bool value) { m_EditorResourceMode = value; }
    Language EditorLanguage() const { return m_EditorLanguage; }
    void SetEditorLanguage(Language value) { m_EditorLanguage = value; }
    // The running game version: the scene's value, else the application's.
    const std::string& GameVersion() const { return m_GameVersion; }
    void SetGameVersion(std::string value) { m_GameVersion = std::move(value); }

protected:
    void Awake() override;

private:
    friend class ModuleTypes;
    bool m_EditorResourceMode = false;
    Language m_EditorLanguage = Language::Unspecified;
    std::string m_GameVersion;
};

}  // namespace fw
