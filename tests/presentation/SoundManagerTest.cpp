// The sound manager and the buttons' click sound in a small scene over a test
// catalogue, with a backend that records what plays: the switches read from
// and kept in the store, one instance per event name, a later scene's manager
// giving way to the running one, and clicks made by real pointer presses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/AudioEngine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "presentation/ButtonSFX.h"
#include "presentation/SoundManager.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"
#include "support/TestSounds.h"

namespace bellhop {
namespace {

// 1/64 has an exact binary form, so adding up frames brings no rounding error: 20 steps are
// exactly 0.3125 s.
constexpr double kFrame = 1.0 / 64.0;

// Builds the JSON of one button. The text in extra is pasted straight after the Button component,
// so it must start with a comma or be empty. With x at 200 and 600 and a width of 120, the two
// buttons of the scene stay well apart, and a press at one centre cannot hit the other.
std::string ButtonNode(const std::string& name, int x, const std::string& extra = {}) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + R"(, 200], "sizeDelta": [120, 80]},
        {"type": "SolidRect", "color": "#FFFFFF"}, {"type": "Button"})" +
           extra + "]}";
}

class SoundManagerTest : public ::testing::Test {
protected:
    // Writes the scene files but makes no world yet, so that a test can put values into the store
    // before it calls Start.
    void SetUp() override {
        RegisterAllComponents();
        sounds.folder.Write("scenes/Sound",
                            R"({"objects": [
            {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 360}]},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "SoundManager", "components": [
                {"type": "SoundManager", "MusicVolume": 0.6, "SFXVolume": 0.8}, {"type": "DoNotDestroy"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                ButtonNode("Plain", 200) + ", " +
                                ButtonNode("Coins", 600, R"(, {"type": "ButtonSFX", "clickSFX": "Coin"})") + "]}]}");
        // The next scene's own manager, as every hotel scene brings one.
        sounds.folder.Write("scenes/Level", R"({"objects": [
            {"name": "SoundManager", "components": [
                {"type": "SoundManager", "sceneMusicFade": 1}, {"type": "DoNotDestroy"}]}]})");
    }
    void TearDown() override { world.reset(); }

    // A new world on the same store, as a restart of the game would be.
    void Start() {
        // The old world must go before the new one is built. Assigning over it directly would
        // construct the second world while the first was still alive.
        world.reset();
        world = std::make_unique<World>(sounds.Root());
        auto owned = std::make_unique<test::RecordingAudioBackend>();
        // The raw pointer is taken before the move empties owned. Each Start brings a new backend,
        // so a voice pointer fetched before a Start must not be used after it.
        backend = owned.get();
        world->Audio().SetBackend(std::move(owned));
        // A failed ASSERT leaves just this helper, and the calling test runs on.
        ASSERT_TRUE(world->LoadScene("Sound"));
        Step();
        manager = world->Services().Optional<SoundManager>();
        ASSERT_NE(manager, nullptr);
    }
    void Step() { world->Step(kFrame); }
    // The path must name an existing bus, since the result is dereferenced unchecked.
    AudioBus& Bus(const char* path) { return *world->Audio().Bus(path); }
    void Press(const std::string& name) {
        test::Press(*world, test::ScreenCentre(*world->FindObject(name)), [this] { Step(); });
    }
    // Counts exact matches of a whole log line. The log belongs to the current world's audio, so
    // the count starts again after Start.
    int Count(const std::string& line) const {
        const auto& played = world->Audio().Played();
        return static_cast<int>(std::count(played.begin(), played.end(), line));
    }

    // Kept across Start, which replaces the world alone. That is how a stored switch outlives the
    // restart in these tests.
    test::SavedGameEnvironment env;
    test::TestSounds sounds;
    std::unique_ptr<World> world;
    test::RecordingAudioBackend* backend = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, StartSetsTheBusesFromTheStoredSwitchesAndPlaysTheMusic) {
    // Stored before Start, because the manager reads its switches while the scene starts.
    PlayerPrefsHelper::SetBool(SoundManager::MusicKey, false);
    Start();
    EXPECT_FLOAT_EQ(Bus("bus:/Music").Volume(), 0.6f);
    EXPECT_FLOAT_EQ(Bus("bus:/SFX").Volume(), 0.8f);
    EXPECT_TRUE(Bus("bus:/Music").Muted());
    EXPECT_FALSE(Bus("bus:/SFX").Muted()) << "on unless turned off";
    const auto* music = backend->VoiceOf("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->playing) << "the music runs muted";
    // Zero although the bus volume stays 0.6: muting silences the voice without changing the
    // volume it returns to.
    EXPECT_EQ(music->first, 0.0f);
    EXPECT_EQ(Count("Play Music"), 1);
}

TEST_F(SoundManagerTest, MusicTurnedOffStaysOffAfterARestartWhileTheMusicKeepsRunning) {
    Start();
    EXPECT_TRUE(manager->IsMusicOn());
    // ActiveMusic both mutes the bus and stores the switch, while SetSFXOn below mutes the bus and
    // leaves the stored switch alone. The restart further down tells the two apart.
    manager->ActiveMusic(false);
    EXPECT_TRUE(Bus("bus:/Music").Muted());
    EXPECT_TRUE(backend->VoiceOf("Music")->playing);
    // Muted for now only: the switch stays as stored.
    manager->SetSFXOn(false);
    EXPECT_TRUE(Bus("bus:/SFX").Muted());
    EXPECT_TRUE(manager->IsSFXOn());

    Start();
    EXPECT_FALSE(manager->IsMusicOn());
    EXPECT_TRUE(Bus("bus:/Music").Muted());
    EXPECT_TRUE(backend->VoiceOf("Music")->playing);
    EXPECT_FALSE(Bus("bus:/SFX").Muted()) << "the effects were never switched off for good";

    manager->ActiveMusic(true);
    EXPECT_FALSE(Bus("bus:/Music").Muted());
    EXPECT_FLOAT_EQ(backend->VoiceOf("Music")->first, 0.6f * 0.9f) << "the bus's volume times the event's";
    // The storing counterpart for the effects: after the next Start the SFX bus is muted, unlike
    // after SetSFXOn(false).
    manager->ActiveSFX(false);
    Start();
    EXPECT_TRUE(manager->IsMusicOn());
    EXPECT_TRUE(Bus("bus:/SFX").Muted());
}

TEST_F(SoundManagerTest, EffectsByNameGoThroughOneInstanceEach) {
    Start();
    // The second call reuses the instance: one live voice with two starts, where layered playing
    // would give two voices with one start each.
    manager->PlayLoop("RoomCleaning");
    manager->PlayLoop("RoomCleaning");
    manager->PlayOneShot("Coin");
    manager->PlayOneShot("Coin");
    EXPECT_EQ(backend->LiveVoicesOf("RoomCleaning"), 1);
    EXPECT_EQ(backend->VoiceOf("RoomCleaning")->starts, 2);
    EXPECT_EQ(backend->LiveVoicesOf("Coin"), 1);
    EXPECT_EQ(backend->VoiceOf("Coin")->starts, 2);
    manager->StopLoop("RoomCleaning");
    // 20 frames are 0.3125 s, time enough for the loop's fade to end. StopLoop alone does not
    // promise silence at once.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FALSE(backend->VoiceOf("RoomCleaning")->playing) << "faded out";

    // Capture starts here so that earlier lines do not count. The three calls may leave one line
    // between them, so asking again for an unknown name adds nothing to the log.
    LogCapture log;
    manager->PlayOneShot("");
    manager->PlayOneShot("Fanfare");
    manager->PlayOneShot("Fanfare");
    EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();
}

TEST_F(SoundManagerTest, MapAndLevelMusicSetTheFadeAndALaterSceneKeepsTheRunningMusic) {
    Start();
    // The handle is held across the scene change, so the checks after it look at the same instance
    // that was playing before.
    SoundInstance music = world->Audio().Instance("Music");
    manager->SetInGameMusic();
    EXPECT_FLOAT_EQ(music.ParameterTarget(), SoundManager::InGameFade);
    manager->SetMapMusic();
    EXPECT_FLOAT_EQ(music.ParameterTarget(), SoundManager::MapFade);
    // 120 frames are 1.875 s, which lets the music play on at the map's fade before the next scene
    // asks for its own.
    for (int i = 0; i < 120; ++i) Step();

    ASSERT_TRUE(world->LoadScene("Level"));
    Step();
    EXPECT_EQ(world->Services().Optional<SoundManager>(), manager) << "the first one goes on";
    EXPECT_FLOAT_EQ(music.ParameterTarget(), 1.0f) << "the new scene's fade, handed over";
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(backend->VoiceOf("Music")->starts, 1) << "crossfaded, never restarted";
    EXPECT_EQ(backend->LiveVoicesOf("Music"), 1);
}

TEST_F(SoundManagerTest, AButtonClicksItsSoundOnARealPressAndAQuickSecondPressRestartsIt) {
    Start();
    Press("Plain");
    // Plain has no ButtonSFX in its JSON and still clicks, because a Button brings the component
    // along by itself.
    EXPECT_EQ(Count("Play Click"), 1);
    Press("Plain");
    EXPECT_EQ(Count("Play Click"), 2);
    EXPECT_EQ(backend->LiveVoicesOf("Click"), 1) << "restarted, not layered";
    EXPECT_EQ(backend->VoiceOf("Click")->starts, 2);

    // An authored sound replaces the default rather than joining it.
    Press("Coins");
    EXPECT_EQ(Count("Play Coin"), 1);
    EXPECT_EQ(Count("Play Click"), 2);
    // Still one component: the authored ButtonSFX is kept and no default is added beside it.
    EXPECT_EQ(world->FindObject("Coins")->GetComponents<ButtonSFX>().size(), 1u);

    // Gone, it leaves the button's other listeners as they were.
    auto* button = world->FindObject("Plain")->GetComponent<Button>();
    int clicked = 0;
    button->onClick.push_back([&clicked] { ++clicked; });
    // The step after Destroy lets the removal take place before the press. The size check below
    // then finds the test's own listener alone, so the click sound took its entry out of onClick.
    Destroy(world->FindObject("Plain")->GetComponent<ButtonSFX>());
    Step();
    Press("Plain");
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Count("Play Click"), 2);
    EXPECT_EQ(button->onClick.size(), 1u);
}

TEST_F(SoundManagerTest, AButtonMadeInCodeClicksToo) {
    Start();
    GameObject* object = world->CreateObject("Made", world->FindObject("Canvas"));
    auto* button = object->AddComponent<Button>();
    // Checked before any frame has run, so AddComponent itself must have added the ButtonSFX.
    ASSERT_NE(object->GetComponent<ButtonSFX>(), nullptr);
    button->Click();
    EXPECT_EQ(Count("Play Click"), 1);
}

}  // namespace
}  // namespace bellhop
