#include "platform/core/json_lines.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/echo.h"

namespace pv {
namespace {

using json = nlohmann::json;

// How far the parser has read a text, with the newlines it has passed so that a line
// costs nothing to look up while parsing.
class ReadPosition {
 public:
  explicit ReadPosition(const std::string& text) : text_(text) {}

  void pass(char c) {
    if (c == '\n') ++newlines_;
    ++read_;
  }

  // Line of the last char read that is not blank: the parser reads one char past a
  // number, and that char may end its line.
  int line() const {
    int line = newlines_ + 1;
    for (std::size_t end = read_;
         end > 0 && std::isspace(static_cast<unsigned char>(text_[end - 1])); --end)
      if (text_[end - 1] == '\n') --line;
    return line;
  }

 private:
  const std::string& text_;
  std::size_t read_ = 0;
  int newlines_ = 0;
};

// Hands the text to the parser one char at a time, noting each in the shared position
// (the parser copies the iterator, so the position lives outside it).
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at;
  ReadPosition* position;

  reference operator*() const { return *at; }
  CountingIterator& operator++() {
    position->pass(*at);
    ++at;
    return *this;
  }
  bool operator==(const CountingIterator& o) const { return at == o.at; }
  bool operator!=(const CountingIterator& o) const { return at != o.at; }
};

// Runs the SAX parser (comments allowed) over text, counting into position.
bool saxParse(const std::string& text, ReadPosition& position, json::json_sax_t* sax) {
  CountingIterator first{text.data(), &position};
  CountingIterator last{text.data() + text.size(), &position};
  return json::sax_parse(first, last, sax, json::input_format_t::json, true, true);
}

// Builds the value, putting each object's line into it.
// nlohmann's message quotes the bad token as it read it, broken UTF-8 and all, and at any
// length: that part is quoted again the way every error line quotes input.
std::string withTokenEchoed(const std::string& message, const std::string& token) {
  const std::string quoted = "; last read: '" + token + "'";
  const auto at = message.find(quoted);
  if (at == std::string::npos) return message;
  return message.substr(0, at) + "; last read: " + echoed(token) +
         message.substr(at + quoted.size());
}

class Builder : public nlohmann::json_sax<json> {
 public:
  Builder(const ReadPosition& position, const std::string& text, bool withLines)
      : position_(position), text_(text), withLines_(withLines) {}

  json result;
  std::string error;
  int errorLine = 0;

  bool null() override { return put(nullptr); }
  bool boolean(bool v) override { return put(v); }
  bool number_integer(number_integer_t v) override { return put(v); }
  bool number_unsigned(number_unsigned_t v) override { return put(v); }
  bool number_float(number_float_t v, const string_t&) override { return put(v); }
  bool string(string_t& v) override { return put(v); }
  bool binary(binary_t&) override { return put(nullptr); }
  bool start_object(std::size_t) override {
    if (tooDeep()) return false;
    json* o = put(json::object());
    if (withLines_) (*o)[kLineKey] = position_.line();
    stack_.push_back(o);
    keyLines_.emplace_back();
    return true;
  }
  bool key(string_t& k) override {
    // JSON lets the last of two equal keys win without a word; in content that is
    // always a mistake (a class or a label written twice), so both places are named.
    const int line = position_.line();
    const auto [first, added] = keyLines_.back().emplace(k, line);
    if (!added) {
      errorLine = line;
      error = "key " + echoed(k) + " is given twice (first on line " +
              std::to_string(first->second) + ")";
      return false;
    }
    key_ = k;
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    keyLines_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    if (tooDeep()) return false;
    stack_.push_back(put(json::array()));
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& ex) override {
    // The line of the last character read (a newline that ends the bad token belongs
    // to the line it ends).
    const std::size_t last = std::min(position, text_.size());
    errorLine = lineAt(text_, last == 0 ? 0 : last - 1);
    error = ex.what();
    // Drop nlohmann's "[json.exception.parse_error.101] parse error at line 3, column 4: "
    const auto column = error.find(", column ");
    const auto colon = column == std::string::npos ? column : error.find(": ", column);
    if (colon != std::string::npos) error = error.substr(colon + 2);
    // and the "[json.exception.out_of_range.406] " of a number too large for a double
    if (error.rfind("[json.exception.", 0) == 0 && error.find("] ") != std::string::npos)
      error = error.substr(error.find("] ") + 2);
    error = withTokenEchoed(error, lastToken);
    return false;
  }

