/*
 * Runs one state at a time out of a list the machine owns. Start enters the first, ChangeState
 * leaves one and enters another within the call, Update drives the current one, and Shutdown ends
 * the machine for good. A null m_Current means not running, which is what the guards test.
 */
#include "platform/framework/Fsm.h"

#include <algorithm>

#include "platform/framework/Log.h"

namespace fw {

Fsm::Fsm(std::string name, std::vector<std::unique_ptr<Procedure>> states)
    : m_Name(std::move(name)), m_States(std::move(states)) {
    // Nulls go first, since later loops dereference the states unchecked.
    std::erase(m_States, nullptr);
    for (auto& state : m_States) state->OnInit(*this);
}

Fsm::~Fsm() { Shutdown(); }

bool Fsm::Owns(const Procedure& state) const {
    return std::any_of(m_States.begin(), m_States.end(), [&](const auto& s) { return s.get() == &state; });
}

Procedure* Fsm::FindState(const std::type_info& type) const {
    for (const auto& state : m_States) {
        // Compares the dynamic type; of two states of one class the first in the list is found.
        if (typeid(*state) == type) return state.get();
    }
    return nullptr;
}

bool Fsm::MissingState(const char* typeName) const {
    Log::Error("FSM '{0}' has no state '{1}' to change to.", m_Name, typeName);
    return false;
}

bool Fsm::Start(Procedure& state) {
    if (m_Destroyed || IsRunning()) {
        Log::Error("FSM '{0}' has started already or is destroyed; it does not start again.", m_Name);
        return false;
    }
    if (!Owns(state)) {
        Log::Error("FSM '{0}' has no state '{1}' to start in.", m_Name, typeid(state).name());
        return false;
    }
    m_CurrentStateTime = 0;
    // Set before OnEnter, so that a state may call ChangeState from there.
    m_Current = &state;
    state.OnEnter(*this);
    return true;
}

bool Fsm::ChangeState(Procedure& state) {
    if (!IsRunning()) {
        Log::Error("FSM '{0}' is not running; its state stays.", m_Name);
        return false;
    }
    if (!Owns(state)) return MissingState(typeid(state).name());
    // The leaving state is still current in OnLeave, with its elapsed time. Changing to the
    // current state leaves and re-enters it.
    m_Current->OnLeave(*this, false);
    m_CurrentStateTime = 0;
    m_Current = &state;
    state.OnEnter(*this);
    return true;
}

void Fsm::Update(float elapseSeconds, float realElapseSeconds) {
    if (!m_Current) return;
    m_CurrentStateTime += elapseSeconds;
    m_Current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void Fsm::Shutdown() {
    if (m_Destroyed) return;
    // Set first, so a repeated call, such as the destructor's, returns at once. The shared data
    // outlasts every OnDestroy.
    m_Destroyed = true;
    if (m_Current) {
        Procedure* current = m_Current;
        current->OnLeave(*this, true);
        m_Current = nullptr;
    }
    for (auto& state : m_States) state->OnDestroy(*this);
    m_Data.clear();
}

void Fsm::Set(std::string_view name, Value value) {
    auto it = m_Data.find(name);
    if (it == m_Data.end()) {
        m_Data.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool Fsm::RemoveData(std::string_view name) {
    auto it = m_Data.find(name);
    if (it == m_Data.end()) return false;
    m_Data.erase(it);
    return true;
}

}  // namespace fw
