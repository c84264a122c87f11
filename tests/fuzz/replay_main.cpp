// Replays inputs through a fuzz target without the fuzzer, in the ordinary test build:
// the inputs the fuzzer once failed on and the seed corpus. Each argument is a file or a
// folder of them. Prints how many inputs ran; a failing input aborts, named first.
//
//   fuzz_replay_TARGET PATH...

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

void replay(const fs::path& file) {
  std::cerr << "fuzz replay: " << file.string() << std::endl;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw std::runtime_error(file.string() + ": cannot be read");
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
      const fs::path path = argv[i];
      std::set<fs::path> files;  // in name order, the same every run
      if (fs::is_directory(path)) {
        for (const auto& entry : fs::directory_iterator(path))
          if (entry.is_regular_file()) files.insert(entry.path());
      } else if (fs::is_regular_file(path)) {
        files.insert(path);
      } else {
        throw std::runtime_error(path.string() + ": no such file or folder");
      }
      for (const fs::path& file : files) replay(file);
      count += files.size();
    }
    if (count == 0) throw std::runtime_error("no inputs to replay");
    std::cout << "fuzz replay: " << count << " inputs, none failed" << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "fuzz replay: " << e.what() << "\n";
    return 2;
  }
}
