/*
 * Runs a set of helper functions that keep no state against tables of inputs and expected results:
 * time span texts, the price of coins in gems, shortened waiting times, clamping, anchor presets
 * and child lookup. Loops label the current row with SCOPED_TRACE, so a failure names the case it
 * came from. Only the child lookup needs a world, because it walks real parent and child objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Extension.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {
namespace {

// One span and one trim flag go to both formatters, so a row shows where they agree, below one
// day, and where the day count takes over.
struct FormatCase {
    const char* name;
    TimeSpan span;
    // Trimming drops leading parts that are zero but not later ones: 3 min 7 s becomes "03:07",
    // while two whole hours stay "02:00:00". At least the seconds remain, so zero gives "00".
    // Without trimming all three parts are written.
    bool allowTrim;
    const char* hours;  // TimespanFormatInHours
    const char* days;   // TimespanFormatInDays
};

TEST(ExtensionTest, HoursAndDaysFormats) {
    // The hours text reads only the hours, minutes and seconds components. Twelve whole days
    // therefore trim down to "00", while the days text says "12 Day" and ignores the trim flag.
    const FormatCase cases[] = {
        {"45 s trimmed", TimeSpan(0, 0, 0, 45), true, "45", "45"},
        {"3 min 7 s trimmed", TimeSpan(0, 0, 3, 7), true, "03:07", "03:07"},
        {"1 h 2 min 3 s trimmed", TimeSpan(0, 1, 2, 3), true, "01:02:03", "01:02:03"},
        {"45 s untrimmed", TimeSpan(0, 0, 0, 45), false, "00:00:45", "00:00:45"},
        {"zero trimmed", TimeSpan::Zero(), true, "00", "00"},
        {"zero untrimmed", TimeSpan::Zero(), false, "00:00:00", "00:00:00"},
        {"whole hour trimmed keeps all parts", TimeSpan(0, 2, 0, 0), true, "02:00:00", "02:00:00"},
        {"fraction of a second is dropped", TimeSpan(0, 0, 0, 5, 900), true, "05", "05"},
        {"3 days 4 h", TimeSpan(3, 4, 0, 0), true, "04:00:00", "3 Day"},
        {"1 day", TimeSpan(1, 0, 0, 0), false, "00:00:00", "1 Day"},
        // Days are not folded into the hours.
        {"1 day 2 h", TimeSpan(1, 2, 0, 0), true, "02:00:00", "1 Day"},
        {"23:59:59 stays in hours", TimeSpan(0, 23, 59, 59), true, "23:59:59", "23:59:59"},
        {"many days", TimeSpan(12, 0, 0, 0), true, "00", "12 Day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Extension::TimespanFormatInHours(c.span, c.allowTrim), c.hours);
        EXPECT_EQ(Extension::TimespanFormatInDays(c.span, c.allowTrim), c.days);
    }
}

TEST(ExtensionTest, MinutesFormat) {
    // Minutes are not padded but seconds take two digits: 65 s is 1 min 5 s, written "1:05".
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(0, 0, 0, 65), "1:05"},
        {TimeSpan(0, 0, 10, 0), "10:00"},
        {TimeSpan::Zero(), "0:00"},
        {TimeSpan(0, 0, 0, 9), "0:09"},
        // Only the minutes component: an hour does not show up.
        {TimeSpan(0, 1, 2, 3), "2:03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Extension::TimespanFormatInMinutes(c.span), c.text);
    }
}

TEST(ExtensionTest, GemsValueAtDefaultRate) {
    // The rows fit a rate of 50 coins per gem, rounded up: 100 / 50 is exactly 2, while 51 / 50 is
    // 1.02 and costs 2. A negative amount gives 0, not a negative price.
    const struct {
        int coins;
        int gems;
    } cases[] = {{120, 3}, {100, 2}, {0, 0}, {1, 1}, {50, 1}, {51, 2}, {-120, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        EXPECT_EQ(Extension::GetGemsValue(c.coins, Extension::DefaultCoinValueForGems), c.gems);
    }
}

TEST(ExtensionTest, GemsValueUsesTheGivenRate) {
    EXPECT_EQ(Extension::GetGemsValue(120, 25.0), 5);
    // 125 / 25 is exactly 5 and must not be rounded up further, whereas 120 / 25 is 4.8 and
    // reaches 5 by rounding.
    EXPECT_EQ(Extension::GetGemsValue(125, 25.0), 5);
    // A broken rate must not make gems free or negative.
    EXPECT_EQ(Extension::GetGemsValue(120, 0.0), 3);
    // Zero and negative rates give the same answer as the default rate, 120 / 50 = 2.4 rounded up
    // to 3, so neither a division by zero nor a negative price comes out.
    EXPECT_EQ(Extension::GetGemsValue(120, -10.0), 3);
}

TEST(ExtensionTest, ActualTimeIsHalvedOnlyWhileSuperMachineIsActive) {
    EXPECT_FLOAT_EQ(Extension::GetActualTime(8.0f, false), 8.0f);
    EXPECT_FLOAT_EQ(Extension::GetActualTime(8.0f, true), 4.0f);
    EXPECT_FLOAT_EQ(Extension::GetActualTime(3.0f, true), 1.5f);
}

TEST(ExtensionTest, ClampEachComponent) {
    // The two axes have separate ranges that do not overlap, so mixing up x and y would change the
    // results. In the second check x goes up to its minimum while y comes down to its maximum.
    const Vec2 min{-1.0f, 10.0f};
    const Vec2 max{1.0f, 20.0f};
    EXPECT_EQ(Extension::Clamp({0.5f, 15.0f}, min, max), Vec2(0.5f, 15.0f));
    EXPECT_EQ(Extension::Clamp({-5.0f, 25.0f}, min, max), Vec2(-1.0f, 20.0f));
    EXPECT_EQ(Extension::Clamp({5.0f, 0.0f}, min, max), Vec2(1.0f, 10.0f));
}

TEST(ExtensionTest, SetAnchorPinsBothCornersToTheNinePoints) {
    // Anchors are fractions of the parent with y growing upwards, so LowerLeft is (0, 0) and
    // UpperRight is (1, 1).
    const struct {
        TextAnchor anchor;
        Vec2 point;
    } cases[] = {
        {TextAnchor::UpperLeft, {0.0f, 1.0f}},    {TextAnchor::UpperCenter, {0.5f, 1.0f}},
        {TextAnchor::UpperRight, {1.0f, 1.0f}},   {TextAnchor::MiddleLeft, {0.0f, 0.5f}},
        {TextAnchor::MiddleCenter, {0.5f, 0.5f}}, {TextAnchor::MiddleRight, {1.0f, 0.5f}},
        {TextAnchor::LowerLeft, {0.0f, 0.0f}},    {TextAnchor::LowerCenter, {0.5f, 0.0f}},
        {TextAnchor::LowerRight, {1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        RectTransform rect;
        // None of these starting values is 0, 0.5 or 1, so a component that SetAnchor left alone
        // would fail the comparison.
        rect.anchorMin = {0.2f, 0.3f};
        rect.anchorMax = {0.7f, 0.9f};
        rect.anchoredPosition = {12.0f, -4.0f};
        Extension::SetAnchor(rect, c.anchor);
        EXPECT_EQ(rect.anchorMin, c.point);
        EXPECT_EQ(rect.anchorMax, c.point);
        EXPECT_EQ(rect.anchoredPosition, Vec2(12.0f, -4.0f));  // only the anchors move
    }
}

TEST(ExtensionTest, FindObjectLooksAtDirectChildrenOnly) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* first = world.CreateObject("Upgrade", root);
    // A second child of the same name, so the lookup has to return the one created first.
    world.CreateObject("Upgrade", root);
    GameObject* other = world.CreateObject("Other", root);
    world.CreateObject("Deep", other);

    EXPECT_EQ(Extension::FindObject(root, "Upgrade"), first);
    EXPECT_EQ(Extension::FindObject(root, "Other"), other);
    EXPECT_EQ(Extension::FindObject(root, "Deep"), nullptr);
    // The object the search starts from is not a candidate itself.
    EXPECT_EQ(Extension::FindObject(root, "Root"), nullptr);
    EXPECT_EQ(Extension::FindObject(nullptr, "Upgrade"), nullptr);
}

}  // namespace
}  // namespace bellhop
