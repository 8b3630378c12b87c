#pragma once
#include <string>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

// One component of T (a registered script component deriving from MonoSingleton<T>) kept on a
// persistent object: an existing one is adopted, else one is made on a new object named with
// T's registered type name under the persistent root "Boot".
template <typename T>
class MonoSingleton : public eng::ScriptComponent {
public:
    static T* Instance() {
        if (T* kept = mInstance.Get()) return kept;
        if (T* found = eng::GameObject::FindFirst<T>()) {
            Keep(found);
            return found;
        }
        const eng::ComponentType* type = eng::ComponentTypes::FindByType(typeid(T));
        eng::GameObject* go = eng::GameObject::Create(type ? type->name : std::string(typeid(T).name()));
        go->AddComponent<T>();  // its Awake keeps it
        eng::GameObject* boot = eng::GameObject::Find("Boot");
        if (!boot) boot = eng::GameObject::Create("Boot");
        go->GetTransform()->SetParent(boot->GetTransform());
        // Persistence belongs to roots: the instance survives scene changes through "Boot".
        eng::GameObject::MarkPersistent(go);
        return mInstance.Get();
    }
    // Forces the creation when called through Instance().
    void Startup() {}
    // Disposes, forgets the kept instance when it is this one, and destroys the object.
    void DestroySelf() {
        Dispose();
        if (mInstance.Get() == this) mInstance = {};
        eng::GameObject::Destroy(GetGameObject());
    }

protected:
    MonoSingleton() = default;
    virtual void Init() {}
    virtual void Dispose() {}
    // A duplicate keeps its own object and is initialised, but the kept instance stays.
    void Awake() override {
        if (!mInstance.Get()) Keep(static_cast<T*>(this));
        eng::GameObject::MarkPersistent(GetGameObject());
        Init();
    }

private:
    static void Keep(T* instance) {
        static const bool resets = eng::StaticsRegistry::Add([] { mInstance = {}; });
        (void)resets;
        mInstance = eng::Ref<T>(instance);
    }

    static inline eng::Ref<T> mInstance;
};

}  // namespace GameMain::Runtime
