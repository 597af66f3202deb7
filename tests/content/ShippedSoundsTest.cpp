// The shipped sound catalogue as the game reads it: every entry taken without a
// word, and every file decoded by the real backend (SDL's dummy driver, no sound
// card), the music's two stems of one length so they loop together.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include "platform/SoundCatalogue.h"
#include "platform/sdl/SdlAudioBackend.h"

namespace bellhop {
namespace {

TEST(ShippedSounds, EveryEventLoadsAndDecodesWithoutAWord) {
    LogCapture log;
    const SoundCatalogue catalogue = SoundCatalogue::Load(BELLHOP_TEST_DATA_DIR);
    EXPECT_EQ(log.Text(), "");
    const SoundEventInfo* music = catalogue.Find("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsMusic());
    EXPECT_EQ(music->bus, SoundCatalogue::MusicBus);

    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlAudioBackend> opened = SdlAudioBackend::Open();
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(opened, nullptr);
    SdlAudioBackend* backend = opened.get();
    AudioEngine engine(BELLHOP_TEST_DATA_DIR);
    engine.SetBackend(std::move(opened));
    log.Clear();
    engine.Catalogue();
    backend->WaitUntilDecoded();
    for (const auto& [name, event] : catalogue.Events()) engine.Instance(name).Play();
    engine.Update(0.02);
    EXPECT_EQ(log.Text(), "") << "a file that does not decode, or stems of two lengths";
    EXPECT_GE(backend->ChannelsPlaying(), 1);
}

}  // namespace
}  // namespace bellhop
