// The sci-fi guns' sounds: zap, plasma, pulse and blaster.
#include <algorithm>
#include <array>

#include "content/sounds/recipe_kit.h"
#include "content/sounds/recipes.h"

namespace pb::recipes {

namespace {

// Laser zap: a square and a saw falling fast in pitch, with a wobble.
void renderScifiZap(SynthBuffer& out) {
  int sr = out.sampleRate;
  Oscillator sq(Wave::Square), saw(Wave::Saw), wobble(Wave::Sine);
  Sweep hz(2800, 220, 0.28f, sr);
  Biquad lp(BT::LowPass, 6000, 0.7f, sr);
  Decay env(0.09f, sr), rise(0.002f, sr);
  addSpan(out, 0, out.seconds(), [&] {
    float f = hz.next() * (1.0f + 0.08f * wobble.next(57, sr));
    float x = 0.6f * sq.next(f, sr) + 0.3f * saw.next(f * 1.503f, sr);
    return lp.process(x) * env.next() * (1.0f - rise.next());
  });
  fadeEdges(out, 0, 0.03f);
}

// Plasma: three detuned saws through a resonant low-pass that closes as the
// pitch drops, with a bubbling noise layer and distortion.
void renderScifiPlasma(SynthBuffer& out) {
  int sr = out.sampleRate;
  Oscillator a(Wave::Saw), b(Wave::Saw, 0.33), c(Wave::Saw, 0.71), bubble(Wave::Square);
  Sweep hz(620, 70, 0.45f, sr), cutoff(4500, 350, 0.4f, sr);
  Biquad lp(BT::LowPass, 4500, 5.0f, sr), noiseF(BT::BandPass, 1200, 1.0f, sr), crackF(BT::HighPass, 3000, 0.7f, sr);
  Noise noise(281);
  Decay env(0.18f, sr), rise(0.004f, sr), crack(0.01f, sr, 0.6f);
  float noiseGain = bandGain(1200, sr);
  int k = 0;
  addSpan(out, 0, out.seconds(), [&] {
    float f = hz.next(), fc = cutoff.next();
    if (k++ % kRetune == 0) lp.set(BT::LowPass, fc, 5.0f, sr);
    float x = (a.next(f, sr) + b.next(f * 1.012f, sr) + c.next(f * 0.989f, sr)) * 0.33f;
    float w = noise.white();
    float bub = noiseF.process(w) * noiseGain * (0.5f + 0.5f * bubble.next(31, sr)) * 0.4f;
    float y = saturate(lp.process(x) + bub, 2.5f) * env.next() * (1.0f - rise.next());
    return y + crackF.process(w) * crack.next();
  });
  fadeEdges(out, 0, 0.05f);
}

// Pulse: a falling tone chopped into a fast train of percussive pulses.
void renderScifiPulse(SynthBuffer& out) {
  int sr = out.sampleRate;
  Oscillator tri(Wave::Triangle), sq(Wave::Square), ringMod(Wave::Sine);
  Sweep hz(1900, 700, 0.3f, sr);
  Decay env(0.12f, sr), rise(0.002f, sr);
  double gate = 0;
  const double gateStep = 38.0 / sr;
  addSpan(out, 0, out.seconds(), [&] {
    float f = hz.next();
    float g = float(1.0 - gate);
    g = g * g * g;
    gate += gateStep;
    if (gate >= 1) gate -= 1;
    float x = 0.6f * tri.next(f, sr) + 0.3f * sq.next(f * 0.5f, sr);
    x *= 0.8f + 0.2f * ringMod.next(f * 2.7f, sr);
    return x * g * env.next() * (1.0f - rise.next());
  });
  fadeEdges(out, 0, 0.03f);
}

// Blaster: a metallic FM tone falling in pitch, rung through a short comb
// (a springy echo), with a noise crack at the start.
void renderScifiBlaster(SynthBuffer& out) {
  int sr = out.sampleRate;
  Oscillator mod(Wave::Sine);
  Sweep hz(1500, 260, 0.22f, sr);
  Decay index(0.08f, sr, 3.5f), env(0.1f, sr), rise(0.0015f, sr), crack(0.005f, sr, 0.7f);
  Biquad crackF(BT::HighPass, 3000, 0.7f, sr);
  Noise noise(291);
  std::array<float, 1024> comb{};
  int delay = std::clamp(int(0.0031f * float(sr)), 1, int(comb.size()));
  int pos = 0;
  double carrier = 0;
  addSpan(out, 0, out.seconds(), [&] {
    float f = hz.next();
    float m = mod.next(f * 1.41f, sr) * (index.next() + 0.3f);
    float x = fastSine(float(carrier) + m * 0.159f) * env.next() * (1.0f - rise.next());
    carrier += double(f) / sr;
    if (carrier >= 1) carrier -= 1;
    x += crackF.process(noise.white()) * crack.next();
    float y = x + 0.55f * comb[pos];
    comb[pos] = y;
    if (++pos == delay) pos = 0;
    return y;
  });
  fadeEdges(out, 0, 0.05f);
}

}  // namespace

std::span<const SoundRecipe> scifiSounds() {
  static constexpr SoundRecipe kRows[] = {
      {"scifi_0", 0.4f, false, renderScifiZap},
      {"scifi_1", 0.6f, false, renderScifiPlasma},
      {"scifi_2", 0.36f, false, renderScifiPulse},
      {"scifi_3", 0.45f, false, renderScifiBlaster},
  };
  return kRows;
}

}  // namespace pb::recipes
