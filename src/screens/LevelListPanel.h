#pragma once
// The hotel scene's way into a level until the hotel map exists: a card with
// the level to play next and a Play button that starts it through the game
// flow, exactly as the map's level button will. The card shows whenever the
// flow returns to the map and hides while a level runs. Play opens the
// level-start screen when the scene has one.
//
// Authored fields (component "LevelListPanel"): card (path of the object
// shown and hidden), levelText (path to a Text), playButton (path to a Button),
// mapObjects (paths of what shows only on the map, such as the status strip).
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class Button;
class GameObject;
class Text;

class LevelListPanel : public Component {
public:
    Handle<GameObject> card;
    Handle<Text> levelText;
    Handle<Button> playButton;
    std::vector<Handle<GameObject>> mapObjects;

    bool IsShown() const;
    // What a press on Play does: starts the hotel's next level.
    void Play();

    static void DeclareFields(Fields<LevelListPanel>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnMapLoad(int levelIndex);
    void OnLevelStart(int levelIndex);
    void Show(int levelIndex);
    void Hide();
    bool subscribed_ = false;
    bool hiddenForNotice_ = false;  // the card went away while a hotel notice is up
};

}  // namespace bellhop
