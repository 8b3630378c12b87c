#pragma once
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/framework/ModuleComponent.h"
#include "platform/framework/ShutdownType.h"

namespace fw {

// The registry of live framework components, one per exact class.
class Modules {
public:
    // The registered component of exactly class T; a registered subclass does not count.
    template <typename T>
    static T* Get() {
        return static_cast<T*>(Find(typeid(T)));
    }
    static ModuleComponent* Find(const std::type_info& type);

    // False (logged) when a live component of the same class is registered already.
    static bool Register(ModuleComponent* module);
    static void Unregister(ModuleComponent* module);
    static std::vector<ModuleComponent*> All();

    // Carried out at the end of the current frame (the Destroy stage), or of the next one between
    // frames. A later request replaces an earlier one.
    static void Shutdown(ShutdownType type);
    static std::optional<ShutdownType> PendingShutdown();
    // The scene reloaded on restart: the scene of the first component registered.
    static const std::string& BootScenePath();

    // Forgets every registration and request (engine teardown, restart, tests).
    static void Reset();

private:
    static void RunShutdown();
};

}  // namespace fw
