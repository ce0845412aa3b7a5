/*
 * Small value types for points, directions and colours, with the scalar helpers that go with them.
 * Operators return new values, except the compound assignments of Vec2, which change it in place.
 * Components are not range-checked or clamped.
 */
#pragma once

#include <cmath>

namespace pq {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Dividing by zero is not caught: it gives infinities or NaN, which spread through later sums.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, without tolerance, so two results that differ only by rounding
  // are unequal.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing: test it against the squared distance, such as 25
  // for a radius of 5.
  constexpr float SqrLength() const { return x * x + y * y; }
  /// The unit vector in the same direction; the zero vector stays zero.
  Vec2 Normalized() const {
    float len = Length();
    // Below this length the division would blow up rounding noise, so tiny vectors count as zero
    // too.
    return len > 1e-9f ? Vec2{x / len, y / len} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0; the way back
  // needs xy().
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

/// A colour with components from 0 to 1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// From 0xRRGGBB and an alpha.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    // 0xFF8000 gives r = 255/255 = 1, g = 128/255 ≈ 0.502 and b = 0; bits above the lowest 24 are
    // masked off.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
  }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// t is not clamped: Lerp(10, 20, 1.5) is 25. Pass t through Clamp01 to stay between the ends.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace pq
