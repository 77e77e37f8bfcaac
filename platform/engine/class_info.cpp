/*
 * Holds the program-wide list of class tables and the appenders that fill a single table's
 * entries.
 */
#include "platform/engine/class_info.h"

namespace pb {

namespace {
std::vector<const ClassInfo*>& registered() {
  // Built on the first call, so a registration from another source file's static initialiser finds
  // it ready whatever the order.
  static std::vector<const ClassInfo*> classes;
  return classes;
}
}  // namespace

bool registerClass(const ClassInfo& info) {
  // Keeps only the address, so `info` must outlive every use of the list.
  registered().push_back(&info);
  return true;
}

const std::vector<const ClassInfo*>& registeredClasses() { return registered(); }

namespace detail {

void addOp(ClassInfo& info, const char* name, Arg::Kind arg, void (*call)(Component&, const Arg&)) {
  info.ops.push_back({name, arg, call});
}

void addField(ClassInfo& info, const char* name, Value (*get)(const Component&)) { info.fields.push_back({name, get}); }

void addStatic(ClassInfo& info, const char* name, Value (*get)(), void (*reset)()) {
  info.statics.push_back({name, get, reset});
}

}  // namespace detail

}  // namespace pb
