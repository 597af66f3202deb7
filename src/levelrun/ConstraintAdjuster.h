#pragma once
// The level-complete screen's constraint bonus: one picture per constraint
// of the level (no trash, no room, no order, filling the slots from the
// first) and the bonus of 50 coins each.
//
// Authored fields (component "ConstraintAdjuster"):
//   constraintImages: paths to the Image slots
//   noTrashSprite, noRoomSprite, noOrderSprite: picture paths
//   coinCountText: path to the bonus Text
//   coinAnimation: path to the coin flight's ParticleSystem
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class Image;
class ParticleSystem;
class Text;
struct LevelConfig;

class ConstraintAdjuster : public Component {
public:
    static constexpr int CoinsPerConstraint = 50;
    static constexpr Vec2 SlotSize{80.0f, 80.0f};

    std::vector<Handle<Image>> constraintImages;
    std::string noTrashSprite;
    std::string noRoomSprite;
    std::string noOrderSprite;
    Handle<Text> coinCountText;
    Handle<ParticleSystem> coinAnimation;
    int constraintsCount = 0;
    int coinsCount = 0;

    // Fills the slots for the level's constraints and shows the bonus; returns
    // it (0: the screen hides the adjuster).
    int SetDetail(const LevelConfig& levelConfig);
    // Every slot hidden, at (0, 0), 80 x 80.
    void ResetImages();
    void PlayAnimation();

    static void DeclareFields(Fields<ConstraintAdjuster>& fields);
};

}  // namespace bellhop
