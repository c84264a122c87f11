#pragma once
// Source lines of the values in a JSON text, so that a check made on the parsed value
// can still say where in the file the fault is. nlohmann-json keeps no positions, so we
// run its SAX parser once more over an input that counts the bytes it has handed out.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace pv {

class JsonLines {
 public:
  // `text` is JSON with comments that has already parsed without error.
  explicit JsonLines(const std::string& text);

  // Line (from 1) where the member or element at `at` starts; the nearest enclosing
  // value's line when `at` itself is not in the text.
  int line(const nlohmann::json::json_pointer& at) const;

 private:
  std::map<std::string, int> lines_;  // JSON pointer -> line
};

// Line (from 1) of a byte offset (from 0) into text.
int lineAt(const std::string& text, size_t offset);

}  // namespace pv
