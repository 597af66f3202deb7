#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {
namespace {
// Shrinks rect to the picture's aspect (contain) or grows it (cover), about its centre.
Rect FitAspect(const Rect& rect, Vec2 natural, bool cover) {
    if (natural.x <= 0.0f || natural.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    float sx = rect.width / natural.x, sy = rect.height / natural.y;
    float s = cover ? std::max(sx, sy) : std::min(sx, sy);
    Vec2 size{natural.x * s, natural.y * s};
    Vec2 center = rect.Center();
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}
}  // namespace

Vec2 Image::NaturalSize() const {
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
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (type == ImageType::Filled && amount <= 0.0f) return;

    DrawCommand command;
    command.color = drawn;
    command.destination = context.rect;
    command.flipX = context.flipX;
    command.flipY = context.flipY;

    if (image.empty()) {
        command.kind = DrawKind::Rect;
        command.cornerRadius = cornerRadius * std::min(context.pixelScale.x, context.pixelScale.y);
        if (type == ImageType::Filled) {
            // A solid bar is just a shorter rectangle; only the radial kind needs the device.
            Rect& d = command.destination;
            if (fillMethod == FillMethod::Horizontal) {
                d.width *= amount;
            } else if (fillMethod == FillMethod::Vertical) {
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
    if (type != ImageType::Sliced && (preserveAspect || envelope)) {
        command.destination = FitAspect(context.rect, NaturalSize(), envelope);
    }
    out.push_back(std::move(command));
}

void Image::Load(const nlohmann::json& json, LoadContext& context) {
    Graphic::Load(json, context);
    fields::Read(json, "image", image, *this);
    fields::ReadEnum(json, "imageType", type, *this,
                     {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    fields::ReadEnum(
        json, "fillMethod", fillMethod, *this,
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial", FillMethod::Radial}});
    fields::Read(json, "fillAmount", fillAmount, *this);
    fields::Read(json, "sliceBorder", sliceBorder, *this);
    fields::Read(json, "sliceScale", sliceScale, *this);
    fields::Read(json, "preserveAspect", preserveAspect, *this);
    fields::Read(json, "envelope", envelope, *this);
    fields::Read(json, "cornerRadius", cornerRadius, *this);
    fields::Read(json, "nativeSize", nativeSize, *this);
}

}  // namespace bellhop
