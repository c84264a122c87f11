#include <iostream>
#include <new>

#include "app/app.h"

int main(int argc, char** argv) {
  // The last net: whatever escapes the run still ends it with one line and a failure.
  try {
    return pv::runApp(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "plumvale: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "plumvale: " << e.what() << "\n";
  }
  return 1;
}
