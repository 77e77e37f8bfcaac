// Values that a scenario may read from a component (`get`): numbers,
// booleans, strings, references to scene objects, and arrays of those.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/life.h"
#include "platform/engine/math.h"

namespace pb {

class Object;

struct Value {
  using Array = std::vector<Value>;
  std::variant<std::monostate, bool, int64_t, double, std::string, Ref<Object>, Array> v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(static_cast<int64_t>(i)) {}
  Value(int64_t i) : v(i) {}
  Value(float f) : v(static_cast<double>(f)) {}
  Value(double d) : v(d) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(Ref<Object> o) : v(std::move(o)) {}
  Value(Array a) : v(std::move(a)) {}
  Value(Vec3 p) : v(Array{p.x, p.y, p.z}) {}
  Value(Vec2 p) : v(Array{p.x, p.y}) {}
  Value(Color c) : v(Array{c.r, c.g, c.b, c.a}) {}
};

// An argument of an operation called by name: none, an integer, a boolean or
// a number, as a UI binding or a script supplies it.
struct Arg {
  enum class Kind { None, Int, Bool, Float } kind = Kind::None;
  int64_t i = 0;
  double f = 0;
  bool b = false;

  static Arg none() { return {}; }
  static Arg ofInt(int64_t v) { return {Kind::Int, v, static_cast<double>(v), v != 0}; }
  static Arg ofBool(bool v) { return {Kind::Bool, v ? 1 : 0, v ? 1.0 : 0.0, v}; }
  static Arg ofFloat(double v) { return {Kind::Float, static_cast<int64_t>(v), v, v != 0}; }
};

}  // namespace pb
