/*
 * Converts the samples to 16 bits first, because the header states the data size before the data,
 * then writes header and samples in one pass.
 */
#include "platform/sound/wav.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace pv {

namespace {

void put(std::ofstream& out, uint32_t v, int bytes) {
  // Lowest byte first whatever the machine's order: 0x1234 in two bytes goes out as 0x34, 0x12.
  for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

}  // namespace

void writeWav(const Pcm& pcm, const std::string& path) {
  std::vector<int16_t> data = toInt16(pcm.samples);
  const uint32_t dataBytes = uint32_t(data.size() * 2);
  const int blockAlign = Pcm::kChannels * 2;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path + ": cannot write: " + std::strerror(errno));
  out.write("RIFF", 4);
  // The size counts what follows this field: 4 + 24 + 8 header bytes, then the data.
  put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);  // format chunk size
  put(out, 1, 2);   // integer PCM
  put(out, Pcm::kChannels, 2);
  put(out, Pcm::kRate, 4);
  put(out, Pcm::kRate * blockAlign, 4);
  put(out, blockAlign, 2);
  put(out, 16, 2);  // bits a sample
  out.write("data", 4);
  put(out, dataBytes, 4);
  for (int16_t s : data) put(out, uint16_t(s), 2);
  // Pushes out buffered bytes so that a late write error shows in the check below.
  out.flush();
  if (!out) throw std::runtime_error(path + ": cannot write: " + std::strerror(errno));
}

}  // namespace pv
