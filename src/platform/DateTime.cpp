/*
 * Converts a tick count to and from calendar fields, Unix seconds, local time and round-trip text.
 * Calendar work goes through a day number: one helper turns year, month and day into days since
 * 0001-01-01 and another turns them back, while the time of day is the remainder. Ticks stay in
 * 0..MaxTicks, through range checks or clamping, so the readers can divide without rounding a
 * negative value the wrong way. Local time comes from one process-wide offset provider guarded by
 * a mutex, so writing or parsing a local value depends on the provider set at that moment.
 */
#include "platform/DateTime.h"

#include <ctime>
#include <mutex>
#include <ostream>
#include <stdexcept>

namespace bellhop {
namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr int64_t DaysToUnixEpoch = 719'162;

struct Civil {
    int year;
    int month;
    int day;
};

// Proleptic Gregorian day count since 0001-01-01 (after H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end, where it shifts no other month.
    int64_t y = year - (month <= 2 ? 1 : 0);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
    // The fraction 153/5 spreads the 30 and 31 day months from March on. For 0001-01-01, y is 0
    // and this gives 1532 / 5 + 0 = 306, so the result is 306 - 719468 + 719162 = 0.
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468 + DaysToUnixEpoch;
}

// Inverse of DaysFromCivil, by the same March-based 400-year eras. Day 0 gives z = 306, era 0,
// yearOfEra 0 and mp 10, which comes back as day 1, month 1, year 1.
Civil CivilFromDays(int64_t days) {
    int64_t z = days - DaysToUnixEpoch + 719'468;
    int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    int64_t dayOfEra = z - era * 146'097;
    // Takes out the leap days gathered so far, so that dividing by 365 does not run into the next
    // year early.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t mp = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// Rounds down for a positive divisor, where plain division rounds toward zero: -1 tick over the
// ticks of a second gives -1, not 0.
int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

int64_t ClampTicks(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks); }

TimeSpan SystemLocalOffset(int64_t utcUnixSeconds) {
    std::time_t time = static_cast<std::time_t>(utcUnixSeconds);
    std::tm local{};
    // A time the C library cannot convert is treated as UTC.
    if (localtime_r(&time, &local) == nullptr) return TimeSpan::Zero();
    return TimeSpan::FromTicks(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

// A function-local static is built on first use, so the lock and the provider also work when
// called during static initialisation.
std::mutex& ProviderMutex() {
    static std::mutex mutex;
    return mutex;
}

DateTime::LocalOffsetProvider& ProviderRef() {
    static DateTime::LocalOffsetProvider provider = SystemLocalOffset;
    return provider;
}

// Reads exactly count digits. On failure neither pos nor value changes.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value) {
    if (pos + count > text.size()) return false;
    int result = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
    }
    pos += count;
    value = result;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Blanks outside the quotes are dropped and those inside are kept. Escapes are not decoded, and
// the result is a view into the caller's text, so it must not outlive it.
std::optional<std::string_view> Unquote(std::string_view token) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!token.empty() && isSpace(token.front())) token.remove_prefix(1);
    while (!token.empty() && isSpace(token.back())) token.remove_suffix(1);
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') return std::nullopt;
    return token.substr(1, token.size() - 2);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
    // The range rules live in TryCreate alone, so the throwing and the optional form accept the
    // same dates.
    auto value = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
    if (!value) throw std::out_of_range("DateTime: no such date or time");
    *this = *value;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) { return DateTime(ClampTicks(ticks), kind, 0); }

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // The month must be checked before this, since DaysInMonth gives 0 for a bad month.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    // The checks above keep this sum within MaxTicks, so it needs no clamp.
    int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                    millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind, 0);
}

// 2000 is a leap year, 1900 is not.
bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Each of these three runs the whole day conversion; code that needs several parts at once can
// call CivilFromDays a single time, as ToRoundTripString does.
int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

