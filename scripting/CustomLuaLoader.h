#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace GameMain::Runtime {

// The script state's file reader: serves `require` and DoFile from the script cache alone.
class CustomLuaLoader {
public:
    using GetScript = std::function<bool(const std::string& fileName, std::string& buffer)>;

    explicit CustomLuaLoader(GetScript getScript);

    // The bytes of a script by its name, ".lua" appended unless present. A miss throws
    // eng::GameError "File '{0}' not loaded.", which becomes the script error of the require
    // or run that asked. In the editor in editor resource mode the search paths on disk are
    // read first.
    std::string ReadFile(const std::string& fileName) const;

    // Folders read in editor resource mode, in the order added.
    void AddSearchPath(std::string path);
    const std::vector<std::string>& SearchPaths() const { return m_SearchPaths; }

private:
    std::optional<std::string> ReadFromSearchPaths(const std::string& fileName) const;

    GetScript m_GetScript;
    std::vector<std::string> m_SearchPaths;
};

}  // namespace GameMain::Runtime
