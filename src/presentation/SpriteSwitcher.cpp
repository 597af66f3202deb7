#include "presentation/SpriteSwitcher.h"

#include "floor/stations/FloorFields.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {

void SpriteSwitcher::SetRound(bool round) {
    if (!target && Owner() != nullptr) target.Reset(Owner()->GetComponent<SpriteRenderer>());
    SpriteRenderer* picture = target.Get();
    if (picture == nullptr) return;
    const std::string& image = round ? roundImage : plainImage;
    if (!image.empty()) picture->image = image;
    const Vec2 size = round ? roundSize : plainSize;
    if (size.x > 0.0f && size.y > 0.0f) {
        picture->size = size;
        picture->nativeSize = size;
    }
}

void SpriteSwitcher::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    floorfields::ReadReference(json, "target", target, context);
    fields::Read(json, "plainImage", plainImage, *this);
    fields::Read(json, "roundImage", roundImage, *this);
    fields::Read(json, "plainSize", plainSize, *this);
    fields::Read(json, "roundSize", roundSize, *this);
}

}  // namespace bellhop
