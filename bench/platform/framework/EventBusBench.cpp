#include <benchmark/benchmark.h>

#include "platform/framework/EventPool.h"
#include "platform/framework/RecordPool.h"

namespace {

struct TickEventArgs final : fw::GameEventArgs {
    static constexpr int EventId = fw::GameEventArgs::IdOf("Bench.TickEventArgs");
    int Id() const override { return EventId; }
    void Clear() override { value = 0; }
    int value = 0;
};

struct Counter {
    long total = 0;
    void OnTick(const void*, const fw::GameEventArgs& e) { total += static_cast<const TickEventArgs&>(e).value; }
};

// Acquire from the pool, Fire (queued), then one Dispatch delivering the batch to one handler
// and releasing every event: the whole road of a bus event, per event.
void BM_EventBusFireAndDispatch(benchmark::State& state) {
    const auto batch = static_cast<int>(state.range(0));
    fw::EventPool pool;
    Counter counter;
    pool.Subscribe(TickEventArgs::EventId, fw::EventHandler::Of<&Counter::OnTick>(&counter));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            auto* e = fw::RecordPool::Acquire<TickEventArgs>();
            e->value = i;
            pool.Fire(nullptr, e);
        }
        pool.Dispatch();
    }
    benchmark::DoNotOptimize(counter.total);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_EventBusFireAndDispatch)->Arg(1)->Arg(64)->Arg(1024);

}  // namespace
