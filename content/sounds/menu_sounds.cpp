// The menus' sounds: the gun range title's looping music, and the two sounds
// of its exit animation (a steel target's ring and a whoosh).
#include <algorithm>

#include "content/sounds/recipe_kit.h"
#include "content/sounds/recipes.h"

namespace pb::recipes {

namespace {

// ---- the title music -----------------------------------------------------------
//
// Four bars at 100 beats a minute in A minor (Am, F, G, E): a kick and snare
// beat with eighth-note hats, a driving saw bass in eighths, a plucked
// arpeggio in sixteenths and a soft pad. Every note is added with its tail
// wrapping round the end of the clip, so the last bar rings on into the
// first and the loop has no seam. No filter runs over the whole mix (its
// state would jump at the seam): each voice filters itself.

constexpr float kStep = 0.15f;  // a sixteenth at 100 bpm
constexpr int kStepsPerBar = 16;
constexpr int kBars = 4;
constexpr float kMusicSeconds = kStep * kStepsPerBar * kBars;  // 9.6 s

// Bass roots (A2, F2, G2, E2) and the arpeggio's chord tones, an octave
// or two up: root, third, fifth, octave.
constexpr float kRoot[kBars] = {110.0f, 87.31f, 98.0f, 82.41f};
constexpr float kChord[kBars][4] = {{440.0f, 523.25f, 659.26f, 880.0f},
                                    {349.23f, 440.0f, 523.25f, 698.46f},
                                    {392.0f, 493.88f, 587.33f, 783.99f},
                                    {329.63f, 415.3f, 493.88f, 659.26f}};
// Which chord tone each sixteenth of a bar plucks.
constexpr int kArp[kStepsPerBar] = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 1, 2, 1};

float at(int bar, int step) { return (float(bar) * kStepsPerBar + float(step)) * kStep; }

// A 1 ms rise, so no note starts on a jump.
struct Rise {
  Decay d;
  explicit Rise(int sr) : d(0.001f, sr) {}
  float next() { return 1.0f - d.next(); }
};

void addKick(SynthBuffer& out, float t, float level) {
  int sr = out.sampleRate;
  Oscillator body(Wave::Sine);
  Sweep hz(210, 72, 0.07f, sr);
  Decay env(0.11f, sr), snap(0.006f, sr);
  Noise noise(911);
  Biquad beater(BT::BandPass, 3200, 0.9f, sr), lowCut(BT::HighPass, 110, 0.707f, sr), lowCut2(BT::HighPass, 110, 0.707f, sr);
  float g = bandGain(3200 / 0.9f, sr);
  Rise rise(sr);
  addSpan(out, t, 0.4f, [&] {
    // Driven into a soft clip: its harmonics, and the beater's click, carry
    // the thump on a small speaker.
    float x = lowCut2.process(lowCut.process(saturate(body.next(hz.next(), sr) * env.next() * 3.0f, 1.8f)));
    return (x + beater.process(noise.white()) * g * snap.next() * 0.35f) * rise.next() * level;
  }, true);
}

void addSnare(SynthBuffer& out, float t, float level, uint64_t seed) {
  int sr = out.sampleRate;
  Noise noise(seed);
  Biquad bp(BT::BandPass, 2200, 0.7f, sr);
  float g = bandGain(2200 / 0.7f, sr);
  Oscillator tone(Wave::Triangle);
  Decay rattle(0.09f, sr), body(0.05f, sr);
  Rise rise(sr);
  addSpan(out, t, 0.4f, [&] {
    float x = bp.process(noise.white()) * g * rattle.next() * 0.55f + tone.next(196, sr) * body.next() * 0.6f;
    return x * rise.next() * level;
  }, true);
}

void addHat(SynthBuffer& out, float t, float level, float tau, uint64_t seed) {
  int sr = out.sampleRate;
  Noise noise(seed);
  Biquad hp(BT::HighPass, 6000, 0.7f, sr);
  Decay env(tau, sr);
  Rise rise(sr);
  addSpan(out, t, 8 * tau, [&] { return hp.process(noise.white()) * env.next() * rise.next() * level; }, true);
}

// A saw through a low-pass that closes after the attack: a round, biting
// bass note held for `held` seconds. Its lowest octave is cut: a phone
// plays the harmonics and the ear hears the pitch from them.
void addBass(SynthBuffer& out, float t, float hz, float held, float level) {
  int sr = out.sampleRate;
  Oscillator a(Wave::Saw), b(Wave::Saw, 0.3);
  Biquad lp, hp(BT::HighPass, 150, 0.707f, sr), hp2(BT::HighPass, 150, 0.707f, sr);
  Decay cutoff(0.08f, sr);
  Adsr env{.attack = 0.004f, .decay = 0.12f, .sustain = 0.65f, .release = 0.05f};
  int k = 0;
  addSpan(out, t, held + env.release, [&] {
    float c = cutoff.next();
    if (k % kRetune == 0) lp.set(BT::LowPass, 420 + 2200 * c, 1.1f, sr);
    float x = 0.6f * a.next(hz, sr) + 0.4f * b.next(hz * 2.003f, sr);
    float e = env.at(float(k++) / float(sr), held);
    return saturate(hp2.process(hp.process(lp.process(x))) * 1.4f, 1.3f) * e * level;
  }, true);
}

// A plucked note: a narrow pulse and a triangle, bright at the strike and
// dying away quickly.
void addPluck(SynthBuffer& out, float t, float hz, float level) {
  int sr = out.sampleRate;
  Oscillator pulse(Wave::Square), tri(Wave::Triangle);
  pulse.setPulseWidth(0.3f);
  Biquad lp;
  Decay env(0.1f, sr), bright(0.05f, sr);
  Rise rise(sr);
  int k = 0;
  addSpan(out, t, 0.45f, [&] {
    float b = bright.next();
    if (k++ % kRetune == 0) lp.set(BT::LowPass, 2400 + 5000 * b, 0.8f, sr);
    float x = lp.process(0.45f * pulse.next(hz, sr) + 0.55f * tri.next(hz, sr));
    return x * env.next() * rise.next() * level;
  }, true);
}

// A soft chord held for the bar: a triangle per tone, an octave down.
void addPad(SynthBuffer& out, float t, const float (&tones)[4], float length, float level) {
  int sr = out.sampleRate;
  std::array<Oscillator, 3> osc = {Oscillator(Wave::Triangle, 0.1), Oscillator(Wave::Triangle, 0.6),
                                   Oscillator(Wave::Triangle, 0.3)};
  Adsr env{.attack = 0.25f, .decay = 0.3f, .sustain = 0.8f, .release = 0.5f};
  int k = 0;
  addSpan(out, t, length + env.release, [&] {
    float x = osc[0].next(tones[0] * 0.5f, sr) + osc[1].next(tones[1] * 0.5f, sr) + osc[2].next(tones[2] * 0.5f, sr);
    return x * (1.0f / 3) * env.at(float(k++) / float(sr), length) * level;
  }, true);
}

void renderTitleMusic(SynthBuffer& out) {
  for (int bar = 0; bar < kBars; ++bar) {
    const bool last = bar == kBars - 1;
    for (int step = 0; step < kStepsPerBar; ++step) {
      uint64_t seed = 1000 + uint64_t(bar * kStepsPerBar + step);
      // Drums: kick on 1, the "and" of 2 and on 3; snare on 2 and 4, with a
      // fill into the top of the loop in the last bar; hats on the eighths.
      if (step == 0 || step == 6 || step == 8 || (last && step == 11)) addKick(out, at(bar, step), 0.6f);
      if (step == 4 || step == 12 || (last && (step == 14 || step == 15)))
        addSnare(out, at(bar, step), step > 12 ? 0.5f : 0.8f, seed);
      if (step % 2 == 0) addHat(out, at(bar, step), step % 4 == 2 ? 0.5f : 0.34f, step == 14 ? 0.06f : 0.02f, seed + 500);
      // Bass in eighths, the octave on the offbeats of 2 and 4.
      if (step % 2 == 0) {
        float hz = kRoot[bar] * (step == 6 || step == 14 ? 2.0f : 1.0f);
        addBass(out, at(bar, step), hz, 2 * kStep * 0.72f, 0.36f);
      }
      addPluck(out, at(bar, step), kChord[bar][kArp[step]], step % 4 == 0 ? 0.5f : 0.36f);
    }
    addPad(out, at(bar, 0), kChord[bar], kStep * kStepsPerBar - 0.3f, 0.16f);
  }
  // A gentle limiter (memoryless, so the seam stays whole) before the clip
  // is normalised.
  transform(out, [](float v) { return softClip(v * 0.9f); });
}

// ---- the exit animation's sounds -------------------------------------------------

// A steel range target struck: a sharp tick and a few inharmonic partials
// that ring out over a second, beating slowly against each other.
void renderTargetDing(SynthBuffer& out) {
  int sr = out.sampleRate;
  constexpr float kHz[] = {1180, 1187, 2710, 4190, 6020};
  constexpr float kTau[] = {0.42f, 0.38f, 0.26f, 0.15f, 0.08f};
  constexpr float kLevel[] = {0.8f, 0.5f, 0.45f, 0.3f, 0.18f};
  for (int i = 0; i < 5; ++i) {
    Resonator r(kHz[i], kTau[i], sr);
    r.strike(kLevel[i]);
    addSpan(out, 0, out.seconds(), [&] { return r.next(); });
  }
  addClick(out, 0, metal(0.7f, 3000, {3400, 5200, 7600}, 0.004f), 77);
  fadeEdges(out, 0, 0.15f);
}

// Air rushing past: pink noise through a band that sweeps up and back, the
// level swelling to a peak a third of the way in.
void renderWhoosh(SynthBuffer& out) {
  int sr = out.sampleRate;
  Noise noise(4242);
  Biquad bp;
  float gain = 1;
  int n = out.size(), k = 0;
  addSamples(out, 0, n, [&] {
    float u = float(k) / float(n);
    float shape = u < 0.35f ? u / 0.35f : 1.0f - (u - 0.35f) / 0.65f;
    shape = shape * shape * (3 - 2 * shape);
    if (k++ % kRetune == 0) {
      float hz = 350 + 2300 * shape;
      bp.set(BT::BandPass, hz, 1.6f, sr);
      gain = bandGain(hz / 1.6f, sr);
    }
    return bp.process(noise.pink()) * gain * shape;
  });
  fadeEdges(out, 0.01f, 0.05f);
}

}  // namespace

std::span<const SoundRecipe> menuSounds() {
  static constexpr SoundRecipe kRows[] = {
      {"title_music", kMusicSeconds, true, renderTitleMusic},
      {"target_ding", 1.2f, false, renderTargetDing},
      {"whoosh", 0.6f, false, renderWhoosh},
  };
  return kRows;
}

}  // namespace pb::recipes
