#pragma once
// The intro screen's play button: opens the scene of the hotel played last.
#include <string>

#include "platform/Component.h"

namespace bellhop {

class IntroPlayButton : public Component {
public:
    // The hotel scene a press opens now: the last played hotel, or the world's
    // first hotel (logged) when the stored name is not a hotel we know.
    std::string SceneToOpen() const;
    // What a press does.
    void Play();

protected:
    void Awake() override;
};

}  // namespace bellhop
