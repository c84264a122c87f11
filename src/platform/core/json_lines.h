#pragma once
// JSON with comments, parsed so that every object remembers the line it starts on
// (under the key "__line"); content errors can then say file:line.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace pv {

// A content or settings file that cannot be used; what() is "file:line: what is wrong".
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kLineKey = "__line";

nlohmann::json parseJsonWithLines(const std::string& text, const std::string& file);
nlohmann::json readJsonFileWithLines(const std::string& path);
// The whole file; a ContentError "path:0: cannot be read" when it cannot be.
std::string readTextFile(const std::string& path);

// The line an object of a parsed file starts on (0 when unknown).
int lineOf(const nlohmann::json& object);

}  // namespace pv