 private:
  bool tooDeep() {
    if (stack_.size() < static_cast<std::size_t>(kMaxJsonDepth)) return false;
    errorLine = position_.line();
    error = "lists and objects nest more than " + std::to_string(kMaxJsonDepth) + " deep";
    return true;
  }

  json* put(json v) {
    if (stack_.empty()) {
      result = std::move(v);
      return &result;
    }
    json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    top[key_] = std::move(v);
    return &top[key_];
  }

  const ReadPosition& position_;
  const std::string& text_;
  const bool withLines_;
  std::vector<json*> stack_;
  std::vector<std::map<std::string, int>> keyLines_;  // of each open object: key -> line
  std::string key_;
};

json parse(const std::string& text, const std::string& file, bool withLines) {
  ReadPosition position(text);
  Builder builder(position, text, withLines);
  if (!saxParse(text, position, &builder))
    throw JsonParseError(file, builder.errorLine, builder.error);
  return std::move(builder.result);
}

// Keeps the path to the value being read and records each value's line under it.
class LineRecorder : public nlohmann::json_sax<json> {
 public:
  LineRecorder(const ReadPosition& position, std::map<std::string, int>& lines)
      : position_(position), lines_(lines) {}

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& key) override {
    // A member starts at its key: record it there, before its value is read.
    stack_.back().key = key;
    lines_.emplace(pathOfNext(), position_.line());
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Level {
    bool array;
    std::size_t index = 0;
    std::string key;
  };

  std::string pathOfNext() const {
    if (stack_.empty()) return "";
    const Level& top = stack_.back();
    std::string step = top.array ? std::to_string(top.index) : top.key;
    // JSON pointer escapes: ~ as ~0, / as ~1.
    std::string escaped;
    for (char c : step) escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return paths_.back() + "/" + escaped;
  }

  void recordElement() {
    if (stack_.empty() || stack_.back().array) lines_.emplace(pathOfNext(), position_.line());
  }

  void advance() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
  }

  bool value() {
    recordElement();
    advance();
    return true;
  }

  bool open(bool array) {
    recordElement();
    paths_.push_back(pathOfNext());
    stack_.push_back(Level{array, 0, ""});
    return true;
  }

  bool close() {
    stack_.pop_back();
    paths_.pop_back();
    advance();
    return true;
  }

  const ReadPosition& position_;
  std::map<std::string, int>& lines_;
  std::vector<Level> stack_;
  std::vector<std::string> paths_;
};

}  // namespace

int lineAt(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

json parseJsonWithLines(const std::string& text, const std::string& file) {
  return parse(text, file, true);
}

json parseJson(const std::string& text, const std::string& file) {
  return parse(text, file, false);
}

std::string readTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw ContentError(path + ":0: cannot be read");
  // In one read of the file's size: through the stream's small buffer, the browser's file
  // system took a quarter of the start-up's content loading.
  const std::streamoff size = in.tellg();
  std::string text;
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    text.resize(static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) throw ContentError(path + ":0: cannot be read");
  return text;
}

json readJsonFileWithLines(const std::string& path) {
  return parseJsonWithLines(readTextFile(path), path);
}

int lineOf(const json& object) {
  if (!object.is_object()) return 0;
  auto it = object.find(kLineKey);
  return it == object.end() || !it->is_number_integer() ? 0 : it->get<int>();
}

JsonLines::JsonLines(const std::string& text) {
  ReadPosition position(text);
  LineRecorder recorder(position, lines_);
  saxParse(text, position, &recorder);
}

int JsonLines::line(const nlohmann::json::json_pointer& at) const {
  for (auto p = at;; p = p.parent_pointer()) {
    auto it = lines_.find(p.to_string());
    if (it != lines_.end()) return it->second;
    if (p.empty()) return 1;
  }
}

}  // namespace pv
