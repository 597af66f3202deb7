/*
 * Does the arithmetic, text and JSON conversion of a time span held as a signed 64-bit count of
 * ticks. Results out of range are clamped to MinValue or MaxValue instead of wrapping, while Parse
 * refuses text that is out of range. ToString and Parse share one format,
 * [-][days.]hh:mm:ss[.fraction], and ToJson and FromJson only add and strip the quotes around it.
 * The seven fraction digits are ticks, so text keeps the exact value.
 */
#include "platform/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace bellhop {
namespace {

// On overflow the value has wrapped and is ignored; the caller says on which side the true result
// lay.
TimeSpan Saturate(bool overflowed, int64_t value, bool positive) {
    if (!overflowed) return TimeSpan::FromTicks(value);
    return positive ? TimeSpan::MaxValue() : TimeSpan::MinValue();
}

// Rounds to the nearest tick, halves away from zero. Infinities end at the limits through the
// comparisons below.
TimeSpan FromDouble(double value, int64_t scale) {
    // Must come first: NaN fails both range checks and would reach the cast, which is undefined
    // for it.
    if (std::isnan(value)) return TimeSpan::Zero();
    double ticks = std::round(value * static_cast<double>(scale));
    // 2^63 is exactly representable; anything at or beyond it would overflow the cast.
    if (ticks >= 9223372036854775808.0) return TimeSpan::MaxValue();
    if (ticks <= -9223372036854775808.0) return TimeSpan::MinValue();
    return TimeSpan::FromTicks(static_cast<int64_t>(ticks));
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value) {
    // On failure pos and value are left as they were.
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

std::optional<std::string_view> Unquote(std::string_view token) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!token.empty() && isSpace(token.front())) token.remove_prefix(1);
    while (!token.empty() && isSpace(token.back())) token.remove_suffix(1);
    // The size test keeps a lone quote from serving as both the opening and the closing one.
    // Escapes are not decoded; Parse rejects the backslash.
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') return std::nullopt;
    return token.substr(1, token.size() - 2);
}

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // int inputs cannot overflow int64 as whole seconds; only the scale to ticks can.
    int64_t totalSeconds = int64_t{days} * 86'400 + int64_t{hours} * 3'600 + int64_t{minutes} * 60 + seconds;
    int64_t ticks = 0;
    bool overflowed = __builtin_mul_overflow(totalSeconds, TicksPerSecond, &ticks);
    // Runs only if the scaling fitted, because ticks would otherwise hold a wrapped value.
    if (!overflowed) overflowed = __builtin_add_overflow(ticks, int64_t{milliseconds} * TicksPerMillisecond, &ticks);
    // The sign of the whole seconds decides the limit: this sum can only overflow when the
    // milliseconds push the same way.
    bool positive = totalSeconds > 0 || (totalSeconds == 0 && milliseconds > 0);
    *this = Saturate(overflowed, ticks, positive);
}

