#include "screens/IntroPlayButton.h"

#include "core/TimedActionRunner.h"
#include "economy/DataManager.h"
#include "economy/WorldData.h"
#include "interfaces/Meta.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "screens/AddressableAssetManager.h"

namespace bellhop {

void IntroPlayButton::Awake() {
    Button* button = Owner()->GetComponent<Button>();
    if (button == nullptr) {
        Log::Warning("IntroPlayButton on ", Owner()->Name(), ": no Button to listen to");
        return;
    }
    Handle<IntroPlayButton> self(this);
    button->onClick.push_back([self] {
        if (IntroPlayButton* live = self.Get()) live->Play();
    });
}

std::string IntroPlayButton::SceneToOpen() const {
    const DataManager* data = Require<DataManager>();
    std::string hotel =
        DataManager::LastPlayedHotel(data != nullptr ? data->startHotel : DataManager::DefaultStartHotel);
    const WorldData* world = DataAsset(*this, &DataManager::GetWorldData);
    if (world == nullptr || world->KnowsHotel(hotel)) return hotel;
    // A stored name from an older build (or a broken save) must not strand the player on the title.
    Log::Error("No Scene Found : ", hotel);
    return world->StartHotelId();
}

void IntroPlayButton::Play() {
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_OnPlayButton();
    const std::string scene = SceneToOpen();
    if (scene.empty()) return;
    World& world = GetWorld();
    if (AddressableAssetManager* assets = world.Services().Require<AddressableAssetManager>("IntroPlayButton")) {
        assets->LoadScene(scene, LoadSceneMode::Single, {}, [] { Log::Error("Failed To load Scene"); });
        return;
    }
    if (world.InFrame()) {
        world.LoadScene(scene);  // takes effect at the end of the frame
        return;
    }
    // Outside a frame the load would be immediate and free the button while it is still
    // running its click; wait for the end of the next frame instead.
    if (TimedActionRunner* runner = TimedActionRunner::In(GetWorld())) {
        runner->WaitForFrame([&world, scene] { world.LoadScene(scene); });
    }
}

}  // namespace bellhop
