#pragma once
// Opening a web page or a new mail in the desktop's own programs, never
// through a shell. Only https and mailto addresses are opened; anything else
// is refused with a log line.
#include <functional>
#include <string>
#include <string_view>

namespace bellhop {

bool IsOpenableUrl(std::string_view url);
// True when the address was handed on.
bool OpenUrl(const std::string& url);

// What OpenUrl hands an accepted address to; returns the previous one. Empty:
// the platform's own. Runs without a window (and tests, to record) set one.
using UrlOpener = std::function<bool(const std::string&)>;
UrlOpener SetUrlOpener(UrlOpener opener);

// Text for a part of an address: everything but letters, digits and "-._~"
// as %XX, so "Query about" reads "Query%20about".
std::string EscapeUrl(std::string_view text);

}  // namespace bellhop
