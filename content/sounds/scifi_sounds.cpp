// The sci-fi guns' shots, one per gun of the hub's sub-menu and in its
// order: the blaster's zap, the plasma gun's thump, the pulse rifle's burst
// of three and the ray gun's whine. Each is told apart by its shape as much
// as by its pitch, so the four stay distinct on a phone's small speaker.
#include <algorithm>
#include <array>

#include "content/sounds/recipe_kit.h"
#include "content/sounds/recipes.h"

namespace pb::recipes {

namespace {

// Zap: a square and a saw diving from 2.8 kHz to 220 Hz with a wobble,
// dulling as they fall, on a snap of noise: a bright "pew" over in a fifth
// of a second.
void renderScifiZap(SynthBuffer& out) {
  int sr = out.sampleRate;
  Oscillator sq(Wave::Square), saw(Wave::Saw), wobble(Wave::Sine);
  Sweep hz(2800, 220, 0.28f, sr), cutoff(8000, 1200, 0.2f, sr);
  Biquad lp(BT::LowPass, 8000, 0.7f, sr), snapF(BT::HighPass, 4000, 0.7f, sr);
  Noise noise(271);
  Decay env(0.07f, sr), rise(0.002f, sr), snap(0.004f, sr, 0.5f);
  int k = 0;
  addSpan(out, 0, out.seconds(), [&] {
    float fc = cutoff.next();
    if (k++ % kRetune == 0) lp.set(BT::LowPass, fc, 0.7f, sr);
    float f = hz.next() * (1.0f + 0.08f * wobble.next(57, sr));
    float x = 0.6f * sq.next(f, sr) + 0.3f * saw.next(f * 1.503f, sr);
    return lp.process(x) * env.next() * (1.0f - rise.next()) + snapF.process(noise.white()) * snap.next();
  });
  fadeEdges(out, 0, 0.03f);
}

// Plasma thump: a body that drops from 320 Hz to 90 Hz in a few
// hundredths of a second, driven hard so its harmonics carry it on a small
// speaker, under a bubbling band of noise that gurgles away.
void renderScifiPlasma(SynthBuffer& out) {
  int sr = out.sampleRate;
  Oscillator body(Wave::Sine), over(Wave::Triangle), bubble(Wave::Square);
  Sweep hz(320, 90, 0.08f, sr), gurgle(1600, 600, 0.3f, sr);
  Biquad noiseF(BT::BandPass, 1600, 1.4f, sr), tone(BT::LowPass, 2600, 0.8f, sr);
  Noise noise(281);
  Decay thump(0.08f, sr), tail(0.15f, sr, 0.8f), rise(0.003f, sr);
  float noiseGain = bandGain(1100, sr);
  int k = 0;
  addSpan(out, 0, out.seconds(), [&] {
    float f = hz.next(), g = gurgle.next();
    if (k++ % kRetune == 0) noiseF.set(BT::BandPass, g, 1.4f, sr);
    float low = saturate(body.next(f, sr) + 0.5f * over.next(f * 2.0f, sr), 5.0f) * thump.next();
    float bub = noiseF.process(noise.white()) * noiseGain * (0.55f + 0.45f * bubble.next(27, sr)) * tail.next();
    return tone.process(low + bub) * (1.0f - rise.next());
  });
  finish(out, 1.6f, 160);
  fadeEdges(out, 0, 0.06f);
}

// Pulse burst: three short, bright pulses 60 ms apart, each a ring-modulated
// tone that drops a little in pitch, the last one lower; fits between two
// shots of the rapid-fire gun.
void renderScifiPulse(SynthBuffer& out) {
  int sr = out.sampleRate;
  constexpr int kPulses = 3;
  constexpr float kGap = 0.06f, kLength = 0.05f;
  for (int p = 0; p < kPulses; ++p) {
    Oscillator sq(Wave::Square), tri(Wave::Triangle), ring(Wave::Sine);
    float top = p == kPulses - 1 ? 1250.0f : 1500.0f;
    Sweep hz(top, top * 0.62f, kLength, sr);
    Decay env(0.016f, sr), rise(0.0015f, sr);
    sq.setPulseWidth(0.3f);
    addSpan(out, p * kGap, kLength, [&] {
      float f = hz.next();
      float x = 0.45f * sq.next(f, sr) + 0.55f * tri.next(f * 2.0f, sr);
      x *= 0.7f + 0.3f * ring.next(f * 3.1f, sr);
      return x * env.next() * (1.0f - rise.next());
    });
  }
  fadeEdges(out, 0, 0.01f);
}

// Ray whine: a tone that rises from 900 Hz to 2.1 kHz and warbles (a fast
// vibrato and a pulsing level), held for most of its length: the classic
// ray gun.
void renderScifiRay(SynthBuffer& out) {
  int sr = out.sampleRate;
  Oscillator tone(Wave::Triangle), edge(Wave::Sine), vibrato(Wave::Sine), pulse(Wave::Sine);
  Sweep hz(900, 2100, 0.45f, sr);
  Biquad lp(BT::LowPass, 7000, 0.7f, sr);
  const float length = out.seconds();
  int i = 0;
  addSpan(out, 0, length, [&] {
    float t = float(i++) / float(sr);
    float f = hz.next() * (1.0f + 0.03f * vibrato.next(13, sr));
    float level = std::min(1.0f, t / 0.02f) * std::clamp((length - t) / 0.25f, 0.0f, 1.0f);
    float x = 0.7f * tone.next(f, sr) + 0.3f * edge.next(f * 2.0f, sr);
    return lp.process(x) * level * (0.75f + 0.25f * pulse.next(26, sr));
  });
  fadeEdges(out, 0, 0.02f);
}

}  // namespace

std::span<const SoundRecipe> scifiSounds() {
  static constexpr SoundRecipe kRows[] = {
      {"scifi_0", 0.3f, false, renderScifiZap},
      {"scifi_1", 0.5f, false, renderScifiPlasma},
      {"scifi_2", 0.24f, false, renderScifiPulse},
      {"scifi_3", 0.7f, false, renderScifiRay},
  };
  return kRows;
}

}  // namespace pb::recipes
