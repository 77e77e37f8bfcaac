/*
 * Holds a fixed table of sprite names and sizes and gives two ways to read it: as a whole, in
 * table order, or one entry by its name. Both hand out views of the same constant array, so
 * nothing is allocated or copied and the results stay valid for the whole run of the program.
 */
#include "content/sprites.h"

#include <array>

namespace pb {
namespace {

// The array's length is deduced from its entries, so adding a row needs no count changed
// elsewhere. Positional values start with name, width and height; the bombs go on with four
// numbers for the display. The soft effects name their fields instead, which lets them set `soft`
// while the fields between keep their defaults.
constexpr std::array kSprites = {
    // App shell
    SpriteInfo{"splash_logo", 600, 300},
    SpriteInfo{"bg_menu", 540, 960},
    SpriteInfo{"panel", 400, 200},
    SpriteInfo{"button", 360, 110},
    SpriteInfo{"button_small", 120, 120},
    SpriteInfo{"back", 120, 120},
    SpriteInfo{"loading_ring", 200, 200},
    SpriteInfo{"dot", 40, 40},
    SpriteInfo{"header_bar", 540, 120},
    // Mode tiles
    SpriteInfo{"mode_handgun", 220, 220},
    SpriteInfo{"mode_rifle", 220, 220},
    SpriteInfo{"mode_heavy", 220, 220},
    SpriteInfo{"mode_timebomb", 220, 220},
    SpriteInfo{"mode_grenade", 220, 220},
    SpriteInfo{"mode_saber", 220, 220},
    SpriteInfo{"mode_scifigun", 220, 220},
    SpriteInfo{"mode_taser", 220, 220},
    SpriteInfo{"mode_trimmer", 220, 220},
    // Variant thumbnails
    SpriteInfo{"gun_pistol", 200, 200},
    SpriteInfo{"gun_revolver", 200, 200},
    SpriteInfo{"gun_deagle", 200, 200},
    SpriteInfo{"gun_ak", 200, 200},
    SpriteInfo{"gun_m4", 200, 200},
    SpriteInfo{"gun_sniper", 200, 200},
    SpriteInfo{"gun_shotgun", 200, 200},
    SpriteInfo{"gun_minigun", 200, 200},
    SpriteInfo{"gun_rocket", 200, 200},
    SpriteInfo{"gun_lmg", 200, 200},
    SpriteInfo{"saber_blue", 200, 200},
    SpriteInfo{"saber_red", 200, 200},
    SpriteInfo{"saber_green", 200, 200},
    SpriteInfo{"scifi_blaster", 200, 200},
    SpriteInfo{"scifi_plasma", 200, 200},
    SpriteInfo{"scifi_pulse", 200, 200},
    SpriteInfo{"scifi_ray", 200, 200},
    SpriteInfo{"taser_black", 200, 200},
    SpriteInfo{"taser_yellow", 200, 200},
    SpriteInfo{"taser_stick", 200, 200},
    SpriteInfo{"trimmer_silver", 200, 200},
    SpriteInfo{"trimmer_black", 200, 200},
    SpriteInfo{"trimmer_gold", 200, 200},
    // Explosives (bombs carry their countdown display)
    SpriteInfo{"bomb_dynamite", 420, 420, 124, 194, 172, 64},
    SpriteInfo{"bomb_c4", 420, 420, 136, 64, 148, 56},
    SpriteInfo{"bomb_classic", 420, 420, 126, 226, 148, 58},
    SpriteInfo{"grenade_plasma", 300, 360},
    SpriteInfo{"grenade_pulse", 300, 360},
    SpriteInfo{"grenade_void", 300, 360},
    // Effects
    SpriteInfo{.name = "fx_fire", .width = 128, .height = 128, .soft = true},
    SpriteInfo{.name = "fx_smoke", .width = 128, .height = 128, .soft = true},
    SpriteInfo{"fx_spark", 32, 32},
    SpriteInfo{"fx_debris", 32, 32},
    SpriteInfo{"crack_screen", 540, 960},
    // Play-screen controls
    SpriteInfo{"icon_plus", 120, 120},
    SpriteInfo{"icon_minus", 120, 120},
    SpriteInfo{"icon_play", 120, 120},
    SpriteInfo{"icon_reload", 120, 120},
    SpriteInfo{"icon_settings", 120, 120},
    SpriteInfo{"icon_close", 120, 120},
    SpriteInfo{"icon_haptic", 120, 120},
    SpriteInfo{"icon_torch", 120, 120},
    SpriteInfo{"icon_flash", 120, 120},
    SpriteInfo{"toggle_on", 140, 80},
    SpriteInfo{"toggle_off", 140, 80},
    SpriteInfo{"timer_header", 400, 90},
};

}  // namespace

// The span covers the rows in the order written above, so moving a row changes its index for
// anyone who counts on it.
std::span<const SpriteInfo> spriteTable() { return kSprites; }

// Scans from the top and returns a pointer into the table, or nullptr when no row matches, so
// callers must check before using it. If a name were listed twice, the first row would win.
const SpriteInfo* findSprite(std::string_view name) {
  for (const SpriteInfo& sprite : kSprites) {
    // Compares the full text, case included: "gun_ak" finds its row, while "gun" or "Gun_ak" finds
    // none.
    if (name == sprite.name) return &sprite;
  }
  return nullptr;
}

}  // namespace pb
