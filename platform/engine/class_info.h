// The one table per component class that names what is reachable by name:
// operations (messages, animation events, tween completions, UI bindings and
// the scenario runner's `call`), readable fields and statics (`get`), and the
// reset of the class's process-wide statics. Nothing else is reflected.
//
//   const ClassInfo& Setting::info() {
//     static const ClassInfo k = ClassBuilder<Setting>("Setting")
//         .op<&Setting::onHaptic>("onHaptic")
//         .field<&Setting::Haptic>("Haptic")
//         .statics("Instance", [] { return Value(...); })
//         .reset([] { Instance = {}; });
//     return k;
//   }
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/value.h"

namespace pb {

struct OpInfo {
  std::string name;
  Arg::Kind arg = Arg::Kind::None;
  void (*call)(Component&, const Arg&) = nullptr;
};

struct FieldInfo {
  std::string name;
  Value (*get)(const Component&) = nullptr;
};

struct StaticInfo {
  std::string name;
  Value (*get)() = nullptr;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::vector<OpInfo> ops;
  std::vector<FieldInfo> fields;
  std::vector<StaticInfo> statics;
  void (*resetStatics)() = nullptr;

  bool isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
      if (c == &other) return true;
    return false;
  }
  const OpInfo* findOp(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
      for (const auto& o : c->ops)
        if (o.name == n) return &o;
    return nullptr;
  }
  const FieldInfo* findField(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
      for (const auto& f : c->fields)
        if (f.name == n) return &f;
    return nullptr;
  }
  const StaticInfo* findStatic(std::string_view n) const {
    for (const auto& s : statics)
      if (s.name == n) return &s;
    return nullptr;
  }
};

// Conversions of field types into readable values.
inline Value toValue(bool v) { return v; }
inline Value toValue(int v) { return v; }
inline Value toValue(float v) { return v; }
inline Value toValue(double v) { return v; }
inline Value toValue(const std::string& v) { return v; }
inline Value toValue(Vec3 v) { return v; }
inline Value toValue(Vec2 v) { return v; }
inline Value toValue(Color v) { return v; }
inline Value toValue(const Ref<Object>& v) { return v; }
template <class T>
  requires std::is_base_of_v<Component, T>
Value toValue(const Ref<T>& v) {
  if (T* c = v.get()) return Ref<Object>(&c->object());
  return {};
}
template <class T>
  requires std::is_enum_v<T>
Value toValue(T v) {
  return static_cast<int>(v);
}
template <class T>
Value toValue(const std::vector<T>& v) {
  Value::Array a;
  a.reserve(v.size());
  for (const auto& e : v) a.push_back(toValue(e));
  return a;
}

namespace detail {
template <class>
struct MemFn;
template <class C, class R>
struct MemFn<R (C::*)()> {
  using Class = C;
  using Param = void;
};
template <class C, class R, class A>
struct MemFn<R (C::*)(A)> {
  using Class = C;
  using Param = std::remove_cvref_t<A>;
};
template <class>
struct MemData;
template <class C, class U>
struct MemData<U C::*> {
  using Class = C;
};

template <class P>
constexpr Arg::Kind argKind() {
  if constexpr (std::is_void_v<P>) return Arg::Kind::None;
  else if constexpr (std::is_same_v<P, bool>) return Arg::Kind::Bool;
  else if constexpr (std::is_integral_v<P>) return Arg::Kind::Int;
  else return Arg::Kind::Float;
}

template <auto M>
void invokeOp(Component& c, const Arg& a) {
  using F = detail::MemFn<decltype(M)>;
  auto& self = static_cast<typename F::Class&>(c);
  using P = typename F::Param;
  if constexpr (std::is_void_v<P>) (self.*M)();
  else if constexpr (std::is_same_v<P, bool>) (self.*M)(a.b);
  else if constexpr (std::is_integral_v<P>) (self.*M)(static_cast<P>(a.i));
  else (self.*M)(static_cast<P>(a.f));
}

template <auto F>
Value readField(const Component& c) {
  using D = detail::MemData<decltype(F)>;
  return toValue(static_cast<const typename D::Class&>(c).*F);
}
}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name, const ClassInfo* base = nullptr) {
    info_.name = std::move(name);
    info_.base = base;
  }
  template <auto M>
  ClassBuilder& op(const char* name) {
    using F = detail::MemFn<decltype(M)>;
    info_.ops.push_back({name, detail::argKind<typename F::Param>(), &detail::invokeOp<M>});
    return *this;
  }
  template <auto F>
  ClassBuilder& field(const char* name) {
    info_.fields.push_back({name, &detail::readField<F>});
    return *this;
  }
  // A computed field: `get` reads what the function returns.
  ClassBuilder& field(const char* name, Value (*get)(const Component&)) {
    info_.fields.push_back({name, get});
    return *this;
  }
  ClassBuilder& statics(const char* name, Value (*get)()) {
    info_.statics.push_back({name, get});
    return *this;
  }
  ClassBuilder& reset(void (*fn)()) {
    info_.resetStatics = fn;
    return *this;
  }
  operator ClassInfo() { return std::move(info_); }

 private:
  ClassInfo info_;
};

}  // namespace pb
