/*
 * Gives a renderer the image and size of the chosen look, leaving alone whatever that look doesn't
 * author.
 */
#include "presentation/SpriteSwitcher.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {

void SpriteSwitcher::SetRound(bool round) {
    // Looked up once when no target is authored, and tried again on the next call if this object
    // has no renderer.
    if (!target && Owner() != nullptr) target.Reset(Owner()->GetComponent<SpriteRenderer>());
    SpriteRenderer* picture = target.Get();
    if (picture == nullptr) return;
    const std::string& image = round ? roundImage : plainImage;
    if (!image.empty()) picture->image = image;
    const Vec2 size = round ? roundSize : plainSize;
    // Both sides must be positive: 64 by 0 counts as unset.
    if (size.x > 0.0f && size.y > 0.0f) {
        picture->size = size;
        picture->nativeSize = size;
    }
}

void SpriteSwitcher::DeclareFields(Fields<SpriteSwitcher>& fields) {
    fields.Base<Component>()
        .Ref("target", &SpriteSwitcher::target)
        .Value("plainImage", &SpriteSwitcher::plainImage)
        .Value("roundImage", &SpriteSwitcher::roundImage)
        .Value("plainSize", &SpriteSwitcher::plainSize)
        .Value("roundSize", &SpriteSwitcher::roundSize);
}

}  // namespace bellhop
