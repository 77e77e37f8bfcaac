/*
 * Keeps the program's list of class tables in a function-local static, so registrations during
 * start-up find it already constructed.
 */
#include "platform/engine/class_info.h"

namespace pb {

namespace {
std::vector<const ClassInfo*>& registered() {
  static std::vector<const ClassInfo*> classes;
  return classes;
}
}  // namespace

bool registerClass(const ClassInfo& info) {
  registered().push_back(&info);
  return true;
}

const std::vector<const ClassInfo*>& registeredClasses() { return registered(); }

}  // namespace pb
