#pragma once
// What one frame draws, in screen pixels (origin top left, y down), in
// back-to-front order. Scenes are turned into a draw list; a render device
// turns the list into pixels (or records it, without a window).
#include <optional>
#include <string>
#include <vector>

#include "platform/EnumNames.h"
#include "platform/Math.h"

namespace bellhop {

enum class DrawKind { Image, Rect, Text };

enum class ImageFill { Simple, Sliced, FilledHorizontal, FilledVertical, FilledRadial };

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

template <>
struct EnumNames<TextAlign> {
    static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};
template <>
struct EnumNames<TextVerticalAlign> {
    static constexpr std::array<std::string_view, 3> names{"Top", "Middle", "Bottom"};
};

struct DrawCommand {
    DrawKind kind = DrawKind::Image;
    Rect destination;        // screen pixels: x,y = top-left corner
    float rotation = 0.0f;   // degrees clockwise on screen, about the pivot
    Vec2 pivot{0.5f, 0.5f};  // in the destination rect, (0,0) = top left
    Color color = Color::White();
    std::optional<Rect> clip;  // screen-space scissor (masks, scroll views)

    // Image
    std::string image;  // resource path of the picture ("art/icons/coin.svg")
    bool flipX = false;
    bool flipY = false;
    ImageFill fill = ImageFill::Simple;
    float fillAmount = 1.0f;   // 0..1 for the filled kinds
    float sliceBorder = 0.0f;  // Sliced: border in source pixels (same on all sides)
    float sliceScale = 1.0f;   // Sliced: how large a source border pixel is drawn on screen
    bool grayscale = false;    // drawn in shades of grey (a locked hotel's card)

    // Rect (solid colour, optional rounded corners)
    float cornerRadius = 0.0f;

    // Text
    std::string text;
    std::string font;        // font name: "title" (Comfortaa Bold), "body" (Quicksand)...
    float fontSize = 24.0f;  // pixels
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;  // wrap inside destination.width
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;
};

struct DrawList {
    Color clearColor = Color::FromRgba8(0x2F, 0x6F, 0xA3);
    Vec2 screenSize{1280.0f, 720.0f};
    std::vector<DrawCommand> commands;

    void Clear() { commands.clear(); }
};

// Draws draw lists and answers layout questions (picture and text sizes).
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Natural size of a picture in pixels (an SVG's width/height); zero if missing.
    virtual Vec2 ImageSize(const std::string& image) = 0;
    // Size of a single line of text, or of wrapped text when wrapWidth > 0.
    virtual Vec2 MeasureText(const std::string& text, const std::string& font, float fontSize,
                             float wrapWidth = 0.0f) = 0;
    virtual void Render(const DrawList& list) = 0;
};

}  // namespace bellhop
