#include "platform/render/bands.h"

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace pv {

#ifdef __EMSCRIPTEN__

struct Bands::Helpers {};

Bands::Bands() : helpers_(nullptr) {}
Bands::~Bands() = default;

void Bands::run(const std::function<void(int)>& band) {
  band(0);
}

double Bands::helperCpuMs() const {
  return 0;
}

#else

namespace {

// Beyond four bands a copy is bound by memory, not by cores.
constexpr int kMostBands = 4;

// The cores this process may run on (a `taskset` or a container may allow fewer than the
// machine has): more bands than that only take turns.
int coresAllowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

struct Bands::Helpers {
  std::mutex mutex;
  std::condition_variable wake, done;
  const std::function<void(int)>* job = nullptr;
  unsigned long posted = 0;  // jobs given to the helpers
  int pending = 0;           // bands of the last job not finished yet
  bool stopping = false;
  std::vector<std::thread> threads;
  std::vector<clockid_t> clocks;

  // Each helper does its own band of every job. A job is posted only once every band of
  // the one before is done, so no helper misses one.
  void loop(int band) {
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return posted != seen || stopping; });
      if (stopping) return;
      seen = posted;
      const std::function<void(int)>* work = job;
      lock.unlock();
      (*work)(band);
      lock.lock();
      if (--pending == 0) done.notify_all();
    }
  }
};

Bands::Bands() : helpers_(new Helpers) {
  count_ = std::clamp(coresAllowed(), 1, kMostBands);
  for (int band = 1; band < count_; ++band) {
    helpers_->threads.emplace_back([h = helpers_, band] { h->loop(band); });
    clockid_t clock{};
    if (pthread_getcpuclockid(helpers_->threads.back().native_handle(), &clock) == 0)
      helpers_->clocks.push_back(clock);
  }
}

Bands::~Bands() {
  {
    std::lock_guard<std::mutex> lock(helpers_->mutex);
    helpers_->stopping = true;
  }
  helpers_->wake.notify_all();
  for (std::thread& t : helpers_->threads) t.join();
  delete helpers_;
}

void Bands::run(const std::function<void(int)>& band) {
  {
    std::unique_lock<std::mutex> lock(helpers_->mutex);
    if (helpers_->pending > 0 || count_ == 1) {  // the helpers are busy with another's job
      lock.unlock();
      for (int b = 0; b < count_; ++b) band(b);
      return;
    }
    helpers_->job = &band;
    helpers_->pending = count_ - 1;
    ++helpers_->posted;
  }
  helpers_->wake.notify_all();
  band(0);
  std::unique_lock<std::mutex> lock(helpers_->mutex);
  helpers_->done.wait(lock, [&] { return helpers_->pending == 0; });
}

double Bands::helperCpuMs() const {
  double ms = 0;
  for (const clockid_t clock : helpers_->clocks) {
    timespec t{};
    if (clock_gettime(clock, &t) == 0)
      ms += static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  return ms;
}

#endif

Bands& Bands::shared() {
  static Bands bands;
  return bands;
}

}  // namespace pv
