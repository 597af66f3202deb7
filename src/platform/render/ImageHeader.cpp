/*
 * Finds a picture's file and its natural size from the leading bytes or root tag, without decoding
 * pixels. A file is tried as PNG first and otherwise scanned as SVG text, where the root element's
 * attribute text is cut out once and then searched by name. Failure at each stage is an empty
 * optional, so malformed input yields no size rather than a guess. The parsing helpers work on
 * views into the caller's text, which must outlive them.
 */
#include "platform/render/ImageHeader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/Resources.h"

namespace bellhop {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The attribute text of the root element, between "<svg" and its closing '>'.
std::optional<std::string_view> RootSvgAttributes(std::string_view text) {
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        // Comments are skipped whole, since one may contain "<svg" or other tags. This test has to
        // precede the "<!" one below, which would match a comment too and step just two characters
        // into it.
        if (rest.starts_with("<!--")) {
            size_t end = text.find("-->", at + 4);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 3;
            continue;
        }
        // The character after the name must end it, so a root such as "<svgfoo" is not taken for
        // "<svg". The size check comes first because rest[4] is read next.
        if (rest.starts_with("<svg") && rest.size() > 4 && (IsSpace(rest[4]) || rest[4] == '>' || rest[4] == '/')) {
            // A '>' inside a quoted value does not close the tag: in <svg title="a>b" width="10">
            // the scan runs on to the last one. The variable holds the quote character that is
            // open, or zero, so a ' inside "..." is plain text.
            char quote = 0;
            for (size_t i = 4; i < rest.size(); ++i) {
                char c = rest[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    return rest.substr(4, i - 4);
                }
            }
            return std::nullopt;
        }
        // Declarations, processing instructions and DOCTYPE come before the root.
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            // Stepping past the two characters lets the next search find the following '<' instead
            // of this one again.
            at += 2;
            continue;
        }
        return std::nullopt;  // some other root element
    }
    return std::nullopt;
}

// Walks name="value" pairs from left to right and returns the first value whose whole name
// matches, so "width" is not found inside "stroke-width". The result is a view between the quotes,
// with entities left as written.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name) {
    size_t i = 0;
    while (i < attributes.size()) {
        while (i < attributes.size() && (IsSpace(attributes[i]) || attributes[i] == '/')) ++i;
        size_t nameStart = i;
        while (i < attributes.size() && !IsSpace(attributes[i]) && attributes[i] != '=') ++i;
        std::string_view attributeName = attributes.substr(nameStart, i - nameStart);
        while (i < attributes.size() && IsSpace(attributes[i])) ++i;
        // A name without '=' has no value; i is already past it, so the loop moves on to the next
        // name.
        if (i >= attributes.size() || attributes[i] != '=') continue;
        ++i;
        while (i < attributes.size() && IsSpace(attributes[i])) ++i;
        // An unquoted value ends the search, because where it stops and the next name starts would
        // be unclear.
        if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) return std::nullopt;
        char quote = attributes[i++];
        size_t valueStart = i;
        size_t valueEnd = attributes.find(quote, i);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        i = valueEnd + 1;
        if (attributeName == name) return attributes.substr(valueStart, valueEnd - valueStart);
    }
    return std::nullopt;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads one number off the front of text.
