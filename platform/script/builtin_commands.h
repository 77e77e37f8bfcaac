// The scenario commands that act on the app itself: start, load, wait,
// frames, click, down, up, call, get, show, prefs.
#pragma once
#include "platform/script/interpreter.h"

namespace pb {

void addBuiltinCommands(Interpreter& interpreter, ScriptHost& host);

}  // namespace pb
