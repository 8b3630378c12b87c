/*
 * Loads, unloads and looks up scenes; the scene list and the active handle live in
 * EngineState::Current(), not here. Load checks the file, unloads the other scenes in single mode,
 * registers a new handle and makes it active before it builds the roots. LoadAsync queues that
 * same Load and hands its result to a shared SceneLoad. Without a current engine state the calls
 * give 0, false, null or an empty result.
 */
#include "platform/engine/templates/Scenes.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/base/PathCheck.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"

namespace eng {

namespace {
EngineState::Scene* FindScene(EngineState& state, int handle) {
    for (auto& s : state.ScenesList())
        if (s.handle == handle) return &s;
    return nullptr;
}

// "levels/a.b.scene" gives "a.b": only the last extension goes. A name whose only dot comes first,
// such as ".scene", is kept whole.
std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
}  // namespace

int Scenes::Load(const std::string& path, bool additive) {
    EngineState* state = EngineState::Current();
    if (!state) return 0;
    if (!base::IsSafeRelativePath(path)) {
        EngineLog::Error(base::Format("Scene path '{0}' is not a safe relative path", path));
        return 0;
    }
    // Found as every asset file is: an updated scene comes from the read-write folder.
    auto file = Templates::ReadFile(Asset::LocateFile(path));
    if (!file) return 0;
    auto roots = file->find("roots");
    if (!file->is_object() || roots == file->end() || !roots->is_array()) {
        EngineLog::Error(base::Format("Scene '{0}' has no \"roots\" list", path));
        return 0;
    }
    // Comes after the file checks, so a load that fails on them leaves the loaded scenes as they
    // were.
    if (!additive) {
        // A copy of the handles, because Unload erases from the scene list.
        std::vector<int> loaded = Loaded();
        for (int handle : loaded) Unload(handle);
    }
    int handle = state->NewSceneHandle();
    state->ScenesList().push_back({handle, Stem(path), path});
    // Root objects are created in the active scene, so the new scene has to be active while they
    // are built.
    int previous = state->ActiveScene();
    state->SetActiveScene(handle);
    // A root that is not an object is logged and left out; the scene still counts as loaded.
    for (const auto& root : *roots) Templates::Instantiate(root, nullptr);
    // An additive load gives the active role back. If the earlier scene is no longer listed, the
    // new one keeps the role.
    if (additive && FindScene(*state, previous)) state->SetActiveScene(previous);
    return handle;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(const std::string& path, bool additive) {
    EngineState* state = EngineState::Current();
    if (!state) {
        EngineLog::Error(base::Format("Scenes::LoadAsync '{0}': no engine is running", path));
        return nullptr;
    }
    if (!base::IsSafeRelativePath(path)) {
        EngineLog::Error(base::Format("Scene path '{0}' is not a safe relative path", path));
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>(path, Time::Frame(), state->Loads().DueFrame());
    // The captured pointer keeps the record alive even if the caller drops it. The file is read
    // when this runs, so a missing file shows up here and not in the returned null.
    state->Loads().Schedule([load, additive] {
        int handle = Load(load->Path(), additive);
        load->Complete(handle, handle ? std::string() : base::Format("Scene '{0}' could not be loaded", load->Path()));
    });
    return load;
}

bool Scenes::Unload(int handle) {
    EngineState* state = EngineState::Current();
    if (!state || !FindScene(*state, handle)) return false;
    // RootsOf returns a separate list, so destroying roots does not disturb this loop.
    for (GameObject* root : RootsOf(handle)) GameObject::Destroy(root);
    std::erase_if(state->ScenesList(), [handle](const auto& s) { return s.handle == handle; });
    // The role passes to the first scene in the list, or to 0 when none is left.
    if (state->ActiveScene() == handle)
        state->SetActiveScene(state->ScenesList().empty() ? 0 : state->ScenesList().front().handle);
    return true;
}

int Scenes::ByName(std::string_view name) {
    EngineState* state = EngineState::Current();
    if (!state) return 0;
    // Names need not be unique; among equal ones the scene loaded first is found.
    for (auto& s : state->ScenesList())
        if (s.name == name) return s.handle;
    return 0;
}

std::string Scenes::NameOf(int handle) {
    EngineState* state = EngineState::Current();
    EngineState::Scene* scene = state ? FindScene(*state, handle) : nullptr;
    return scene ? scene->name : std::string();
}

std::string Scenes::PathOf(int handle) {
    EngineState* state = EngineState::Current();
    EngineState::Scene* scene = state ? FindScene(*state, handle) : nullptr;
    return scene ? scene->path : std::string();
}

int Scenes::Active() {
    EngineState* state = EngineState::Current();
    return state ? state->ActiveScene() : 0;
}

bool Scenes::SetActive(int handle) {
    EngineState* state = EngineState::Current();
    if (!state || !FindScene(*state, handle)) return false;
    state->SetActiveScene(handle);
    return true;
}

std::vector<int> Scenes::Loaded() {
    std::vector<int> handles;
    if (EngineState* state = EngineState::Current())
        for (auto& s : state->ScenesList()) handles.push_back(s.handle);
    return handles;
}

// Filters the engine's whole root list by scene handle, so an unknown handle gives an empty list.
std::vector<GameObject*> Scenes::RootsOf(int handle) {
    std::vector<GameObject*> roots;
    if (EngineState* state = EngineState::Current())
        for (Transform* t : state->Roots())
            if (t->GetGameObject()->SceneHandle() == handle) roots.push_back(t->GetGameObject());
    return roots;
}

}  // namespace eng
