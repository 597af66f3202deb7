/*
 * Draws a label as one text command when its string has no opening tag, and otherwise lays it out
 * itself. In that case Tokenize cuts the string into words, icons and line breaks, each carrying
 * the size or colour in force; Draw measures them into lines of pieces and then emits one command
 * per piece. Icon numbers resolve through a sheet shared by all labels, which TextIcons fills and
 * empties.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// The game fills the sheet at start-up; the engine knows no pictures of its own.
std::map<int, std::string>& Icons() {
    static std::map<int, std::string> icons;
    return icons;
}

// Each missing icon picture is reported once, not every frame.
bool IconAvailable(World* world, const std::string& path) {
    // An icon number with no picture on the sheet is skipped silently. Without a world there is
    // nothing to check against, so the path is accepted.
    if (path.empty()) return false;
    if (!world || world->GetResources().Exists(path, "")) return true;
    static std::set<std::string> reported;
    if (reported.insert(path).second) Log::Warning("Text icon picture missing, skipping it: ", path);
    return false;
}

// One unit of layout: a word, an icon when icon is 0 or more, or a line break.
struct Token {
    std::string text;  // empty for an icon
    int icon = -1;
    bool lineBreak = false;
    float size = 0.0f;           // canvas units from a <size=N> around it; zero: the label's own
    std::optional<Color> color;  // from a <color=...> before it; none: the label's own
};

// The number of "<name=NUMBER>" at `i` (and where the tag ends); nullopt when it is not one.
std::optional<int> TagNumber(const std::string& source, size_t i, std::string_view name, size_t& end) {
    const std::string open = "<" + std::string(name) + "=";
    if (source.compare(i, open.size(), open) != 0) return std::nullopt;
    size_t close = source.find('>', i);
    std::string number = close == std::string::npos ? "" : source.substr(i + open.size(), close - i - open.size());
    bool digits = !number.empty() &&
                  std::all_of(number.begin(), number.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
    // At most five digits pass, so stoi can't overflow an int.
    if (!digits || number.size() >= 6) return std::nullopt;
    end = close + 1;
    return std::stoi(number);
}

// "<color=green>" or "<color=#RRGGBB>" at `i` (and where the tag ends).
std::optional<Color> ColorTag(const std::string& source, size_t i, size_t& end) {
    static constexpr std::string_view Open = "<color=";
    if (source.compare(i, Open.size(), Open) != 0) return std::nullopt;
    size_t close = source.find('>', i);
    if (close == std::string::npos) return std::nullopt;
    const std::string name = source.substr(i + Open.size(), close - i - Open.size());
    static const std::map<std::string, Color, std::less<>> named{{"green", Color::FromRgba8(0x2E, 0x9E, 0x3E)},
                                                                 {"red", Color::FromRgba8(0xE6, 0x39, 0x46)},
                                                                 {"white", Color::White()},
                                                                 {"black", Color::Black()}};
    std::optional<Color> color;
    if (auto it = named.find(name); it != named.end()) {
        color = it->second;
    } else {
        color = Color::FromHex(name);
    }
    if (color) end = close + 1;
    return color;
}

// Splits into words (keeping their trailing spaces), icons and line breaks.
std::vector<Token> Tokenize(const std::string& source) {
    static constexpr std::string_view SizeEnd = "</size>";
    static constexpr std::string_view ColorEnd = "</color>";
    std::vector<Token> tokens;
    std::string word;
    float size = 0.0f;
    std::optional<Color> color;
    // Must run before size or color changes, since the pending word takes the values in force at
    // that moment.
    auto flush = [&] {
        if (!word.empty()) tokens.push_back({word, -1, false, size, color});
        word.clear();
    };
    for (size_t i = 0; i < source.size();) {
        size_t end = 0;
        if (std::optional<int> icon = TagNumber(source, i, "sprite", end)) {
            flush();
            // Icons take the current size but no colour, so a picture keeps its own colours inside
            // a colour tag.
            tokens.push_back({"", *icon, false, size, std::nullopt});
            i = end;
            continue;
        }
        if (std::optional<int> tagged = TagNumber(source, i, "size", end)) {
            flush();
            size = static_cast<float>(*tagged);
            i = end;
            continue;
        }
        if (source.compare(i, SizeEnd.size(), SizeEnd) == 0) {
            flush();
            size = 0.0f;
            i += SizeEnd.size();
            continue;
        }
        if (std::optional<Color> tagged = ColorTag(source, i, end)) {
            flush();
            color = tagged;
            i = end;
            continue;
        }
        if (source.compare(i, ColorEnd.size(), ColorEnd) == 0) {
            flush();
            color.reset();
            i += ColorEnd.size();
            continue;
        }
        // Whatever matched no tag lands here one character at a time, so a malformed tag is shown
        // as written.
        char ch = source[i++];
        if (ch == '\n') {
            flush();
            tokens.push_back({"", -1, true, 0.0f, std::nullopt});
        } else {
            word.push_back(ch);
            // Ending a word after its space gives wrapping its break points.
            if (ch == ' ') flush();
        }
    }
    flush();
    return tokens;
}

// Looks for opening tags of all three kinds, not just icons. A closing tag on its own doesn't
// count, so such a string is drawn literally.
bool HasIconTag(const std::string& text) {
    return text.find("<sprite=") != std::string::npos || text.find("<size=") != std::string::npos ||
           text.find("<color=") != std::string::npos;
}

// A run of text or an icon, never both; x is measured from the left end of its line.
struct Piece {
    std::string text;
    std::string icon;
    float x = 0.0f;
    float width = 0.0f;
    float pixelSize = 0.0f;
    std::optional<Color> color;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
};

}  // namespace

// Uses find rather than operator[], so asking for an unknown number adds no entry.
std::string TextIcons::PathFor(int index) {
    auto it = Icons().find(index);
    return it == Icons().end() ? std::string() : it->second;
}

void TextIcons::Set(int index, std::string image) { Icons()[index] = std::move(image); }

void TextIcons::Reset() { Icons().clear(); }

// These two fields belong to the base class, so their defaults for labels are assigned here
// instead of in the class body.
Text::Text() {
    raycastTarget = false;  // labels let pointers through to the control under them
    color = Color::FromRgba8(0x3B, 0x2A, 0x1E);
}

void Text::Draw(const GraphicContext& context, std::vector<DrawCommand>& out) const {
    Color drawn = DrawColor(context);
    if (drawn.a <= 0.0f || text.empty()) return;
    // Sizes are authored in canvas units, and the vertical pixel scale turns them into pixels.
    float pixelSize = fontSize * context.pixelScale.y;
    DrawCommand base;
    base.kind = DrawKind::Text;
    base.color = drawn;
    base.font = font;
    base.fontSize = pixelSize;
    base.outlineColor = outlineColor;
    base.outlineColor.a *= context.alpha;
    base.outlineWidth = outlineWidth * context.pixelScale.y;

    if (!HasIconTag(text)) {
        base.destination = context.rect;
        base.text = text;
        base.align = alignment;
        base.verticalAlign = verticalAlignment;
        base.wrap = wrap;
        out.push_back(std::move(base));
        return;
    }

    // With icons we lay the runs out ourselves: measured text pieces and
    // square icons on lines, wrapped by words when asked.
    RenderDevice* device = context.world ? context.world->Device() : nullptr;
    // Without a device, widths are estimated at half the size per byte: four bytes at size 20 give
    // 40.
    auto measure = [&](const std::string& piece, float size) {
        if (device) return device->MeasureText(piece, font, size).x;
        return static_cast<float>(piece.size()) * size * 0.5f;
    };
    float lineHeight = pixelSize * 1.2f;
    // Line height comes from the label's own size, so a larger tagged size doesn't spread the
    // lines.
    if (device) lineHeight = std::max(lineHeight, device->MeasureText("Ag", font, pixelSize).y);

    // Starts with one line so that lines.back() is valid from the first token.
    std::vector<Line> lines(1);
    for (const Token& token : Tokenize(text)) {
        if (token.lineBreak) {
            lines.emplace_back();
            continue;
        }
        Piece piece;
        piece.pixelSize = token.size > 0.0f ? token.size * context.pixelScale.y : pixelSize;
        if (token.icon >= 0) {
            piece.icon = TextIcons::PathFor(token.icon);
            if (!IconAvailable(context.world, piece.icon)) continue;
            piece.width = piece.pixelSize * 1.2f;  // a tenth of a line's height either side
        } else {
            piece.text = token.text;
            piece.color = token.color;
            piece.width = measure(token.text, piece.pixelSize);
        }
        // A piece that is alone on its line stays there even when too wide, which avoids an empty
        // line before it. Trailing spaces count towards the width.
        if (wrap && !lines.back().pieces.empty() && lines.back().width + piece.width > context.rect.width) {
            lines.emplace_back();
        }
        Line& line = lines.back();
        // Neighbouring words of one line and size draw as one run.
        if (!piece.text.empty() && !line.pieces.empty() && !line.pieces.back().text.empty() &&
            line.pieces.back().pixelSize == piece.pixelSize && line.pieces.back().color == piece.color) {
            line.pieces.back().text += piece.text;
            // The joined run is measured as a whole, since the widths of its words need not add up
            // to it.
            line.pieces.back().width = measure(line.pieces.back().text, piece.pixelSize);
            line.width = line.pieces.back().x + line.pieces.back().width;
            continue;
        }
        piece.x = line.width;
        line.width += piece.width;
        line.pieces.push_back(std::move(piece));
    }

    float blockHeight = lineHeight * static_cast<float>(lines.size());
    const Rect& r = context.rect;
    // Places the block of lines as a whole. In a rectangle 100 high, two lines of 24 centred start
    // 26 below its top; text taller than the rectangle overflows evenly at both ends.
    float top = verticalAlignment == TextVerticalAlign::Top      ? r.y
                : verticalAlignment == TextVerticalAlign::Bottom ? r.y + r.height - blockHeight
                                                                 : r.y + (r.height - blockHeight) * 0.5f;
    for (const Line& line : lines) {
        float left = alignment == TextAlign::Left    ? r.x
                     : alignment == TextAlign::Right ? r.x + r.width - line.width
                                                     : r.x + (r.width - line.width) * 0.5f;
        for (const Piece& piece : line.pieces) {
            if (!piece.icon.empty()) {
                const float iconSize = piece.pixelSize;
                DrawCommand icon;
                icon.kind = DrawKind::Image;
                icon.image = piece.icon;
                // White leaves the picture untinted, while the label's alpha still fades it along
                // with the text.
                icon.color = Color::White().WithAlpha(drawn.a);
                icon.destination = {left + piece.x + iconSize * 0.1f, top + (lineHeight - iconSize) * 0.5f, iconSize,
                                    iconSize};
                out.push_back(std::move(icon));
            } else {
                DrawCommand run = base;
                run.text = piece.text;
                run.fontSize = piece.pixelSize;
                // A tagged colour replaces the label's colour but is still multiplied by its
                // alpha, so it fades too.
                if (piece.color) run.color = piece.color->WithAlpha(piece.color->a * drawn.a);
                // The layout has already placed the run, so it starts at the left of its own box
                // whatever the label's alignment.
                run.align = TextAlign::Left;
                run.verticalAlign = TextVerticalAlign::Middle;
                run.destination = {left + piece.x, top, piece.width, lineHeight};
                out.push_back(std::move(run));
            }
        }
        top += lineHeight;
    }
}

void Text::DeclareFields(Fields<Text>& fields) {
    fields.Base<Graphic>()
        .Value("text", &Text::text)
        .Value("font", &Text::font)
        .Describe("\"title\" or \"body\"")
        .Value("fontSize", &Text::fontSize)
        .Describe("canvas units")
        .Value("alignment", &Text::alignment)
        .Value("verticalAlignment", &Text::verticalAlignment)
        .Value("wrap", &Text::wrap)
        .Value("outlineColor", &Text::outlineColor)
        .Value("outlineWidth", &Text::outlineWidth)
        .Describe("canvas units; zero: no outline");
}

// An authored outline width with a fully transparent colour would draw nothing, so the colour
// becomes black.
void Text::OnFieldsLoaded(const nlohmann::json&, LoadContext&) {
    if (outlineWidth > 0.0f && outlineColor.a <= 0.0f) outlineColor = Color::Black();
}

}  // namespace bellhop
