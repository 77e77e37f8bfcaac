// The explosives' sounds: the grenade pin, the explosion and breaking glass.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/sounds/recipe_kit.h"
#include "content/sounds/recipes.h"

namespace pb::recipes {

namespace {

// Grenade pin: the pin scraping out of its hole, then the ring and lever
// ringing (a few inharmonic partials, two close ones beating).
void renderPin(SynthBuffer& out) {
  int sr = out.sampleRate;
  addScrape(out, 0.0f, 0.16f, 2200, 4800, 0.5f, 221);
  addClick(out, 0.02f, metal(0.3f, 3000, {3300, 5200, 7600}, 0.004f), 222);
  addClick(out, 0.15f, metal(0.5f, 3000, {3100, 4700, 7200}, 0.003f), 223);
  std::array<Resonator, 5> ping = {Resonator(2650, 0.26f, sr), Resonator(2663, 0.22f, sr), Resonator(4170, 0.16f, sr),
                                   Resonator(6830, 0.1f, sr), Resonator(9450, 0.06f, sr)};
  const float levels[5] = {0.5f, 0.45f, 0.5f, 0.35f, 0.2f};
  for (int i = 0; i < 5; ++i) ping[i].strike(levels[i]);
  addSpan(out, 0.15f, out.seconds(), [&] {
    float x = 0;
    for (auto& r : ping) x += r.next();
    return x;
  });
  fadeEdges(out, 0, 0.1f);
}

// A snap and crack, a falling thump, a noise burst whose low-pass closes from
// bright to dark, mid-range grit, a rolling rumble and debris crackling down
// in the tail, all driven into distortion together.
void renderExplosion(SynthBuffer& out) {
  int sr = out.sampleRate;
  // One generator per layer: each is a serial chain, and separate ones run side by side.
  Noise noise(201), eventsRandom(202), burstNoise(203), rollNoise(204), rumbleNoise(205), debrisNoise(206);
  Biquad crackF(BT::HighPass, 1200, 0.7f, sr);
  Biquad burstF(BT::LowPass, 6000, 0.8f, sr);
  Biquad gritF(BT::BandPass, 650, 0.7f, sr);
  Biquad rumbleF(BT::BandPass, 220, 0.6f, sr);
  Biquad debrisF(BT::BandPass, 3000, 0.8f, sr);
  OnePole roll(7, sr);
  Sweep burstHz(6000, 300, 1.3f, sr), thumpHz(130, 40, 0.45f, sr);
  Oscillator thumpOsc(Wave::Sine);
  Decay crack(0.015f, sr, 1.2f), thump(0.25f, sr, 0.8f), rise(0.003f, sr, 1);
  Decay burst(0.35f, sr, 0.9f), grit(0.22f, sr, 0.5f * bandGain(650 / 0.7f, sr));
  Decay rumble(0.9f, sr, 0.45f * bandGain(220 / 0.6f, sr)), rumbleRise(0.1f, sr, 1);
  Decay debris(0.003f, sr, 0);
  NWave snap(0.0008f, 0.8f, sr);
  float rollGain = bandGain(7, sr), debrisGain = bandGain(3000 / 0.8f, sr);
  Hits<80> hits;
  for (int i = 0; i < 80; ++i) {
    float t = 0.12f - 0.5f * std::log(1.0f - eventsRandom.unit() * 0.97f);
    float level = eventsRandom.uniform(0.2f, 0.8f) * std::exp(-t / 0.9f);
    hits.add(int(t * float(sr)), level);
  }
  hits.sort();
  int k = 0;
  addSamples(out, 0, out.size(), [&] {
    float fc = burstHz.next();
    if (k % kRetune == 0) burstF.set(BT::LowPass, fc, 0.8f, sr);
    debris.kick(hits.take(k));
    float w = noise.white(), attack = 1.0f - rise.next();
    float x = snap.at(k);
    if (crack.value() > kQuiet) x += crackF.process(w) * crack.next();
    if (thump.value() > kQuiet) x += thumpOsc.next(thumpHz.next(), sr) * thump.next() * attack;
    x += burstF.process(burstNoise.white()) * burst.next() * attack;
    x += gritF.process(w) * grit.next();
    float rolling = 0.4f + 1.2f * std::fabs(roll.lowpass(rollNoise.white()) * rollGain);
    x += rumbleF.process(rumbleNoise.pink()) * rumble.next() * (1.0f - rumbleRise.next()) * rolling;
    if (debris.value() > kQuiet) x += debrisF.process(debrisNoise.white()) * debrisGain * debris.next();
    ++k;
    return x;
  });
  finish(out, 2.0f, 80);
  fadeEdges(out, 0, 0.3f);
}

// Glass: an impact, a quick run of sharp cracks, the shatter (bright noise)
// and shards tinkling down. Each shard rings two short partials at pitches of
// its own, on voices taken in turn from a small pool.
void renderGlassCrack(SynthBuffer& out) {
  int sr = out.sampleRate;
  Noise noise(211), rnd(212), crackNoise(213), bitsNoise(214);
  Biquad impactF(BT::HighPass, 2500, 0.7f, sr), crackF(BT::BandPass, 3500, 0.8f, sr);
  Biquad shatterF(BT::HighPass, 2500, 0.7f, sr), bitsF(BT::HighPass, 4000, 0.7f, sr);
  Decay impact(0.004f, sr, 1.2f), cracks(0.0015f, sr, 0), bits(0.0015f, sr, 0);
  Decay shatter(0.07f, sr, 0.9f), shatterRise(0.002f, sr, 1);
  NWave snap(0.0004f, 0.8f, sr);
  float crackGain = bandGain(3500 / 0.8f, sr);
  Hits<18> crackHits;
  for (int i = 0; i < 18; ++i) {
    float t = 0.1f * std::pow(float(i) / 18.0f, 1.3f) + rnd.uniform(0, 0.004f);
    crackHits.add(int(t * float(sr)), rnd.uniform(0.4f, 1.0f));
  }
  crackHits.sort();
  Hits<90> shardHits;
  for (int i = 0; i < 90; ++i) {
    float t = std::min(0.92f, 0.05f - 0.18f * std::log(1.0f - rnd.unit() * 0.98f));
    shardHits.add(int(t * float(sr)), rnd.uniform(0.3f, 1.0f) * std::exp(-t / 0.3f));
  }
  shardHits.sort();
  std::array<Resonator, 12> voices;
  Resonator knock(1250, 0.02f, sr);  // the pane itself, struck once
  knock.strike(0.8f);
  int nextVoice = 0;
  auto ringShard = [&](float amount) {
    float hz = rnd.uniform(2500, 8500);
    for (float ratio : {1.0f, rnd.uniform(1.5f, 2.3f)}) {
      float f = std::min(hz * ratio, std::min(12000.0f, 0.45f * float(sr)));
      Resonator& v = voices[nextVoice];
      nextVoice = (nextVoice + 1) % int(voices.size());
      v = Resonator(f, 60.0f / f * rnd.uniform(2.0f, 6.0f), sr);  // higher rings shorter
      v.strike(amount * (ratio == 1.0f ? 1.0f : -0.6f));
    }
  };
  int shatterAt = int(0.05f * float(sr));
  int k = 0;
  addSamples(out, 0, out.size(), [&] {
    float c = crackHits.take(k);
    cracks.kick(c);
    if (c > 0) ringShard(0.4f * c);
    float sh = shardHits.take(k);
    if (sh > 0) {
      ringShard(sh);
      bits.kick(0.6f * sh);
    }
    float w = noise.white();
    float x = snap.at(k) + impactF.process(w) * impact.next();
    x += crackF.process(crackNoise.white()) * crackGain * cracks.next();
    if (k++ >= shatterAt) x += shatterF.process(w) * shatter.next() * (1.0f - shatterRise.next());
    x += bitsF.process(bitsNoise.white()) * bits.next();
    float ring = 0;
    for (auto& v : voices) ring += v.next();
    return saturate(x + 0.6f * ring + knock.next(), 1.5f);
  });
  fadeEdges(out, 0, 0.08f);
}

}  // namespace

std::span<const SoundRecipe> explosiveSounds() {
  static constexpr SoundRecipe kRows[] = {
      {"pin", 0.8f, false, renderPin},
      {"explosion", 2.5f, false, renderExplosion},
      {"crack", 1.0f, false, renderGlassCrack},
  };
  return kRows;
}

}  // namespace pb::recipes
