#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/EngineConfig.h"
#include "platform/engine/LoadQueue.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TaskScheduler.h"

namespace eng {

class Component;
class Engine;
class GameObject;
class Object;
class Transform;

// Everything the engine keeps between frames; used by the engine's own classes only.
class EngineState {
public:
    explicit EngineState(const EngineConfig& config);
    ~EngineState();

    static EngineState* Current();
    // Destroys every object and runs their OnDestroy while the engine is still whole.
    void Shutdown();

    // Objects and life cycle.
    GameObject* CreateObject(std::string name, Transform* parent);
    // A Transform-derived component (RectTransform) takes the place of the object's Transform.
    Component* Attach(GameObject& go, std::unique_ptr<Component> component);
    void SetActive(GameObject& go, bool active);
    void SetEnabled(ScriptComponent& c, bool enabled);
    // After a change of activation or parent: refreshes the cached flags, runs the hooks due.
    void HierarchyChanged(GameObject& go);
    void Destroy(Object* object);
    void DestroyAll(bool includePersistent);
    // While > 0, hooks wait (templates build whole trees first).
    void SuspendHooks() { ++m_HookSuspend; }
    void ResumeHooks(GameObject* root);
    std::vector<Transform*>& Roots() { return m_Roots; }
    TaskScheduler& Tasks() { return m_Tasks; }
    LoadQueue& Loads() { return m_Loads; }

    // Frame.
    void Step(double dt);
    Stage CurrentStage() const { return m_Stage; }
    int AddHook(Stage stage, int order, std::function<void()> fn, std::string name);
    void RemoveHook(int id);
    void PostMessage(std::string objectName, std::string method, std::string text);
    void QueueFocus(bool focused);
    void QueuePause(bool paused);
    void RequestQuit();
    bool HasQuit() const { return m_Quit; }
    void RequestEndOfFrame(std::function<void()> fn);

    // Scenes.
    struct Scene {
        int handle = 0;
        std::string name;
        std::string path;
    };
    std::vector<Scene>& ScenesList() { return m_Scenes; }
    int ActiveScene() const { return m_ActiveScene; }
    void SetActiveScene(int handle) { m_ActiveScene = handle; }
    int NewSceneHandle() { return m_NextScene++; }

private:
    struct Hook {
        int id;
        int order;
        std::function<void()> fn;
        std::string name;
        bool removed = false;
    };
    using HookList = std::vector<std::unique_ptr<Hook>>;
    struct Pending {
        GameObject* go = nullptr;
        std::unique_ptr<Component> component;
    };
    struct Message {
        std::string object, method, text;
    };
    struct AppEvent {
        bool focus;  // else pause
        bool value;
    };

    // Engine objects belong to the thread that made the engine (checked in debug builds).
    void AssertMainThread() const;
    Component* ReplaceTransform(GameObject& go, std::unique_ptr<Component> component);
    void UpdateActiveFlags(GameObject& go);
    void RunHooks(GameObject& go);
    void Sync(ScriptComponent& c);
    void MarkTreeDestroyed(GameObject& go);
    void DisableTree(GameObject& go);
    void DetachFromSiblings(Transform& t);
    void CallOnDestroyTree(GameObject& go);
    void RunDestruction();
    void FreeTree(GameObject& go);
    // Sets the stage and runs its hooks around `work`.
    template <typename F>
    void RunStage(Stage stage, F&& work);
    void RunStageHooks(Stage stage, bool before);
    HookList& Hooks(Stage stage, bool before) { return m_Hooks[2 * static_cast<size_t>(stage) + (before ? 0 : 1)]; }
    void StartPass();
    // Calls the hook on the pass's members that are enabled.
    void RunPass(ScriptComponent::Pass pass, void (ScriptComponent::*hook)());
    void DeliverInput();
    void DrainMainThreadQueue();
    void FixedPasses();
    void UpdatePass();
    void LateUpdatePass();
    void GuiPass();
    void RunEndOfFrameRequests();
    void DoQuit();
    template <typename F>
    void ForEachBehaviour(F&& fn);

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> m_Objects;
    std::vector<Transform*> m_Roots;
    // Every list of behaviours is in creation order and loses the destroyed in RunDestruction.
    std::vector<ScriptComponent*> m_Behaviours;
    std::vector<ScriptComponent*> m_Unstarted;
    // Per pass, the started behaviours that may take part: those of classes whose default of
    // the hook has not run yet.
    std::array<std::vector<ScriptComponent*>, ScriptComponent::kPassCount> m_PassMembers;
    std::unordered_map<const std::type_info*, uint8_t> m_LeftAlone;  // class -> passes, as m_Unused
    std::vector<Pending> m_Pending;
    std::vector<Pending> m_Freeing;
    TaskScheduler m_Tasks;
    LoadQueue m_Loads;
    uint64_t m_Seq = 0;
    int m_HookSuspend = 0;

    // Per stage and side (before, after), sorted by order and id; most lists are empty.
    std::array<HookList, 2 * kStageCount> m_Hooks;
    std::vector<Hook*> m_HookRun;  // the list being run, copied; stages never nest
    HookList m_RemovedHooks;       // removed while a list runs, freed after it
    std::vector<ScriptComponent*> m_ScriptScratch;  // RunHooks' copies, nested runs above
    std::vector<Transform*> m_ChildScratch;
    int m_NextHook = 0;
    Stage m_Stage = Stage::None;
    int64_t m_FixedAccum = 0;
    std::vector<Message> m_Messages;
    std::vector<AppEvent> m_AppEvents;
    std::vector<std::function<void()>> m_EndOfFrame;
    bool m_QuitRequested = false;
    bool m_Quit = false;

    std::thread::id m_MainThread = std::this_thread::get_id();
    std::vector<Scene> m_Scenes;
    int m_ActiveScene = 1;
    int m_NextScene = 2;
};

}  // namespace eng
