#pragma once
// A second thread for the biggest copies the renderer makes: a picture laid over most of
// a full-screen output costs milliseconds of memory traffic, which two cores share out.
// The work is split into an upper and a lower half: one is done on the calling thread,
// the other on a helper thread that sleeps between jobs. The browser build has one thread
// and does both halves itself.

#include <functional>

namespace pv {

class Halves {
 public:
  // The one helper of the process, started when first asked for.
  static Halves& shared();

  // Runs half(0) here and half(1) on the helper; returns once both are done. The two
  // halves must touch no data in common but what both only read.
  void run(const std::function<void(int)>& half);

  // Processor time the helper has spent, in milliseconds.
  double helperCpuMs() const;

 private:
  Halves();
  ~Halves();
  Halves(const Halves&) = delete;
  Halves& operator=(const Halves&) = delete;
  struct Helper;
  [[maybe_unused]] Helper* helper_;  // none in the browser build
};

}  // namespace pv
