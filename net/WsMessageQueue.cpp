/*
 * Keeps received packets and their byte total in step under one mutex, so that Add can enforce the
 * bound and MoveTo can hand everything over at once.
 */
#include "net/WsMessageQueue.h"

namespace Networks {

WsMessageQueue::WsMessageQueue(size_t initialCapacity, uint64_t maxBytes) : mMaxBytes(maxBytes) {
    mMessageList.reserve(initialCapacity);
}

bool WsMessageQueue::Add(Packet o) {
    std::lock_guard lock(mMutex);
    // Reaching the bound exactly is allowed: with 90 of 100 bytes waiting, 10 more fit and 11 do
    // not.
    if (disposedValue || mBytes + o.bytes.size() > mMaxBytes) return false;
    mBytes += o.bytes.size();
    mMessageList.push_back(std::move(o));
    return true;
}

void WsMessageQueue::MoveTo(std::vector<Packet>& bytesList) {
    std::lock_guard lock(mMutex);
    if (bytesList.empty()) {
        // The swap takes the whole list without touching single packets, which keeps the lock
        // short.
        bytesList.swap(mMessageList);
    } else {
        for (auto& p : mMessageList) bytesList.push_back(std::move(p));
        mMessageList.clear();
    }
    mBytes = 0;
}

bool WsMessageQueue::Empty() {
    std::lock_guard lock(mMutex);
    return mMessageList.empty();
}

void WsMessageQueue::Dispose() {
    // Declared before the lock, so the packets are freed after the mutex is released.
    std::vector<Packet> dropped;
    std::lock_guard lock(mMutex);
    dropped.swap(mMessageList);
    mBytes = 0;
    disposedValue = true;
}

void WsMessageQueue::SetMaxBytes(uint64_t maxBytes) {
    std::lock_guard lock(mMutex);
    mMaxBytes = maxBytes;
}

uint64_t WsMessageQueue::MaxBytes() {
    std::lock_guard lock(mMutex);
    return mMaxBytes;
}

}  // namespace Networks
