#pragma once
// What a run is: the build's version and the hash of the content it plays. --version
// prints it, the trace opens with it and every error report ends with it, so a report
// says which game it came from.

#include <optional>
#include <string>

namespace pv {

class RunVersion {
 public:
  explicit RunVersion(std::string contentFolder) : folder_(std::move(contentFolder)) {}

  static const char* version();  // the build's
  // contentHash of the content folder, or why there is none; worked out when first
  // asked (a window start without a trace does not wait for it).
  const std::string& content() const;
  // "version 1.0.0, content 0123456789abcdef"
  std::string line() const;

 private:
  std::string folder_;
  mutable std::optional<std::string> content_;
};

}  // namespace pv
