// The save store's cost per change, in the same run as the naive way of saving.
//
//   StoreWrite  one flag changed through the game's write-through (`Gamevar::save` into
//               the SQLite store, a committed transaction), per change
//   StoreFlush  the checkpoint after a write (the play screen's start, closing the app)
//   JsonRewrite the baseline: every change rewrites a JSON file of all flags (ofstream,
//               no fsync, then rename over the old file)
//
// Each reports p50 and p99 of its own per-call latencies (microseconds), and the summary
// at the end gives the p99 against the 1 ms budget and the ratio to the baseline. The
// files go to $PLUMVALE_BENCH_DIR, or the system's temporary folder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/sqlite_key_value_store.h"
#include "state/flag_table.h"
#include "state/gamevar.h"
#include "state/save_store.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double p50 = 0, p99 = 0, max = 0;
};
std::map<std::string, Figures> gFigures;  // last repetition of each benchmark

class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("PLUMVALE_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
         "plumvale-bench-XXXXXX")
            .string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = buffer.data();
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

double micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  size_t at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

void report(benchmark::State& state, const std::string& name, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  Figures f{percentile(samples, 0.50), percentile(samples, 0.99), samples.back()};
  state.counters["p50_us"] = f.p50;
  state.counters["p99_us"] = f.p99;
  state.counters["max_us"] = f.max;
  gFigures[name] = f;
}

std::unique_ptr<pv::SaveStore> openStore(const std::filesystem::path& folder) {
  pv::SqliteKeyValueStore::Options options;
  options.folder = folder;
  auto store = std::make_unique<pv::SaveStore>(std::make_unique<pv::SqliteKeyValueStore>(options));
  store->open(pv::kStoreName);
  return store;
}

// The game's writes: every flag in turn, flipping on each pass so every write changes
// a value.
class Changes {
 public:
  std::pair<const std::string&, bool> next() {
    const auto& names = pv::FlagTable::get().names();
    const std::string& name = names[index_];
    bool value = pass_ % 2 == 0;
    if (++index_ == names.size()) index_ = 0, ++pass_;
    return {name, value};
  }

 private:
  size_t index_ = 0;
  unsigned pass_ = 0;
};

void StoreWrite(benchmark::State& state) {
  BenchFolder folder;
  auto sharedA = openStore(folder.path());
  pv::Gamevar gv;
  gv.setStore(sharedA.get());
  Changes changes;
  std::vector<double> samples;
  for (auto _ : state) {
    auto [key, value] = changes.next();
    auto start = Clock::now();
    gv.save(key, value);
    auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    samples.push_back(micros(took));
  }
  report(state, "StoreWrite", std::move(samples));
}
BENCHMARK(StoreWrite)->UseManualTime()->Iterations(20000);

void StoreFlush(benchmark::State& state) {
  BenchFolder folder;
  auto store = openStore(folder.path());
  Changes changes;
  std::vector<double> samples;
  for (auto _ : state) {
    auto [key, value] = changes.next();
    store->write(key, value);  // something to checkpoint, as at the play screen's start
    auto start = Clock::now();
    store->flush();
    auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    samples.push_back(micros(took));
  }
  report(state, "StoreFlush", std::move(samples));
}
BENCHMARK(StoreFlush)->UseManualTime()->Iterations(2000);

void JsonRewrite(benchmark::State& state) {
  BenchFolder folder;
  const std::filesystem::path file = folder.path() / "plumvale05062018odrel.json";
  const std::filesystem::path temp = folder.path() / "plumvale05062018odrel.json.tmp";
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (const std::string& name : pv::FlagTable::get().names()) all[name] = false;
  all["saved"] = "saved";
  Changes changes;
  std::vector<double> samples;
  for (auto _ : state) {
    auto [key, value] = changes.next();
    auto start = Clock::now();
    all[key] = value;
    {
      std::ofstream out(temp, std::ios::trunc);
      out << all.dump();
    }
    std::filesystem::rename(temp, file);
    auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    samples.push_back(micros(took));
  }
  report(state, "JsonRewrite", std::move(samples));
}
BENCHMARK(JsonRewrite)->UseManualTime()->Iterations(20000);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  auto write = gFigures.find("StoreWrite"), json = gFigures.find("JsonRewrite");
  if (write != gFigures.end()) {
    std::printf("store write: p50 %.1f us, p99 %.1f us = %.2f of the 1000 us budget\n",
                write->second.p50, write->second.p99, write->second.p99 / 1000.0);
  }
  if (write != gFigures.end() && json != gFigures.end()) {
    std::printf(
        "json rewrite baseline: p50 %.1f us, p99 %.1f us; store/baseline p50 %.2f, p99 %.2f\n",
        json->second.p50, json->second.p99, write->second.p50 / json->second.p50,
        write->second.p99 / json->second.p99);
  }
  auto flush = gFigures.find("StoreFlush");
  if (flush != gFigures.end())
    std::printf("store flush: p50 %.1f us, p99 %.1f us\n", flush->second.p50, flush->second.p99);
  return 0;
}
