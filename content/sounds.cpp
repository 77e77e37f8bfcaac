// The table of every sound recipe, and rendering one at a sample rate. The
// recipes themselves live in content/sounds/, one file per group of sounds.
#include "content/sounds.h"

#include <cmath>

#include "content/sounds/recipes.h"

namespace pb {

namespace {

using namespace recipes;

constexpr SoundRecipe kRecipes[] = {
    {"click", 0.05f, false, renderClick},
    {"select", 0.14f, false, renderSelect},
    {"count", 0.08f, false, renderCount},
    {"pin", 0.8f, false, renderPin},
    {"explosion", 2.5f, false, renderExplosion},
    {"crack", 1.0f, false, renderGlassCrack},
    {"timerCountDown", 1.0f, true, renderTimerCountDown},
    {"shot_pistol", 0.45f, false, renderPistol},
    {"shot_revolver", 0.95f, false, renderRevolver},
    {"shot_smg", 0.16f, false, renderSmg},
    {"shot_rifle", 0.22f, false, renderRifle},
    {"shot_shotgun", 0.9f, false, renderShotgun},
    {"shot_sniper", 1.55f, false, renderSniper},
    {"shot_minigun", 0.1f, false, renderMinigun},
    {"shot_rocket", 1.8f, false, renderRocket},
    {"empty", 0.2f, false, renderEmpty},
    {"reload", 0.8f, false, renderReload},
    {"scifi_0", 0.4f, false, renderScifiZap},
    {"scifi_1", 0.6f, false, renderScifiPlasma},
    {"scifi_2", 0.36f, false, renderScifiPulse},
    {"scifi_3", 0.45f, false, renderScifiBlaster},
    {"laser", 0.8f, false, renderSaberIgnite},
    {"laserIdle", 2.0f, true, renderSaberIdle},
    {"shake_0", 0.45f, false, renderShake0},
    {"shake_1", 0.35f, false, renderShake1},
    {"shake_2", 0.6f, false, renderShake2},
    {"shake_3", 0.4f, false, renderShake3},
    {"shake_4", 0.7f, false, renderShake4},
    {"laserStop", 0.6f, false, renderSaberStop},
    {"appear", 0.8f, false, renderAppear},
    {"taser", 1.0f, true, renderTaser},
    {"trimmer", 1.0f, true, renderTrimmerLoop},
    {"trimer", 0.6f, false, renderTrimmerStart},
};

}  // namespace

std::span<const SoundRecipe> soundRecipes() { return kRecipes; }

const SoundRecipe* findSoundRecipe(std::string_view name) {
  for (const SoundRecipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

std::vector<float> renderSound(const SoundRecipe& r, int sampleRate) {
  if (sampleRate <= 0 || r.render == nullptr) return {};
  int n = static_cast<int>(std::lround(double(r.seconds) * double(sampleRate)));
  SynthBuffer b(sampleRate, n);
  r.render(b);
  b.samples.resize(n, 0.0f);
  normalise(b.samples);
  return std::move(b.samples);
}

}  // namespace pb
