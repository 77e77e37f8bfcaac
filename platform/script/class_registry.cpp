/*
 * Gathers the program's registered classes once, on first use, into one shared registry.
 */
#include "platform/script/class_registry.h"

namespace pb {

const ClassRegistry& ClassRegistry::app() {
  static const ClassRegistry r = [] {
    ClassRegistry all;
    for (const ClassInfo* c : registeredClasses()) all.add(*c);
    return all;
  }();
  return r;
}

}  // namespace pb
