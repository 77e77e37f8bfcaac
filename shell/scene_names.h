// Every scene the app loads by name, and the mode names of the selection
// state (`SelectionManager::_ModeName`), each in one place. Which sub-menu a
// mode name reopens is the hub's mode table's (scenes/catalog.h).
#pragma once
namespace pb {

namespace scenes {
inline constexpr const char* Splash = "Splash";  // the first scene
inline constexpr const char* ModeSelection = "ModeSelection";
inline constexpr const char* Game = "Game";  // the shooting screen
inline constexpr const char* GunCatalogue = "Scene7";
inline constexpr const char* Title = "Title";  // the gun range's title menu
inline constexpr const char* TimeBomb = "GamePlay_Timerbomb";
inline constexpr const char* LightSaber = "LightSaberScene";
inline constexpr const char* SciFiGun = "SciFiGun";
inline constexpr const char* Taser = "TeaserScene";
inline constexpr const char* Trimmer = "TrimmerScene";
inline constexpr const char* AdTest = "AdTest";
}  // namespace scenes

namespace modes {
inline constexpr const char* None = "Modes";  // the top-level list
inline constexpr const char* Artillery = "Artillery";
inline constexpr const char* HandGun = "HandGun";
inline constexpr const char* LightSaber = "LightSaber";
inline constexpr const char* Rifle = "Rifle";
inline constexpr const char* SciFi = "SciFi";  // sci-fi grenades
inline constexpr const char* SciFiGun = "SciFiGun";
inline constexpr const char* Teaser = "Teaser";
inline constexpr const char* TimeBomb = "TimeBomb";
inline constexpr const char* Trimmer = "Trimmer";

}  // namespace modes

}  // namespace pb
