/*
 * Translates a level's three restriction flags into pictures and a coin bonus. SetDetail does the
 * whole job in one call: it clears the slots, fills them, stores the totals and returns the bonus,
 * which is not paid out here. PlayAnimation is separate, so the caller picks the moment for the
 * coins.
 */
#include "levelrun/ConstraintAdjuster.h"

#include <nlohmann/json.hpp>

#include "content/LevelConfig.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bellhop {

void ConstraintAdjuster::ResetImages() {
    for (const Handle<Image>& handle : constraintImages) {
        Image* image = handle.Get();
        // An unresolved slot is skipped and the others are still reset.
        if (image == nullptr) continue;
        image->Owner()->SetActive(false);
        if (RectTransform* rect = image->Owner()->GetComponent<RectTransform>()) {
            rect->anchoredPosition = Vec2{0.0f, 0.0f};
            rect->sizeDelta = SlotSize;
        }
    }
}

int ConstraintAdjuster::SetDetail(const LevelConfig& levelConfig) {
    // Without this, a level with one constraint would keep showing pictures left over from a level
    // with three.
    ResetImages();
    // Points at the sprite members instead of copying them. The order of the tests below is the
    // order of the slots.
    std::vector<const std::string*> pictures;
    if (levelConfig.noTrash) pictures.push_back(&noTrashSprite);
    if (levelConfig.noRoom) pictures.push_back(&noRoomSprite);
    if (levelConfig.noOrder) pictures.push_back(&noOrderSprite);
    if (pictures.size() > constraintImages.size()) {
        Log::Warning("ConstraintAdjuster: ", pictures.size(), " constraints but ", constraintImages.size(), " slots");
    }
    for (size_t i = 0; i < pictures.size() && i < constraintImages.size(); ++i) {
        // A slot that does not resolve swallows its picture; it does not move on to the next slot.
        if (Image* image = constraintImages[i].Get()) {
            image->image = *pictures[i];
            image->Owner()->SetActive(true);
        }
    }
    // Counted from the constraints, not the slots shown: three constraints with two slots still
    // give 3 * 50 = 150.
    constraintsCount = static_cast<int>(pictures.size());
    coinsCount = CoinsPerConstraint * constraintsCount;
    if (Text* text = coinCountText.Get()) text->text = std::to_string(coinsCount);
    Owner()->SetActive(true);
    Owner()->SetAsLastSibling();
    return coinsCount;
}

void ConstraintAdjuster::PlayAnimation() {
    if (ParticleSystem* coins = coinAnimation.Get()) coins->Play();
}

// The two counts are left out because SetDetail computes them.
void ConstraintAdjuster::DeclareFields(Fields<ConstraintAdjuster>& fields) {
    fields.Base<Component>()
        .Ref("constraintImages", &ConstraintAdjuster::constraintImages)
        .Value("noTrashSprite", &ConstraintAdjuster::noTrashSprite)
        .Value("noRoomSprite", &ConstraintAdjuster::noRoomSprite)
        .Value("noOrderSprite", &ConstraintAdjuster::noOrderSprite)
        .Ref("coinCountText", &ConstraintAdjuster::coinCountText)
        .Ref("coinAnimation", &ConstraintAdjuster::coinAnimation);
}

}  // namespace bellhop
