/*
 * Writes scene objects and script values as JSON through the caller's writer. A value is
 * dispatched on the type it holds, and arrays recurse. An object inside a value goes to
 * describeObject, which writes only keys, so its caller must open and close the surrounding JSON
 * object.
 */
#include "platform/script/describe.h"

#include "platform/engine/class_info.h"

namespace pb {

namespace {
void vec(JsonWriter& w, const char* key, Vec3 v) {
  w.key(key).beginArray().value(static_cast<double>(v.x)).value(static_cast<double>(v.y)).value(static_cast<double>(v.z)).endArray();
}
}  // namespace

void describeObject(const Object& o, JsonWriter& w) {
  w.key("active").value(o.activeInHierarchy());
  w.key("name").value(o.name());
  for (int i = 0; i < o.componentCount(); ++i) {
    Component* c = o.component(i);
    // A slot may be null or hold a destroyed component; both are skipped.
    if (c && c->alive()) c->describe(w);
  }
  vec(w, "position", o.position());
  vec(w, "rotation", o.eulerAngles());
  vec(w, "scale", o.lossyScale());
}

void writeValue(const Value& v, JsonWriter& w) {
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) w.null();
        else if constexpr (std::is_same_v<T, bool>) w.value(x);
        else if constexpr (std::is_same_v<T, int64_t>) w.value(x);
        else if constexpr (std::is_same_v<T, double>) w.value(x);
        else if constexpr (std::is_same_v<T, std::string>) w.value(std::string_view(x));
        else if constexpr (std::is_same_v<T, Ref<Object>>) {
          if (const Object* o = x.get()) {
            w.beginObject();
            describeObject(*o, w);
            w.endObject();
          } else {
            w.null();
          }
        } else {
          w.beginArray();
          // Elements go through the same dispatch, so a destroyed object in an array prints as
          // null too.
          for (const auto& e : x) writeValue(e, w);
          w.endArray();
        }
      },
      v.v);
}

}  // namespace pb
