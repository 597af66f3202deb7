#pragma once
// A calendar instant in 100 ns ticks since 0001-01-01T00:00:00, tagged with
// whether it is local, UTC or unspecified. The round-trip text is what the
// store keeps for persisted timers.
#include <compare>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TimeSpan.h"

namespace bellhop {

enum class DateTimeKind { Unspecified, Local, Utc };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // Offset of local time from UTC at a UTC instant.
    using LocalOffsetProvider = std::function<TimeSpan(int64_t utcUnixSeconds)>;

    constexpr DateTime() = default;
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified, 0); }
    // Ticks are clamped to [MinValue, MaxValue].
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind, 0); }

    // Additions saturate at MinValue/MaxValue and keep the kind.
    DateTime Add(TimeSpan span) const;
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    // Wall-tick difference; kinds are not reconciled.
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks_ - other.ticks_); }

    // Compares ticks only; the kind is ignored.
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Unspecified is taken as UTC here and as local in ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    static DateTime FromUnixSeconds(int64_t seconds);  // Utc
    int64_t ToUnixSeconds() const;                     // floor of the UTC instant

    // Tests pin the offset; nullptr restores the system time zone.
    static void SetLocalOffsetProvider(LocalOffsetProvider provider);
    static TimeSpan LocalOffsetAt(int64_t utcUnixSeconds);

    // "yyyy-MM-ddTHH:mm:ss[.f..]" + "+hh:mm" (Local), "Z" (Utc) or nothing (Unspecified).
    // The fraction has its trailing zeros dropped and is left out when zero.
    std::string ToRoundTripString() const;
    // A value with an offset or Z is read back as local time; without one it stays Unspecified.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    // As a JSON string token, quotes included.
    std::string ToJson() const;
    static std::optional<DateTime> FromJson(std::string_view token);

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind, int) : ticks_(ticks), kind_(kind) {}

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace bellhop
