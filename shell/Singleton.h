#pragma once
#include <memory>

#include "platform/engine/StaticsRegistry.h"

namespace GameMain::Runtime {

// One plain object of T (deriving from Singleton<T>, default-constructible), made on first use.
template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;

    // Shared, so that a holder's copy outlives a Release.
    static std::shared_ptr<T> instance() {
        static const bool resets = eng::StaticsRegistry::Add([] { m_instance.reset(); });
        (void)resets;
        if (!m_instance) {
            m_instance = std::make_shared<T>();
            m_instance->Init();
        }
        return m_instance;
    }
    // Forgets the instance without disposing it; the next instance() makes a new one.
    static void Release() { m_instance.reset(); }

    virtual void Init() {}
    virtual void Dispose() = 0;

private:
    static inline std::shared_ptr<T> m_instance;
};

}  // namespace GameMain::Runtime
