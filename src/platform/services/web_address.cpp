#include "platform/services/web_address.h"

#include <algorithm>
#include <cctype>
#include <string_view>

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

bool isHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// What RFC 3986 lets stand in a path, query or fragment unescaped ("%" is checked with
// its two digits apart). Browsers would quietly escape or reread the rest ("\" becomes
// "/"), so an address holding them is not the one the settings meant.
bool allowedInAddress(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ||
         std::string_view("-._~!$&'()*+,;=:@/?#[]%").find(c) != std::string_view::npos;
}

// A host name as DNS writes it: labels of letters, digits and "-" (not at either end),
// 1 to 63 long, joined by dots; IPv4 addresses are of the same form. International names
// come in their punycode form ("xn--..."), which is the same.
bool validHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  if (host.back() == '.') host.remove_suffix(1);  // the root's dot
  size_t start = 0;
  while (true) {
    const size_t dot = host.find('.', start);
    const std::string_view label =
        host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
      return false;
    for (char c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// "[" hex groups with ":" (an IPv4 tail with dots) "]": the form, not every rule of it.
bool validIpv6Literal(std::string_view host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  const std::string_view inside = host.substr(1, host.size() - 2);
  if (inside.find(':') == std::string_view::npos) return false;
  return std::all_of(inside.begin(), inside.end(),
                     [](char c) { return isHexDigit(c) || c == ':' || c == '.'; });
}

// Why the part after "scheme:" is not "//[user@]host[:port][/path][?query][#fragment]".
std::string authorityProblem(const std::string& url, size_t schemeLength) {
  const size_t start = schemeLength + 1;
  if (url.compare(start, 2, "//") != 0) return "the address has no host";
  const size_t from = start + 2;
  const size_t end = std::min(url.find_first_of("/?#", from), url.size());
  std::string_view authority(url.data() + from, end - from);
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    for (char c : authority.substr(0, at))
      if (!allowedInAddress(c) || c == '/' || c == '?' || c == '#' || c == '[' || c == ']')
        return "the address's user part holds \"" + std::string(1, c) + "\"";
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority, port;
  const size_t close = authority.rfind(']');
  const size_t colon = authority.find(':', close == std::string_view::npos ? 0 : close);
  if (colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return "the address has no host";
  const bool literal = host.front() == '[';
  if (literal ? !validIpv6Literal(host) : !validHostName(host))
    return "the host " + std::string(host) + " is not a valid host name";
  if (port.size() > 5 ||
      !std::all_of(port.begin(), port.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
      (!port.empty() && std::stoi(std::string(port)) > 65535))
    return "the port " + std::string(port) + " is not a port number";
  return "";
}

// The path, query and fragment: allowed characters only, "%" with two hex digits, one
// "#" at most, and no brackets (those belong to a host).
std::string restProblem(const std::string& url, size_t schemeLength) {
  const size_t from = url.find_first_of("/?#", schemeLength + 3);
  if (from == std::string::npos) return "";
  bool inFragment = false;
  for (size_t i = from; i < url.size(); ++i) {
    const char c = url[i];
    if (!allowedInAddress(c) || c == '[' || c == ']' || (c == '#' && inFragment))
      return "the address holds \"" + std::string(1, c) + "\", which a web address does not";
    if (c == '#') inFragment = true;
    if (c == '%' && (i + 2 >= url.size() || !isHexDigit(url[i + 1]) || !isHexDigit(url[i + 2])))
      return "the address holds a \"%\" without two hex digits after it";
  }
  return "";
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
  // Only visible ASCII: a right-to-left override, a zero-width or no-break space shows
  // the player another address than the one opened. International names go in their
  // punycode form.
  for (size_t i = 0; i < url.size(); ++i)
    if (static_cast<unsigned char>(url[i]) >= 0x80)
      return "byte " + std::to_string(i + 1) +
             " of the address is not visible ASCII; only plain (or punycode) addresses are "
             "opened";
  if (std::string why = authorityProblem(url, scheme.size()); !why.empty()) return why;
  return restProblem(url, scheme.size());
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
