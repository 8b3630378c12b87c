/*
 * Replaces the program's global operator new and delete with malloc and free, and counts requests
 * and requested bytes in two per-thread totals. The forms of new go through one counting helper,
 * directly or through a wrapper that throws. A meter keeps a snapshot of the totals and later
 * subtracts it from the current ones, so it must be read on the thread that took the snapshot.
 */
#include "bench/support/AllocationMeter.h"

#include <cstdlib>
#include <new>

namespace benchsupport {

namespace {
thread_local uint64_t t_Count = 0;
thread_local uint64_t t_Bytes = 0;

// Counts before allocating, so failed requests count too, and bytes are those asked for, not the
// rounded size.
void* Allocate(std::size_t size, std::size_t align = 0) {
    ++t_Count;
    t_Bytes += size;
    // malloc(0) may return null, which the throwing forms would take for exhausted memory.
    if (size == 0) size = 1;
    if (align <= alignof(std::max_align_t)) return std::malloc(size);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 128.
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* AllocateOrThrow(std::size_t size, std::size_t align = 0) {
    void* p = Allocate(size, align);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

Allocations AllocationsSoFar() { return {t_Count, t_Bytes}; }

// Frees lower neither total, so this is allocation traffic, not memory still held.
Allocations AllocationMeter::Since() const {
    Allocations now = AllocationsSoFar();
    return {now.count - m_Start.count, now.bytes - m_Start.bytes};
}

// Takes the difference before touching the counters, whose own insertions may allocate. 3000
// allocations over 1000 iterations report as 3.
void AllocationMeter::Report(benchmark::State& state) const {
    Allocations a = Since();
    state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(a.count), benchmark::Counter::kAvgIterations);
    state.counters["bytes_per_iter"] = benchmark::Counter(static_cast<double>(a.bytes), benchmark::Counter::kAvgIterations);
}

}  // namespace benchsupport

using benchsupport::Allocate;
using benchsupport::AllocateOrThrow;

// The replaced global allocator: malloc and free underneath, every allocation counted.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
// The nothrow forms hand a failed allocation back as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateOrThrow(size, static_cast<std::size_t>(align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateOrThrow(size, static_cast<std::size_t>(align)); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(align));
}
// free accepts both malloc and aligned_alloc blocks, so the deletes ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
