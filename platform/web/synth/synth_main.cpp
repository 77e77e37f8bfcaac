// The sound worker's module (js/sound_worker.js): the app's sound recipes
// alone, rendered by name at a sample rate off the page's main thread.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "content/sounds.h"

extern "C" {

// The samples of the recipe `name` at `rate` in a malloc'd block (the
// caller frees it) and their count in *count; null and 0 when there is no
// such recipe or nothing to render.
EMSCRIPTEN_KEEPALIVE float* pbs_render(const char* name, int len, int rate, int* count) {
  *count = 0;
  const pb::SoundRecipe* r = pb::findSoundRecipe(std::string_view(name, len > 0 ? len : 0));
  if (!r) return nullptr;
  std::vector<float> samples = pb::renderSound(*r, rate);
  if (samples.empty()) return nullptr;
  auto* out = static_cast<float*>(std::malloc(samples.size() * sizeof(float)));
  if (!out) return nullptr;
  std::memcpy(out, samples.data(), samples.size() * sizeof(float));
  *count = static_cast<int>(samples.size());
  return out;
}
}
