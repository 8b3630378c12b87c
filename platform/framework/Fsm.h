#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/framework/Procedure.h"

namespace fw {

// A finite-state machine over procedures, with named values its states share.
class Fsm {
public:
    using Value = std::variant<int, float, bool, std::string>;

    // Runs OnInit of every state in list order.
    Fsm(std::string name, std::vector<std::unique_ptr<Procedure>> states);
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;
    ~Fsm();

    const std::string& Name() const { return m_Name; }
    bool IsRunning() const { return m_Current != nullptr; }
    Procedure* CurrentState() const { return m_Current; }
    float CurrentStateTime() const { return m_CurrentStateTime; }
    const std::vector<std::unique_ptr<Procedure>>& States() const { return m_States; }

    // Enters `state`, which must be one of this machine's states; false (logged) otherwise.
    bool Start(Procedure& state);
    // OnLeave of the current state, then OnEnter of the next, at once.
    bool ChangeState(Procedure& state);
    // By exact class; a state of a derived class does not count.
    template <typename T>
    T* GetState() const {
        return static_cast<T*>(FindState(typeid(T)));
    }
    template <typename T>
    bool HasState() const {
        return FindState(typeid(T)) != nullptr;
    }
    template <typename T>
    bool ChangeState() {
        Procedure* next = FindState(typeid(T));
        return next ? ChangeState(*next) : MissingState(typeid(T).name());
    }

    void Update(float elapseSeconds, float realElapseSeconds);
    // OnLeave(isShutdown) of the current state, then OnDestroy of all; the machine stops.
    void Shutdown();

    void SetData(std::string_view name, int value) { Set(name, value); }
    void SetData(std::string_view name, float value) { Set(name, value); }
    void SetData(std::string_view name, bool value) { Set(name, value); }
    void SetData(std::string_view name, std::string value) { Set(name, std::move(value)); }
    void SetData(std::string_view name, const char* value) { Set(name, std::string(value ? value : "")); }
    bool HasData(std::string_view name) const { return m_Data.find(name) != m_Data.end(); }
    bool RemoveData(std::string_view name);
    // The named value, or `fallback` when it is absent or of another kind.
    template <typename T>
    T GetData(std::string_view name, T fallback = T{}) const {
        auto it = m_Data.find(name);
        if (it == m_Data.end()) return fallback;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : fallback;
    }

private:
    void Set(std::string_view name, Value value);
    Procedure* FindState(const std::type_info& type) const;
    bool MissingState(const char* typeName) const;
    bool Owns(const Procedure& state) const;

    std::string m_Name;
    std::vector<std::unique_ptr<Procedure>> m_States;
    std::map<std::string, Value, std::less<>> m_Data;
    Procedure* m_Current = nullptr;
    float m_CurrentStateTime = 0;
    bool m_Destroyed = false;
};

}  // namespace fw
