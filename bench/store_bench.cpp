// The save store's cost per change, in the same run as the bare floor and the naive way
// of saving.
//
//   StoreWrite  one flag changed through the game's write-through (`Gamevar::save` into
//               the SQLite store, a committed transaction), per change; the journal
//               grows until a flush, as in the game between two flushes
//   BareUpsert  the floor: one prepared INSERT OR REPLACE of one row, committed on its
//               own, on a bare SQLite connection set up as the store's (WAL, NORMAL,
//               exclusive locking, no automatic checkpoints, 1 KiB pages)
//   BareUpsertSharedLocking
//               the same with SQLite's default locking and checkpoints (the journal
//               shared through -shm): what a commit costs when another connection may
//               use the file
//   StoreFlush  the checkpoint after a write (the play screen's start, closing the app)
//   JsonRewrite the baseline: every change rewrites a JSON file of all flags (ofstream,
//               no fsync, then rename over the old file)
//
// Each runs kRepetitions times and reports p50, p99 and the worst of its per-call
// latencies (microseconds). The summary at the end gives the median of the repetitions'
// p50s, the worst single write against the 1 ms budget, and the ratios to the floor and
// to the baseline. The files go to $PLUMVALE_BENCH_DIR, or the system's temporary folder.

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

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "platform/store/sqlite_key_value_store.h"
#include "state/flag_table.h"
#include "state/gamevar.h"
#include "state/save_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepetitions = 5;

struct Figures {
  double p50 = 0, p99 = 0, max = 0;
};
std::map<std::string, std::vector<Figures>> gFigures;  // every repetition of each benchmark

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
  gFigures[name].push_back(f);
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
BENCHMARK(StoreWrite)->UseManualTime()->Iterations(20000)->Repetitions(kRepetitions);

// One committed upsert after another on a bare connection set up by `pragmas`.
void bareUpserts(benchmark::State& state, const char* name, const std::string& pragmas) {
  BenchFolder folder;
  sqlite3* db = nullptr;
  sqlite3_open((folder.path() / "bare.sqlite").c_str(), &db);
  sqlite3_exec(
      db,
      (pragmas + "CREATE TABLE flags(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
          .c_str(),
      nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO flags(key, value) VALUES(?1, ?2)", -1, &upsert,
                     nullptr);
  Changes changes;
  std::vector<double> samples;
  for (auto _ : state) {
    auto [key, value] = changes.next();
    auto start = Clock::now();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value ? 1 : 0);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
    auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    samples.push_back(micros(took));
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  report(state, name, std::move(samples));
}

void BareUpsert(benchmark::State& state) {
  bareUpserts(state, "BareUpsert",
              "PRAGMA locking_mode=EXCLUSIVE; PRAGMA page_size=1024; PRAGMA journal_mode=WAL;"
              "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;");
}
BENCHMARK(BareUpsert)->UseManualTime()->Iterations(20000)->Repetitions(kRepetitions);

void BareUpsertSharedLocking(benchmark::State& state) {
  bareUpserts(state, "BareUpsertSharedLocking",
              "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
}
BENCHMARK(BareUpsertSharedLocking)->UseManualTime()->Iterations(20000)->Repetitions(kRepetitions);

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
BENCHMARK(StoreFlush)->UseManualTime()->Iterations(1000)->Repetitions(kRepetitions);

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
BENCHMARK(JsonRewrite)->UseManualTime()->Iterations(5000)->Repetitions(kRepetitions);

struct Summary {
  double p50 = 0, p99 = 0, worst = 0;
};

// The median of the repetitions' p50 and p99, and the worst call of them all.
Summary summarise(const std::string& name) {
  Summary out;
  auto it = gFigures.find(name);
  if (it == gFigures.end() || it->second.empty()) return out;
  std::vector<double> p50s, p99s;
  for (const Figures& f : it->second) {
    p50s.push_back(f.p50);
    p99s.push_back(f.p99);
    out.worst = std::max(out.worst, f.max);
  }
  std::sort(p50s.begin(), p50s.end());
  std::sort(p99s.begin(), p99s.end());
  out.p50 = percentile(p50s, 0.5);
  out.p99 = percentile(p99s, 0.5);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const Summary write = summarise("StoreWrite"), bare = summarise("BareUpsert");
  const Summary shared = summarise("BareUpsertSharedLocking");
  const Summary json = summarise("JsonRewrite"), flush = summarise("StoreFlush");
  std::printf(
      "store write: p50 %.1f us (median of %d repetitions), p99 %.1f us, worst %.1f us "
      "= %.2f of the 1000 us budget\n",
      write.p50, kRepetitions, write.p99, write.worst, write.worst / 1000.0);
  std::printf("bare SQLite upsert and commit: p50 %.1f us; store/bare %.2f (target 1.5 or less)\n",
              bare.p50, write.p50 / bare.p50);
  std::printf(
      "bare SQLite with default locking (journal index shared): p50 %.1f us, "
      "%.1f times faster than the json rewrite\n",
      shared.p50, summarise("JsonRewrite").p50 / shared.p50);
  std::printf(
      "json rewrite baseline: p50 %.1f us; the store is %.1f times faster "
      "(target 20 or more)\n",
      json.p50, json.p50 / write.p50);
  std::printf("store flush: p50 %.1f us, p99 %.1f us\n", flush.p50, flush.p99);
  return 0;
}
