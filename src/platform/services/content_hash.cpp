/*
 * Makes a short fingerprint of a folder by feeding each regular file's relative name, bytes and
 * length, in sorted order, into one SHA-256. A folder or file that cannot be read throws, so no
 * partial hash is returned.
 */
#include "platform/services/content_hash.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pv {
namespace {

namespace fs = std::filesystem;

using Checksum = std::unique_ptr<GChecksum, decltype(&g_checksum_free)>;

void add(GChecksum* sum, const void* data, size_t size) {
  g_checksum_update(sum, static_cast<const guchar*>(data), static_cast<gssize>(size));
}

}  // namespace

std::string contentHash(const std::string& folder) {
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file()) files.push_back(it->path());
  if (error)
    throw std::runtime_error(folder + ": cannot read the content folder: " + error.message());
  // Directory iteration has no fixed order, and the hash depends on it.
  std::sort(files.begin(), files.end());

  Checksum sum(g_checksum_new(G_CHECKSUM_SHA256), &g_checksum_free);
  std::vector<char> buffer(1 << 16);
  for (const fs::path& file : files) {
    // The name and the length go in too, so moving bytes from one file to the next shows.
    const std::string name = file.lexically_relative(folder).generic_string();
    // The extra byte is the terminating zero, which marks where the name ends.
    add(sum.get(), name.c_str(), name.size() + 1);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the content file");
    uint64_t length = 0;
    // The last, short read fails yet still delivers bytes: 70000 bytes come as 65536, then 4464 by
    // gcount.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
      add(sum.get(), buffer.data(), static_cast<size_t>(in.gcount()));
      length += static_cast<uint64_t>(in.gcount());
    }
    if (in.bad()) throw std::runtime_error(file.string() + ": cannot read the content file");
    add(sum.get(), &length, sizeof length);
  }
  // Sixteen hex digits keep the first 64 bits of the digest.
  return std::string(g_checksum_get_string(sum.get())).substr(0, 16);
}

}  // namespace pv
