// The mechanical parts of the recipe kit: metal clicks, scrapes, and the
// finishing saturation.
#include "content/sounds/recipe_kit.h"

namespace pb::recipes {

void addClick(SynthBuffer& out, float at, const ClickStyle& c, uint64_t seed, bool wrap) {
  int sr = out.sampleRate;
  Noise noise(seed);
  Biquad hp(BT::HighPass, c.highpass, 0.7f, sr);
  Decay env(c.noiseTau, sr, c.level);
  std::array<Resonator, 3> ring = {Resonator(c.partials[0], c.ringTau, sr),
                                   Resonator(c.partials[1], c.ringTau * 0.7f, sr),
                                   Resonator(c.partials[2], c.ringTau * 0.45f, sr)};
  ring[0].strike(c.ring * c.level);
  ring[1].strike(-0.7f * c.ring * c.level);
  ring[2].strike(0.45f * c.ring * c.level);
  Resonator knock(c.knockHz, 0.012f, sr);
  knock.strike(c.knock * c.level);
  float length = 6.0f * std::max({c.noiseTau, c.ringTau, c.knock > 0 ? 0.012f : 0.0f});
  addSpan(
      out, at, length,
      [&] {
        return hp.process(noise.white()) * env.next() + ring[0].next() + ring[1].next() + ring[2].next() + knock.next();
      },
      wrap);
}

// The sweep advances on every sample, but the filter takes its value only every kRetune samples.
// The noise gain is fixed from the starting band, so it does not follow the glide.
void addScrape(SynthBuffer& out, float at, float length, float fromHz, float toHz, float level, uint64_t seed) {
  int sr = out.sampleRate;
  Noise noise(seed), grainNoise(seed + 1000);
  Biquad bp(BT::BandPass, fromHz, 3.0f, sr);
  OnePole grain(260, sr);
  Sweep hz(fromHz, toHz, length, sr);
  float gain = bandGain(fromHz / 3.0f, sr);
  int n = static_cast<int>(length * float(sr));
  int k = 0;
  addSpan(out, at, length, [&] {
    float f = hz.next();
    if (k % kRetune == 0) bp.set(BT::BandPass, f, 3.0f, sr);
    float u = float(k++) / float(n);
    float shape = fastSine(0.5f * u);
    float g = grain.lowpass(grainNoise.white());
    float tremble = 0.2f + 12.0f * g * g;  // squared: sparse grains, not an even hiss
    return bp.process(noise.white()) * gain * shape * tremble * level;
  });
}

// The high-pass runs after the saturation, so it also removes lows that the distortion creates.
void finish(SynthBuffer& out, float drive, float lowCut) {
  Biquad hp(BT::HighPass, lowCut, 0.707f, out.sampleRate);
  transform(out, [&](float v) { return hp.process(saturate(v, drive)); });
}

}  // namespace pb::recipes
