// The preference store on disk: the game saves the coin counter on every change, so one save must
// stay far below a frame. Each benchmark also reports the median and the 99th percentile of single
// calls, since a rare slow save (a log checkpoint) is what a player would notice.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/prefs/sqlite_pref_store.h"

namespace {

using platform::OpenSqlitePrefStore;
using platform::PrefOpenResult;
using platform::PrefStore;

class ScratchProfile {
public:
    ScratchProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kaltor-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchProfile() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs `call` once per iteration, timing each call on its own.
template <class Call>
void TimeEachCall(benchmark::State& state, Call&& call) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        call();
        auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

std::unique_ptr<PrefStore> OpenOrSkip(benchmark::State& state, const ScratchProfile& profile) {
    PrefOpenResult opened = OpenSqlitePrefStore(profile.path());
    if (!opened.ok()) state.SkipWithError(opened.error.c_str());
    return std::move(opened.store);
}

void BM_PrefSetIntCoin(benchmark::State& state) {
    ScratchProfile profile;
    auto store = OpenOrSkip(state, profile);
    if (!store) return;
    for (int i = 0; i < 20; ++i) store->SetString("Kaltor_Other" + std::to_string(i), "value");
    int coin = 0;
    TimeEachCall(state, [&] { store->SetInt("Kaltor_Coin", ++coin); });
}
BENCHMARK(BM_PrefSetIntCoin)->Repetitions(5)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);

void BM_PrefGetIntCoin(benchmark::State& state) {
    ScratchProfile profile;
    auto store = OpenOrSkip(state, profile);
    if (!store) return;
    for (int i = 0; i < 20; ++i) store->SetString("Kaltor_Other" + std::to_string(i), "value");
    store->SetInt("Kaltor_Coin", 250);
    TimeEachCall(state, [&] { benchmark::DoNotOptimize(store->GetInt("Kaltor_Coin")); });
}
BENCHMARK(BM_PrefGetIntCoin)->Repetitions(5)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);

// A shop purchase: coins, the item and a counter saved as one group.
void BM_PrefTransactionOfThree(benchmark::State& state) {
    ScratchProfile profile;
    auto store = OpenOrSkip(state, profile);
    if (!store) return;
    int n = 0;
    TimeEachCall(state, [&] {
        store->Transaction([&] {
            ++n;
            store->SetInt("Kaltor_Coin", n);
            store->SetString("Kaltor_Owned", "sword");
            store->SetInt("Kaltor_Purchases", n);
        });
    });
}
BENCHMARK(BM_PrefTransactionOfThree)->Repetitions(5)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);

}  // namespace
