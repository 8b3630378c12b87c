// Resource update from the loopback development server against a plain curl download of the
// same files: 2,000 small resources, and one 200 MB resource. For the large one, also the two
// parts a checked download cannot go below: the download alone, unhashed, and MD5 alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/MainThreadQueue.h"
#include "platform/base/Md5.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/framework/UpdateServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSmallCount = 2000;
constexpr int64_t kLargeBytes = 200ll << 20;

std::string LargeChunk() {
    std::string chunk(1 << 20, '\0');
    for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>((i * 131) ^ (i >> 9));
    return chunk;
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One published folder per set, served for the whole run.
struct Published {
    updatetest::UpdateServer server;
    int64_t bytes = 0;
    std::vector<std::string> names;

    explicit Published(bool large) {
        if (large) {
            const std::string chunk = LargeChunk();
            fs::create_directories(server.Source() / "Assets/Video");
            std::ofstream out(server.Source() / "Assets/Video/large.bin", std::ios::binary);
            for (int64_t i = 0; i < kLargeBytes / static_cast<int64_t>(chunk.size()); ++i) out << chunk;
            names.push_back("Assets/Video/large.bin");
        } else {
            for (int i = 0; i < kSmallCount; ++i) {
                std::string name = "Assets/Data/" + std::to_string(i % 20) + "/item" + std::to_string(i) + ".txt";
                server.SetResource(name, std::string(512 + (i * 37) % 1536, static_cast<char>('a' + i % 26)));
                names.push_back(name);
            }
        }
        auto result = server.Publish();
        bytes = result.resourceBytes;
        server.Start();
    }
};

Published& Set(bool large) {
    static std::unique_ptr<Published> sets[2];
    auto& set = sets[large ? 1 : 0];
    if (!set) set = std::make_unique<Published>(large);
    return *set;
}

void RunUpdate(benchmark::State& state, bool large) {
    Published& set = Set(large);
    for (auto _ : state) {
        testsupport::FrameworkHarness h(
            testsupport::FrameworkSetup().NoGameEntry().Fields("ResourceModule", {{"m_ResourceMode", 2}}));
        h.Step();
        auto* res = fw::Modules::Get<fw::ResourceModule>();
        res->SetUpdatePrefixUri(set.server.HotfixRes());
        const auto& p = set.server.Last();
        std::optional<bool> done;
        res->UpdateVersionList(
            p.versionListLength, p.versionListHashCode, p.versionListZipLength, p.versionListZipHashCode,
            [&](const std::string&, const std::string&) {
                res->CheckResources([&](int, int, int, int64_t, int64_t) {
                    res->UpdateResources([&](bool ok) { done = ok; });
                });
            },
            [&](const std::string&, const std::string&) { done = false; });
        // A frame at least every millisecond: the check, the start of the downloads and the
        // closing report each wait for the next frame, and the figure is the update's, not
        // that of a frame rate.
        updatetest::StepUntil(h, [&] { return done.has_value(); }, std::chrono::minutes(5),
                              std::chrono::milliseconds(1));
        if (!done.value_or(false)) state.SkipWithError("update failed");
    }
    state.SetBytesProcessed(state.iterations() * set.bytes);
    state.counters["files"] = static_cast<double>(set.names.size());
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

void RunCurl(benchmark::State& state, bool large) {
    Published& set = Set(large);
    const fs::path work = set.server.Out().parent_path() / "curl";
    const fs::path config = set.server.Out().parent_path() / "curl.cfg";
    {
        std::ofstream out(config);
        for (const std::string& name : set.names)
            out << "url = \"" << set.server.HotfixRes() << "/" << name << "\"\noutput = \"" << (work / name).string()
                << "\"\n";
    }
    const std::string command = "curl -s --fail --create-dirs -K '" + config.string() + "'";
    for (auto _ : state) {
        fs::remove_all(work);
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(state.iterations() * set.bytes);
    state.counters["files"] = static_cast<double>(set.names.size());
}

// The large file through the download client alone, on a pool's kept connection, not hashed.
void BM_DownloadOneLargeFileUnhashed(benchmark::State& state) {
    Published& set = Set(true);
    const fs::path path = set.server.Out().parent_path() / "unhashed.bin";
    auto pool = std::make_shared<pnet::HttpClient::Pool>(1, 1);
    pnet::HttpClient::Options options;
    options.pool = pool;
    options.maxResponseBytes = static_cast<uint64_t>(kLargeBytes);
    const auto url = pnet::Url::Parse(set.server.HotfixRes() + "/" + set.names[0]);
    auto& queue = base::MainThreadQueue::Instance();
    for (auto _ : state) {
        fs::remove(path);
        auto request = pnet::HttpClient::Get(*url, options);
        std::optional<pnet::HttpClient::Result> result;
        request->SendToFile(path.string(), nullptr, [&](const pnet::HttpClient::Result& r) { result = r; });
        while (!result) {
            queue.WaitForPost(std::chrono::steady_clock::now() + std::chrono::seconds(1));
            queue.Drain();
        }
        if (result->state != pnet::HttpClient::State::Finished) state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * set.bytes);
}

// MD5 of as many bytes as the large file, from memory, a piece at a time as the ring hands them.
void BM_Md5OneLargeFile(benchmark::State& state) {
    const std::string chunk = LargeChunk();
    for (auto _ : state) {
        base::Md5 md5;
        for (int64_t i = 0; i < kLargeBytes / static_cast<int64_t>(chunk.size()); ++i) md5.Update(chunk);
        benchmark::DoNotOptimize(md5.Hex());
    }
    state.SetBytesProcessed(state.iterations() * kLargeBytes);
}

void BM_UpdateOneLargeFile(benchmark::State& state) { RunUpdate(state, true); }
void BM_CurlOneLargeFile(benchmark::State& state) { RunCurl(state, true); }
void BM_UpdateSmallFiles(benchmark::State& state) { RunUpdate(state, false); }
void BM_CurlSmallFiles(benchmark::State& state) { RunCurl(state, false); }

// The large file first, so that peak_rss_MB of its run is not lifted by the small set.
BENCHMARK(BM_UpdateOneLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CurlOneLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DownloadOneLargeFileUnhashed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Md5OneLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UpdateSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CurlSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
