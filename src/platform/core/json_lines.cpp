#include "platform/core/json_lines.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace pv {
namespace {

// Walks the text counting the newlines it has passed, so the SAX callbacks know where
// the parser is.
struct LineCountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at;
  int* newlines;

  reference operator*() const { return *at; }
  LineCountingIterator& operator++() {
    if (*at == '\n') ++*newlines;
    ++at;
    return *this;
  }
  bool operator==(const LineCountingIterator& o) const { return at == o.at; }
  bool operator!=(const LineCountingIterator& o) const { return at != o.at; }
};

using json = nlohmann::json;

class Builder : public nlohmann::json_sax<json> {
 public:
  Builder(const int* newlines, const std::string& text) : newlines_(newlines), text_(text) {}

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
    json* o = put(json::object());
    (*o)[kLineKey] = *newlines_ + 1;
    stack_.push_back(o);
    return true;
  }
  bool key(string_t& k) override {
    key_ = k;
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    stack_.push_back(put(json::array()));
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    // The line of the last character read (a newline that ends the bad token belongs
    // to the line it ends).
    const long last = static_cast<long>(std::min(position, text_.size()));
    errorLine = 1 + static_cast<int>(
                        std::count(text_.begin(), text_.begin() + std::max(0L, last - 1), '\n'));
    error = ex.what();
    // Drop nlohmann's "[json.exception.parse_error.101] parse error at line 3, column 4: "
    const auto column = error.find(", column ");
    const auto colon = column == std::string::npos ? column : error.find(": ", column);
    if (colon != std::string::npos) error = error.substr(colon + 2);
    return false;
  }

 private:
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

  const int* newlines_;
  const std::string& text_;
  std::vector<json*> stack_;
  std::string key_;
};

}  // namespace

json parseJsonWithLines(const std::string& text, const std::string& file) {
  int newlines = 0;
  Builder builder(&newlines, text);
  LineCountingIterator first{text.data(), &newlines};
  LineCountingIterator last{text.data() + text.size(), &newlines};
  const bool ok = json::sax_parse(first, last, &builder, json::input_format_t::json, true, true);
  if (!ok)
    throw ContentError(file + ":" + std::to_string(builder.errorLine) + ": " + builder.error);
  return builder.result;
}

std::string readTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ":0: cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

json readJsonFileWithLines(const std::string& path) {
  return parseJsonWithLines(readTextFile(path), path);
}

int lineOf(const json& object) {
  if (!object.is_object()) return 0;
  auto it = object.find(kLineKey);
  return it == object.end() ? 0 : it->get<int>();
}

}  // namespace pv
