#pragma once
// Measurements on synthesised sound for the tests: loudness over a stretch of time, the
// strength of one frequency, a coarse fingerprint (spectrum shape and loudness over
// time) to tell sounds apart, and a reader for the WAV files we write.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sound/pcm.h"

namespace pv::testing {

constexpr double kPi = 3.14159265358979323846;

inline size_t frameAtMs(double ms) {
  return size_t(ms * Pcm::kRate / 1000);
}

// Mono mix of frames [from, to).
inline std::vector<double> mono(const Pcm& p, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, p.frames());
  std::vector<double> out;
  for (size_t f = from; f < to; ++f) out.push_back(0.5 * (p.samples[2 * f] + p.samples[2 * f + 1]));
  return out;
}

inline double rms(const std::vector<double>& x) {
  double sum = 0;
  for (double v : x) sum += v * v;
  return x.empty() ? 0 : std::sqrt(sum / x.size());
}

inline double rmsMs(const Pcm& p, double fromMs, double toMs) {
  return rms(mono(p, frameAtMs(fromMs), frameAtMs(toMs)));
}

inline double peak(const Pcm& p) {
  double m = 0;
  for (float v : p.samples) m = std::max(m, double(std::abs(v)));
  return m;
}

// Amplitude of the component at `freq` in x (Goertzel); a full-scale sine gives 1.
inline double toneAmplitude(const std::vector<double>& x, double freq) {
  double w = 2 * kPi * freq / Pcm::kRate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (double v : x) {
    double s = v + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return x.empty() ? 0 : 2 * std::sqrt(std::max(0.0, power)) / x.size();
}

inline void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> step = std::polar(1.0, -2 * kPi / len);
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// What a listener tells sounds apart by, coarsely: the spectrum's shape (energy in
// 24 bands from 50 Hz to 16 kHz, in dB below the strongest band) and the loudness over
// the first three seconds (10 ms steps, relative to the loudest step).
struct Fingerprint {
  static constexpr int kBands = 24;
  static constexpr int kSteps = 300;
  std::vector<double> bandsDb;
  std::vector<double> loudness;
};

inline Fingerprint fingerprint(const Pcm& p) {
  constexpr size_t kWindow = 2048;
  std::vector<double> x = mono(p, 0, frameAtMs(3000));
  std::vector<double> power(kWindow / 2, 0.0);
  for (size_t start = 0; start < x.size(); start += kWindow / 2) {
    std::vector<std::complex<double>> a(kWindow);
    for (size_t i = 0; i < kWindow && start + i < x.size(); ++i)
      a[i] = x[start + i] * (0.5 - 0.5 * std::cos(2 * kPi * i / kWindow));
    fft(a);
    for (size_t k = 0; k < kWindow / 2; ++k) power[k] += std::norm(a[k]);
  }
  Fingerprint fp;
  fp.bandsDb.assign(Fingerprint::kBands, 0.0);
  for (size_t k = 1; k < kWindow / 2; ++k) {
    double f = double(k) * Pcm::kRate / kWindow;
    int band = int(std::floor(Fingerprint::kBands * std::log(f / 50) / std::log(16000.0 / 50)));
    if (band >= 0 && band < Fingerprint::kBands) fp.bandsDb[band] += power[k];
  }
  double strongest = *std::max_element(fp.bandsDb.begin(), fp.bandsDb.end());
  for (double& b : fp.bandsDb) b = std::max(-60.0, 10 * std::log10((b + 1e-30) / strongest));
  const size_t step = frameAtMs(10);
  for (int s = 0; s < Fingerprint::kSteps; ++s) {
    size_t from = s * step;
    double level = 0;
    if (from < x.size())
      level =
          rms(std::vector<double>(x.begin() + from, x.begin() + std::min(x.size(), from + step)));
    fp.loudness.push_back(level);
  }
  double loudest = *std::max_element(fp.loudness.begin(), fp.loudness.end());
  for (double& l : fp.loudness) l /= loudest > 0 ? loudest : 1;
  return fp;
}

// 0 for the same sound; about 1 for sounds with nothing in common. The mean of the
// spectral difference (in units of 20 dB) and the loudness-curve difference.
inline double distance(const Fingerprint& a, const Fingerprint& b) {
  double spectral = 0, temporal = 0;
  for (int i = 0; i < Fingerprint::kBands; ++i) spectral += std::abs(a.bandsDb[i] - b.bandsDb[i]);
  spectral /= Fingerprint::kBands * 20.0;
  for (int i = 0; i < Fingerprint::kSteps; ++i) temporal += std::abs(a.loudness[i] - b.loudness[i]);
  // Over the steps where either sounds, so that two short sounds are judged on their
  // own length rather than on three seconds of shared silence.
  int sounding = 0;
  for (int i = 0; i < Fingerprint::kSteps; ++i)
    sounding += a.loudness[i] > 0.01 || b.loudness[i] > 0.01;
  temporal /= std::max(1, sounding);
  return 0.5 * (spectral + temporal);
}

// A 16-bit PCM WAV file as written by writeWav; throws when the header is not that.
struct Wav {
  int rate = 0, channels = 0, bits = 0;
  Pcm pcm;
};

inline Wav readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), {});
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
  };
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
  if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ") ||
      b.compare(36, 4, "data") || u32(4) != b.size() - 8 || u32(40) != b.size() - 44 ||
      u16(20) != 1)
    throw std::runtime_error(path + ": not a 16-bit PCM WAV file");
  Wav w;
  w.channels = u16(22);
  w.rate = int(u32(24));
  w.bits = u16(34);
  for (size_t at = 44; at + 1 < b.size(); at += 2)
    w.pcm.samples.push_back(float(int16_t(u16(at))) / 32767.0f);
  return w;
}

}  // namespace pv::testing
