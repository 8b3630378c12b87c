/*
 * Keeps idle objects by asset for reuse. GiveBack appends a spare with its time, Take pops from
 * the back and Trim removes from the front, so each list stays ordered by age. m_Waiting mirrors
 * the ids of the spares and must change together with the lists. Spares destroyed elsewhere stay
 * listed until Take, Tick or a capacity check comes across them.
 */
#include "platform/framework/InstancePool.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/framework/Log.h"

namespace fw {

InstancePool::InstancePool(Recycle onRecycle, int capacity, double expireSeconds)
    : m_OnRecycle(std::move(onRecycle)), m_Capacity(16), m_ExpireSeconds(60) {
    // A refused argument leaves the values set above: capacity -1 gives 16, and a NaN expiry gives
    // 60.
    SetCapacity(capacity);
    SetExpireSeconds(expireSeconds);
}

void InstancePool::SetCapacity(int capacity) {
    if (capacity < 0) {
        Log::Error("Instance pool capacity {0} refused: it can not be negative.", capacity);
        return;
    }
    m_Capacity = capacity;
    for (auto& [asset, spares] : m_Spares) {
        // Dead entries go first so that they do not use up the capacity.
        DropDead(spares);
        Trim(spares, static_cast<size_t>(capacity));
    }
}

void InstancePool::SetExpireSeconds(double seconds) {
    // Written as a negation because NaN fails every ordered comparison.
    if (!(seconds >= 0)) {
        Log::Error("Instance pool expiry {0} refused: it must be a time of 0 s or more.", seconds);
        return;
    }
    m_ExpireSeconds = seconds;
}

eng::GameObject* InstancePool::Take(std::string_view asset) {
    auto it = m_Spares.find(asset);
    if (it == m_Spares.end()) return nullptr;
    Spares& spares = it->second;
    while (!spares.empty()) {
        eng::GameObject* object = spares.back().object.Get();
        // The id leaves with the spare; otherwise a later GiveBack of the same object would be
        // refused as already waiting.
        if (auto node = m_Waiting.extract(spares.back().object.InstanceId())) m_FreeNodes.push_back(std::move(node));
        spares.pop_back();
        if (object) return object;
    }
    return nullptr;
}

void InstancePool::GiveBack(std::string_view asset, eng::GameObject* instance, bool recycle) {
    if (!instance || !instance->IsAlive()) {
        Log::Error("Instance of '{0}' not taken back: it is null or destroyed.", asset);
        return;
    }
    eng::Ref<eng::GameObject> ref(instance);
    if (m_Waiting.count(ref.InstanceId()) != 0) {
        Log::Warning("Instance '{0}' is already waiting in the pool.", instance->Name());
        return;
    }
    // With no callback, or with recycle false, this is true without a call.
    bool recycled = !recycle || !m_OnRecycle || eng::Dispatch(instance, [&] { m_OnRecycle(*instance); });
    // The recycling may have destroyed it; one that failed is in no known state.
    if (!ref) return;
    if (!recycled) {
        eng::GameObject::Destroy(instance);
        return;
    }
    instance->SetActive(false);
    auto it = m_Spares.find(asset);
    if (it == m_Spares.end()) it = m_Spares.emplace(std::string(asset), Spares{}).first;
    Spares& spares = it->second;
    if (m_FreeNodes.empty()) {
        m_Waiting.insert(ref.InstanceId());
    } else {
        // An extracted node is outside the set, so its key may be rewritten before it goes back
        // in.
        m_FreeNodes.back().value() = ref.InstanceId();
        m_Waiting.insert(std::move(m_FreeNodes.back()));
        m_FreeNodes.pop_back();
    }
    spares.push_back({std::move(ref), eng::Time::RealTime()});
    // With capacity 0 the instance just added is itself destroyed here.
    if (spares.size() > static_cast<size_t>(m_Capacity)) {
        DropDead(spares);
        Trim(spares, static_cast<size_t>(m_Capacity));
    }
}

void InstancePool::Tick() {
    int64_t now = eng::Time::RealTime();
    int64_t expiry = eng::Time::FromSeconds(m_ExpireSeconds);
    for (auto& [asset, spares] : m_Spares) {
        DropDead(spares);
        // Oldest first: the expired ones lead.
        auto fresh = std::find_if(spares.begin(), spares.end(), [&](const Spare& s) { return now - s.since < expiry; });
        // With a 60 s expiry and spares from 0, 30 and 50 s, at 70 s the first has waited 70 s;
        // fresh points at the second, so keep is 2 and one goes. A wait of exactly 60 s counts as
        // expired.
        Trim(spares, static_cast<size_t>(spares.end() - fresh));
    }
}

void InstancePool::DestroyAll() {
    // The map is emptied before any destruction starts, so code run by one finds no spares.
    auto all = std::exchange(m_Spares, {});
    for (auto& [asset, spares] : all) Trim(spares, 0);
    m_Waiting.clear();
    m_FreeNodes.clear();
}

int InstancePool::Count(std::string_view asset) const {
    auto it = m_Spares.find(asset);
    if (it == m_Spares.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const Spare& s) { return !s.object.IsNull(); }));
}

void InstancePool::DropDead(Spares& spares) {
    std::erase_if(spares, [&](const Spare& s) {
        if (!s.object.IsNull()) return false;
        m_Waiting.erase(s.object.InstanceId());
        return true;
    });
}

void InstancePool::Trim(Spares& spares, size_t keep) {
    if (spares.size() <= keep) return;
    size_t extra = spares.size() - keep;
    // Taken out first, so that the pool is whole whatever a destruction runs.
    Spares gone(spares.begin(), spares.begin() + static_cast<std::ptrdiff_t>(extra));
    spares.erase(spares.begin(), spares.begin() + static_cast<std::ptrdiff_t>(extra));
    for (const Spare& s : gone) m_Waiting.erase(s.object.InstanceId());
    // Get is asked for each in turn, since destroying one may have destroyed another.
    for (Spare& s : gone)
        if (eng::GameObject* object = s.object.Get()) eng::GameObject::Destroy(object);
}

}  // namespace fw
