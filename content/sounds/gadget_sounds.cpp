// The gadgets' sounds: the taser's arc and the trimmer's motor, looping and
// switching on.
#include <array>
#include <cmath>

#include "content/sounds/recipe_kit.h"
#include "content/sounds/recipes.h"

namespace pb::recipes {

namespace {

// The clipper's motor: the armature knocks the housing at the motor rate,
// ringing its resonances (the buzz), under the blade's rasp pulsing at the
// same rate. The deep fundamental is cut; the knocks carry the pitch.
struct TrimmerMotor {
  int sr;
  double phase = 0;
  int cycle = 0;
  std::array<Resonator, 4> housing;
  Oscillator saw{Wave::Saw};
  Biquad raspF, lowCut;
  Noise noise;
  float raspGain;

  TrimmerMotor(int sampleRate, uint64_t seed)
      : sr(sampleRate),
        // Modes between the 120 Hz harmonics, so none whistles on its own.
        housing{Resonator(780, 0.004f, sampleRate), Resonator(1410, 0.003f, sampleRate),
                Resonator(2460, 0.0025f, sampleRate), Resonator(3300, 0.002f, sampleRate)},
        raspF(BT::BandPass, 4500, 0.8f, sampleRate),
        lowCut(BT::HighPass, 150, 0.707f, sampleRate),
        noise(seed),
        raspGain(bandGain(4500 / 0.8f, sampleRate)) {}

  float next(float hz, float level) {
    phase += double(hz) / sr;
    if (phase >= 1) {
      phase -= 1;
      float knock = (++cycle & 1) ? 1.0f : 0.85f;  // the two half-cycles differ a little
      const float modes[4] = {1.0f, -0.9f, 0.9f, -0.8f};
      for (int i = 0; i < 4; ++i) housing[i].strike(knock * modes[i]);
    }
    float x = 0.4f * saw.next(hz, sr);
    for (auto& h : housing) x += 0.4f * h.next();
    float p = float(1.0 - phase);
    p *= p;
    x += 0.25f * raspF.process(noise.white()) * raspGain * p * p;
    return saturate(lowCut.process(x) * level, 1.5f);
  }
};

// The taser's arc: a dense train of sharp sparks (ninety a second, jittered,
// every few a bigger crack) over a buzz and a flickering hiss. The buzz and
// hiss are a folded loop; the sparks wrap round the seam, and none sits on it.
void renderTaser(SynthBuffer& out) {
  int sr = out.sampleRate;
  Oscillator buzz(Wave::Square), pulse(Wave::Sine);
  buzz.setPulseWidth(0.15f);
  Biquad buzzF(BT::BandPass, 1500, 0.7f, sr), hissF(BT::BandPass, 4000, 0.7f, sr);
  OnePole flicker(40, sr);
  Noise noise(391), flickerNoise(393);
  float hissGain = bandGain(4000 / 0.7f, sr), flickGain = bandGain(40, sr);
  renderLoop(out, [&] {
    float p = 0.5f + 0.5f * pulse.next(90, sr);
    float flick = 0.3f + 0.9f * std::fabs(flicker.lowpass(flickerNoise.white()) * flickGain);
    float hiss = hissF.process(noise.white()) * hissGain * p * p * flick;
    return 0.35f * buzzF.process(buzz.next(90, sr)) + 0.25f * hiss;
  });
  Noise rnd(392);
  constexpr int kSparks = 90;
  for (int i = 0; i < kSparks; ++i) {
    float t = (float(i) + 0.5f) / float(kSparks) * out.seconds() + rnd.uniform(-0.002f, 0.002f);
    bool big = i % 7 == 3;
    float level = rnd.uniform(0.4f, 1.0f) * (big ? 1.8f : 1.0f);
    Noise sparkNoise(500 + i);
    Biquad band(BT::BandPass, rnd.uniform(2500, 5000), 0.8f, sr);
    float gain = bandGain(3500 / 0.8f, sr);
    Decay env(big ? 0.003f : 0.0012f, sr, level);
    Resonator ring(rnd.uniform(2000, 4500), 0.002f, sr);
    ring.strike(0.5f * level);
    NWave snap(0.0003f, 0.6f * level, sr);
    int k = 0;
    addSpan(
        out, t, 0.02f,
        [&] { return snap.at(k++) + band.process(sparkNoise.white()) * gain * env.next() + ring.next(); }, true);
  }
  transform(out, [](float v) { return saturate(v, 1.5f); });
}

void renderTrimmerLoop(SynthBuffer& out) {
  TrimmerMotor motor(out.sampleRate, 411);
  // Half a cycle more warm-up puts the seam between two knocks.
  renderLoop(
      out, [&] { return motor.next(120, 1); }, 0.06f, 0.1f + 0.5f / 120);
}

// Switched on: a click, then the motor spinning up to speed.
void renderTrimmerStart(SynthBuffer& out) {
  int sr = out.sampleRate;
  TrimmerMotor motor(sr, 421);
  Sweep hz(25, 120, 0.22f, sr);
  addSpan(out, 0.015f, out.seconds(), [&] {
    float f = hz.next();
    float r = f / 120.0f;
    return motor.next(f, r * std::sqrt(r));
  });
  addClick(out, 0, metal(0.8f, 1500, {1600, 2900, 4700}, 0.006f).withKnock(0.6f, 450), 422);
  fadeEdges(out, 0, 0.05f);
}

}  // namespace

std::span<const SoundRecipe> gadgetSounds() {
  static constexpr SoundRecipe kRows[] = {
      {"taser", 1.0f, true, renderTaser},
      {"trimmer", 1.0f, true, renderTrimmerLoop},
      {"trimer", 0.6f, false, renderTrimmerStart},
  };
  return kRows;
}

}  // namespace pb::recipes
