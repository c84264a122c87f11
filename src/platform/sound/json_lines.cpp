#include "platform/sound/json_lines.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

namespace pv {

namespace {

// Reads a string one char at a time and notes how far the parser has read.
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at;
  size_t* read;  // shared by every copy the parser makes

  reference operator*() const { return *at; }
  CountingIterator& operator++() {
    ++at;
    ++*read;
    return *this;
  }
  bool operator==(const CountingIterator& o) const { return at == o.at; }
  bool operator!=(const CountingIterator& o) const { return at != o.at; }
};

using json = nlohmann::json;

// Keeps the path to the value being read and records each value's line under it.
class LineRecorder : public nlohmann::json_sax<json> {
 public:
  LineRecorder(const std::string& text, const size_t& read, std::map<std::string, int>& lines)
      : text_(text), read_(read), lines_(lines) {}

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
    lines_.emplace(pathOfNext(), currentLine());
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Level {
    bool array;
    size_t index = 0;
    std::string key;
  };

  // The parser has read one char past a number; the value's line is that of the last
  // char before the reading point that is not blank.
  int currentLine() const {
    size_t end = std::min(read_, text_.size());
    while (end > 0 && std::isspace(static_cast<unsigned char>(text_[end - 1]))) --end;
    return lineAt(text_, end == 0 ? 0 : end - 1);
  }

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
    if (stack_.empty() || stack_.back().array) lines_.emplace(pathOfNext(), currentLine());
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

  const std::string& text_;
  const size_t& read_;
  std::map<std::string, int>& lines_;
  std::vector<Level> stack_;
  std::vector<std::string> paths_;
};

}  // namespace

int lineAt(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + int(std::count(text.begin(), text.begin() + offset, '\n'));
}

JsonLines::JsonLines(const std::string& text) {
  size_t read = 0;
  LineRecorder recorder(text, read, lines_);
  CountingIterator first{text.data(), &read};
  CountingIterator last{text.data() + text.size(), &read};
  json::sax_parse(first, last, &recorder, nlohmann::json::input_format_t::json, true, true);
}

int JsonLines::line(const nlohmann::json::json_pointer& at) const {
  for (auto p = at;; p = p.parent_pointer()) {
    auto it = lines_.find(p.to_string());
    if (it != lines_.end()) return it->second;
    if (p.empty()) return 1;
  }
}

}  // namespace pv
