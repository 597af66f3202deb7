/*
 * Checks how an image's natural size is read from its leading bytes, for SVG text and for PNG
 * headers, and how a resource path is turned into a picture file. The SVG cases run as a table
 * through one parameterised test, while the PNG cases feed bytes built by a helper straight to the
 * reader. The last test writes the same kinds of content into a temporary folder, so the file
 * functions are checked on top of the two parsers. A size that can't be read is an empty optional
 * throughout, not a zero size.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/render/ImageHeader.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// One row of the table. An empty size means the text must be refused.
struct SvgCase {
    const char* name;
    const char* svg;
    std::optional<Vec2> size;
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const SvgCase& c, std::ostream* os) { *os << c.name; }

class SvgSizeTest : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSizeTest, ReadsTheRootElement) {
    const SvgCase& c = GetParam();
    std::optional<Vec2> size = SvgNaturalSize(c.svg);
    // This has to stop the test on a mismatch: if a size came back where none was expected, the
    // lines below would read an empty optional in the case.
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.svg;
    if (size) {
        EXPECT_NEAR(size->x, c.size->x, 1e-3f) << c.svg;
        EXPECT_NEAR(size->y, c.size->y, 1e-3f) << c.svg;
    }
}

// The absolute units work at 96 pixels to the inch, so 72pt and 25.4mm both give 96. When one side
// is missing or unusable, the other is scaled by the viewBox: width 200 with a 100 by 50 box gives
// height 200 * 50 / 100 = 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgSizeTest,
    ::testing::Values(
        SvgCase{"Plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48" viewBox="0 0 10 10">)",
                Vec2{96, 48}},
        SvgCase{"Pixels", R"(<svg width="12.5px" height='30px'></svg>)", Vec2{12.5f, 30}},
        SvgCase{"Inches", R"(<svg width="1in" height="0.5in"/>)", Vec2{96, 48}},
        SvgCase{"Points", R"(<svg width="72pt" height="36pt"/>)", Vec2{96, 48}},
        SvgCase{"Millimetres", R"(<svg width="25.4mm" height="2.54cm"/>)", Vec2{96, 96}},
        SvgCase{"ViewBoxOnly", R"(<svg viewBox="0 0 320 180">)", Vec2{320, 180}},
        SvgCase{"ViewBoxCommas", R"(<svg viewBox="-5,-5, 40 ,20">)", Vec2{40, 20}},
        SvgCase{"PercentFallsBackToViewBox", R"(<svg width="100%" height="100%" viewBox="0 0 64 32">)", Vec2{64, 32}},
        SvgCase{"WidthKeepsViewBoxAspect", R"(<svg width="200" viewBox="0 0 100 50">)", Vec2{200, 100}},
        SvgCase{"HeightKeepsViewBoxAspect", R"(<svg height="30" viewBox="0 0 100 50">)", Vec2{60, 30}},
        // Attributes whose names end in "width" must not be read as the width.
        SvgCase{"SimilarNames", R"(<svg stroke-width="3" data-height="9" width="40" height="20">)", Vec2{40, 20}},
        SvgCase{"PrologueAndComments",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
                "<svg\n  width=\"24\"\n  height=\"16\">",
                Vec2{24, 16}},
        SvgCase{"QuotedAngleBracket", R"(<svg data-x="a>b" width="8" height="4">)", Vec2{8, 4}},
        SvgCase{"ZeroWidthUsesViewBox", R"(<svg width="0" height="10" viewBox="0 0 5 5">)", Vec2{10, 10}},
        SvgCase{"NegativeAndNoViewBox", R"(<svg width="-4" height="10">)", std::nullopt},
        SvgCase{"RelativeUnitsOnly", R"(<svg width="2em" height="2em">)", std::nullopt},
        SvgCase{"BadViewBox", R"(<svg viewBox="0 0 0 10">)", std::nullopt},
        SvgCase{"OtherRoot", R"(<html><svg width="3" height="3"></svg></html>)", std::nullopt},
        SvgCase{"SimilarTag", R"(<svgfont width="3" height="3">)", std::nullopt},
        SvgCase{"Unterminated", R"(<svg width="3" height="3")", std::nullopt}, SvgCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the first 29 bytes of a PNG: signature, chunk length, chunk name, both sides and five
// more header bytes. No checksum or image data follows, so a reader that asks for more than the
// header fails these tests.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the leading zero bytes, which would otherwise end the string at
    // once.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {width, height}) {
        // PNG stores integers with the high byte first: 640 is written as 00 00 02 80.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

TEST(PngSizeTest, ReadsTheHeaderAndRejectsOtherBytes) {
    // 70000 needs more than 16 bits, so a reader that took just the two low bytes would return
    // 4464.
    std::optional<Vec2> size = PngNaturalSize(PngHeader(640, 70000));
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (Vec2{640, 70000}));
    // Twenty bytes end right after the width, so the height is absent.
    EXPECT_FALSE(PngNaturalSize(PngHeader(640, 480).substr(0, 20)));  // truncated
    EXPECT_FALSE(PngNaturalSize(PngHeader(0, 480)));
    std::string wrongChunk = PngHeader(4, 4);
    // Offset 12 is the first letter of the chunk name, after 8 signature and 4 length bytes.
    wrongChunk[12] = 'X';
    EXPECT_FALSE(PngNaturalSize(wrongChunk));
    EXPECT_FALSE(PngNaturalSize("GIF89a............................"));
}

TEST(ImageFileTest, ReadsFilesAndResolvesResourcePaths) {
    test::TempFolder data;
    data.WriteFile("art/a.svg", R"(<svg width="10" height="20"/>)");
    data.WriteFile("art/b.png", PngHeader(3, 5));
    data.WriteFile("art/both.svg", R"(<svg width="1" height="1"/>)");
    data.WriteFile("art/both.png", PngHeader(2, 2));

    EXPECT_EQ(ReadImageSize(data.Root() / "art/a.svg"), (Vec2{10, 20}));
    EXPECT_EQ(ReadImageSize(data.Root() / "art/b.png"), (Vec2{3, 5}));
    EXPECT_FALSE(ReadImageSize(data.Root() / "art/none.svg"));

    EXPECT_EQ(ResolvePictureFile(data.Root(), "art/a.svg"), data.Root() / "art/a.svg");
    EXPECT_EQ(ResolvePictureFile(data.Root(), "art/b"), data.Root() / "art/b.png");
    EXPECT_EQ(ResolvePictureFile(data.Root(), "art/both"), data.Root() / "art/both.svg");  // SVG first
    // An extension that is given is not swapped for another, even though a.svg exists.
    EXPECT_FALSE(ResolvePictureFile(data.Root(), "art/a.png"));
    EXPECT_FALSE(ResolvePictureFile(data.Root(), "../art/a.svg"));
    // This file exists and lies inside the root, yet an absolute path is still refused.
    EXPECT_FALSE(ResolvePictureFile(data.Root(), (data.Root() / "art/a.svg").string()));
}

}  // namespace
}  // namespace bellhop
