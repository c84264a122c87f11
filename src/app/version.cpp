#include "app/version.h"

#include <stdexcept>

#include "platform/services/content_hash.h"

namespace pv {

const char* RunVersion::version() {
  return PLUMVALE_VERSION;
}

const std::string& RunVersion::content() const {
  if (!content_) {
    try {
      content_ = contentHash(folder_);
    } catch (const std::runtime_error&) {
      content_ = "unreadable";  // the run itself says what could not be read
    }
  }
  return *content_;
}

std::string RunVersion::line() const {
  return std::string("version ") + version() + ", content " + content();
}

}  // namespace pv
