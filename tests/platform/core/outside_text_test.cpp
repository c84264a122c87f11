// Text from outside the program: numbers in plain decimals only, UTF-8 checked, input
// echoed back short and escaped, and a trace that writes any string without throwing.

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/checked_number.h"
#include "platform/core/echo.h"
#include "platform/core/trace.h"
#include "platform/core/utf8.h"

namespace pv {
namespace {

TEST(DecimalNumber, OnlyPlainFiniteDecimals) {
  // Empty braces stand for no value, the same as nullopt. A number too large for a double, such as
  // 1e309, is refused rather than turned into infinity, spaces are not trimmed, and digits from
  // other scripts do not count.
  const std::vector<std::pair<const char*, std::optional<double>>> cases = {
      {"12", 12},   {"-0.5", -0.5}, {"+3", 3},          {".5", 0.5},  {"5.", 5},
      {"3e2", 300}, {"1E-2", 0.01}, {"", std::nullopt}, {"0x10", {}}, {"inf", {}},
      {"nan", {}},  {"1e309", {}},  {"1e", {}},         {"e5", {}},   {" 5", {}},
      {"5 ", {}},   {"--5", {}},    {"+", {}},          {"1,5", {}},  {"١٢", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(decimalNumber(text), expected) << text;
}

TEST(CheckedNumber, RangeAndWholenessSayWhatIsAllowed) {
  // The third value asks for a whole number, and both ends belong to the range. Wholeness is
  // judged by value and not by spelling, so "1e2" passes as 100.
  const NumberRange count{0, 100, true};
  EXPECT_EQ(checkedNumber("100", count, "n"), 100);
  EXPECT_EQ(checkedNumber("1e2", count, "n"), 100);
  for (const char* bad : {"101", "-1", "2.5", "0x1", "1e300"}) {
    try {
      checkedNumber(bad, count, "n");
      ADD_FAILURE() << "accepted " << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("n needs a whole number from 0 to 100, not \"") + bad + "\"");
    }
  }
  // An empty string means no problem. Without the third value fractions are allowed, and the
  // wording drops "whole".
  EXPECT_EQ(rangeProblem(0.25, NumberRange{0, 1}), "");
  EXPECT_EQ(rangeProblem(1.5, NumberRange{0, 1}), "must be a number from 0 to 1");
}

TEST(TextProblem, FindsTheFirstBadByte) {
  // Bytes are counted from 1, and the position is where the bad sequence starts: "abc" followed by
  // two bytes of a three-byte character reports byte 4, not the end of the text. Well-formed UTF-8
  // can still fail on a control character, tab included.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://example.org/caf\xC3\xA9", ""},
      {"\xF0\x9F\x8D\x8E apple", ""},
      {"ab\xFF", "byte 3 is not UTF-8"},
      {"\xC0\xAF", "byte 1 is not UTF-8"},          // overlong "/"
      {"\xED\xA0\x80", "byte 1 is not UTF-8"},      // a surrogate
      {"\xF4\x90\x80\x80", "byte 1 is not UTF-8"},  // past U+10FFFF
      {"abc\xE2\x82", "byte 4 is not UTF-8"},       // cut short
      {"tab\there", "byte 4 is a control character"},
      {"del\x7F", "byte 4 is a control character"},
  };
  for (const auto& [text, problem] : cases) EXPECT_EQ(textProblem(text), problem) << text;
}

TEST(Echoed, EscapedAndCutShort) {
  EXPECT_EQ(echoed("tap"), "\"tap\"");
  EXPECT_EQ(echoed("a\x1b[2J\n"), "\"a\\u001b[2J\\n\"");
  EXPECT_EQ(echoed("\xFF"), "\"\xEF\xBF\xBD\"");  // U+FFFD
  // The limit counts 60 bytes of the input, without the quotes, and the dots stand outside them to
  // show that they are not part of the text.
  EXPECT_EQ(echoed(std::string(1000, 'x')), "\"" + std::string(60, 'x') + "\"...");
  // A cut never splits a character: 59 ASCII bytes, then a two-byte one.
  EXPECT_EQ(echoed(std::string(59, 'x') + "\xC3\xA9" + "tail"),
            "\"" + std::string(59, 'x') + "\"...");
}

TEST(Trace, WritesTextThatIsNotUtf8WithoutThrowing) {
  std::ostringstream out;
  // The clock is passed in and stands still at 7, so the whole output line can be compared.
  Trace trace(&out, [] { return int64_t{7}; });
  // The first byte announces a two-byte character, but the next is a plain "(". Only the broken
  // byte becomes U+FFFD; the bracket survives.
  EXPECT_NO_THROW(trace.emit("url", {{"url", "https://example.org/\xC3\x28"}}));
  EXPECT_EQ(out.str(), "{\"t\":7,\"ev\":\"url\",\"url\":\"https://example.org/\xEF\xBF\xBD(\"}\n");
}

}  // namespace
}  // namespace pv
