// The menus' controllers reach their objects by name in the loaded scenes,
// at the moment of each call. A missing object skips the step that needs it,
// with one error line; the rest of the operation still runs.
#pragma once
#include "platform/engine/engine.h"

namespace pb::menufx {

// The active object of that name, or nullptr (one error line naming `who`).
Object* named(Engine& e, const char* name, const char* who);
// Plays the audio source on the named object from its start.
void playSound(Engine& e, const char* name, const char* who);

// The exit animation of the title menu and the loading screens: "next"
// bounces to (8.91, -1.14) in 1 second, then `completion` is called on the
// object of `caller`; with `burst` the particle system on "subpar" plays;
// the sounds on "task5" and "task4" start, all in the same call.
void playExit(Component& caller, const char* completion, bool burst);

}  // namespace pb::menufx
