// The scenario commands of navigation, shared by the headless runner and
// the page's test hook: `back` (the phone's back gesture), `route` (prints
// the current address) and `open ADDRESS` (opens an address as a link
// would). platform/ui/navigation.h has the rules.
#pragma once
#include "platform/script/interpreter.h"

namespace pb {

void addNavigationCommands(Interpreter& interpreter, ScriptHost& host);

}  // namespace pb
