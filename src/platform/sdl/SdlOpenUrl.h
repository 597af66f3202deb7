#pragma once
// The desktop's opener for an address (browser, mail program).
#include <string>

namespace bellhop {

// False (logged) when the desktop could not take it.
bool SdlOpenUrl(const std::string& url);

}  // namespace bellhop
