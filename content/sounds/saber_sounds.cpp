// The light saber's sounds: ignition, the looping hum, swings, retraction,
// and the shimmer of its appearing.
#include <algorithm>

#include "content/sounds/recipe_kit.h"
#include "content/sounds/recipes.h"

namespace pb::recipes {

namespace {

// The saber's hum: two saws a half hertz apart (a slow phasing once every two
// seconds), a slow swell and a buzzing grain of noise, all multiples of
// 0.5 Hz so a two-second loop repeats exactly. The fundamental
// is cut before the distortion, and what the distortion folds back below
// 250 Hz after it: a phone plays the harmonics, and the ear hears the pitch
// from them.
struct SaberHum {
  static constexpr float kHz = 90;
  int sr;
  Oscillator a{Wave::Saw}, b{Wave::Saw, 0.37}, wobble{Wave::Sine};
  Biquad lp, lowCut, lowCut2, postCut, grainF;
  Noise noise;
  float grainGain;
  float cutoff = 0, swell = 1;
  int k = 0;

  SaberHum(int sampleRate, uint64_t seed)
      : sr(sampleRate),
        lowCut(BT::HighPass, 200, 0.707f, sampleRate),
        lowCut2(BT::HighPass, 200, 0.707f, sampleRate),
        postCut(BT::HighPass, 250, 0.707f, sampleRate),
        grainF(BT::BandPass, 2600, 1.2f, sampleRate),
        noise(seed),
        grainGain(bandGain(2600 / 1.2f, sampleRate)) {}

