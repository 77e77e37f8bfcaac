// What scenario words name in the running app: CLASS.MEMBER and
// CLASS#N.MEMBER (a member of the N-th live component of a class, from 0 in
// hierarchy order, or a static of the class), and TARGET (an object path, a
// unique object name, or CLASS.FIELD holding a reference to an object).
// Failures come back as one-line reasons.
#pragma once
#include <string>

#include "platform/engine/engine.h"
#include "platform/script/class_registry.h"

namespace pb {

struct MemberName {
  const ClassInfo* cls = nullptr;
  int index = 0;  // the N of CLASS#N
  std::string member;
};

// Splits and checks `name` against the app's classes.
bool parseMemberName(const ClassRegistry& classes, const std::string& name, MemberName& out, std::string& error);
// The N-th live component of the class, or null with the reason.
Component* liveComponent(Engine& e, const MemberName& m, std::string& error);
// The value of a field of the N-th live component, or of a static of the
// class (readable whether or not a component of it lives).
bool readMember(Engine& e, const ClassRegistry& classes, const std::string& name, Value& out, std::string& error);
// The object a TARGET names.
Object* resolveTarget(Engine& e, const ClassRegistry& classes, const std::string& target, std::string& error);

}  // namespace pb
