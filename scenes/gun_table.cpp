/*
 * Holds the guns as constant arrays, one per category, gathered in kCategories. Positions serve as
 * identifiers: other code names a gun by category and index, so inserting or reordering rows
 * changes what those numbers mean. categories() is for walking the whole table and find() for
 * looking up a single gun with its bounds checked.
 */
#include "scenes/gun_table.h"

namespace pb::guns {

namespace {
using A = Ammo;
using F = Fire;
using C = Casing;

// clang-format off
constexpr Gun kHandGuns[] = {
    {"Pistol",          "shot_pistol",      12,  3, 0.18f, {177, 79}, 0.6f, A::Bullet, F::Flash, C::Brass, false},
    {"Revolver",        "shot_revolver",     6,  2, 0.45f, {187, 72}, 1.0f, A::Bullet, F::Flash, C::None,  false},
    {"Desert Eagle",    "shot_deagle",       7,  2, 0.35f, {185, 76}, 1.2f, A::Bullet, F::Flash, C::Brass, true},
};
// The burst and cycle columns together set how long a burst lasts: three shots at 0.075 s take
// 0.225 s for the SMG, and four at 0.06 s take 0.24 s for the Machine Pistol.
constexpr Gun kSmgs[] = {
    {"SMG",             "shot_smg",         30,  3, 0.075f, {190, 88}, 0.35f, A::Bullet, F::Flash, C::Brass, false},
    {"Machine Pistol",  "shot_mpistol",     20,  4, 0.06f,  {188, 72}, 0.3f,  A::Bullet, F::Flash, C::Brass, false},
};
constexpr Gun kShotguns[] = {
    {"Double Barrel",   "shot_dbarrel",      2,  2, 0.5f,  {196, 84}, 1.6f, A::Shell, F::Flash, C::Hull,  false},
    {"Combat Shotgun",  "shot_cshotgun",     8,  3, 0.3f,  {195, 82}, 1.3f, A::Shell, F::Flash, C::Hull,  true},
};
// The fourth row fires shells, so gunClass treats it as a shotgun in spite of its category. Four
// rows also fill the catalogue's gun buttons.
constexpr Gun kRifles[] = {
    {"Assault Rifle",   "shot_rifle",       30,  3, 0.1f,  {195, 88}, 0.5f, A::Bullet, F::Flash, C::Brass, false},
    {"Carbine",         "shot_carbine",     30,  3, 0.085f, {194, 86}, 0.45f, A::Bullet, F::Flash, C::Brass, false},
    {"Sniper",          "shot_sniper",       5,  1, 1.5f,  {197, 88}, 1.5f, A::Bullet, F::Flash, C::Brass, true},
    {"Shotgun",         "shot_shotgun",      8,  2, 0.9f,  {194, 82}, 1.4f, A::Shell, F::Flash, C::Hull,  false},
};
// Category 4 is not the heavy category, so these guns get the Rifle class: no screen shake, even
// for the Heavy Sniper.
constexpr Gun kSnipers[] = {
    {"Hunting Rifle",   "shot_hunting",      5,  1, 1.3f,  {197, 82}, 1.2f, A::Bullet, F::Flash, C::Brass, false},
    {"Heavy Sniper",    "shot_heavysniper", 10,  2, 0.6f,  {196, 90}, 1.8f, A::Bullet, F::Flash, C::Brass, true},
};
// Has to stay at position 5, which gunClass compares against to pick the Heavy class.
constexpr Gun kHeavy[] = {
    {"Minigun",         "shot_minigun",    250, 10, 0.05f, {194, 84}, 0.2f, A::Bullet, F::Flash, C::Brass, false},
    {"Rocket Launcher", "shot_rocket",       1,  1, 1.8f,  {196, 92}, 1.4f, A::Rocket, F::Flash, C::None,  true},
    {"Machine Gun",     "shot_machinegun", 100,  5, 0.08f, {196, 87}, 0.4f, A::Bullet, F::Flash, C::Brass, false},
};
constexpr Gun kClassics[] = {
    {"Lever Action",    "shot_lever",        8,  2, 0.75f, {196, 79}, 1.0f, A::Bullet, F::Flash, C::Brass, false},
    {"Musket",          "shot_musket",       1,  1, 1.0f,  {197, 81}, 1.5f, A::Bullet, F::Flash, C::None,  false},
};
// Fuel and bolts: no bullet row.
constexpr Gun kSpecial[] = {
    {"Flamethrower",    "shot_flamer",     100, 10, 0.3f,  {196, 85}, 0.15f, A::Bullet, F::Flame, C::None,  true},
    {"Crossbow",        "shot_crossbow",     6,  1, 0.9f,  {197, 81}, 0.5f,  A::Bullet, F::None,  C::None,  false},
};
// clang-format on

constexpr Category kCategories[] = {
    {"Hand Guns", kHandGuns}, {"SMGs", kSmgs},       {"Shotguns", kShotguns}, {"Rifles", kRifles},
    {"Snipers", kSnipers},    {"Heavy", kHeavy},     {"Classics", kClassics}, {"Special", kSpecial},
};
}  // namespace

std::span<const Category> categories() { return kCategories; }

// Takes any pair of numbers, negative ones included: find(3, 3) is the "Shotgun" among the rifles,
// while find(3, 4) and find(8, 0) give nullptr.
const Gun* find(int category, int index) {
  if (category < 0 || category >= int(std::size(kCategories))) return nullptr;
  // The span is a local copy, but its elements are the constant arrays, so the returned pointer
  // stays valid for the whole run.
  auto g = kCategories[category].guns;
  return index >= 0 && index < int(g.size()) ? &g[index] : nullptr;
}

}  // namespace pb::guns
