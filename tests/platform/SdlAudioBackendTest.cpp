// The SDL_mixer backend on SDL's dummy audio driver (no sound card needed):
// a second play of an event restarts its channel instead of mixing in a copy,
// and a machine without a device gets one line and no backend.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "support/TestSounds.h"

namespace bellhop {
namespace {

// Sets SDL_AUDIODRIVER for the test and puts back what was there.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* before = ::getenv("SDL_AUDIODRIVER")) previous_ = before;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (previous_) {
            ::setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> previous_;
};

TEST(SdlAudioBackend, WithoutADeviceThereIsOneLineAndNoBackend) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    EXPECT_EQ(SdlAudioBackend::Open(), nullptr);
    EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();
    EXPECT_TRUE(log.Contains("No sound device"));
}

TEST(SdlAudioBackend, PlayingAgainRestartsTheChannelAndTheMusicMixesAsOneStream) {
    AudioDriver driver("dummy");
    test::TestSounds sounds;
    std::unique_ptr<SdlAudioBackend> opened = SdlAudioBackend::Open();
    ASSERT_NE(opened, nullptr) << "SDL's dummy driver opens anywhere";
    SdlAudioBackend* backend = opened.get();
    AudioEngine engine(sounds.Root());
    engine.SetBackend(std::move(opened));
    engine.Catalogue();
    backend->WaitUntilDecoded();

    SoundInstance click = engine.Instance("Click");
    click.Play();
    click.Play();
    EXPECT_EQ(backend->ChannelsPlaying(), 1) << "the click lasts seconds: a copy would still be sounding";
    engine.Instance("Coin").Play();
    SoundInstance music = engine.Instance("Music");
    music.Play();
    music.SetParameter("FadeParameter", 1.0f);
    EXPECT_EQ(backend->ChannelsPlaying(), 3) << "both stems in one stream";
    engine.Update(0.02);
    EXPECT_TRUE(music.IsPlaying());

    engine.Bus("bus:/Music")->SetMute(true);
    engine.Update(0.02);
    EXPECT_TRUE(music.IsPlaying()) << "muted, still running";
    click.Stop();
    engine.Update(AudioEngine::StopFadeSeconds + 0.01);
    EXPECT_FALSE(backend->IsPlaying(0)) << "halted after its fade";
}

}  // namespace
}  // namespace bellhop
