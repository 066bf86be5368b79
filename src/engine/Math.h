/*
 * Plain value arithmetic for layout and focus movement: componentwise vectors, colours,
 * interpolation and a planar map. The operators return new values and leave their operands alone.
 * A map is built with Make, chained with operator*, applied to points or bare directions, and
 * undone with Inverse.
 */
#pragma once
// Small value types shared by the engine and the game: vectors, colours and a 2D affine map.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Multiplies axis by axis, neither a dot nor a cross product: (2, 3) * (4, 5) is (8, 15).
    // Layout code relies on this to scale width and height separately.
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // Exact comparison with no tolerance, so two results that differ only by rounding are unequal.
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    Vec2 xy() const { return {x, y}; }
};

inline float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
// Skips the square root; compare the result with a squared distance, not a plain one.
inline float SqrLength(Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// t is not clamped: from 10 to 20, a t of 1.5 gives 25. Use Clamp01 first where overshoot is
// unwanted.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    // Only the colour channels are divided by 255; alpha is already 0..1. Rgb(255, 0, 51) gives r
    // 1, g 0, b 0.2, and values outside 0..255 are not clamped here.
    static Color Rgb(int r, int g, int b, float a = 1.0f) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // A channel as the 0..255 value a screen shows (the inverse of Rgb).
    static int Byte(float channel) { return int(std::lround(Clamp01(channel) * 255.0f)); }
    // Works as a tint: white leaves the other colour unchanged, and the alphas multiply too.
    friend Color operator*(Color c, Color d) {
        return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a};
    }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Rotation, uniform-or-not scale and translation in the plane: p' = M p + t.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1; // columns: (a, b) is the image of x, (c, d) of y
    float tx = 0, ty = 0;

    // Scales first, then rotates counter-clockwise (with y up), then translates. With scale (2,
    // 1), 90 degrees and translation (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then
    // (5, 2).
    static Affine2 Make(Vec2 translation, float rotationDeg, Vec2 scale) {
        const float r = rotationDeg * kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x,  -sn * scale.y,
                cs * scale.y, translation.x, translation.y};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves the translation out, as a direction or a difference of two points must not shift.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right-hand map acts first: (m * n).Apply(p) equals m.Apply(n.Apply(p)) up to rounding,
    // so a parent's map goes on the left.
    friend Affine2 operator*(const Affine2& m, const Affine2& n) {
        return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        // A map flattened by a zero scale has no inverse; the all-zero map returned sends every
        // point to (0, 0) instead of dividing by zero.
        if (det == 0.0f) {
            return {0, 0, 0, 0, 0, 0};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one taken through the inverted matrix and negated, which
        // makes the inverse send t back to the origin.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace engine