int DateTime::DayOfYear() const {
    int64_t days = ticks_ / TimeSpan::TicksPerDay;
    // Subtracting the day number of 1 January gives 0 on that day, hence the + 1.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, 0); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan::FromTicks(ticks_ % TimeSpan::TicksPerDay); }

DateTime DateTime::Add(TimeSpan span) const {
    int64_t result = 0;
    // Signed overflow is undefined, so the builtin detects it and the sign of the span picks the
    // end to stop at. A sum that fits but leaves the calendar range is caught by ClampTicks below.
    if (__builtin_add_overflow(ticks_, span.Ticks(), &result)) result = span.Ticks() > 0 ? MaxTicks : 0;
    return DateTime(ClampTicks(result), kind_, 0);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // Flooring matters before 1970: an instant half a second before the epoch lies in second -1,
    // and truncation would ask for the offset at second 0.
    int64_t unixSeconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    return WithKind(DateTimeKind::Utc).Add(LocalOffsetAt(unixSeconds)).WithKind(DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The provider is keyed by UTC, so guess with the offset at the wall time and
    // correct once; that lands right except inside a DST gap or overlap.
    int64_t wallSeconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    // Say the offset goes from +1h to +2h at 01:00 UTC and the wall time is 01:30. The first
    // lookup, at 01:30 UTC, gives +2h; the second, at 23:30 UTC the day before, gives +1h, so the
    // result is 00:30 UTC.
    TimeSpan guess = LocalOffsetAt(wallSeconds);
    TimeSpan offset = LocalOffsetAt(wallSeconds - guess.Ticks() / TimeSpan::TicksPerSecond);
    return Add(-offset).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The limits are tested before the multiplication below, which could otherwise overflow for
    // large inputs.
    const int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    const int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    if (seconds > maxSeconds) return MaxValue().WithKind(DateTimeKind::Utc);
    if (seconds < minSeconds) return MinValue().WithKind(DateTimeKind::Utc);
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc, 0);
}

int64_t DateTime::ToUnixSeconds() const {
    // An Unspecified value is read as local here, so its result moves with the offset provider.
    return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

void DateTime::SetLocalOffsetProvider(LocalOffsetProvider provider) {
    std::lock_guard lock(ProviderMutex());
    // An empty function is replaced by the system lookup, so LocalOffsetAt can call what it finds
    // without testing it.
    ProviderRef() = provider ? std::move(provider) : LocalOffsetProvider(SystemLocalOffset);
}

TimeSpan DateTime::LocalOffsetAt(int64_t utcUnixSeconds) {
    LocalOffsetProvider provider;
    {
        // Only the copy is made under the lock. The call happens after it is released, so a
        // provider may itself set another one without deadlock, and replacing it does not destroy
        // the one being run.
        std::lock_guard lock(ProviderMutex());
        provider = ProviderRef();
    }
    return provider(utcUnixSeconds);
}

std::string DateTime::ToRoundTripString() const {
    Civil date = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    char buffer[48];
    int length = std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month, date.day,
                               Hour(), Minute(), Second());
    auto fraction = static_cast<unsigned>(ticks_ % TimeSpan::TicksPerSecond);
    if (fraction != 0) {
        int digits = 7;
        // Each zero dropped also narrows the padding: 50000 ticks becomes 5 with 3 digits, printed
        // as ".005". The loop ends because the fraction is not zero.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length += std::snprintf(buffer + length, sizeof(buffer) - length, ".%0*u", digits, fraction);
    }
    // The text is copied out here because the buffer is used again for the offset.
    std::string text(buffer, static_cast<size_t>(length));
    if (kind_ == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // Taking the offset from ToUniversalTime keeps the text in step with that conversion. Any
        // seconds in the offset are dropped, as the format holds whole minutes.
        int64_t offsetMinutes = (ticks_ - ToUniversalTime().ticks_) / TimeSpan::TicksPerMinute;
        char sign = offsetMinutes < 0 ? '-' : '+';
        // The sign is written apart from the digits, or an offset of -30 minutes would lose it in
        // the hour part; it prints as "-00:30".
        int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(buffer, sizeof(buffer), "%c%02d:%02d", sign, static_cast<int>(magnitude / 60),
                      static_cast<int>(magnitude % 60));
        text += buffer;
    }
    return text;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
        return std::nullopt;
    }
    // The digits only have the right shape so far; this refuses dates such as 2023-02-30 and a
    // second of 60.
    auto wall = TryCreate(year, month, day, hour, minute, second);
    if (!wall) return std::nullopt;

    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit would be finer than one tick, so the text is refused rather than
            // rounded.
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales to ticks: ".5" reads 5 and becomes 5000000, ".005" becomes 50000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    int64_t wallTicks = wall->ticks_ + fraction;

    // Without a suffix there is no instant to convert, so the wall time is kept as written.
    if (pos == text.size()) return DateTime(wallTicks, DateTimeKind::Unspecified, 0);

    // The offset is subtracted at the end to reach UTC: 12:00+02:00 is 10:00 UTC, then shown at
    // this machine's own offset, so the wall time read back may differ from the one written.
    int64_t offsetTicks = 0;
    if (text[pos] == 'Z') {
        ++pos;
    } else if (text[pos] == '+' || text[pos] == '-') {
        bool negative = text[pos++] == '-';
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, offsetMinutes) || offsetMinutes > 59 ||
            offsetHours * 60 + offsetMinutes > 14 * 60) {
            return std::nullopt;
        }
        offsetTicks =
            (offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
    } else {
        return std::nullopt;
    }
    // Anything after the suffix makes the whole text invalid.
    if (pos != text.size()) return std::nullopt;

    // Near the ends of the range the instant may fall outside it; clamp rather than refuse.
    return FromTicks(wallTicks - offsetTicks, DateTimeKind::Utc).ToLocalTime();
}

std::string DateTime::ToJson() const { return '"' + ToRoundTripString() + '"'; }

std::optional<DateTime> DateTime::FromJson(std::string_view token) {
    auto inner = Unquote(token);
    // A token without quotes, such as a JSON null or number, gives no value.
    if (!inner) return std::nullopt;
    return ParseRoundTrip(*inner);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) { return out << value.ToRoundTripString(); }

}  // namespace bellhop
