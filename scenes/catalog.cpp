/*
 * Holds the table of the hub's modes and the lookups over it. A row either names a gun category,
 * whose variants are read from the gun table, or carries its own variant list; variantCount and
 * variant hide that difference from callers. The lookups scan the rows and return pointers into
 * the static table, so their results stay valid for the whole run.
 */
#include "scenes/catalog.h"

#include "scenes/app.h"
#include "scenes/gun_table.h"

namespace pb::catalog {

namespace {
// The rows below hold spans over these arrays, and a variant's index is its position here, so
// reordering an array changes which variant an index means.
constexpr Variant kBombs[] = {{"Dynamite", "bomb_dynamite"}, {"C4", "bomb_c4"}, {"Classic Bomb", "bomb_classic"}};
constexpr Variant kGrenades[] = {
    {"Plasma Grenade", "grenade_plasma"}, {"Pulse Grenade", "grenade_pulse"}, {"Void Grenade", "grenade_void"}};
constexpr Variant kSabers[] = {
    {"Blue Saber", "saber_blue"}, {"Red Saber", "saber_red"}, {"Green Saber", "saber_green"}};
constexpr Variant kSciFiGuns[] = {{"Blaster", "scifi_blaster"},
                                  {"Plasma Gun", "scifi_plasma"},
                                  {"Pulse Rifle", "scifi_pulse"},
                                  {"Ray Gun", "scifi_ray"}};
constexpr Variant kTasers[] = {
    {"Black Taser", "taser_black"}, {"Yellow Taser", "taser_yellow"}, {"Stun Stick", "taser_stick"}};
constexpr Variant kTrimmers[] = {
    {"Silver Trimmer", "trimmer_silver"}, {"Black Trimmer", "trimmer_black"}, {"Gold Trimmer", "trimmer_gold"}};

// The sub-menu numbers are the selection state's; a new mode takes the next free one.
// clang-format off
constexpr Mode kModes[] = {
    {modes::HandGun,    1, "Hand Guns",      "mode_handgun",  scenes::Game,       buildGame,       0,       {}},
    {modes::Rifle,      3, "Rifles",         "mode_rifle",    scenes::Game,       buildGame,       3,       {}},
    {modes::Artillery,  0, "Heavy Weapons",  "mode_heavy",    scenes::Game,       buildGame,       5,       {}},
    {modes::TimeBomb,   7, "Time Bomb",      "mode_timebomb", scenes::TimeBomb,   buildTimeBomb,   kNoGuns, kBombs},
    {modes::SciFi,      4, "Sci-Fi Grenade", "mode_grenade",  scenes::TimeBomb,   buildTimeBomb,   kNoGuns, kGrenades},
    {modes::LightSaber, 2, "Light Saber",    "mode_saber",    scenes::LightSaber, buildLightSaber, kNoGuns, kSabers},
    {modes::SciFiGun,   5, "Sci-Fi Gun",     "mode_scifigun", scenes::SciFiGun,   buildSciFiGun,   kNoGuns, kSciFiGuns},
    {modes::Teaser,     6, "Taser",          "mode_taser",    scenes::Taser,      buildTaser,      kNoGuns, kTasers},
    {modes::Trimmer,    8, "Trimmer",        "mode_trimmer",  scenes::Trimmer,    buildTrimmer,    kNoGuns, kTrimmers},
};
// clang-format on
}  // namespace

int Mode::variantCount() const {
  // A mode with its own list is counted directly: Time Bomb has 3 variants, Sci-Fi Gun 4.
  if (!guns()) return static_cast<int>(own.size());
  auto all = guns::categories();
  // A category outside the gun table counts as 0 variants, which also makes variant() return an
  // empty one for every index.
  return gunCategory >= 0 && gunCategory < static_cast<int>(all.size()) ? static_cast<int>(all[gunCategory].guns.size())
                                                                        : 0;
}

Variant Mode::variant(int i) const {
  // This check comes before both lookups below: own[i] has no bounds check, and the result of find
  // is dereferenced at once.
  if (i < 0 || i >= variantCount()) return {"", ""};
  if (!guns()) return own[i];
  const char* name = guns::find(gunCategory, i)->name;
  return {name, name};  // a gun's picture is named after it
}

std::span<const Mode> modes() { return kModes; }

// Counts rows, so the menu numbers must stay unique and without gaps for them to run from 0 to the
// count less one; now they are 0 to 8.
int menuCount() { return static_cast<int>(std::size(kModes)); }

const Mode* modeNamed(std::string_view mode) {
  for (const Mode& m : kModes)
    if (mode == m.mode) return &m;
  return nullptr;
}

const Mode* modeOfMenu(int menu) {
  // Compares the row's number, not its position: menu 0 is Heavy Weapons, the third row, and menu
  // 3 is Rifles, the second.
  for (const Mode& m : kModes)
    if (m.menu == menu) return &m;
  return nullptr;
}

const char* gunMenu(int category, std::span<const Mode> rows) {
  // Without the guns() test, category -1 would match the Time Bomb row, whose gunCategory is
  // kNoGuns. With the default rows, category 3 gives the Rifle mode and category 1 gives nullptr.
  for (const Mode& m : rows)
    if (m.guns() && m.gunCategory == category) return m.mode;
  return nullptr;
}

}  // namespace pb::catalog
