#pragma once
#include <cstdint>

#include <benchmark/benchmark.h>

namespace benchsupport {

// Every form of the global operator new is counted, per thread, by the program that links
// bench_support. Frames run on the main thread, so a meter there sees what a frame allocates
// and not what network threads do meanwhile.
struct Allocations {
    uint64_t count = 0;
    uint64_t bytes = 0;
};

// What the calling thread has allocated so far.
Allocations AllocationsSoFar();

// Allocations of the calling thread between two points: construction (or Restart) and
// Since or Report. Start it after the warm-up, just before the timed loop:
//     benchsupport::AllocationMeter meter;
//     for (auto _ : state) engine.Step(dt);
//     meter.Report(state);   // counters allocs_per_iter and bytes_per_iter
class AllocationMeter {
public:
    AllocationMeter() : m_Start(AllocationsSoFar()) {}
    void Restart() { m_Start = AllocationsSoFar(); }
    Allocations Since() const;
    // Per iteration of the state's loop.
    void Report(benchmark::State& state) const;

private:
    Allocations m_Start;
};

}  // namespace benchsupport
