// The app's addresses (platform/ui/navigation.h): every sub-menu and variant
// of the mode selection screen has one, made of the names the user sees
// ("time-bomb", "time-bomb/c4", "hand-guns/desert-eagle"); an open settings
// panel adds "/settings". The mode list is "". A link opens through the same
// selection the hub's buttons make (shell/mode_links.h), so the mode's scene
// starts exactly as after a tap; a gun still locked behind its rewarded
// video opens as its sub-menu, where it is unlocked. The gun range's title
// is "gun-range", its catalogue "gun-range/all-guns", a gun the catalogue
// plays "gun-range/all-guns/machine-pistol" (a locked one opens the
// catalogue on it). Screens outside the
// hub's selection (the splash, the developer's ad test panel) have no
// address.
#pragma once
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace pb::routes {

// Installs the address book into the engine.
void install(Engine& e);
// Whether `scene` is a mode screen (a hub selection opens it).
bool isModeScene(std::string_view scene);
// Shares the address of the current screen (the share control).
void shareCurrent(Engine& e);
// "Desert Eagle" -> "desert-eagle".
std::string slugOf(std::string_view name);

}  // namespace pb::routes
