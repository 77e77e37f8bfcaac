// Every sound recipe, joined from the groups of content/sounds/, and
// rendering one at a sample rate.
#include "content/sounds.h"

#include <cmath>

#include "content/sounds/recipes.h"

namespace pb {

namespace {

// Joins the groups into one list, built once and shared by listing and lookup; group order decides
// which recipe a duplicate name finds.
std::vector<SoundRecipe> joinGroups() {
  std::vector<SoundRecipe> all;
  for (auto group : {recipes::uiSounds(), recipes::explosiveSounds(), recipes::gunSounds(), recipes::scifiSounds(),
                     recipes::saberSounds(), recipes::gadgetSounds(), recipes::menuSounds()})
    all.insert(all.end(), group.begin(), group.end());
  return all;
}

const std::vector<SoundRecipe>& allRecipes() {
  // Built on first use and never changed, so spans and pointers into it stay valid.
  static const std::vector<SoundRecipe> all = joinGroups();
  return all;
}

}  // namespace

std::span<const SoundRecipe> soundRecipes() { return allRecipes(); }

const SoundRecipe* findSoundRecipe(std::string_view name) {
  for (const SoundRecipe& r : allRecipes())
    if (name == r.name) return &r;
  return nullptr;
}

std::vector<float> renderSound(const SoundRecipe& r, int sampleRate) {
  if (sampleRate <= 0 || r.render == nullptr) return {};
  // Rounding matters: 0.7f * 48000 is just under 33600, and truncating would lose a sample.
  int n = static_cast<int>(std::lround(double(r.seconds) * double(sampleRate)));
  SynthBuffer b(sampleRate, n);
  r.render(b);
  // Restores the exact length if the recipe changed it, before the peak is measured.
  b.samples.resize(n, 0.0f);
  normalise(b.samples);
  return std::move(b.samples);
}

}  // namespace pb
