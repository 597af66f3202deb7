/*
 * Draws short command lists through SdlRenderDevice into a software renderer backed by a 200x100
 * surface, then reads pixels back to check where each colour landed. The fixture writes small SVG
 * pictures to a temporary folder, builds the device on that folder, and keeps one DrawList that a
 * test fills before calling Draw. The text tests reuse the fixture but skip themselves when no
 * font can be found. The window tests take another path: they push events into SDL's queue, let
 * SdlWindow pump them, and look at the pause callbacks and at the pointers and zooms that arrive
 * in Input.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

constexpr Color Background = Color::FromRgba8(0, 0, 0);
constexpr Color Red = Color::FromRgba8(255, 0, 0);
constexpr Color Blue = Color::FromRgba8(0, 0, 255);

// Channels are int so that a failing test prints them as numbers; a Uint8 would go to the stream
// as a character. Alpha is left out, as the tests judge only the final colour.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

// gtest finds this operator when it prints a failed comparison, so a mismatch reads as (128,0,127)
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << "," << p.g << "," << p.b << ")";
}

// Compares channel by channel, so each may be off by the tolerance at the same time. For results
// that pass through blending or rotation, where rounding can shift a value slightly.
bool Near(Pixel a, Pixel b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// What Background looks like when read back. Ink() treats exactly this value as empty, so the two
// must stay equal.
const Pixel Black{0, 0, 0};
const Pixel RedPixel{255, 0, 0};
const Pixel BluePixel{0, 0, 255};

// Draws into a software renderer on a plain surface: no display needed.
class SdlDeviceTest : public ::testing::Test {
protected:
    // The pictures are written before the device is built on their folder. A failed ASSERT here
    // leaves later members null, and gtest still calls TearDown, which is why that checks its
    // pointers.
    void SetUp() override {
        // 40x40 pictures: left half red, right half blue; and a 30x30 frame with a 10 px red border.
        data_.WriteFile("art/halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                                          R"(<rect x="0" y="0" width="20" height="40" fill="#FF0000"/>)"
                                          R"(<rect x="20" y="0" width="20" height="40" fill="#0000FF"/></svg>)");
        data_.WriteFile("art/white.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                         R"(<rect width="10" height="10" fill="#FFFFFF"/></svg>)");
        data_.WriteFile("art/frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">)"
                                         R"(<rect width="30" height="30" fill="#FF0000"/>)"
                                         R"(<rect x="10" y="10" width="10" height="10" fill="#0000FF"/></svg>)");
        // 32 bits per pixel is a precondition of At(), which reads the surface as an array of
        // Uint32.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        device_ = std::make_unique<SdlRenderDevice>(renderer_, data_.Root());
        list_.clearColor = Background;
        // Same size as the surface, so one unit in a destination is one pixel unless a test
        // changes it.
        list_.screenSize = {200, 100};
    }
    // Takes things down in reverse order of creation: the device was built on the renderer, and
    // the renderer draws into the surface, so neither may go before its user.
    void TearDown() override {
        device_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // The returned reference points into the list. Finish setting its fields before adding another
    // command, since growing the list may move the stored ones.
    DrawCommand& Image(const std::string& image, Rect destination) {
        DrawCommand command;
        command.kind = DrawKind::Image;
        command.image = image;
        command.destination = destination;
        list_.commands.push_back(command);
        return list_.commands.back();
    }
    DrawCommand& Box(Rect destination, Color color, float radius = 0.0f) {
        DrawCommand command;
        command.kind = DrawKind::Rect;
        command.destination = destination;
        command.color = color;
        command.cornerRadius = radius;
        list_.commands.push_back(command);
        return list_.commands.back();
    }
    // Font and size are preset for the alignment and outline tests; a test that needs another size
    // changes it through the returned reference, under the same limit as with Image().
    DrawCommand& Label(const std::string& text, Rect destination, Color color) {
        DrawCommand command;
        command.kind = DrawKind::Text;
        command.text = text;
        command.font = "title";
        command.fontSize = 40;
        command.destination = destination;
        command.color = color;
        list_.commands.push_back(command);
        return list_.commands.back();
    }

    // SDL may hold draw calls back in a batch. Presenting flushes them, so the surface holds the
    // finished picture when At() reads it.
    void Draw() {
        device_->Render(list_);
        SDL_RenderPresent(renderer_);
    }

    // Reads straight from the surface memory without a range check: x must be 0 to 199 and y 0 to
    // 99.
    Pixel At(int x, int y) const {
        // The pitch is a row's length in bytes, so dividing by 4 gives its length in pixels: 800
        // bytes make 200, and (5, 5) is element 1005.
        Uint32 value = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(value, surface_->format, &r, &g, &b);
        return {r, g, b};
    }

    // Bounds of pixels that differ from the background.
    SDL_Rect Ink() const {
        // The bounds start inside out, so the first differing pixel sets all four. If none is
        // found, right stays -1 and the result is an empty rectangle.
        int left = surface_->w, top = surface_->h, right = -1, bottom = -1;
        for (int y = 0; y < surface_->h; ++y) {
            for (int x = 0; x < surface_->w; ++x) {
                if (At(x, y) == Black) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return {0, 0, 0, 0};
        // Both ends are inclusive, hence the + 1: ink from x 3 to x 7 is 5 wide.
        return {left, top, right - left + 1, bottom - top + 1};
    }

    test::TempFolder data_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    DrawList list_;
};

// The picture is stretched to x 100 to 179, so its halves meet at x 140. The samples at 99 and 181
// lie just outside and must still show the clear colour.
TEST_F(SdlDeviceTest, ClearsAndDrawsPicturesWhereTheyBelong) {
    list_.clearColor = Color::FromRgba8(10, 20, 30);
    Image("art/halves.svg", {100, 20, 80, 60});
    Draw();
    EXPECT_EQ(At(5, 5), (Pixel{10, 20, 30}));
    EXPECT_EQ(At(110, 50), RedPixel);
    EXPECT_EQ(At(170, 50), BluePixel);
    EXPECT_EQ(At(99, 50), (Pixel{10, 20, 30}));
    EXPECT_EQ(At(181, 50), (Pixel{10, 20, 30}));
    // The size asked for is the one the SVG declares, not the 80x60 it was just drawn at.
    EXPECT_EQ(device_->ImageSize("art/halves.svg"), (Vec2{40, 40}));
}

// Flipping swaps the halves in place, so red moves to x 50 to 99. The turned square must still
// cover x 100 to 199, which holds only if it spins about its own centre.
TEST_F(SdlDeviceTest, FlipsAndRotatesAboutThePivot) {
    Image("art/halves.svg", {0, 0, 100, 100}).flipX = true;
    DrawCommand& turned = Image("art/halves.svg", {100, 0, 100, 100});
    turned.rotation = 90.0f;  // clockwise: the red left half ends up on top
    Draw();
    EXPECT_EQ(At(10, 50), BluePixel);
    EXPECT_EQ(At(90, 50), RedPixel);
    // Samples sit 10 px from the outer edge, far from the seam at y 50, where a rotated copy may
    // mix the two colours.
    EXPECT_TRUE(Near(At(150, 10), RedPixel)) << At(150, 10);
    EXPECT_TRUE(Near(At(150, 90), BluePixel)) << At(150, 90);
}

// A tint multiplies the picture's colour, so a white picture takes on the tint itself.
TEST_F(SdlDeviceTest, TintsWithColourAndAlpha) {
    Image("art/white.svg", {0, 0, 50, 50}).color = Color::FromRgba8(0, 255, 0);
    Box({100, 0, 100, 100}, Blue);
    Image("art/white.svg", {100, 0, 50, 50}).color = Color{1, 0, 0, 0.5f};
    Draw();
    EXPECT_EQ(At(25, 25), (Pixel{0, 255, 0}));
    // Red at half alpha over blue: 255 * 0.5 is 127.5 for both channels, which may round either
    // way, hence the tolerance.
    EXPECT_TRUE(Near(At(125, 25), (Pixel{128, 0, 127}), 3)) << At(125, 25);
}

// Amounts are shares of the destination. A quarter of 60 px fills x 0 to 14, so x 5 is in and x 20
// is out. Three tenths of 100 px, counted from the bottom, fill y 70 to 99, so 95 is in and 50 is
// out. A quarter turn from the top covers the upper right part around the centre (170, 50).
TEST_F(SdlDeviceTest, FillsFromLeftBottomAndClockwiseFromTop) {
    Image("art/white.svg", {0, 0, 60, 100}).fill = ImageFill::FilledHorizontal;
    list_.commands.back().fillAmount = 0.25f;
    Image("art/white.svg", {70, 0, 60, 100}).fill = ImageFill::FilledVertical;
    list_.commands.back().fillAmount = 0.3f;
    Image("art/white.svg", {140, 0, 60, 100}).fill = ImageFill::FilledRadial;
    list_.commands.back().fillAmount = 0.25f;
    Draw();
    const Pixel white{255, 255, 255};
    EXPECT_EQ(At(5, 50), white);
    EXPECT_EQ(At(20, 50), Black);
    EXPECT_EQ(At(100, 95), white);
    EXPECT_EQ(At(100, 50), Black);
    EXPECT_EQ(At(185, 20), white);  // top-right quarter
    EXPECT_EQ(At(155, 20), Black);
    EXPECT_EQ(At(185, 80), Black);
}

// A boundary point works out a hair past the picture's edge at some sizes and
// amounts; SDL then refuses the whole sector, so the timer shows blank.
TEST_F(SdlDeviceTest, RadialFillsAreDrawnEveryTimeAtAnySize) {
    struct Case {
        float size, amount;
    };
    const Pixel white{255, 255, 255};
    // Whole and fractional sizes are mixed with amounts on both sides of a half. The 0.97 leaves
    // just 0.03 of a turn empty, so the empty probe has to hit a narrow wedge.
    for (Case c : {Case{30.4f, 0.25f}, Case{30.4f, 0.5f}, Case{30.4f, 0.1f}, Case{20.0f, 0.7f}, Case{31.0f, 0.3f},
                   Case{40.0f, 0.9f}, Case{30.0f, 0.97f}, Case{64.0f, 0.6f}}) {
        list_.commands.clear();
        // The same fill twice in a frame, at fractional places, as a row of timers is.
        for (float x : {10.3f, 110.6f}) {
            DrawCommand& timer = Image("art/white.svg", {x, 10.2f, c.size, c.size});
            timer.fill = ImageFill::FilledRadial;
            timer.fillAmount = c.amount;
        }
        // Probes lie at 0.3 of the size from the centre, well inside the picture, whose nearest
        // edge is at 0.5.
        const float pi = 3.14159265358979f, reach = c.size * 0.3f;
        // The unchanged list is drawn twice, so a fill that works the first time but fails when
        // repeated is caught too.
        for (int frame = 0; frame < 2; ++frame) {
            Draw();
            for (const DrawCommand& timer : list_.commands) {
                const Vec2 centre = timer.destination.Center();
                // Halfway round the filled sector, and halfway round the empty one.
                auto at = [&](float turn) {
                    return At(static_cast<int>(centre.x + std::sin(turn * 2 * pi) * reach),
                              static_cast<int>(centre.y - std::cos(turn * 2 * pi) * reach));
                };
                const std::string where = "size " + std::to_string(c.size) + " amount " + std::to_string(c.amount) +
                                          " x " + std::to_string(timer.destination.x) + " frame " +
                                          std::to_string(frame);
                // For an amount of 0.25 the probes are at 0.125 of a turn, which must be filled,
                // and at 0.625, which must be empty.
                EXPECT_EQ(at(c.amount * 0.5f), white) << where;
                EXPECT_EQ(at((c.amount + 1.0f) * 0.5f), Black) << where;
            }
        }
    }
}

// Plain stretching would make the side borders about 67 px wide and the top and bottom ones about
// 33 px high. The blue samples at (25, 50) and (175, 25) rule that out: they lie just inside a 20
// px border.
TEST_F(SdlDeviceTest, NineSliceKeepsBordersAtTheirScale) {
    DrawCommand& panel = Image("art/frame.svg", {0, 0, 200, 100});
    panel.fill = ImageFill::Sliced;
    panel.sliceBorder = 10;
    panel.sliceScale = 2;  // border drawn 20 px wide
    Draw();
    EXPECT_EQ(At(15, 50), RedPixel);
    EXPECT_EQ(At(185, 50), RedPixel);
    EXPECT_EQ(At(100, 15), RedPixel);
    EXPECT_EQ(At(100, 85), RedPixel);
    EXPECT_EQ(At(25, 50), BluePixel);
    EXPECT_EQ(At(100, 50), BluePixel);
    EXPECT_EQ(At(175, 25), BluePixel);
}

// The picture has a red strip on its left side only, so it shows which side a border ends up on.
TEST_F(SdlDeviceTest, MirroredNineSliceSwapsItsBorders) {
    data_.WriteFile("art/left_edge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">)"
                                         R"(<rect width="30" height="30" fill="#0000FF"/>)"
                                         R"(<rect width="10" height="30" fill="#FF0000"/></svg>)");
    DrawCommand& plain = Image("art/left_edge.svg", {0, 0, 100, 100});
    plain.fill = ImageFill::Sliced;
    plain.sliceBorder = 10;
    // A copy, not a reference: it is changed and then added to the same list that plain refers
    // into.
    DrawCommand mirrored = plain;
    mirrored.destination.x = 100;
    mirrored.flipX = true;
    list_.commands.push_back(mirrored);
    Draw();
    EXPECT_EQ(At(5, 50), RedPixel);
    EXPECT_EQ(At(95, 50), BluePixel);
    // Flipping the slices one by one without swapping their places would leave the red strip here,
    // at x 100 to 109, and not at the far right.
    EXPECT_EQ(At(105, 50), BluePixel);
    EXPECT_EQ(At(195, 50), RedPixel);
}

TEST_F(SdlDeviceTest, RoundedRectsHaveSmoothCornersAndEvenTranslucency) {
    Box({10, 10, 80, 80}, Red, 20);
    Box({110, 10, 80, 80}, Color{0, 0, 1, 0.5f}, 20);
    Draw();
    // Each corner pixel is about 26 px from the centre of its arc, beyond the radius of 20, so it
    // must stay fully black.
    for (auto [x, y] : {std::pair{11, 11}, std::pair{88, 11}, std::pair{11, 88}, std::pair{88, 88}}) {
        EXPECT_EQ(At(x, y), Black) << "corner at " << x << "," << y;
    }
    EXPECT_EQ(At(50, 11), RedPixel);
    EXPECT_EQ(At(11, 50), RedPixel);
    // Somewhere along the corner's diagonal the edge is partly covered.
    bool blended = false;
    std::string diagonal;
    // The arc crosses this diagonal near 15.9, as 30 - 20 / 1.414, so the 20 pixels from (10, 10)
    // on are sure to pass over the edge.
    for (int i = 0; i < 20; ++i) {
        Pixel p = At(10 + i, 10 + i);
        diagonal += std::to_string(p.r) + " ";
        if (p.r > 0 && p.r < 255) blended = true;
    }
    EXPECT_TRUE(blended) << diagonal;
    // Corner pieces and bands must not overlap, or a translucent fill shows seams.
    const Pixel half = At(150, 50);
    EXPECT_TRUE(Near(half, (Pixel{0, 0, 128}), 2)) << half;
    EXPECT_EQ(At(150, 12), half);
    EXPECT_EQ(At(112, 50), half);
    EXPECT_EQ(At(125, 25), half);
}

// A clip of no width hides its command entirely and does not mean "no clip". The last box would
// vanish as well if the clip before it were still in force.
TEST_F(SdlDeviceTest, ClipsAndSkipsEmptyClips) {
    Box({0, 0, 100, 100}, Red).clip = Rect{0, 0, 50, 100};
    Box({100, 0, 100, 100}, Blue).clip = Rect{100, 0, 0, 100};  // fully masked
    Box({0, 0, 10, 10}, Blue);                                  // later commands are not clipped
    Draw();
    EXPECT_EQ(At(40, 50), RedPixel);
    EXPECT_EQ(At(60, 50), Black);
    EXPECT_EQ(At(150, 50), Black);
    EXPECT_EQ(At(5, 5), BluePixel);
}

// The surface is twice the list's size each way, so a 50x25 box covers 100x50 pixels and (99, 49)
// is its last one.
TEST_F(SdlDeviceTest, ScalesAListMadeForAnotherScreenSize) {
    list_.screenSize = {100, 50};
    Box({0, 0, 50, 25}, Red);
    Draw();
    EXPECT_EQ(At(99, 49), RedPixel);
    EXPECT_EQ(At(101, 51), Black);
}

// Two draws and a size query all meet the missing file, yet its name may appear in the log a
// single time.
TEST_F(SdlDeviceTest, AMissingPictureDrawsNothingAndLogsOnce) {
    LogCapture capture;
    Image("art/absent.svg", {0, 0, 100, 100});
    Draw();
    Draw();
    EXPECT_EQ(Ink().w, 0);
    EXPECT_EQ(device_->ImageSize("art/absent.svg"), Vec2{});
    EXPECT_TRUE(capture.Contains("art/absent.svg"));
    // With Contains() already true, equal first and last positions mean exactly one occurrence.
    EXPECT_EQ(capture.Text().find("art/absent.svg"), capture.Text().rfind("art/absent.svg"));
}

// The count rises when a destination falls in a new size bucket. At 150 it becomes 2, so the
// larger raster is kept beside the smaller one.
TEST_F(SdlDeviceTest, RastersAreCachedBySizeBucket) {
    Image("art/halves.svg", {0, 0, 201, 201});
    Draw();
    EXPECT_EQ(device_->CachedPictureCount(), 1u);
    list_.commands.back().destination = {0, 0, 205, 205};  // same bucket: no new raster
    Draw();
    EXPECT_EQ(device_->CachedPictureCount(), 1u);
    list_.commands.back().destination = {0, 0, 150, 150};
    Draw();
    EXPECT_EQ(device_->CachedPictureCount(), 2u);
}

// The bucket is a raster width that covers both sides asked for, with the picture's own
// proportions kept. A natural size of 128x64 is twice as wide as high, so a height of 60 needs a
// width of 120, more than the 10 asked for.
TEST(RasterBucketTest, RoundsUpInSmallSteps) {
    const Vec2 natural{128, 64};
    EXPECT_EQ(SdlRenderDevice::RasterBucket(natural, {48, 24}), 48);
    EXPECT_EQ(SdlRenderDevice::RasterBucket(natural, {49, 10}), 50);
    EXPECT_EQ(SdlRenderDevice::RasterBucket(natural, {10, 60}), 120);  // the taller ask wins
    EXPECT_EQ(SdlRenderDevice::RasterBucket(natural, {720, 1}), SdlRenderDevice::RasterBucket(natural, {730, 1}));
    // However large or small the request, the width stays between 1 and 4096.
    EXPECT_LE(SdlRenderDevice::RasterBucket(natural, {100000, 1}), 4096);
    EXPECT_GE(SdlRenderDevice::RasterBucket(natural, {0, 0}), 1);
    int previous = 0;
    // A height of 0 leaves the width alone to decide. A side of 100 may give 100 to 107, never
    // less, and a larger side never gives a smaller bucket.
    for (int side = 1; side <= 4096; ++side) {
        int bucket = SdlRenderDevice::RasterBucket(natural, {static_cast<float>(side), 0});
        ASSERT_GE(bucket, side);
        ASSERT_LE(bucket, side + side / 16 + 1);  // never more than ~6% larger
        ASSERT_GE(bucket, previous);
        previous = bucket;
    }
}

// Skipping in SetUp keeps the test body from running, so these tests are reported as skipped, not
// failed, on a machine without fonts.
class SdlTextTest : public SdlDeviceTest {
protected:
    void SetUp() override {
        SdlDeviceTest::SetUp();
        FontLibrary fonts(data_.Root());
        if (!fonts.Available()) GTEST_SKIP() << "no font installed";
    }
};

// One command is realigned and redrawn. Each Draw clears the surface first, so Ink() sees just the
// latest position.
TEST_F(SdlTextTest, AlignsInsideTheDestination) {
    const Rect box{0, 0, 200, 100};
    Label("Hi", box, Color::White()).align = TextAlign::Left;
    list_.commands.back().verticalAlign = TextVerticalAlign::Top;
    Draw();
    SDL_Rect topLeft = Ink();
    ASSERT_GT(topLeft.w, 0);
    EXPECT_LT(topLeft.x, 10);
    EXPECT_LT(topLeft.y, 20);

    list_.commands.back().align = TextAlign::Right;
    list_.commands.back().verticalAlign = TextVerticalAlign::Bottom;
    Draw();
    SDL_Rect bottomRight = Ink();
    EXPECT_GT(bottomRight.x + bottomRight.w, 190);
    EXPECT_GT(bottomRight.y, 50);
    // Alignment may move the text but not change its shape, so the ink is as wide as before.
    EXPECT_EQ(bottomRight.w, topLeft.w);

    list_.commands.back().align = TextAlign::Center;
    list_.commands.back().verticalAlign = TextVerticalAlign::Middle;
    Draw();
    SDL_Rect centred = Ink();
    EXPECT_NEAR(centred.x + centred.w / 2.0, 100, 3);
    EXPECT_NEAR(centred.y + centred.h / 2.0, 50, 8);  // the line box, not the ink, is centred
}

// Looks for pixels of pure red and pure white, since the blended ones along the glyph edges prove
// neither the outline nor the fill.
TEST_F(SdlTextTest, DrawsOutlineColourAndFadesWithAlpha) {
    DrawCommand& label = Label("OO", {0, 0, 200, 100}, Color::White());
    label.outlineColor = Red;
    label.outlineWidth = 3;
    Draw();
    bool red = false, white = false;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            red = red || At(x, y) == RedPixel;
            white = white || At(x, y) == (Pixel{255, 255, 255});
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);

    // The outline colour is still opaque red here, so an empty picture shows that the text's alpha
    // fades the outline along with the letters.
    list_.commands.back().color = Color::White().WithAlpha(0.0f);
    Draw();
    EXPECT_EQ(Ink().w, 0);
}

// Drawing and measuring must agree: MeasureText gets the label's own text, font, size and width.
TEST_F(SdlTextTest, WrapsAtTheDestinationWidth) {
    DrawCommand& label = Label("one two three four", {0, 0, 90, 100}, Color::White());
    label.fontSize = 20;
    label.wrap = true;
    label.verticalAlign = TextVerticalAlign::Top;
    Draw();
    SDL_Rect wrapped = Ink();
    EXPECT_LE(wrapped.x + wrapped.w, 92);
    Vec2 measured = device_->MeasureText(label.text, "title", 20, 90);
    // Without a width the text is measured as one line. More than 2.5 times that height means at
    // least three lines.
    EXPECT_GT(measured.y, device_->MeasureText("one", "title", 20).y * 2.5f);
    EXPECT_GE(measured.y, static_cast<float>(wrapped.h));
}

// The window's focus and minimise events reach the game as the app's pause and
// resume, with no window needed: they are pushed into SDL's own queue.
TEST(SdlWindowEventsTest, FocusAndMinimiseBecomePauseAndResume) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    struct Case {
        Uint8 event;
        // The onPause arguments expected from this event, in order; empty means the handler is not
        // called.
        std::vector<bool> pauses;
        bool minimised;
    };
    // The cases run in this order on one window, so state carries over: RESTORED has to clear what
    // MINIMIZED set. Repeats are passed on too, as MINIMIZED reports a pause although FOCUS_LOST
    // just did.
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {true}, false}, {SDL_WINDOWEVENT_MINIMIZED, {true}, true},
        {SDL_WINDOWEVENT_RESTORED, {false}, false},  {SDL_WINDOWEVENT_FOCUS_GAINED, {false}, false},
        {SDL_WINDOWEVENT_SHOWN, {}, false},
    };
    {
        // The inner scope ends the window before SDL's subsystem is shut down below.
        SdlWindow window;
        Input input;
        std::vector<bool> pauses;
        SdlWindow::Handler handler;
        handler.onPause = [&pauses](bool paused) { pauses.push_back(paused); };
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.event));
            pauses.clear();
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = c.event;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            window.PumpEvents(input, handler);
            EXPECT_EQ(pauses, c.pauses);
            EXPECT_EQ(window.Minimised(), c.minimised);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A touch screen's fingers become pointers of their own, the first one 0 like the
// mouse; SDL's mouse copy of a finger is no second press; the wheel is a zoom at
// the pointer, in notches, with its direction setting taken into account.
TEST(SdlWindowEventsTest, FingersArePointersOnceAndTheWheelZoomsAtThePointer) {
    // Touch devices are looked up through the video subsystem; the dummy driver needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The driver has been chosen by now, so the hint is put back and does not reach tests that run
    // later.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    {
        SdlWindow window;
        test::TempFolder data;
        // SDL gives finger positions as fractions of the window, so this size fixes the results:
        // (0.5, 0.25) becomes (500, 125).
        ASSERT_TRUE(window.OpenCanvas(1000, 500, data.Root()));
        Input input;
        const SdlWindow::Handler handler;
        // Plays one frame: the old events are cleared, the new ones queued, then all are pumped.
        // An ASSERT in a lambda leaves just the lambda, not the test.
        const auto pump = [&](std::vector<SDL_Event> events) {
            input.BeginFrame();
            for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            window.PumpEvents(input, handler);
        };
        const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.touchId = 7;
            event.tfinger.fingerId = id;
            event.tfinger.x = x;
            event.tfinger.y = y;
            return event;
        };
        // The mouse press SDL makes up for finger 100, at the same spot and marked by its device
        // id. Counted as real, it would show up as a third event.
        const auto copied = [] {
            SDL_Event event{};
            event.type = SDL_MOUSEBUTTONDOWN;
            event.button.which = SDL_TOUCH_MOUSEID;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = 500;
            event.button.y = 125;
            return event;
        };
        const auto wheel = [](float notches, Uint32 direction) {
            SDL_Event event{};
            event.type = SDL_MOUSEWHEEL;
            event.wheel.preciseY = notches;
            event.wheel.direction = direction;
            event.wheel.mouseX = 30;
            event.wheel.mouseY = 40;
            return event;
        };
        // Reduces events to pointer id and position, in order of arrival; whether one is a press,
        // move or release is not compared.
        const auto seen = [&input] {
            std::vector<std::pair<int, Vec2>> out;
            for (const PointerEvent& e : input.PointerEvents()) out.emplace_back(e.pointerId, e.screenPosition);
            return out;
        };
        using Seen = std::vector<std::pair<int, Vec2>>;

        pump({finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f), copied(), finger(SDL_FINGERDOWN, 200, 0.1f, 0.1f)});
        EXPECT_EQ(seen(), (Seen{{0, {500, 125}}, {1, {100, 50}}}));
        // Finger 100 lifts and frees pointer 0, finger 200 keeps 1 while it moves, and finger 300
        // takes the lowest free number, which is 0.
        pump({finger(SDL_FINGERUP, 100, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 200, 0.2f, 0.1f),
              finger(SDL_FINGERDOWN, 300, 1.0f, 1.0f)});
        EXPECT_EQ(seen(), (Seen{{0, {500, 125}}, {1, {200, 50}}, {0, {1000, 500}}}));  // the freed 0 again
        EXPECT_EQ(input.PressedPointers().size(), 2u);

        // A flipped wheel reports the opposite sign, so its 1.0 has to arrive as -1.0 while the
        // normal 0.5 is unchanged.
        pump({wheel(0.5f, SDL_MOUSEWHEEL_NORMAL), wheel(1.0f, SDL_MOUSEWHEEL_FLIPPED)});
        ASSERT_EQ(input.ZoomEvents().size(), 2u);
        EXPECT_FLOAT_EQ(input.ZoomEvents()[0].amount, 0.5f);
        EXPECT_EQ(input.ZoomEvents()[0].screenPosition, (Vec2{30, 40}));
        EXPECT_FLOAT_EQ(input.ZoomEvents()[1].amount, -1.0f);

        // Fingers held when the window loses the focus are let go where they last were.
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        pump({focus});
        EXPECT_EQ(seen(), (Seen{{1, {200, 50}}, {0, {1000, 500}}}));
        // One more frame without input, after which neither finger may still count as pressed.
        pump({});
        EXPECT_TRUE(input.PressedPointers().empty());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace bellhop
