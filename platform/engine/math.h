// Small value types shared by every module: vectors and colours.
#pragma once
#include <cmath>

namespace pb {

// Plain float aggregates with exact, member-by-member equality, so two results that differ only by
// rounding compare unequal. Vec3 arithmetic returns new values and leaves its operands alone.
struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  // White with zero alpha, so a blend between this and white() changes only the alpha.
  static constexpr Color clear() { return {1, 1, 1, 0}; }
};

}  // namespace pb
