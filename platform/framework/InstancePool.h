#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/Ref.h"

namespace eng {
class GameObject;
}

namespace fw {

// Spare instances of templates, kept per asset path for reuse (the forms' and entities'
// pools). An instance given back is recycled and waits inactive where it is; past the
// capacity of its asset the oldest spare is destroyed, and a spare that waited the expiry
// in real seconds is destroyed by the next Tick. Instances destroyed elsewhere simply drop
// out.
class InstancePool {
public:
    // Called on each instance given back, before it waits.
    using Recycle = std::function<void(eng::GameObject&)>;

    explicit InstancePool(Recycle onRecycle = {}, int capacity = 16, double expireSeconds = 60);
    InstancePool(const InstancePool&) = delete;
    InstancePool& operator=(const InstancePool&) = delete;

    int Capacity() const { return m_Capacity; }
    // Spares kept per asset; a negative count is refused (logged). Lowering it destroys
    // the oldest spares beyond it at once.
    void SetCapacity(int capacity);
    double ExpireSeconds() const { return m_ExpireSeconds; }
    // A negative or NaN time is refused (logged).
    void SetExpireSeconds(double seconds);

    // The spare given back last for the asset, taken out of the pool and still inactive;
    // null when there is none.
    eng::GameObject* Take(std::string_view asset);
    // Recycles the instance, deactivates it and keeps it as a spare of the asset. A null,
    // destroyed or already waiting instance is refused (logged); one whose recycling fails
    // is destroyed. A spare taken and never used goes back with `recycle` false: it is kept
    // as it was, without recycling.
    void GiveBack(std::string_view asset, eng::GameObject* instance, bool recycle = true);
    // Destroys the spares that have waited the expiry.
    void Tick();
    // Destroys every spare (shutdown).
    void DestroyAll();

    // Live spares of the asset.
    int Count(std::string_view asset) const;

private:
    struct Spare {
        eng::Ref<eng::GameObject> object;
        int64_t since;  // real time it was given back
    };
    using Spares = std::vector<Spare>;  // oldest first

    void DropDead(Spares& spares);
    // Destroys the oldest spares beyond keep.
    void Trim(Spares& spares, size_t keep);

    Recycle m_OnRecycle;
    int m_Capacity;
    double m_ExpireSeconds;
    std::map<std::string, Spares, std::less<>> m_Spares;
    // Instance ids of every spare, for the check against giving one back twice.
    std::unordered_set<int32_t> m_Waiting;
    // Nodes of taken spares, for the next give-back: a pool in steady use allocates none.
    std::vector<std::unordered_set<int32_t>::node_type> m_FreeNodes;
};

}  // namespace fw
