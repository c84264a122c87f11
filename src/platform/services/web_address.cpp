/*
 * Decides whether an address may be opened by a chain of checks, where the first failure supplies
 * the reason and an empty reason means yes. The order matters: the host is located from the length
 * of a scheme already found valid, and that scheme is printable by the time it is quoted in a
 * message.
 */
#include "platform/services/web_address.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace pv {
namespace {

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

// C1 controls (U+0080 to U+009F) in UTF-8: C2 followed by 80..9F.
bool hasC1Control(const std::string& s) {
  // Written as i + 1 < size() because size() - 1 would wrap round on an empty string. The mask
  // keeps the top three bits, so C2 85 matches but C2 A0 does not.
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) == 0xc2 &&
        (static_cast<unsigned char>(s[i + 1]) & 0xe0) == 0x80)
      return true;
  return false;
}

// The scheme as RFC 3986 writes it: a letter, then letters, digits, "+", "-" or ".",
// up to the first ":". Empty when the address does not start with one.
std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return "";
  for (size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
  }
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

// The host of "scheme://[user@]host[:port]/...": the authority without user and port.
std::string hostOf(const std::string& url, size_t schemeLength) {
  const size_t start = schemeLength + 1;
  if (url.compare(start, 2, "//") != 0) return "";
  const size_t from = start + 2;
  const size_t end = url.find_first_of("/?#", from);
  std::string authority =
      url.substr(from, end == std::string::npos ? std::string::npos : end - from);
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  // Returned whole, since cutting at the first colon would split the literal itself.
  if (!authority.empty() && authority[0] == '[') return authority;  // an IPv6 literal
  return authority.substr(0, authority.find(':'));
}

}  // namespace

std::string webAddressProblem(const std::string& url) {
  if (url.empty()) return "the address is empty";
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return isControl(static_cast<unsigned char>(c)); }) ||
      hasC1Control(url))
    return "the address holds a control character";
  if (url.find(' ') != std::string::npos) return "the address holds a space";
  const std::string scheme = schemeOf(url);
  if (scheme.empty()) return "the address has no scheme; only http and https addresses are opened";
  if (scheme != "http" && scheme != "https")
    return "the scheme is " + scheme + ":; only http and https addresses are opened";
  if (hostOf(url, scheme.size()).empty()) return "the address has no host";
  return "";
}

bool mayOpenWebAddress(const std::string& url, std::ostream& log) {
  const std::string why = webAddressProblem(url);
  if (why.empty()) return true;
  log << "plumvale: not opening "
      << nlohmann::json(url).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) << ": "
      << why << '\n';
  return false;
}

}  // namespace pv
