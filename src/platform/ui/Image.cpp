/*
 * Turns an image component into a single draw command, or into none when it is fully transparent
 * or filled to zero. Draw takes its colour from the base graphic and then splits: without a
 * picture it builds a solid rectangle and returns early, otherwise it builds a picture command
 * whose fill mode follows the image type. The destination starts as the rectangle handed in and is
 * refitted last, when the aspect options ask for it and the picture is not sliced.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {
namespace {
// Shrinks rect to the picture's aspect (contain) or grows it (cover), about its centre.
Rect FitAspect(const Rect& rect, Vec2 natural, bool cover) {
    // A size of zero or less on either side would divide by zero or give no usable aspect, so the
    // rectangle comes back unchanged.
    if (natural.x <= 0.0f || natural.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    float sx = rect.width / natural.x, sy = rect.height / natural.y;
    // One factor for both axes keeps the aspect. A 50x50 picture in a 200x100 rectangle has sx 4
    // and sy 2: contain takes 2 and gives 100x100, cover takes 4 and gives 200x200, which
    // overhangs by 50 at the top and bottom.
    float s = cover ? std::max(sx, sy) : std::min(sx, sy);
    Vec2 size{natural.x * s, natural.y * s};
    Vec2 center = rect.Center();
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}
}  // namespace

Vec2 Image::NaturalSize() const {
    // The world is reached only once there is an owner; with no picture, no device or an empty
    // size reported, the authored size answers instead.
    if (!image.empty() && Owner()) {
        if (RenderDevice* device = GetWorld().Device()) {
            Vec2 size = device->ImageSize(image);
            if (size.x > 0.0f && size.y > 0.0f) return size;
        }
    }
    return nativeSize;
}

void Image::Draw(const GraphicContext& context, std::vector<DrawCommand>& out) const {
    Color drawn = DrawColor(context);
    if (drawn.a <= 0.0f) return;
    // Authored or animated amounts outside the range are pulled back into 0..1, so a filled
    // rectangle never gets a negative size or outgrows its space.
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Only the Filled type looks at the amount; the other types draw even when it is zero.
    if (type == ImageType::Filled && amount <= 0.0f) return;

    DrawCommand command;
    command.color = drawn;
    command.destination = context.rect;
    command.flipX = context.flipX;
    command.flipY = context.flipY;

    if (image.empty()) {
        command.kind = DrawKind::Rect;
        if (grayscale) {
            // Solid rectangles are greyed here by a weighted sum of the tinted colour, whereas
            // pictures pass the flag on in their command. Alpha is left as it was.
            const float luma = 0.299f * drawn.r + 0.587f * drawn.g + 0.114f * drawn.b;
            command.color = Color{luma, luma, luma, drawn.a};
        }
        // The radius is a single number, so the smaller axis scale is used: radius 8 at scales 2
        // and 1.5 becomes 12 pixels.
        command.cornerRadius = cornerRadius * std::min(context.pixelScale.x, context.pixelScale.y);
        if (type == ImageType::Filled) {
            // A solid bar is just a shorter rectangle; only the radial kind needs the device.
            Rect& d = command.destination;
            if (fillMethod == FillMethod::Horizontal) {
                d.width *= amount;
            } else if (fillMethod == FillMethod::Vertical) {
                // Screen y runs down, so the top edge has to drop for the bar to stand on its
                // bottom edge. With height 100 and amount 0.25, y moves down 75 and the height
                // becomes 25.
                d.y += d.height * (1.0f - amount);
                d.height *= amount;
            } else {
                command.fill = ImageFill::FilledRadial;
                command.fillAmount = amount;
            }
        }
        out.push_back(std::move(command));
        return;
    }

    command.kind = DrawKind::Image;
    command.image = image;
    command.grayscale = grayscale;
    if (rotates) {
        // Counter-clockwise on the object is clockwise-negative on screen; the
        // pivot is measured from the top left on screen, from the bottom left here.
        command.rotation = -Owner()->transform.localRotation;
        // Without a RectTransform the command keeps its default pivot.
        if (const RectTransform* rect = Owner()->GetComponent<RectTransform>()) {
            command.pivot = {rect->pivot.x, 1.0f - rect->pivot.y};
        }
    }
    switch (type) {
        case ImageType::Simple:
            break;
        case ImageType::Sliced:
            command.fill = ImageFill::Sliced;
            command.sliceBorder = sliceBorder;
            command.sliceScale = sliceScale * std::min(context.pixelScale.x, context.pixelScale.y);
            break;
        case ImageType::Filled:
            command.fill = fillMethod == FillMethod::Horizontal ? ImageFill::FilledHorizontal
                           : fillMethod == FillMethod::Vertical ? ImageFill::FilledVertical
                                                                : ImageFill::FilledRadial;
            command.fillAmount = amount;
            break;
    }
    // When both options are set, envelope wins because it is what selects cover. Sliced pictures
    // keep the full rectangle.
    if (type != ImageType::Sliced && (preserveAspect || envelope)) {
        command.destination = FitAspect(context.rect, NaturalSize(), envelope);
    }
    out.push_back(std::move(command));
}

void Image::DeclareFields(Fields<Image>& fields) {
    fields.Base<Graphic>()
        .Value("image", &Image::image)
        .Describe("resource path; empty draws a solid rectangle")
        .Value("imageType", &Image::type)
        .Describe("authored as \"imageType\" (\"type\" names the component)")
        .Value("fillMethod", &Image::fillMethod)
        .Value("fillAmount", &Image::fillAmount)
        .Describe("0..1; horizontal fills from the left, vertical from the bottom")
        .Value("sliceBorder", &Image::sliceBorder)
        .Describe("Sliced: border in source pixels, all four sides")
        .Value("sliceScale", &Image::sliceScale)
        .Describe("Sliced: canvas units per source border pixel")
        .Value("preserveAspect", &Image::preserveAspect)
        .Describe("fit the picture inside the rectangle")
        .Value("envelope", &Image::envelope)
        .Describe("cover the whole rectangle instead (overflow is cropped by the screen)")
        .Value("cornerRadius", &Image::cornerRadius)
        .Describe("solid rectangle corners, canvas units")
        .Value("grayscale", &Image::grayscale)
        .Describe("draw in shades of grey")
        .Value("nativeSize", &Image::nativeSize)
        .Value("rotates", &Image::rotates)
        .Describe("drawn turned by its object's own rotation")
        .Describe("picture size when the device cannot tell");
}

}  // namespace bellhop
