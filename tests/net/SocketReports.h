#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "net/IWsSocket.h"
#include "net/WsClientSocket.h"

namespace nettest {

// Counts what real sockets report, so that a frame loop can block until the next report
// instead of sleeping.
class SocketReports {
public:
    int Count() {
        std::lock_guard lock(m_Mutex);
        return m_Count;
    }
    bool WaitPast(int count, std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_until(lock, deadline, [&] { return m_Count > count; });
    }
    // The real socket, each of its callbacks counted after it ran.
    Networks::IWsSocket::Factory Factory() {
        return [this](const pnet::Url& url, Networks::IWsSocket::Callbacks c, const Networks::IWsSocket::Options& o) {
            c.open = Counted(std::move(c.open));
            c.text = Counted(std::move(c.text));
            c.binary = Counted(std::move(c.binary));
            c.closed = Counted(std::move(c.closed));
            c.error = Counted(std::move(c.error));
            return Networks::WsClientSocket::Create(url, std::move(c), o);
        };
    }

private:
    template <typename... A>
    std::function<void(A...)> Counted(std::function<void(A...)> report) {
        return [this, report = std::move(report)](A... a) {
            report(std::move(a)...);
            {
                std::lock_guard lock(m_Mutex);
                ++m_Count;
            }
            m_Changed.notify_all();
        };
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Count = 0;
};

}  // namespace nettest
