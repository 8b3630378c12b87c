#include "scripting/CustomLuaLoader.h"

#include <string_view>

#include "platform/base/Format.h"
#include "platform/engine/App.h"
#include "platform/engine/GameError.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/BaseModule.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

bool InEditorResourceMode() {
    return eng::App::IsEditor() && GameEntry::Base() && GameEntry::Base()->EditorResourceMode();
}

// Names come from scripts: nothing absolute and no ".." step may leave the search folder.
bool IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

CustomLuaLoader::CustomLuaLoader(GetScript getScript) : m_GetScript(std::move(getScript)) {}

void CustomLuaLoader::AddSearchPath(std::string path) { m_SearchPaths.push_back(std::move(path)); }

std::string CustomLuaLoader::ReadFile(const std::string& fileName) const {
    std::string name = fileName;
    constexpr std::string_view kExt = ".lua";
    if (name.size() < kExt.size() || name.compare(name.size() - kExt.size(), kExt.size(), kExt) != 0) name += kExt;
    // The folders on disk come first in editor resource mode; the cache still serves what
    // is on no disk, the binding's embedded base scripts among them.
    if (InEditorResourceMode())
        if (std::optional<std::string> bytes = ReadFromSearchPaths(name)) return std::move(*bytes);
    std::string buffer;
    if (m_GetScript && m_GetScript(name, buffer)) return buffer;
    throw eng::GameError(base::Format("File '{0}' not loaded.", name));
}

std::optional<std::string> CustomLuaLoader::ReadFromSearchPaths(const std::string& fileName) const {
    if (!IsSafeRelativeName(fileName)) return std::nullopt;
    for (const std::string& folder : m_SearchPaths) {
        if (std::optional<std::string> bytes = fw::AtomicFile::Read(folder + "/" + fileName)) return bytes;
    }
    return std::nullopt;
}

}  // namespace GameMain::Runtime
