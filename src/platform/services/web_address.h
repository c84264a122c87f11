#pragma once
// The one check every browser backend makes before opening an address: it must be an
// http or https address (scheme in any case) with a host, and hold no spaces or control
// characters. Anything else is refused with one line on the log and not opened.

#include <ostream>
#include <string>

namespace pv {

// Why the address may not be opened, or "" when it may.
std::string webAddressProblem(const std::string& url);

// True when the address may be opened; otherwise writes
//   plumvale: not opening "<url>": <why>
// to `log` (the address escaped, so the message stays on one line) and returns false.
bool mayOpenWebAddress(const std::string& url, std::ostream& log);

}  // namespace pv
