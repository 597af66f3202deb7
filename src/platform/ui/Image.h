#pragma once
// A picture in an interface rectangle: plain, nine-sliced or partly filled.
// Without a picture it is a solid rectangle with rounded corners.
#include <string>

#include "platform/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace bellhop {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 3> names{"Simple", "Sliced", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial"};
};

class Image : public Graphic {
public:
    std::string image;                   // resource path; empty draws a solid rectangle
    ImageType type = ImageType::Simple;  // authored as "imageType" ("type" names the component)
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;      // 0..1; horizontal fills from the left, vertical from the bottom
    float sliceBorder = 0.0f;     // Sliced: border in source pixels, all four sides
    float sliceScale = 1.0f;      // Sliced: canvas units per source border pixel
    bool preserveAspect = false;  // fit the picture inside the rectangle
    bool envelope = false;        // cover the whole rectangle instead (overflow is cropped by the screen)
    float cornerRadius = 0.0f;    // solid rectangle corners, canvas units
    bool grayscale = false;       // drawn in shades of grey
    Vec2 nativeSize;              // picture size when the device cannot tell
    bool rotates = false;         // drawn turned by its own object's rotation, about its pivot

    // The picture's natural size in pixels (device first, then nativeSize).
    Vec2 NaturalSize() const;

    void Draw(const GraphicContext& context, std::vector<DrawCommand>& out) const override;
    static void DeclareFields(Fields<Image>& fields);
};

// An Image that is only ever a rounded solid rectangle.
class SolidRect : public Image {};

}  // namespace bellhop
