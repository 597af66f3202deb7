/*
 * Supplies small value types made of floats, whose operations return new values apart from the
 * compound assignments of Vec2. Transforms are built by TRS, chained with operator* and undone by
 * Inverse; points then go through Apply and directions through ApplyVector. Color does its
 * arithmetic on unclamped floats, so a result may leave 0 to 1 until ToByte brings it back into
 * range.
 */
#pragma once
// Small 2D maths for the engine: vectors, colours, rectangles and affine transforms.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bellhop {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector no longer than 1e-6 gives the zero vector, which avoids dividing by zero; callers
    // cannot count on a result of length 1.
    Vec2 Normalized() const {
        float length = Length();
        return length > 1e-6f ? Vec2{x / length, y / length} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    // Moves towards target by at most maxDistance without overshooting.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
        Vec2 delta = target - current;
        float distance = delta.Length();
        // The second test keeps the division below away from zero when maxDistance is negative.
        // From (0, 0) to (3, 4) with maxDistance 2, the distance is 5 and the result is (1.2,
        // 1.6).
        if (distance <= maxDistance || distance < 1e-6f) return target;
        return current + delta / distance * maxDistance;
    }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; absent for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    uint8_t R8() const { return ToByte(r); }
    uint8_t G8() const { return ToByte(g); }
    uint8_t B8() const { return ToByte(b); }
    uint8_t A8() const { return ToByte(a); }

private:
    // Clamping comes first because a value outside 0 to 255 would not survive the cast to a byte.
    // Rounding, not truncation, lets bytes from FromRgba8 come back unchanged; 0.5 becomes 127.5
    // and then 128.
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
};

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom in world/interface space, top in screen space
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
};

// Row-major 2x3 affine transform: p' = (a*x + b*y + tx, c*x + d*y + ty).
struct Affine2 {
    // These defaults are the identity, which Identity() relies on by returning empty braces.
    float a = 1, b = 0, tx = 0;
    float c = 0, d = 1, ty = 0;

    static Affine2 Identity() { return {}; }
    // Scales first, then rotates, then translates. With translation (10, 0), 90 degrees and scale
    // (2, 1), the point (1, 0) goes to (2, 0), then (0, 2), then (10, 2).
    static Affine2 TRS(Vec2 translation, float rotationDegrees, Vec2 scale) {
        float radians = rotationDegrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs * scale.x, -sn * scale.y, translation.x, sn * scale.x, cs * scale.y, translation.y};
    }
    // The right-hand transform acts first: (m * o).Apply(p) matches m.Apply(o.Apply(p)) up to
    // rounding, so swapping the operands changes the result.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, a * o.tx + b * o.ty + tx,
                c * o.a + d * o.c, c * o.b + d * o.d, c * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as one with a zero scale, has no inverse; the
        // caller gets the identity with no sign of failure.
        if (std::fabs(det) < 1e-12f) return Identity();
        float inv = 1.0f / det;
        Affine2 r{d * inv, -b * inv, 0, -c * inv, a * inv, 0};
        // The translation is solved from the four inverted entries, so r must already hold them.
        r.tx = -(r.a * tx + r.b * ty);
        r.ty = -(r.c * tx + r.d * ty);
        return r;
    }
    // Measures where the x axis ends up, so a negative x scale shows as a half turn.
    float RotationDegrees() const { return std::atan2(c, a) * 180.0f / 3.14159265358979f; }
    // Takes the lengths of the two columns, which loses signs: a scale of -2 reads back as 2.
    Vec2 Scale() const { return {std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)}; }
};

}  // namespace bellhop
