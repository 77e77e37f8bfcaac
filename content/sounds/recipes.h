// The sound groups: each file of content/sounds/ renders its sounds and
// lists them, one row each (name, length, loop, render function), beside
// the code that makes them. content/sounds.cpp joins the groups.
#pragma once
#include <span>

#include "content/sounds.h"

namespace pb::recipes {

std::span<const SoundRecipe> uiSounds();         // ui_sounds.cpp
std::span<const SoundRecipe> explosiveSounds();  // explosive_sounds.cpp
std::span<const SoundRecipe> gunSounds();        // gun_sounds.cpp
std::span<const SoundRecipe> scifiSounds();      // scifi_sounds.cpp
std::span<const SoundRecipe> saberSounds();      // saber_sounds.cpp
std::span<const SoundRecipe> gadgetSounds();     // gadget_sounds.cpp
std::span<const SoundRecipe> menuSounds();       // menu_sounds.cpp

}  // namespace pb::recipes
