/*
 * Holds the content of the mode selection as constant tables: one array of variants per mode, and
 * one list that ties each array to a mode name, captions, a tile and a pick. Callers get a view of
 * the list, and each row views its variant array, so nothing is copied and the data stays valid
 * for the whole run.
 */
#include "scenes/catalog.h"

namespace pb::catalog {

namespace {
// A variant's number is its position here, starting at 0, so "Desert Eagle" is variant 2. Moving a
// row changes the content its button leads to.
constexpr Variant kHandGuns[] = {
    {"Pistol", "gun_pistol"}, {"Revolver", "gun_revolver"}, {"Desert Eagle", "gun_deagle"}};
constexpr Variant kRifles[] = {
    {"Assault Rifle", "gun_ak"}, {"Carbine", "gun_m4"}, {"Sniper", "gun_sniper"}, {"Shotgun", "gun_shotgun"}};
constexpr Variant kHeavy[] = {
    {"Minigun", "gun_minigun"}, {"Rocket Launcher", "gun_rocket"}, {"Machine Gun", "gun_lmg"}};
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

// The number after the pick is the gun category. It counts only in the three gun rows, with 0, 3
// and 5; the others just put 0.
constexpr Mode kModes[] = {
    {modes::HandGun, "Hand Guns", "mode_handgun", Pick::Gun, 0, kHandGuns},
    {modes::Rifle, "Rifles", "mode_rifle", Pick::Gun, 3, kRifles},
    {modes::Artillery, "Heavy Weapons", "mode_heavy", Pick::Gun, 5, kHeavy},
    {modes::TimeBomb, "Time Bomb", "mode_timebomb", Pick::TimeBomb, 0, kBombs},
    {modes::SciFi, "Sci-Fi Grenade", "mode_grenade", Pick::SciFiGrenade, 0, kGrenades},
    {modes::LightSaber, "Light Saber", "mode_saber", Pick::LightSaber, 0, kSabers},
    {modes::SciFiGun, "Sci-Fi Gun", "mode_scifigun", Pick::SciFiGun, 0, kSciFiGuns},
    {modes::Teaser, "Taser", "mode_taser", Pick::Taser, 0, kTasers},
    {modes::Trimmer, "Trimmer", "mode_trimmer", Pick::Trimmer, 0, kTrimmers},
};
}  // namespace

// The span takes its length from the array, so a row added to kModes is counted without another
// edit.
std::span<const Mode> modes() { return kModes; }

}  // namespace pb::catalog
