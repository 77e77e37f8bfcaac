// The one table per component class that names what is reachable by name:
// operations (messages, animation events, tween completions, UI bindings and
// the scenario runner's `call`), readable fields and process-wide statics
// (`get`; a relaunch puts every static back to its value at process start).
// Nothing else is reflected.
//
// A component's source file defines its table, and so registers the class,
// with PB_CLASS after the definitions of its statics:
//
//   Published<Setting> Setting::Instance;
//   PB_CLASS(Setting) {
//     return b.PB_OPS(onHaptic, onFlash, onEffect)
//         .PB_FIELDS(settingPanel, Haptic)
//         .PB_STATICS(Instance)
//         .op<&Self::closeSettingButton>("Close");  // an alias is spelled out
//   }
//
// A static's start value is read when the table is built, which PB_CLASS
// does while the program starts, just after the statics above it.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/published.h"
#include "platform/engine/value.h"

namespace pb {

class RefMap;
class SceneArt;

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
  Value (*get)() = nullptr;  // nullptr: not readable by name, only reset
  void (*reset)() = nullptr;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::vector<OpInfo> ops;
  std::vector<FieldInfo> fields;
  std::vector<StaticInfo> statics;
  // Points a template copy's references into the copied tree (see
  // platform/fx/instantiate.h); set for classes that have remap().
  void (*remap)(Component&, const RefMap&) = nullptr;
  // Lists the effect pictures the component can show beyond its objects' own
  // (platform/render/scene_art.h); set for classes that have art().
  void (*art)(const Component&, SceneArt&) = nullptr;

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
      if (s.get && s.name == n) return &s;
    return nullptr;
  }
  void resetStatics() const {
    for (const auto& s : statics) s.reset();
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
requires std::is_base_of_v<Component, T> Value toValue(const Ref<T>& v) {
  if (T* c = v.get()) return Ref<Object>(&c->object());
  return {};
}
template <class T>
Value toValue(const Published<T>& v) {
  return toValue(v.ref());
}
template <class T>
requires std::is_enum_v<T> Value toValue(T v) { return static_cast<int>(v); }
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

// The start value of the static at P, kept when its table is built.
template <auto P>
auto& startValue() {
  static std::remove_pointer_t<decltype(P)> value{};
  return value;
}

// A table's entries, added out of line: one call each in the many tables'
// builders instead of a string and a vector growth written out per entry.
void addOp(ClassInfo& info, const char* name, Arg::Kind arg, void (*call)(Component&, const Arg&));
void addField(ClassInfo& info, const char* name, Value (*get)(const Component&));
void addStatic(ClassInfo& info, const char* name, Value (*get)(), void (*reset)());
}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  // The base class's table comes from the component's ComponentOf base.
  explicit ClassBuilder(std::string name) {
    info_.name = std::move(name);
    if constexpr (requires { typename T::BaseClass; }) {
      if constexpr (!std::is_same_v<typename T::BaseClass, Component>) info_.base = &T::BaseClass::info();
    }
    if constexpr (requires(T & t, const RefMap& m) { t.remap(m); })
      info_.remap = [](Component& c, const RefMap& m) { static_cast<T&>(c).remap(m); };
    if constexpr (requires(const T& t, SceneArt& a) { t.art(a); })
      info_.art = [](const Component& c, SceneArt& a) { static_cast<const T&>(c).art(a); };
  }
  template <auto M>
  ClassBuilder& op(const char* name) {
    using F = detail::MemFn<decltype(M)>;
    detail::addOp(info_, name, detail::argKind<typename F::Param>(), &detail::invokeOp<M>);
    return *this;
  }
  template <auto F>
  ClassBuilder& field(const char* name) {
    detail::addField(info_, name, &detail::readField<F>);
    return *this;
  }
  // A computed field: `get` reads what the function returns.
  ClassBuilder& field(const char* name, Value (*get)(const Component&)) {
    detail::addField(info_, name, get);
    return *this;
  }
  // A process-wide static: readable by `get` (when it converts to a value)
  // and put back on every relaunch to the value it holds now, when the
  // table is built (its start value: see PB_CLASS).
  template <auto P>
  ClassBuilder& staticVar(const char* name) {
    detail::startValue<P>() = *P;
    Value (*get)() = nullptr;
    if constexpr (requires { toValue(*P); }) get = [] { return toValue(*P); };
    detail::addStatic(info_, name, get, [] { *P = detail::startValue<P>(); });
    return *this;
  }
  operator ClassInfo() { return std::move(info_); }

 private:
  ClassInfo info_;
};

// Adds a class to the program's list of classes (PB_CLASS does it); returns
// true. The scenario runner's registry is built from the list.
bool registerClass(const ClassInfo& info);
const std::vector<const ClassInfo*>& registeredClasses();

}  // namespace pb

// Member lists in one stroke, written as a builder call (`.PB_OPS(a, b)`):
// each name is both the member and its name.
#define PB_OPS(first, ...) op<&Self::first>(#first) PB_FOR_EACH(PB_OP_, __VA_ARGS__)
#define PB_FIELDS(first, ...) field<&Self::first>(#first) PB_FOR_EACH(PB_FIELD_, __VA_ARGS__)
#define PB_STATICS(first, ...) staticVar<&Self::first>(#first) PB_FOR_EACH(PB_STATIC_, __VA_ARGS__)
#define PB_OP_(m) .op<&Self::m>(#m)
#define PB_FIELD_(m) .field<&Self::m>(#m)
#define PB_STATIC_(m) .staticVar<&Self::m>(#m)

// Defines C::info() from the builder `b` that the body returns, with
// `Self` naming C, and registers the class.
#define PB_CLASS(C)                                                                     \
  namespace pb_class_##C {                                                              \
    using Self [[maybe_unused]] = C;                                                    \
    ::pb::ClassBuilder<C> describe(::pb::ClassBuilder<C> b);                            \
  }                                                                                     \
  const ::pb::ClassInfo& C::info() {                                                    \
    static const ::pb::ClassInfo k = pb_class_##C::describe(::pb::ClassBuilder<C>(#C)); \
    return k;                                                                           \
  }                                                                                     \
  [[maybe_unused]] static const bool pbRegistered##C = ::pb::registerClass(C::info());  \
  ::pb::ClassBuilder<C> pb_class_##C::describe(::pb::ClassBuilder<C> b)

// PB_FOR_EACH(m, a, b, c) is m(a) m(b) m(c), for up to 256 names.
#define PB_PARENS ()
#define PB_EXPAND(...) PB_EXPAND3(PB_EXPAND3(PB_EXPAND3(PB_EXPAND3(__VA_ARGS__))))
#define PB_EXPAND3(...) PB_EXPAND2(PB_EXPAND2(PB_EXPAND2(PB_EXPAND2(__VA_ARGS__))))
#define PB_EXPAND2(...) PB_EXPAND1(PB_EXPAND1(PB_EXPAND1(PB_EXPAND1(__VA_ARGS__))))
#define PB_EXPAND1(...) __VA_ARGS__
#define PB_FOR_EACH(m, ...) __VA_OPT__(PB_EXPAND(PB_FOR_EACH_STEP(m, __VA_ARGS__)))
#define PB_FOR_EACH_STEP(m, a, ...) m(a) __VA_OPT__(PB_FOR_EACH_AGAIN PB_PARENS(m, __VA_ARGS__))
#define PB_FOR_EACH_AGAIN() PB_FOR_EACH_STEP
