#pragma once
// A map decoration that appears once the player's overall level progress
// reaches its threshold, at once when a win gets there.
//
// Authored fields (component "ObjectUnLocker"): level (the progress it needs).
#include "platform/Component.h"

namespace bellhop {

class LevelCurrency;

class ObjectUnLocker : public Component {
public:
    int level = 0;

    // Shown exactly when levelIndex has reached the threshold.
    void LevelChange(int levelIndex);

    static void DeclareFields(Fields<ObjectUnLocker>& fields);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    LevelCurrency* progress_ = nullptr;  // outlives the scene, so let go of directly
};

}  // namespace bellhop
