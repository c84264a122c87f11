#pragma once
// Source lines of a JSON text with comments, so that errors found in the parsed value
// can say file:line. nlohmann-json keeps no positions, so its SAX parser reads the text
// through an iterator that counts what it has handed out. Two views of the lines:
// parseJsonWithLines puts each object's line into the object (under "__line"), and
// JsonLines keeps the line of every value by JSON pointer, leaving the value as it is.

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace pv {

// A content or settings file that cannot be used; what() is "file:line: what is wrong".
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is not JSON, or nests deeper than any content needs.
class JsonParseError : public ContentError {
 public:
  JsonParseError(const std::string& file, int line, const std::string& problem)
      : ContentError(file + ":" + std::to_string(line) + ": " + problem),
        line(line),
        problem(problem) {}
  int line;
  std::string problem;
};

inline constexpr const char* kLineKey = "__line";
// Lists and objects inside each other: real content stays under ten; without a limit a
// deep enough text overflows the stack of whoever walks or copies the value.
inline constexpr int kMaxJsonDepth = 64;

// Both parsers allow comments and throw JsonParseError.
nlohmann::json parseJsonWithLines(const std::string& text, const std::string& file);
nlohmann::json parseJson(const std::string& text, const std::string& file);
nlohmann::json readJsonFileWithLines(const std::string& path);
// The whole file; a ContentError "path:0: cannot be read" when it cannot be.
std::string readTextFile(const std::string& path);

// The line an object of a parsed file starts on (0 when unknown).
int lineOf(const nlohmann::json& object);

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
int lineAt(const std::string& text, std::size_t offset);

}  // namespace pv