  // `bend` scales the pitch; `bright` is the low-pass cutoff (Hz).
  float next(float bend, float bright) {
    if (k++ % kRetune == 0) {
      if (bright != cutoff) lp.set(BT::LowPass, cutoff = bright, 0.9f, sr);
      swell = 1.0f + 0.06f * wobble.next(float(kRetune), sr);  // 1 Hz, stepped a block at a time
    }
    float sa = a.next(kHz * bend, sr);
    float x = 0.55f * sa + 0.45f * b.next((kHz + 0.5f) * bend, sr);
    float buzz = (sa + 1) * 0.5f;
    float grain = grainF.process(noise.white()) * grainGain * buzz * buzz * 0.08f;
    float y = saturate(postCut.process(saturate(lowCut2.process(lowCut.process(lp.process(x))) * 2.5f, 1.2f)) * 1.8f, 1.0f);
    return y * swell + grain;
  }
};

// A swing: the hum bending up and back (a Doppler sweep past the ear) as it
// swells, with a band of noise whooshing along; silent at both ends so it
// lays over the idle hum.
void renderSwing(SynthBuffer& out, uint64_t seed, float depth, float whooshHz, float peakAt) {
  int sr = out.sampleRate;
  SaberHum hum(sr, seed);
  Noise noise(seed + 1);
  Biquad whooshF(BT::BandPass, whooshHz, 1.4f, sr);
  float whooshGain = 0;
  int n = out.size(), k = 0;
  addSamples(out, 0, n, [&] {
    float u = float(k) / float(n);
    // Rises to 1 at peakAt, falls back to 0 at the end.
    float v = u < peakAt ? u / peakAt : 1.0f - (u - peakAt) / (1.0f - peakAt);
    float shape = fastSine(0.25f * v);
    shape *= shape;
    if (k++ % kRetune == 0) {
      float wf = whooshHz * (0.6f + shape);
      whooshF.set(BT::BandPass, wf, 1.4f, sr);
      whooshGain = bandGain(wf / 1.4f, sr);
    }
    float x = hum.next(1.0f + depth * shape, 900 + 2500 * shape) * (0.3f + 0.7f * shape);
    x += whooshF.process(noise.pink()) * whooshGain * shape * shape * 0.8f;
    float edge = std::min({1.0f, u / 0.08f, (1.0f - u) / 0.15f});
    return x * edge;
  });
}

void renderSaberIdle(SynthBuffer& out) {
  SaberHum hum(out.sampleRate, 301);
  renderLoop(out, [&] { return hum.next(1, 1800); });
}

// Ignition: a crackling snap, the hum rising into pitch as its filter opens,
// and a whoosh sweeping up.
void renderSaberIgnite(SynthBuffer& out) {
  int sr = out.sampleRate;
  SaberHum hum(sr, 311);
  Noise noise(312);
  Biquad snapF(BT::HighPass, 2500, 0.7f, sr), whooshF(BT::BandPass, 350, 1.2f, sr);
  Sweep bend(0.35f, 1, 0.3f, sr), bright(300, 1800, 0.35f, sr), whooshHz(350, 3200, 0.35f, sr);
  Decay snap(0.012f, sr, 1.0f), swell(0.05f, sr), whoosh(0.2f, sr, 1.2f), whooshRise(0.01f, sr);
  float whooshGain = 0;
  int k = 0;
  addSpan(out, 0, out.seconds(), [&] {
    float wf = whooshHz.next();
    if (k++ % kRetune == 0) {
      whooshF.set(BT::BandPass, wf, 1.2f, sr);
      whooshGain = bandGain(wf / 1.2f, sr);
    }
    float x = hum.next(bend.next(), bright.next()) * (1.0f - swell.next());
    x += whooshF.process(noise.pink()) * whooshGain * whoosh.next() * (1.0f - whooshRise.next());
    return x + snapF.process(noise.white()) * snap.next();
  });
  fadeEdges(out, 0, 0.2f);
}

// Retraction: the hum sinking in pitch as its filter closes, a whoosh down.
void renderSaberStop(SynthBuffer& out) {
  int sr = out.sampleRate;
  SaberHum hum(sr, 321);
  Noise noise(322);
  Biquad whooshF(BT::BandPass, 2800, 1.2f, sr);
  Sweep bend(1, 0.3f, 0.45f, sr), bright(2000, 250, 0.45f, sr), whooshHz(2800, 300, 0.4f, sr);
  Decay level(0.2f, sr), whoosh(0.15f, sr, 0.5f), rise(0.01f, sr);
  float whooshGain = 0;
  int k = 0;
  addSpan(out, 0, out.seconds(), [&] {
    float wf = whooshHz.next();
    if (k++ % kRetune == 0) {
      whooshF.set(BT::BandPass, wf, 1.2f, sr);
      whooshGain = bandGain(wf / 1.2f, sr);
    }
    float x = hum.next(bend.next(), bright.next()) * level.next();
    x += whooshF.process(noise.pink()) * whooshGain * whoosh.next() * (1.0f - rise.next());
    return x;
  });
  fadeEdges(out, 0.005f, 0.1f);
}

void renderShake0(SynthBuffer& out) { renderSwing(out, 331, 0.25f, 900, 0.4f); }
void renderShake1(SynthBuffer& out) { renderSwing(out, 341, 0.4f, 1200, 0.35f); }
void renderShake2(SynthBuffer& out) { renderSwing(out, 351, 0.15f, 700, 0.5f); }
void renderShake3(SynthBuffer& out) { renderSwing(out, 361, 0.55f, 1500, 0.3f); }
void renderShake4(SynthBuffer& out) { renderSwing(out, 371, 0.3f, 1000, 0.45f); }

// A shimmer: a rising run of chime notes over a soft upward sweep and sparkles.
void renderAppear(SynthBuffer& out) {
  int sr = out.sampleRate;
  const float notes[6] = {1319, 1568, 1976, 2349, 2637, 3136};
  const float starts[6] = {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.27f};
  for (int i = 0; i < 6; ++i) {
    // A slightly sharp twin beats against each note: the shimmer.
    Resonator base(notes[i], 0.18f, sr), twin(notes[i] * 1.004f, 0.15f, sr), upper(notes[i] * 2.0f, 0.09f, sr);
    base.strike(0.35f);
    twin.strike(0.25f);
    upper.strike(0.15f);
    Decay rise(0.003f, sr);
    addSpan(out, starts[i], out.seconds() - starts[i],
            [&] { return (base.next() + twin.next() + upper.next()) * (1.0f - rise.next()); });
  }
  Noise noise(381), rnd(382);
  Biquad sparkleF(BT::HighPass, 6000, 0.7f, sr);
  Decay sparkle(0.008f, sr, 0);
  Hits<30> hits;
  for (int i = 0; i < 30; ++i) hits.add(int(rnd.uniform(0, 0.6f) * float(sr)), rnd.uniform(0.1f, 0.35f));
  hits.sort();
  Oscillator sweep(Wave::Sine), tremolo(Wave::Sine);
  Sweep hz(500, 2500, 0.4f, sr);
  int n = out.size(), k = 0;
  transform(out, [&](float v) {
    sparkle.kick(hits.take(k));
    float u = float(k++) / float(n);
    float swell = fastSine(0.5f * std::min(1.0f, u * 1.6f));
    v *= 1.0f + 0.3f * tremolo.next(11, sr);
    v += 0.12f * sweep.next(hz.next(), sr) * swell;
    if (sparkle.value() > kQuiet) v += sparkleF.process(noise.white()) * sparkle.next();
    return v;
  });
  fadeEdges(out, 0, 0.15f);
}

}  // namespace

std::span<const SoundRecipe> saberSounds() {
  static constexpr SoundRecipe kRows[] = {
      {"laser", 0.8f, false, renderSaberIgnite}, {"laserIdle", 2.0f, true, renderSaberIdle},
      {"shake_0", 0.45f, false, renderShake0},   {"shake_1", 0.35f, false, renderShake1},
      {"shake_2", 0.6f, false, renderShake2},    {"shake_3", 0.4f, false, renderShake3},
      {"shake_4", 0.7f, false, renderShake4},    {"laserStop", 0.6f, false, renderSaberStop},
      {"appear", 0.8f, false, renderAppear},
  };
  return kRows;
}

}  // namespace pb::recipes
