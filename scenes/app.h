// The app: its assets, its scenes in build order and its component classes.
#pragma once
#include "platform/engine/engine.h"
#include "platform/script/class_registry.h"
#include "shell/scene_names.h"

namespace pb {

// Registers every clip, sprite and scene with the engine.
void installApp(Engine& engine);
// Every component class, for the scenario runner and the relaunch reset.
const ClassRegistry& appClasses();

inline constexpr const char* kFirstScene = scenes::Splash;

// Scene builders (one file each).
void buildSplash(Scene& s);
void buildModeSelection(Scene& s);
void buildAdTest(Scene& s);
void buildGame(Scene& s);
void buildGunCatalogue(Scene& s);
void buildTimeBomb(Scene& s);
void buildSciFiGun(Scene& s);
void buildLightSaber(Scene& s);
void buildTaser(Scene& s);
void buildTrimmer(Scene& s);
void buildTitle(Scene& s);
// The objects of the first scene that live for the whole run (the sound
// manager); booting straight into another scene creates them the same way.
void addAppServices(Scene& s);

}  // namespace pb
