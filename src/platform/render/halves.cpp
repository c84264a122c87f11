/*
 * Shares a job between the caller, which runs half(0), and a sleeping helper thread, which runs
 * half(1); under Emscripten the caller runs both in turn. The two threads meet in one Helper,
 * whose mutex guards the job pointer, the busy flag and the counters. A caller that finds the
 * helper busy does both halves itself rather than wait.
 */
#include "platform/render/halves.h"

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#include <time.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace pv {

#ifdef __EMSCRIPTEN__

struct Halves::Helper {};

Halves::Halves() : helper_(nullptr) {}
Halves::~Halves() = default;

void Halves::run(const std::function<void(int)>& half) {
  half(0);
  half(1);
}

double Halves::helperCpuMs() const {
  return 0;
}

#else

struct Halves::Helper {
  std::mutex mutex;
  std::condition_variable wake, done;
  const std::function<void(int)>* job = nullptr;  // the half waiting for the helper
  bool busy = false;                              // a job taken and not finished yet
  unsigned long posted = 0, finished = 0;         // jobs given to the helper, and done
  bool stopping = false;
  clockid_t clock{};
  std::thread thread;

  void loop() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return job != nullptr || stopping; });
      if (stopping) return;
      const std::function<void(int)>* half = job;
      job = nullptr;
      // Unlocked while the half runs, so that another caller can take the mutex and see busy.
      lock.unlock();
      (*half)(1);
      lock.lock();
      ++finished;
      busy = false;
      done.notify_all();
    }
  }
};

Halves::Halves() : helper_(new Helper) {
  helper_->thread = std::thread([h = helper_] { h->loop(); });
  pthread_getcpuclockid(helper_->thread.native_handle(), &helper_->clock);
}

Halves::~Halves() {
  {
    std::lock_guard<std::mutex> lock(helper_->mutex);
    helper_->stopping = true;
  }
  helper_->wake.notify_one();
  helper_->thread.join();
  delete helper_;
}

void Halves::run(const std::function<void(int)>& half) {
  unsigned long ticket = 0;
  {
    std::unique_lock<std::mutex> lock(helper_->mutex);
    if (helper_->busy) {  // another thread's job: this one is done here, whole
      lock.unlock();
      half(0);
      half(1);
      return;
    }
    helper_->job = &half;
    helper_->busy = true;
    ticket = ++helper_->posted;
  }
  helper_->wake.notify_one();
  half(0);
  std::unique_lock<std::mutex> lock(helper_->mutex);
  // Waits for its own number, not for busy to clear: after job 5 another thread may post job 6
  // before this one wakes, yet finished >= 5 still holds. Until then the helper may be using
  // `half`, which it has only by pointer.
  helper_->done.wait(lock, [&] { return helper_->finished >= ticket; });
}

double Halves::helperCpuMs() const {
  timespec t{};
  if (clock_gettime(helper_->clock, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

#endif

Halves& Halves::shared() {
  static Halves halves;
  return halves;
}

}  // namespace pv
