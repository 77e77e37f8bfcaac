// Every sound of the app as a short synthesis recipe, rendered at start-up at
// the output's sample rate (there are no recorded samples). Looping sounds
// join end to start without a click.
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"

namespace pb {

struct SoundRecipe {
  const char* name;
  float seconds;
  bool loop;
  // Fills `out`, which arrives sized to the recipe's length at its sample rate.
  void (*render)(SynthBuffer& out);
};

std::span<const SoundRecipe> soundRecipes();
// The recipe of that name; nullptr when there is none.
const SoundRecipe* findSoundRecipe(std::string_view name);
// Renders one recipe at `sampleRate`: exactly round(seconds * sampleRate)
// samples, peak-normalised to kSynthPeak. Empty for a rate that is not positive.
std::vector<float> renderSound(const SoundRecipe& r, int sampleRate);

}  // namespace pb
