// What the mode selection screen offers: the modes of the top-level list and
// the variants of each sub-menu. The mode scenes index their own content by
// the same variant numbers.
#pragma once
#include <span>

#include "shell/scene_names.h"

namespace pb::catalog {

enum class Pick { Gun, TimeBomb, SciFiGrenade, LightSaber, SciFiGun, Taser, Trimmer };

struct Variant {
  const char* name;    // object name of its button, and its caption
  const char* sprite;  // thumbnail
};

struct Mode {
  const char* mode;   // its mode name, which gives its sub-menu
  const char* title;  // caption of its tile and sub-menu
  const char* tile;   // sprite of its tile
  Pick pick;
  int gunCategory;  // for Pick::Gun
  std::span<const Variant> variants;

  int subMenu() const { return modes::subMenuOf(mode); }  // index in SelectionManager::modeType
};

// In the order of the top-level list.
std::span<const Mode> modes();

}  // namespace pb::catalog
