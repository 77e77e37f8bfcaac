// The hub's modes, one row each: its tile, its variants, the selection a
// variant makes, the scene it loads and that scene's builder. The hub's
// tiles and sub-menus, the addresses (their words come from the captions)
// and the scene list are all derived from these rows.
#pragma once
#include <span>
#include <string_view>

#include "platform/engine/engine.h"
#include "shell/scene_names.h"

namespace pb::catalog {

struct Variant {
  const char* name;    // object name of its button, its caption and its address word
  const char* sprite;  // thumbnail
};

using Builder = void (*)(Scene&);

inline constexpr int kNoGuns = -1;

struct Mode {
  const char* mode;   // its name in the selection state (`_ModeName`), and its sub-menu's object name
  int menu;           // its sub-menu's index in SelectionManager::modeType
  const char* title;  // caption of its tile and sub-menu
  const char* tile;   // sprite of its tile
  const char* scene;  // the scene its variants load
  Builder build;      // builds that scene (rows that share a scene give the same builder)
  int gunCategory;    // a gun mode: the gun table's category, whose guns are its variants
  std::span<const Variant> own;  // the variants of any other mode

  bool guns() const { return gunCategory != kNoGuns; }
  int variantCount() const;
  // Variant `i`; an empty one outside the list.
  Variant variant(int i) const;
};

// In the order of the hub's tiles.
std::span<const Mode> modes();
// The number of sub-menus (every row has one).
int menuCount();
// The row of a mode name or sub-menu index; nullptr for none.
const Mode* modeNamed(std::string_view mode);
const Mode* modeOfMenu(int menu);
// The mode name of the sub-menu that offers the gun table's `category` (the
// gun row whose variants its guns are), so that a gun of it played from
// anywhere reopens that sub-menu; nullptr when no row offers it.
const char* gunMenu(int category, std::span<const Mode> rows = modes());

}  // namespace pb::catalog
