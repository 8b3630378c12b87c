#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Dispatch.h"

namespace eng {

// C++ listeners of one event, added and removed by id. Invoke calls each listener under the
// dispatcher (a throwing one is logged and the others still run), in the order they were
// added, as they were when it began: a listener added meanwhile first runs on the next
// Invoke, one removed meanwhile is not called any more. Invoking allocates nothing.
template <typename... Args>
class Listeners {
public:
    using Id = uint64_t;
    using Fn = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    // Never 0; 0 for an empty function.
    Id Add(Fn fn) {
        if (!fn) return 0;
        m_Entries.push_back({++m_LastId, std::make_shared<Fn>(std::move(fn))});
        return m_LastId;
    }
    // False for an unknown id (0, removed, or another list's).
    bool Remove(Id id) {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [id](const Entry& e) { return e.id == id && id; });
        if (it == m_Entries.end()) return false;
        if (m_Depth > 0) {
            it->id = 0;  // erased once the outermost Invoke is over
            m_Removed = true;
        } else {
            m_Entries.erase(it);
        }
        return true;
    }
    void Clear() {
        if (m_Depth == 0) {
            m_Entries.clear();
            return;
        }
        for (Entry& e : m_Entries) e.id = 0;
        m_Removed = true;
    }
    int Count() const {
        return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.id != 0; }));
    }

    // `what` names the event in the log line of a failing listener.
    void Invoke(const char* what, Args... args) {
        ++m_Depth;
        for (size_t i = 0, n = m_Entries.size(); i < n; ++i) {
            if (m_Entries[i].id == 0) continue;
            // A copy of the handle: the list may grow (and move) while the listener runs.
            std::shared_ptr<Fn> fn = m_Entries[i].fn;
            Dispatch(DispatchContext(nullptr, what), [&] { (*fn)(args...); });
        }
        if (--m_Depth == 0 && m_Removed) {
            std::erase_if(m_Entries, [](const Entry& e) { return e.id == 0; });
            m_Removed = false;
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Fn> fn;
    };
    std::vector<Entry> m_Entries;
    Id m_LastId = 0;
    int m_Depth = 0;
    bool m_Removed = false;
};

}  // namespace eng