std::optional<float> TakeNumber(std::string_view& text) {
    text = Trim(text);
    // from_chars does not accept a leading '+', so it is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    // Parsing stops at the first character that cannot belong to the number: "10em" gives 10 and
    // leaves "em" for the caller to read as the unit. Unlike strtof, from_chars ignores the
    // locale, so the decimal point is '.' everywhere.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

// An absolute length in pixels; absent for relative units (%, em, ex).
std::optional<float> ParseLength(std::string_view text) {
    auto value = TakeNumber(text);
    if (!value) return std::nullopt;
    std::string_view unit = Trim(text);
    float perUnit = 0.0f;
    if (unit.empty() || unit == "px")
        perUnit = 1.0f;
    else if (unit == "pt")
        perUnit = 96.0f / 72.0f;
    else if (unit == "pc")
        perUnit = 16.0f;
    else if (unit == "in")
        perUnit = 96.0f;
    else if (unit == "cm")
        perUnit = 96.0f / 2.54f;
    else if (unit == "mm")
        perUnit = 96.0f / 25.4f;
    else
        return std::nullopt;
    // For example "72pt" is 72 * 96 / 72 = 96 pixels, the same as "1in".
    float pixels = *value * perUnit;
    // from_chars also reads "nan" and "inf". The negated comparison rejects NaN along with zero
    // and negative lengths, and isfinite rejects infinity and overflow.
    if (!(pixels > 0.0f) || !std::isfinite(pixels)) return std::nullopt;
    return pixels;
}

// Needs four numbers, parted by spaces or commas, and returns the last two: "0 0 24 12" gives
// 24x12. The first two are the corner, which may be negative and does not affect the size.
std::optional<Vec2> ParseViewBoxSize(std::string_view text) {
    std::array<float, 4> values{};
    for (float& value : values) {
        while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
        auto number = TakeNumber(text);
        if (!number) return std::nullopt;
        value = *number;
    }
    if (!(values[2] > 0.0f) || !(values[3] > 0.0f)) return std::nullopt;
    return Vec2{values[2], values[3]};
}

}  // namespace

std::optional<Vec2> SvgNaturalSize(std::string_view svgText) {
    auto attributes = RootSvgAttributes(svgText);
    if (!attributes) return std::nullopt;
    std::optional<float> width, height;
    // A relative length such as "100%" leaves the side empty, just as a missing attribute does, so
    // both fall through to the viewBox.
    if (auto text = Attribute(*attributes, "width")) width = ParseLength(*text);
    if (auto text = Attribute(*attributes, "height")) height = ParseLength(*text);
    if (width && height) return Vec2{*width, *height};
    std::optional<Vec2> box;
    if (auto text = Attribute(*attributes, "viewBox")) box = ParseViewBoxSize(*text);
    if (!box) return std::nullopt;
    // One absolute side keeps the viewBox's aspect ratio.
    if (width) return Vec2{*width, *width * box->y / box->x};
    if (height) return Vec2{*height * box->x / box->y, *height};
    return box;
}

std::optional<Vec2> PngNaturalSize(std::string_view bytes) {
    static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each), then width at 16
    // and height at 20. The size check has to come first, as substr and the reads below rely on
    // it.
    if (bytes.size() < 24 || !bytes.starts_with(signature) || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    auto readBigEndian = [&](size_t at) {
        uint32_t value = 0;
        // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended and filling
        // the upper bits. Bytes 00 00 01 2C give 300.
        for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    uint32_t width = readBigEndian(16), height = readBigEndian(20);
    // PNG limits each side to 2^31 - 1 and forbids zero.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Vec2> ReadImageSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<char, 24> header{};
    in.read(header.data(), header.size());
    // A file shorter than the header gives a short view; gcount keeps the array's unused zeros out
    // of it.
    std::string_view start(header.data(), static_cast<size_t>(in.gcount()));
    if (auto png = PngNaturalSize(start)) return png;
    // SVG: the root tag can sit after a long comment, so read the whole (small) file.
    std::string text(start);
    // Continues after the bytes already read, so text holds the file from its start. For a short
    // file nothing is left and this adds nothing.
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return SvgNaturalSize(text);
}

std::optional<std::filesystem::path> ResolvePictureFile(const std::filesystem::path& dataFolder,
                                                        const std::string& image) {
    // Must run before the join below: with operator/ an absolute image path would replace
    // dataFolder altogether.
    if (!Resources::IsSafePath(image)) return std::nullopt;
    std::error_code error;
    std::filesystem::path file = dataFolder / image;
    // A dot in the last name counts as an extension: "icons/v1.2" is looked up exactly as written,
    // with no ".svg" or ".png" tried.
    if (file.has_extension()) {
        // The error_code overload reports a file system failure as false instead of throwing.
        if (std::filesystem::is_regular_file(file, error)) return file;
        return std::nullopt;
    }
    for (const char* extension : {".svg", ".png"}) {
        std::filesystem::path candidate = file;
        // += appends to the name itself, giving "coin.svg", where / would give "coin/.svg".
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace bellhop
