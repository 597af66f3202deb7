/*
 * Parses a hex colour two digits at a time into four bytes, then converts them through
 * Color::FromRgba8.
 */
#include "platform/Math.h"

namespace bellhop {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Alpha starts at 255, so the seven-character form comes out opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // i sits just before each pair: i = 2 reads text[3] and text[4] into bytes[1].
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int value = 0;
        for (size_t k = 1; k <= 2; ++k) {
            char ch = text[i + k];
            int digit = (ch >= '0' && ch <= '9')   ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        bytes[i / 2] = static_cast<uint8_t>(value);
    }
    return FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace bellhop
