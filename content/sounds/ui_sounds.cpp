// The interface's sounds: a tap, a select chime, a count tick and the bomb
// timer's looping countdown.
#include "content/sounds/recipe_kit.h"
#include "content/sounds/recipes.h"

namespace pb::recipes {

namespace {

void renderClick(SynthBuffer& out) {
  ClickStyle tap = metal(1, 1200, {1800, 3000, 4700}, 0.003f).withKnock(0.3f, 1100);
  tap.noiseTau = 0.0005f;
  tap.ring = 0.9f;
  addClick(out, 0, tap, 241);
  fadeEdges(out, 0, 0.01f);
}

void renderSelect(SynthBuffer& out) {
  int sr = out.sampleRate;
  const float notes[2] = {1320, 1980};
  const float starts[2] = {0, 0.045f};
  for (int i = 0; i < 2; ++i) {
    Oscillator s(Wave::Sine), tri(Wave::Triangle);
    Decay env(0.035f + 0.02f * float(i), sr);
    Decay rise(0.0015f, sr);
    addSpan(out, starts[i], out.seconds() - starts[i], [&] {
      float x = 0.7f * s.next(notes[i], sr) + 0.3f * tri.next(notes[i] * 2, sr);
      return x * env.next() * (1.0f - rise.next());
    });
  }
  fadeEdges(out, 0, 0.02f);
}

void renderCount(SynthBuffer& out) {
  int sr = out.sampleRate;
  Oscillator sq(Wave::Square);
  Biquad lp(BT::LowPass, 5000, 0.7f, sr);
  Decay env(0.02f, sr), rise(0.001f, sr);
  addSpan(out, 0, out.seconds(), [&] { return lp.process(sq.next(1200, sr)) * env.next() * (1.0f - rise.next()); });
  addClick(out, 0, metal(0.35f, 2500, {2600, 4300, 6600}, 0.003f), 251);
  fadeEdges(out, 0, 0.015f);
}

// The bomb's countdown: a tick and a short piezo beep once a second. The tick
// sits a few milliseconds in, so the loop's seam falls in silence.
void renderTimerCountDown(SynthBuffer& out) {
  int sr = out.sampleRate;
  addClick(out, 0.003f, metal(1.0f, 2000, {3100, 4900, 7200}, 0.004f), 231);
  Oscillator sq(Wave::Square), sine(Wave::Sine);
  Biquad lp(BT::LowPass, 7000, 0.7f, sr);
  Adsr env{.attack = 0.003f, .decay = 0.02f, .sustain = 0.8f, .release = 0.012f};
  int k = 0;
  addSpan(out, 0.006f, 0.13f, [&] {
    float t = float(k++) / float(sr);
    return lp.process(0.5f * sq.next(2400, sr) + 0.4f * sine.next(2400, sr)) * env.at(t, 0.1f);
  });
}

}  // namespace

std::span<const SoundRecipe> uiSounds() {
  static constexpr SoundRecipe kRows[] = {
      {"click", 0.05f, false, renderClick},
      {"select", 0.14f, false, renderSelect},
      {"count", 0.08f, false, renderCount},
      {"timerCountDown", 1.0f, true, renderTimerCountDown},
  };
  return kRows;
}

}  // namespace pb::recipes
