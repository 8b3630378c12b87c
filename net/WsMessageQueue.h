#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Networks {

// The locked queue of received packets, filled by the network thread and emptied by the
// per-frame drain. The waiting bytes are bounded so that a peer cannot outgrow memory
// while the scripts do not drain.
class WsMessageQueue {
public:
    struct Packet {
        uint64_t generation;  // the connect that received it
        std::vector<uint8_t> bytes;
    };

    WsMessageQueue(size_t initialCapacity, uint64_t maxBytes);

    // False, adding nothing, when the packet would take the waiting bytes past the bound or
    // the queue is disposed.
    bool Add(Packet o);
    // Appends every waiting packet in arrival order and empties the queue.
    void MoveTo(std::vector<Packet>& bytesList);
    bool Empty();
    // Discards what waits; later packets are refused.
    void Dispose();
    void SetMaxBytes(uint64_t maxBytes);
    uint64_t MaxBytes();

private:
    std::mutex mMutex;
    std::vector<Packet> mMessageList;
    uint64_t mBytes = 0;
    uint64_t mMaxBytes;
    bool disposedValue = false;
};

}  // namespace Networks
