#pragma once
// Helper threads for the biggest copies the renderer makes: a picture laid over most of a
// full-screen output costs milliseconds of memory traffic, which a few cores share out.
// The work is split into bands of rows: the first is done on the calling thread, each
// other one on a helper thread of its own that sleeps between jobs. The browser build
// has one thread and one band.

#include <functional>

namespace pv {

class Bands {
 public:
  // The helpers of the process, started when first asked for.
  static Bands& shared();

  // How many bands a job is split into: up to four, one a core the process may run on.
  int count() const { return count_; }

  // Runs band(0) here and band(1) .. band(count() - 1) on the helpers; returns once all
  // are done. The bands must touch no data in common but what all only read. A job asked
  // for while another thread's runs is done here, band after band.
  void run(const std::function<void(int)>& band);

  // Processor time the helpers have spent, in milliseconds.
  double helperCpuMs() const;

 private:
  Bands();
  ~Bands();
  Bands(const Bands&) = delete;
  Bands& operator=(const Bands&) = delete;
  struct Helpers;
  int count_ = 1;
  [[maybe_unused]] Helpers* helpers_;  // none in the browser build
};

}  // namespace pv
