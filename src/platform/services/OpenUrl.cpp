/*
 * Addresses pass a filter on characters and scheme, and only then reach an opener: the one
 * installed through SetUrlOpener if there is one, else SDL's. The installed opener is a single
 * process-wide object, shared by every caller without a lock. EscapeUrl is for one piece of an
 * address, before the pieces are joined, because the filter refuses raw spaces.
 */
#include "platform/services/OpenUrl.h"

#include <cctype>

#include "platform/Log.h"
#include "platform/sdl/SdlOpenUrl.h"

namespace bellhop {
namespace {

UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only text is lowered, so prefix has to be given in lower case. The cast is needed
        // because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    for (char c : url) {
        // Spaces and control characters belong escaped; a raw one is not an address we made.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    }
    if (StartsWithNoCase(url, "https://")) return url.size() > 8;
    if (StartsWithNoCase(url, "mailto:")) return url.size() > 7;
    return false;
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Not opening \"", url, "\": only https and mailto addresses are opened");
        return false;
    }
    if (const UrlOpener& opener = Opener()) return opener(url);
    return SdlOpenUrl(url);
}

UrlOpener SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

std::string EscapeUrl(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // Works byte by byte, high half first: a UTF-8 character of bytes C3 A9 becomes
            // "%C3%A9".
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace bellhop
