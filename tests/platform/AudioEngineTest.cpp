// The audio engine on a backend that records what it is asked: one instance
// per event, stops that fade, muted buses that keep their events running, the
// music's equal-power crossfade, and the catalogue's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include "support/TestSounds.h"

namespace bellhop {
namespace {

// Counts line breaks, so the result is the number of messages as long as each takes exactly one
// line. The tests use it to show that a problem is reported once and no more.
int LinesOf(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

class AudioEngineTest : public ::testing::Test {
protected:
    AudioEngineTest() {
        auto owned = std::make_unique<test::RecordingAudioBackend>();
        // Taken before the move, because the engine owns the backend afterwards. The pointer is
        // good for as long as the engine keeps that backend.
        backend = owned.get();
        engine.SetBackend(std::move(owned));
    }

    std::vector<std::string> Played() const { return {engine.Played().begin(), engine.Played().end()}; }

    // Declared before the engine, whose initializer asks it for the folder: members are built in
    // this order and destroyed in reverse.
    test::TestSounds sounds;
    AudioEngine engine{sounds.Root()};
    test::RecordingAudioBackend* backend = nullptr;
};

TEST_F(AudioEngineTest, PlayingAnEventAgainRestartsItsOneInstance) {
    SoundInstance first = engine.Instance("Click");
    SoundInstance second = engine.Instance("Click");  // whoever asks gets the same instance
    first.Play();
    // Time moves on between the two plays, so the second one meets a sound that is already under
    // way.
    engine.Update(0.02);
    second.Play();
    EXPECT_EQ(backend->LiveVoicesOf("Click"), 1) << "never a second copy";
    EXPECT_EQ(backend->VoiceOf("Click")->starts, 2) << "started over";
    EXPECT_EQ(Played(), (std::vector<std::string>{"Play Click", "Play Click"}));

    // An effect that has played out is not playing any more; playing it again reuses its voice.
    backend->Halt(0);
    // The voice was halted in the backend and not through the engine, as when a sound reaches its
    // end. The engine gets an Update to notice this before it is asked.
    engine.Update(0.02);
    EXPECT_FALSE(first.IsPlaying());
    first.Play();
    EXPECT_EQ(backend->LiveVoicesOf("Click"), 1);
    // Only the first handle was played, yet the second reports it, because both stand for the same
    // instance.
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(AudioEngineTest, StopFadesOutShortlyThenHalts) {
    SoundInstance loop = engine.Instance("RoomCleaning");
    loop.Play();
    // A reference and not a copy, so the later checks read the voice's state at that moment.
    const test::RecordingAudioBackend::VoiceRecord& voice = *backend->VoiceOf("RoomCleaning");
    EXPECT_FLOAT_EQ(voice.first, 0.8f) << "its authored volume";
    engine.Update(1.0);
    EXPECT_TRUE(voice.playing) << "a loop plays until stopped";

    loop.Stop();
    // The instance counts as stopped at once, although its voice goes on sounding until the fade
    // is over.
    EXPECT_FALSE(loop.IsPlaying());
    engine.Update(AudioEngine::StopFadeSeconds / 2);
    // Half the fade leaves half the gain, 0.8 × 0.5 = 0.4, so the fade is a straight line.
    EXPECT_NEAR(voice.first, 0.4f, 1e-4) << "halfway down";
    EXPECT_EQ(voice.halts, 0);
    // The extra hundredth of a second makes sure that rounding in the two halves does not leave
    // the fade just short of its end.
    engine.Update(AudioEngine::StopFadeSeconds / 2 + 0.01);
    EXPECT_EQ(voice.halts, 1);
    EXPECT_FALSE(voice.playing);

    // Played again, it is back at full loudness.
    loop.Play();
    // No Update runs in between: Play itself has to undo the fade, or the loop would start silent.
    EXPECT_FLOAT_EQ(voice.first, 0.8f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Play RoomCleaning", "Stop RoomCleaning", "Play RoomCleaning"}));
}

TEST_F(AudioEngineTest, AMutedBusIsSilentWhileItsEventsKeepRunning) {
    SoundInstance music = engine.Instance("Music");
    SoundInstance click = engine.Instance("Click");
    music.Play();
    click.Play();
    AudioBus* musicBus = engine.Bus("bus:/Music");
    ASSERT_NE(musicBus, nullptr);
    const auto& musicVoice = *backend->VoiceOf("Music");
    const auto& clickVoice = *backend->VoiceOf("Click");

    musicBus->SetMute(true);
    // The gains of the music's two stems, which both have to be zero for silence. No Update has
    // run since SetMute, so muting reaches the voice at once.
    EXPECT_EQ(musicVoice.first, 0.0f);
    EXPECT_EQ(musicVoice.second, 0.0f);
    EXPECT_TRUE(musicVoice.playing) << "muting does not stop it";
    EXPECT_EQ(musicVoice.halts, 0);
    EXPECT_FLOAT_EQ(clickVoice.first, 1.0f) << "the other bus is untouched";
    engine.Update(10.0);
    EXPECT_TRUE(music.IsPlaying());

    musicBus->SetMute(false);
    // The gain is a product: 1 × 0.9 with the bus at full, then 0.5 × 0.9 = 0.45 once its volume
    // is halved.
    EXPECT_FLOAT_EQ(musicVoice.first, 0.9f);
    musicBus->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(musicVoice.first, 0.45f) << "the bus's volume times the event's";
    engine.Bus("bus:/SFX")->SetMute(true);
    EXPECT_EQ(clickVoice.first, 0.0f);
    // Requests to events and buses share one list in the order they were made; the Update in
    // between leaves no entry.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Play Music", "Play Click", "Mute bus:/Music", "Unmute bus:/Music",
                                                  "Volume bus:/Music 0.5", "Mute bus:/SFX"}));

    LogCapture log;
    // An unknown bus gives null, so callers must check it. An unknown event is gentler: it gives
    // an invalid handle whose calls do nothing.
    EXPECT_EQ(engine.Bus("bus:/Ambience"), nullptr);
    EXPECT_TRUE(log.Contains("bus:/Ambience"));
}

TEST_F(AudioEngineTest, TheMusicCrossfadesItsStemsWithEqualPower) {
    SoundInstance music = engine.Instance("Music");
    // Has to match the volume the test catalogue gives Music, since the expected gains are scaled
    // by it.
    const float volume = 0.9f;
    // Set before it plays: nothing is heard yet, so it starts there.
    music.SetParameter("FadeParameter", 1.0f);
    music.Play();
    const auto& voice = *backend->VoiceOf("Music");
    EXPECT_NEAR(voice.first, 0.0f, 1e-6);
    EXPECT_NEAR(voice.second, volume, 1e-6);

    // While playing it glides: halfway through the glide both stems are at cos 45°, the power kept.
    music.SetParameter("FadeParameter", 0.0f);
    // The target changes at once, while the value stays at 1 until an Update moves it.
    EXPECT_FLOAT_EQ(music.ParameterTarget(), 0.0f);
    EXPECT_FLOAT_EQ(music.ParameterValue(), 1.0f);
    // The steps add up to 0.75 seconds, where the value is expected to be at 0.5. A change to the
    // glide's length means changing them as well.
    for (double t : {0.3, 0.45}) {
        engine.Update(t);
        // Power is the sum of the squared gains. With the cosine and sine of one angle as gains it
        // stays at 0.9 × 0.9 = 0.81 wherever the glide stands.
        EXPECT_NEAR(voice.first * voice.first + voice.second * voice.second, volume * volume, 1e-4);
    }
    EXPECT_NEAR(music.ParameterValue(), 0.5f, 1e-5);
    EXPECT_NEAR(voice.first, voice.second, 1e-5);
    // The root of 0.5 is about 0.707, so each stem stands at about 0.636, more than the 0.45 a
    // straight-line fade would give.
    EXPECT_NEAR(voice.first, volume * std::sqrt(0.5f), 1e-4);
    // A whole glide is more than the half that remains, so the value has to stop at 0 and not run
    // past it.
    engine.Update(AudioEngine::ParameterGlideSeconds);
    EXPECT_NEAR(voice.first, volume, 1e-6) << "only the first stem at 0";
    EXPECT_NEAR(voice.second, 0.0f, 1e-6);
    EXPECT_EQ(voice.starts, 1) << "a crossfade never restarts the music";

    LogCapture log;
    // A parameter the event does not have is logged and otherwise ignored: the target stays, and
    // the list of requests gets no entry.
    music.SetParameter("Tempo", 0.3f);
    EXPECT_TRUE(log.Contains("\"Tempo\""));
    EXPECT_FLOAT_EQ(music.ParameterTarget(), 0.0f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Fade Music 1", "Play Music", "Fade Music 0"}));
}

TEST_F(AudioEngineTest, AReleasedInstanceIsForgottenAndItsLoopFadesOut) {
    SoundInstance loop = engine.Instance("RoomCleaning");
    // A second handle on the same instance, to show that Release ends the instance itself and not
    // just the handle it is called on.
    SoundInstance copy = loop;
    loop.Play();
    loop.Release();
    EXPECT_FALSE(loop.IsValid());
    EXPECT_FALSE(copy.IsValid()) << "every handle on it";
    copy.Play();  // does nothing
    EXPECT_EQ(backend->VoiceOf("RoomCleaning")->starts, 1);
    // Longer than the whole fade, so this one update has to finish it and free the voice as well.
    engine.Update(AudioEngine::StopFadeSeconds + 0.01);
    EXPECT_TRUE(backend->VoiceOf("RoomCleaning")->destroyed) << "faded out, then freed";

    engine.Instance("RoomCleaning").Play();
    // The backend keeps its records of destroyed voices, so two means the old one and a new one.
    EXPECT_EQ(backend->voices.size(), 2u) << "asked again, a new instance";
}

TEST_F(AudioEngineTest, UnknownEventsAreReportedOnceAndPlayNothing) {
    LogCapture log;
    SoundInstance missing = engine.Instance("Fanfare");
    EXPECT_FALSE(missing.IsValid());
    missing.Play();
    // Asked for twice but logged once, so the engine has to remember which names it has already
    // reported.
    engine.Instance("Fanfare").Play();
    EXPECT_EQ(LinesOf(log.Text()), 1) << log.Text();
    EXPECT_TRUE(log.Contains("\"Fanfare\""));
    EXPECT_TRUE(engine.Played().empty());
    EXPECT_TRUE(backend->voices.empty());
}

TEST(SoundCatalogue, AMissingCatalogueIsSilenceWithOneLine) {
    test::TempFolder empty;
    LogCapture log;
    AudioEngine engine(empty.Root());
    engine.Instance("Click").Play();
    engine.Instance("Music").SetParameter("FadeParameter", 1.0f);
    // Buses do not come from the catalogue, so this pointer can be used even though no catalogue
    // was found.
    engine.Bus("bus:/Music")->SetMute(true);
    engine.Update(0.1);
    // The one line is about the file. Click and Music are unknown too, but adding a line for each
    // would bury the real cause.
    EXPECT_EQ(LinesOf(log.Text()), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Sound/Events.json"));
    EXPECT_EQ(engine.Played().size(), 1u) << "only the bus, which is always there";
}

TEST(SoundCatalogue, EachBadEntryIsSkippedWithOneLineNamingIt) {
    test::TempFolder data;
    data.WriteFile("Sound/a.wav", test::ToneWav(0.1));
    data.WriteFile("Sound/b.wav", test::ToneWav(0.1));
    // The event's key, its JSON as raw text, and a piece of the message expected for it.
    struct Case {
        const char* name;
        const char* entry;
        const char* says;
    };
    // Each entry breaks one rule, so its message can be tied to that rule. Both wav files exist,
    // which keeps a missing file from being the reason where something else is meant. Outside has
    // to be refused for its path, before anyone looks for the file.
    const std::vector<Case> cases = {
        {"NoFile", R"({"bus": "bus:/SFX"})", "neither \"file\" nor \"stems\""},
        {"Missing", R"({"file": "Sound/none.wav"})", "\"Sound/none.wav\" not found"},
        {"Outside", R"({"file": "../secret.wav"})", "not a path below the data folder"},
        {"Loud", R"({"file": "Sound/a.wav", "volume": 1.5})", "\"volume\""},
        {"Bus", R"({"file": "Sound/a.wav", "bus": "bus:/Voices"})", "\"bus\""},
        {"Loop", R"({"file": "Sound/a.wav", "loop": "yes"})", "\"loop\""},
        {"Misspelt", R"({"file": "Sound/a.wav", "volme": 0.5})", "unknown member \"volme\""},
        {"OneStem", R"({"stems": ["Sound/a.wav"], "parameter": "FadeParameter"})", "exactly two"},
        {"NoParameter", R"({"stems": ["Sound/a.wav", "Sound/b.wav"]})", "no \"parameter\""},
        {"Both", R"({"file": "Sound/a.wav", "stems": ["Sound/a.wav", "Sound/b.wav"], "parameter": "P"})", "both"},
        {"NotAnObject", R"("Sound/a.wav")", "not an object"},
    };
    // Good comes first and closes its own brace, so each case can be added with a comma in front.
    // The last two braces close the events and the whole object.
    std::string text = R"({"events": {"Good": {"file": "Sound/a.wav", "volume": 0.25})";
    for (const Case& c : cases) text += std::string(", \"") + c.name + "\": " + c.entry;
    text += "}}";

    LogCapture log;
    const SoundCatalogue catalogue = SoundCatalogue::Parse(text, "Events.json", data.Root());
    ASSERT_NE(catalogue.Find("Good"), nullptr);
    EXPECT_FLOAT_EQ(catalogue.Find("Good")->volume, 0.25f);
    EXPECT_EQ(catalogue.Find("Good")->bus, "bus:/SFX") << "an effect's bus unless it says";
    EXPECT_EQ(catalogue.Events().size(), 1u);
    // As many lines as bad entries: none passes silently, none is reported twice, and Good adds
    // nothing.
    EXPECT_EQ(LinesOf(log.Text()), static_cast<int>(cases.size())) << log.Text();
    for (const Case& c : cases) {
        const std::string named = std::string("\"") + c.name + "\" skipped: ";
        const size_t at = log.Text().find(named);
        ASSERT_NE(at, std::string::npos) << c.name << "\n" << log.Text();
        // Cut off at the end of the line, so the reason must stand in this entry's own message and
        // cannot be found in a neighbour's.
        const std::string line = log.Text().substr(at, log.Text().find('\n', at) - at);
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
    }

    log.Clear();
    // With the top-level key misspelt there is nothing to load; the result is an empty catalogue
    // and a log line, not an exception.
    EXPECT_TRUE(SoundCatalogue::Parse("{\"event\": {}}", "Events.json", data.Root()).Events().empty());
    EXPECT_TRUE(log.Contains("no \"events\""));
}

}  // namespace
}  // namespace bellhop
