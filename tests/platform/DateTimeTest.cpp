/*
 * Checks the arithmetic, text forms and time zone rules of TimeSpan and DateTime, and the clock
 * that supplies the current time. Both value types count ticks of 100 nanoseconds, ten million to
 * a second, and many tests ask whether a text or calendar form leads to the right ticks and back.
 * A DateTime also carries a kind, which comparison ignores, so it is checked separately where it
 * matters. The local offset provider and the clock source are shared by the whole process; tests
 * that replace them use the fixture, which resets both afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace bellhop {
namespace {

// An offset from UTC. A zone west of it is made by negating the whole, so -Fixed(5, 30) is -05:30
// and not five hours back and thirty minutes forward.
TimeSpan Fixed(int hours, int minutes) { return TimeSpan(0, hours, minutes, 0); }

// Every test leaves the time zone and the clock as it found them.
class TimeTest : public ::testing::Test {
protected:
    void SetOffset(TimeSpan offset) {
        // The offset is captured by value because the provider outlives this call. It ignores the
        // instant it is asked about, so such a zone has no switch.
        DateTime::SetLocalOffsetProvider([offset](int64_t) { return offset; });
    }
    // Runs after a failed test too, so a replaced offset or clock cannot leak into the next one.
    void TearDown() override {
        DateTime::SetLocalOffsetProvider(nullptr);
        Clock::ResetSource();
    }
};

// ---- TimeSpan -------------------------------------------------------------

TEST(TimeSpanText, FormatsAndParsesBack) {
    struct Case {
        TimeSpan value;
        const char* text;
    };
    // Days are written when there are any, and the fraction is either left out or given all seven
    // digits: 500 ms is 5,000,000 ticks, hence .5000000. The two limits differ in their last digit
    // because a signed 64-bit count reaches one tick further below zero than above it.
    const Case cases[] = {
        {TimeSpan::FromMinutes(70), "01:10:00"},
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {TimeSpan::FromHours(25), "1.01:00:00"},
        {TimeSpan::FromSeconds(-1), "-00:00:01"},
        {-TimeSpan(1, 2, 3, 4, 500), "-1.02:03:04.5000000"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {TimeSpan::FromTicks(-1234567), "-00:00:00.1234567"},
        {TimeSpan(400, 23, 59, 59, 999), "400.23:59:59.9990000"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        // MinValue has to parse as well, although its digits are one tick more than a positive
        // span can hold. The sign must therefore be taken into account before the range is judged.
        EXPECT_EQ(TimeSpan::Parse(c.text), c.value) << c.text;
    }
}

TEST(TimeSpanText, ParsesShortFractions) {
    // Digits count from the point, as if zeros were added on the right: .5 is 500 ms and .001 is 1
    // ms.
    EXPECT_EQ(TimeSpan::Parse("00:00:01.5"), TimeSpan::FromMilliseconds(1500));
    EXPECT_EQ(TimeSpan::Parse("00:00:00.001"), TimeSpan::FromMilliseconds(1));
    // The sign covers the whole text, days and fraction alike.
    EXPECT_EQ(TimeSpan::Parse("-2.00:00:00.25"), -(TimeSpan::FromDays(2) + TimeSpan::FromMilliseconds(250)));
}

TEST(TimeSpanText, RejectsGarbage) {
    // Hours end at 23, since more belongs in the days, and each field needs its two digits. Eight
    // digits of fraction would be finer than a tick. Nothing may stand before or after the value,
    // not even a space or a plus sign.
    const char* bad[] = {"",
                         "24:00:00",
                         "00:60:00",
                         "00:00:60",
                         "01:10",
                         "01:10:00x",
                         "01:10:00.",
                         "1:10:00",
                         "00:00:00.12345678",
                         "+01:10:00",
                         "--01:00:00",
                         " 01:10:00",
                         "1.",
                         ".01:00:00",
                         "1.1.01:00:00",
                         "01-10-00",
                         "1a.00:00:00",
                         "99999999.00:00:00",
                         "10675199.02:48:05.4775808"};  // one tick past MaxValue
    for (const char* text : bad) EXPECT_FALSE(TimeSpan::Parse(text).has_value()) << '"' << text << '"';
}

TEST(TimeSpanValue, NegativeComponentsTruncateTowardZero) {
    // Each component takes the sign: -93784.5 seconds splits into -1 day, -2 hours, -3 minutes, -4
    // seconds and -500 ms, which add up to the span again. Rounding down would give -2 days and
    // positive remainders.
    TimeSpan span = -TimeSpan(1, 2, 3, 4, 500);
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -2);
    EXPECT_EQ(span.Minutes(), -3);
    EXPECT_EQ(span.Seconds(), -4);
    EXPECT_EQ(span.Milliseconds(), -500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), -93784.5);
    EXPECT_EQ(span.Duration(), TimeSpan(1, 2, 3, 4, 500));
    EXPECT_LT(span, TimeSpan::Zero());
}

TEST(TimeSpanValue, FactoriesAndArithmetic) {
    // The factory has to round to the nearest tick; cutting off the fraction would give 5'699'999.
    EXPECT_EQ(TimeSpan::FromSeconds(0.57).Ticks(), 5'700'000);  // 0.57 * 1e7 is 5699999.99... in double
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 0, 1, 30));
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan::FromHours(24));
    // Ninety minutes carry over: one hour, with thirty minutes left.
    EXPECT_EQ(TimeSpan(0, 0, 90, 0).Hours(), 1);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan::FromHours(1) - TimeSpan::FromMinutes(70), -TimeSpan::FromMinutes(10));
    // Saturates rather than wrapping around.
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::FromTicks(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan::FromTicks(1), TimeSpan::MinValue());
    // The exact result would be one tick beyond MaxValue, so it is clamped. Negating the raw
    // number would overflow, which is undefined for signed integers. Negating twice therefore does
    // not give MinValue back.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    // Far too large for a 64-bit integer, so the range has to be checked while the number is still
    // a double.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
}

TEST(TimeSpanJson, QuotedToken) {
    EXPECT_EQ(TimeSpan::FromMinutes(70).ToJson(), "\"01:10:00\"");
    // White space around the token is accepted, but not inside the quotes, as one of the refused
    // texts below shows.
    EXPECT_EQ(TimeSpan::FromJson(" \"1.02:03:04.5000000\"\n"), TimeSpan(1, 2, 3, 4, 500));
    for (const char* bad : {"01:10:00", "\"01:10:00", "01:10:00\"", "\"\"", "\"", "\" 01:10:00\"", "'01:10:00'"})
        EXPECT_FALSE(TimeSpan::FromJson(bad).has_value()) << bad;
}

// ---- DateTime calendar and arithmetic ----------------------------------------

TEST(DateTimeCalendar, Components) {
    // Ticks count from the start of year 1, so the Unix epoch is a large number of ticks and
    // MinValue is zero.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);

    // The last tick of year 9999; one more would need a year of five digits.
    DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.Hour(), 23);
    EXPECT_EQ(max.Second(), 59);
    EXPECT_EQ(max.Millisecond(), 999);

    DateTime value(2026, 12, 23, 14, 5, 9, 123, DateTimeKind::Local);
    EXPECT_EQ(value.Year(), 2026);
    EXPECT_EQ(value.Month(), 12);
    EXPECT_EQ(value.Day(), 23);
    EXPECT_EQ(value.Hour(), 14);
    EXPECT_EQ(value.Minute(), 5);
    EXPECT_EQ(value.Second(), 9);
    EXPECT_EQ(value.Millisecond(), 123);
    EXPECT_EQ(value.Kind(), DateTimeKind::Local);
    // Weekdays count from Sunday as 0.
    EXPECT_EQ(value.DayOfWeek(), 3);  // a Wednesday
    // Eight days of December follow the 23rd, and 365 - 8 = 357.
    EXPECT_EQ(value.DayOfYear(), 357);
    EXPECT_EQ(value.Date(), DateTime(2026, 12, 23));
    // Checked by itself, because the comparison above would pass even if Date lost the kind.
    EXPECT_EQ(value.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(value.TimeOfDay(), TimeSpan(0, 14, 5, 9, 123));
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTimeCalendar, RejectsDatesThatDoNotExist) {
    EXPECT_THROW(DateTime(2026, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 2, 30), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    // 1900 divides by 100 but not by 400, so it has no leap day; 2000 divides by 400 and has one.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    // Reports a bad value through an empty optional where the constructor throws. Milliseconds end
    // at 999.
    EXPECT_FALSE(DateTime::TryCreate(2026, 1, 1, 0, 0, 0, 1000).has_value());
}

TEST(DateTimeArithmetic, CrossesMonthYearAndLeapDays) {
    struct Case {
        DateTime start;
        TimeSpan step;
        DateTime expected;
    };
    // The starts sit right before a boundary. January 31, 2026 plus 30 days uses up the 28 days of
    // February and ends two days later, on March 2. The last case crosses the Unix epoch, where a
    // count of seconds changes sign.
    const Case cases[] = {
        {DateTime(2024, 2, 28), TimeSpan::FromDays(1), DateTime(2024, 2, 29)},
        {DateTime(2023, 2, 28), TimeSpan::FromDays(1), DateTime(2023, 3, 1)},
        {DateTime(2000, 2, 28), TimeSpan::FromDays(1), DateTime(2000, 2, 29)},
        {DateTime(1900, 2, 28), TimeSpan::FromDays(1), DateTime(1900, 3, 1)},
        {DateTime(2024, 3, 1), -TimeSpan::FromDays(1), DateTime(2024, 2, 29)},
        {DateTime(2024, 12, 31, 23, 30, 0), TimeSpan::FromHours(1), DateTime(2025, 1, 1, 0, 30, 0)},
        {DateTime(2026, 1, 31), TimeSpan::FromDays(30), DateTime(2026, 3, 2)},
        {DateTime(1969, 12, 31, 23, 59, 59), TimeSpan::FromSeconds(1), DateTime(1970, 1, 1)},
    };
    for (const Case& c : cases) {
        DateTime result = c.start + c.step;
        EXPECT_EQ(result, c.expected) << c.start << " + " << c.step << " gave " << result;
        // Taking the start away again must give the same step, so that addition and subtraction
        // stay each other's inverse.
        EXPECT_EQ(result - c.start, c.step);
    }
    // 2024 has a leap day, so the two New Years are 366 days apart.
    EXPECT_EQ(DateTime(2025, 1, 1) - DateTime(2024, 1, 1), TimeSpan::FromDays(366));
    EXPECT_EQ(DateTime(2024, 2, 28).AddHours(36), DateTime(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 28).AddMinutes(-1).Day(), 27);
    EXPECT_EQ(DateTime(2024, 2, 28, 0, 0, 0, DateTimeKind::Utc).AddSeconds(1).Kind(), DateTimeKind::Utc);
    // Arithmetic stops at the limits, as it does for TimeSpan, whereas constructing a date that
    // does not exist throws.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue() - TimeSpan::FromTicks(1), DateTime::MinValue());
}

TEST(DateTimeArithmetic, ComparesTicksAndIgnoresKind) {
    // Two values with the same clock reading are equal even when their kinds make them different
    // instants. Code that means the instant has to convert both to one kind before comparing.
    DateTime local(2026, 1, 1, 12, 0, 0, DateTimeKind::Local);
    DateTime utc(2026, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(local, utc);
    EXPECT_LT(local, local.AddSeconds(1));
    EXPECT_GT(local, DateTime::MinValue());
}

// ---- Time zones ------------------------------------------------------------------

TEST_F(TimeTest, ConvertsBetweenLocalAndUtc) {
    SetOffset(Fixed(2, 0));
    DateTime utc(2026, 12, 23, 12, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 14);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());  // already local: unchanged

    SetOffset(-Fixed(5, 30));
    // 12:00 less 5:30 is 06:30. The same utc value now gives another local time, so the offset is
    // looked up at each conversion and not stored with the value.
    EXPECT_EQ(utc.ToLocalTime(), DateTime(2026, 12, 23, 6, 30, 0));
}

TEST_F(TimeTest, OffsetIsLookedUpAtTheUtcInstant) {
    // A zone that moves from +01:00 to +02:00 at a known UTC second, like a DST switch.
    const int64_t switchAt = DateTime(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc).ToUnixSeconds();
    // Keeps the instants the provider is asked about, to show that the question is put in UTC
    // seconds and not in local ones.
    std::vector<int64_t> asked;
    // The lambda refers to locals of this test, so it must not stay installed; TearDown takes it
    // out.
    DateTime::SetLocalOffsetProvider([&](int64_t utcSeconds) {
        asked.push_back(utcSeconds);
        return utcSeconds < switchAt ? Fixed(1, 0) : Fixed(2, 0);
    });

    DateTime beforeUtc(2026, 3, 29, 0, 30, 0, DateTimeKind::Utc);
    DateTime afterUtc(2026, 3, 29, 1, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(beforeUtc.ToLocalTime(), DateTime(2026, 3, 29, 1, 30, 0));
    EXPECT_EQ(asked.back(), beforeUtc.ToUnixSeconds());
    // One hour after the first instant the wall clock has moved by two, from 01:30 to 03:30. Local
    // times from 02:00 up to 03:00 do not occur on this day.
    EXPECT_EQ(afterUtc.ToLocalTime(), DateTime(2026, 3, 29, 3, 30, 0));
    // 03:30 local is past the switch, so it must come back with +02:00, not +01:00.
    EXPECT_EQ(DateTime(2026, 3, 29, 3, 30, 0, DateTimeKind::Local).ToUniversalTime(), afterUtc);
    // 01:45 local is still before the switch (00:45 UTC), although 01:45 read as UTC is after it.
    EXPECT_EQ(DateTime(2026, 3, 29, 1, 45, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2026, 3, 29, 0, 45, 0));
    // The text carries the offset in force at that instant, so one calendar day yields both +02:00
    // and +01:00.
    EXPECT_EQ(DateTime(2026, 3, 29, 3, 30, 0, DateTimeKind::Local).ToRoundTripString(), "2026-03-29T03:30:00+02:00");
    EXPECT_EQ(DateTime(2026, 3, 29, 0, 30, 0, DateTimeKind::Local).ToRoundTripString(), "2026-03-29T00:30:00+01:00");
}

TEST_F(TimeTest, UnixSeconds) {
    SetOffset(Fixed(2, 0));
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    // The result is UTC even though a local offset of two hours is set.
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
    // 02:00 local is midnight UTC under this offset, so the count is zero.
    EXPECT_EQ(DateTime(1970, 1, 1, 2, 0, 0, DateTimeKind::Local).ToUnixSeconds(), 0);
    // This is half a second before the epoch. Cutting -0.5 toward zero would give 0, a second that
    // had not begun yet.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);  // floor
    EXPECT_EQ(DateTime::FromUnixSeconds(1'798'034'709).ToUnixSeconds(), 1'798'034'709);
}

// ---- Round-trip text ---------------------------------------------------------------

TEST_F(TimeTest, RoundTripTextAndBack) {
    struct Case {
        TimeSpan offset;
        DateTime value;
        const char* text;
    };
    const DateTime local(2026, 12, 23, 14, 5, 9, DateTimeKind::Local);
    // Trailing zeros of the fraction are dropped, and the point with them when nothing is left,
    // unlike TimeSpan's seven fixed digits. The kind decides the ending: an offset for local, Z
    // for UTC, nothing for unspecified. A local offset of zero is still written as +00:00, which
    // keeps it apart from Z.
    const Case cases[] = {
        {Fixed(2, 0), local + TimeSpan::FromTicks(1'234'567), "2026-12-23T14:05:09.1234567+02:00"},
        {Fixed(2, 0), local + TimeSpan::FromMilliseconds(500), "2026-12-23T14:05:09.5+02:00"},
        {Fixed(2, 0), local + TimeSpan::FromTicks(1'200'000), "2026-12-23T14:05:09.12+02:00"},
        {Fixed(2, 0), local + TimeSpan::FromTicks(1), "2026-12-23T14:05:09.0000001+02:00"},
        {Fixed(2, 0), local, "2026-12-23T14:05:09+02:00"},
        {-Fixed(5, 30), local, "2026-12-23T14:05:09-05:30"},
        {TimeSpan::Zero(), local, "2026-12-23T14:05:09+00:00"},
        {Fixed(2, 0), local.WithKind(DateTimeKind::Utc), "2026-12-23T14:05:09Z"},
        {Fixed(2, 0), local.WithKind(DateTimeKind::Unspecified), "2026-12-23T14:05:09"},
        {Fixed(2, 0), DateTime::MinValue(), "0001-01-01T00:00:00"},
        {Fixed(2, 0), DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        // In force for both directions, since writing a local time and reading it back each need
        // the offset.
        SetOffset(c.offset);
        EXPECT_EQ(c.value.ToRoundTripString(), c.text);
        auto parsed = DateTime::ParseRoundTrip(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        // Local text comes back as the same local instant; Z text comes back converted to local.
        DateTime expected = c.value.Kind() == DateTimeKind::Unspecified ? c.value : c.value.ToLocalTime();
        EXPECT_EQ(parsed->Ticks(), expected.Ticks()) << c.text;
        EXPECT_EQ(parsed->Kind(), expected.Kind()) << c.text;
    }
}

TEST_F(TimeTest, ParsedOffsetIsConvertedToLocal) {
    SetOffset(-Fixed(5, 30));
    auto fromPlusTwo = DateTime::ParseRoundTrip("2026-12-23T14:05:09.5+02:00");
    ASSERT_TRUE(fromPlusTwo.has_value());
    EXPECT_EQ(fromPlusTwo->Kind(), DateTimeKind::Local);
    // 14:05:09.5 at +02:00 is 12:05:09.5 in UTC, and 5:30 less is 06:35:09.5.
    EXPECT_EQ(*fromPlusTwo, DateTime(2026, 12, 23, 6, 35, 9, 500));

    auto fromZ = DateTime::ParseRoundTrip("2026-01-01T02:00:00Z");
    ASSERT_TRUE(fromZ.has_value());
    EXPECT_EQ(fromZ->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*fromZ, DateTime(2025, 12, 31, 20, 30, 0));  // back across the year

    // Without a Z or an offset there is nothing to convert from, so the wall time stays as written
    // and the kind says that the zone is unknown.
    auto wall = DateTime::ParseRoundTrip("2026-12-23T14:05:09");
    ASSERT_TRUE(wall.has_value());
    EXPECT_EQ(wall->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(*wall, DateTime(2026, 12, 23, 14, 5, 9));
}

TEST(DateTimeText, RejectsInvalidDatesAndJunk) {
    // The form is strict: a capital T and Z, full digits in each field, a colon in the offset and
    // at most seven digits of fraction. Well-formed digits are not enough either: an offset of 15
    // hours or of 60 minutes is refused.
    const char* bad[] = {
        "",
        "2026-13-01T00:00:00",
        "2026-00-10T00:00:00",
        "2026-02-30T00:00:00",
        "2023-02-29T00:00:00",
        "0000-01-01T00:00:00",
        "2026-12-23T24:00:00",
        "2026-12-23T14:60:00",
        "2026-12-23T14:05:60",
        "2026-12-23 14:05:09",
        "2026-12-23",
        "26-12-23T14:05:09",
        "2026-12-23T14:05:09.",
        "2026-12-23T14:05:09.12345678",
        "2026-12-23T14:05:09Zx",
        "2026-12-23T14:05:09+02:00 ",
        "2026-12-23T14:05:09+2:00",
        "2026-12-23T14:05:09+0200",
        "2026-12-23T14:05:09+02:60",
        "2026-12-23T14:05:09+15:00",
        "2026-12-23T14:05:09z",
        "\"2026-12-23T14:05:09\"",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseRoundTrip(text).has_value()) << '"' << text << '"';
}

TEST_F(TimeTest, JsonToken) {
    SetOffset(Fixed(2, 0));
    DateTime value(2026, 12, 23, 14, 5, 9, 500, DateTimeKind::Local);
    EXPECT_EQ(value.ToJson(), "\"2026-12-23T14:05:09.5+02:00\"");
    auto parsed = DateTime::FromJson("\t\"2026-12-23T14:05:09.5+02:00\" ");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, value);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    // Three ways to fail: no quotes, no closing quote, and a sound token around a date that does
    // not exist.
    EXPECT_FALSE(DateTime::FromJson("2026-12-23T14:05:09").has_value());
    EXPECT_FALSE(DateTime::FromJson("\"2026-12-23T14:05:09").has_value());
    EXPECT_FALSE(DateTime::FromJson("\"2026-02-30T14:05:09\"").has_value());
}

// ---- Clock -----------------------------------------------------------------------

TEST_F(TimeTest, FakeClockDrivesClockNow) {
    SetOffset(Fixed(2, 0));
    // Shared, so that the test can move the time while Clock is using the same object.
    auto fake = std::make_shared<FakeClock>(DateTime(2026, 12, 23, 14, 0, 0));
    Clock::SetSource(fake);

    EXPECT_EQ(Clock::Now(), DateTime(2026, 12, 23, 14, 0, 0));
    // No kind was named when the fake was set, yet Now answers with a local time.
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    fake->Advance(TimeSpan::FromMinutes(70));
    EXPECT_EQ(Clock::Now(), DateTime(2026, 12, 23, 15, 10, 0));
    fake->Set(DateTime(2026, 12, 31, 23, 0, 0, DateTimeKind::Utc));  // UTC is shown as local wall time
    // 23:00 UTC and two hours more is 01:00 on the next day, which here is also the next year.
    EXPECT_EQ(Clock::Now(), DateTime(2027, 1, 1, 1, 0, 0));
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);

    Clock::ResetSource();
    // The cast gives null for another kind of clock, so this shows that the fake is no longer
    // installed.
    EXPECT_NE(dynamic_cast<SystemClock*>(Clock::Source().get()), nullptr);
}

TEST_F(TimeTest, SystemClockReadsTheWallClockAsLocal) {
    SetOffset(Fixed(2, 0));
    // The clock is read between two readings of the C library's time, so the test holds however
    // slow the machine is. Whole seconds are enough, because ToUnixSeconds rounds down.
    const std::time_t before = std::time(nullptr);
    const DateTime now = SystemClock().Now();
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    // The two hours cancel out: Now adds the offset and ToUnixSeconds takes it off again. A slip
    // in either would miss by 7200 seconds.
    EXPECT_GE(now.ToUnixSeconds(), static_cast<int64_t>(before));
    EXPECT_LE(now.ToUnixSeconds(), static_cast<int64_t>(after));
}

}  // namespace
}  // namespace bellhop