TimeSpan TimeSpan::FromDays(double days) { return FromDouble(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromDouble(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromDouble(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromDouble(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromDouble(milliseconds, TicksPerMillisecond); }

// Relies on the negation below, which turns the lowest value into MaxValue.
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

// INT64_MIN has no positive counterpart in 64 bits, so negating it directly would overflow.
TimeSpan TimeSpan::operator-() const { return ticks_ == INT64_MIN ? MaxValue() : FromTicks(-ticks_); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t result = 0;
    bool overflowed = __builtin_add_overflow(ticks_, other.ticks_, &result);
    // A sum overflows only when both operands have the same sign, so the sign of one is enough.
    return Saturate(overflowed, result, other.ticks_ > 0);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t result = 0;
    bool overflowed = __builtin_sub_overflow(ticks_, other.ticks_, &result);
    // Taking away a negative can only overflow upwards, and taking away a positive only downwards.
    return Saturate(overflowed, result, other.ticks_ < 0);
}

// Days and fraction appear only when not zero. Minus 1 day, 2 hours, 3 minutes and 4.5 seconds
// gives "-1.02:03:04.5000000".
std::string TimeSpan::ToString() const {
    // Work on the magnitude unsigned so MinValue does not overflow.
    uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const auto perDay = static_cast<uint64_t>(TicksPerDay);
    const auto perSecond = static_cast<uint64_t>(TicksPerSecond);
    uint64_t days = magnitude / perDay;
    uint64_t rest = magnitude % perDay;
    auto hours = static_cast<unsigned>(rest / static_cast<uint64_t>(TicksPerHour));
    // The division gives the minutes of the whole day; the remainder by 60 takes off the full
    // hours.
    auto minutes = static_cast<unsigned>(rest / static_cast<uint64_t>(TicksPerMinute) % 60);
    auto seconds = static_cast<unsigned>(rest / perSecond % 60);
    auto fraction = static_cast<unsigned>(rest % perSecond);

    char buffer[48];
    int length = 0;
    if (ticks_ < 0) buffer[length++] = '-';
    if (days != 0)
        length +=
            std::snprintf(buffer + length, sizeof(buffer) - length, "%llu.", static_cast<unsigned long long>(days));
    length += std::snprintf(buffer + length, sizeof(buffer) - length, "%02u:%02u:%02u", hours, minutes, seconds);
    if (fraction != 0) length += std::snprintf(buffer + length, sizeof(buffer) - length, ".%07u", fraction);
    return std::string(buffer, static_cast<size_t>(length));
}

// Strict: no plus sign, no spaces, two digits for each clock field, and nothing after the end.
// "1:02:03" is refused.
std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }

    // Optional days: a run of digits followed by a dot.
    uint64_t days = 0;
    size_t daysEnd = pos;
    while (daysEnd < text.size() && text[daysEnd] >= '0' && text[daysEnd] <= '9') ++daysEnd;
    // In "12:30:00" the digits end at a colon, so pos stays put and they are read as hours.
    if (daysEnd < text.size() && text[daysEnd] == '.' && daysEnd > pos) {
        if (daysEnd - pos > 8) return std::nullopt;  // far beyond the int64 range anyway
        for (size_t i = pos; i < daysEnd; ++i) days = days * 10 + static_cast<uint64_t>(text[i] - '0');
        pos = daysEnd + 1;
    }

    int hours = 0, minutes = 0, seconds = 0;
    if (!ReadDigits(text, pos, 2, hours) || hours > 23) return std::nullopt;
    if (pos >= text.size() || text[pos++] != ':') return std::nullopt;
    if (!ReadDigits(text, pos, 2, minutes) || minutes > 59) return std::nullopt;
    if (pos >= text.size() || text[pos++] != ':') return std::nullopt;
    if (!ReadDigits(text, pos, 2, seconds) || seconds > 59) return std::nullopt;

    uint64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is finer than a tick and is refused, not rounded.
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + static_cast<uint64_t>(text[pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Pads to seven places so the digits count as ticks: ".5" becomes 5000000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    if (pos != text.size()) return std::nullopt;

    uint64_t magnitude = static_cast<uint64_t>(hours) * TicksPerHour + static_cast<uint64_t>(minutes) * TicksPerMinute +
                         static_cast<uint64_t>(seconds) * TicksPerSecond + fraction;
    uint64_t dayTicks = 0;
    // Eight digits of days can still exceed 64 bits, so both steps are checked.
    if (__builtin_mul_overflow(days, static_cast<uint64_t>(TicksPerDay), &dayTicks) ||
        __builtin_add_overflow(magnitude, dayTicks, &magnitude)) {
        return std::nullopt;
    }
    // The negative side reaches one tick further, which lets the text of MinValue be read back.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    if (magnitude > limit) return std::nullopt;
    // Two's-complement negation of the magnitude; well defined in unsigned arithmetic.
    return FromTicks(static_cast<int64_t>(negative ? 0 - magnitude : magnitude));
}

// Needs no escaping: ToString yields only digits, minus, dots and colons.
std::string TimeSpan::ToJson() const { return '"' + ToString() + '"'; }

// An unquoted token, such as null or a number, gives nullopt, and so does an empty string.
std::optional<TimeSpan> TimeSpan::FromJson(std::string_view token) {
    auto inner = Unquote(token);
    if (!inner) return std::nullopt;
    return Parse(*inner);
}

std::ostream& operator<<(std::ostream& out, TimeSpan span) { return out << span.ToString(); }

}  // namespace bellhop
