#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/templates/SceneLoad.h"

namespace eng {

class GameObject;

// Loaded scenes. A scene file is {"roots": [template, ...]}; its name is the file name
// without folder and extension. Handles are > 0; 0 means none. Scene 1 ("Initial") exists
// from the start and holds objects made before any load.
class Scenes {
public:
    static constexpr std::string_view Extension = ".scene";

    // Loads <content root>/<path> now. Single mode unloads the other scenes first
    // (persistent objects stay). 0 (logged) for an unsafe path or a bad file.
    static int Load(const std::string& path, bool additive = false);
    // The same load, done in the Queue stage of a later frame (Engine::SetLoadLatencyFrames).
    // Null (logged) for an unsafe path or without an engine; a bad file shows as an error.
    static std::shared_ptr<SceneLoad> LoadAsync(const std::string& path, bool additive = false);
    // Destroys the scene's objects, except persistent ones. False for an unknown handle.
    static bool Unload(int handle);
    static int ByName(std::string_view name);
    static std::string NameOf(int handle);
    static std::string PathOf(int handle);
    static int Active();
    // New root objects go into the active scene. False for an unknown handle.
    static bool SetActive(int handle);
    static std::vector<int> Loaded();
    static std::vector<GameObject*> RootsOf(int handle);
};

}  // namespace eng
