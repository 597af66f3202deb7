/*
 * Checks how a font name such as "title" or "body" leads to a file and then to a loaded font. The
 * file comes from settings.json in the data folder if it is named there and usable, and otherwise
 * from the installed fonts. Tests that need an installed font skip when the machine has none.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

TEST(FontLibraryTest, FindsTheArtDirectionFontsByName) {
    auto comfortaa = FontLibrary::MatchInstalled("Comfortaa", "Bold");
    auto quicksand = FontLibrary::MatchInstalled("Quicksand", "");
    if (!comfortaa || !quicksand) GTEST_SKIP() << "fonts-comfortaa / fonts-quicksand not installed";
    test::TempFolder data;
    FontLibrary fonts(data.Root());
    EXPECT_EQ(fonts.FileFor("title"), comfortaa);
    auto body = fonts.FileFor("body");
    ASSERT_TRUE(body);
    EXPECT_NE(body->filename().string().find("Quicksand"), std::string::npos) << body->string();
    EXPECT_EQ(fonts.FileFor("some-unknown-name"), body);  // unknown names read as body text
    EXPECT_NE(fonts.Get("title", 32), nullptr);
    // Asking twice for the same name and size returns the same pointer, so fonts are cached and
    // not loaded again.
    EXPECT_EQ(fonts.Get("title", 32), fonts.Get("title", 32));
    EXPECT_NE(fonts.Get("title", 32, 2), fonts.Get("title", 32));  // outlined fonts are separate
}

TEST(FontLibraryTest, FontconfigAnswersOnlyForTheFamilyAsked) {
    // fontconfig itself would hand back its default font for any name.
    EXPECT_FALSE(FontLibrary::MatchInstalled("No Such Family Anywhere", ""));
}

TEST(FontLibraryTest, SettingsCanNameTheFile) {
    auto anyFont = FontLibrary::MatchInstalled("DejaVu Sans", "");
    if (!anyFont) anyFont = FontLibrary::MatchInstalled("Quicksand", "");
    if (!anyFont) GTEST_SKIP() << "no known font installed";
    test::TempFolder data;
    // Written before the FontLibrary is constructed, so the settings are there whenever it reads
    // them.
    data.WriteFile("settings.json",
                   R"({"fonts": {"title": ")" + anyFont->string() + R"(", "body": "fonts/missing.ttf"}})");
    LogCapture capture;
    FontLibrary fonts(data.Root());
    EXPECT_EQ(fonts.FileFor("title"), anyFont);
    auto body = fonts.FileFor("body");
    EXPECT_TRUE(capture.Contains("fonts/missing.ttf"));  // relative to the data folder, reported
    ASSERT_TRUE(body);
    // A missing file does not leave "body" without a font: the name falls back to another file.
    EXPECT_NE(*body, data.Root() / "fonts/missing.ttf");
}

}  // namespace
}  // namespace bellhop
