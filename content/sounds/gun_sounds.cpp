// The guns' sounds: a shot for every gun, the rocket launch, the empty
// click and the reload.
#include <array>
#include <cmath>

#include "content/sounds/recipe_kit.h"
#include "content/sounds/recipes.h"

namespace pb::recipes {

namespace {

// One shot: a supersonic snap and broadband crack (the attack), band-passed
// noise (the bang's body), a falling sine driven into distortion (the punch;
// its harmonics carry it on a phone speaker), and low-passed noise with a few
// reflections (the room). Levels are before the saturation; after it, the
// deep lows a phone cannot play are cut so they do not eat the headroom.
struct ShotStyle {
  uint64_t seed = 1;
  float length = 0.5f;
  float snap = 0.5f;
  float crack = 1, crackTau = 0.004f, crackHz = 2500;
  float body = 1.2f, bodyHz = 1000, bodyQ = 0.9f, bodyTau = 0.025f;
  float thump = 1, thumpFrom = 180, thumpTo = 70, thumpTau = 0.03f;
  float tail = 0.3f, tailHz = 1600, tailTau = 0.12f, tailRise = 0.004f;
  float echo = 0, echoTau = 0.03f;
  std::array<float, 4> echoes = {0, 0, 0, 0};  // delays (s); 0: none
  float drive = 2.2f;
  float lowCut = 110;
};

void addShot(SynthBuffer& out, float at, const ShotStyle& s) {
  int sr = out.sampleRate;
  Noise noise(s.seed), roomNoise(s.seed + 1);
  Biquad crackF(BT::HighPass, s.crackHz, 0.7f, sr);
  Biquad bodyF(BT::BandPass, s.bodyHz, s.bodyQ, sr);
  OnePole tailA(s.tailHz, sr), tailB(s.tailHz, sr);
  Decay crack(s.crackTau, sr, s.crack);
  Decay body(s.bodyTau, sr, s.body * bandGain(s.bodyHz / s.bodyQ, sr));
  Decay thump(s.thumpTau, sr, s.thump);
  Decay tail(s.tailTau, sr, s.tail * bandGain(s.tailHz, sr) * 1.6f);
  Decay rise(s.tailRise, sr, 1);
  Decay echo(s.echoTau, sr, 0);
  Sweep thumpHz(s.thumpFrom, s.thumpTo, s.thumpTau * 2.5f, sr);
  Oscillator thumpOsc(Wave::Sine);
  NWave snap(0.0006f, s.snap, sr);
  Biquad speaker(BT::HighPass, s.lowCut, 0.707f, sr);
  Hits<4> echoes;
  float echoLevel = s.echo * bandGain(s.tailHz, sr) * 1.6f;
  for (float d : s.echoes) {
    if (d <= 0) continue;
    echoes.add(int(d * float(sr)), echoLevel);
    echoLevel *= 0.65f;
  }
  echoes.sort();
  int fade = int(0.02f * float(sr));
  int n = int(s.length * float(sr));
  int k = 0;
  addSpan(out, at, s.length, [&] {
    echo.kick(echoes.take(k));
    float w = noise.white();
    float x = snap.at(k);
    if (crack.value() > kQuiet) x += crackF.process(w) * crack.next();
    if (body.value() > kQuiet) x += bodyF.process(w) * body.next();
    if (thump.value() > kQuiet) x += thumpOsc.next(thumpHz.next(), sr) * thump.next();
    float room = tailB.lowpass(tailA.lowpass(roomNoise.white()));
    x += room * (tail.next() * (1.0f - rise.next()) + echo.next());
    float y = speaker.process(saturate(x, s.drive));
    int left = n - k++;
    return left < fade ? y * float(left) / float(fade) : y;
  });
}

}  // namespace

void renderPistol(SynthBuffer& out) {
  ShotStyle s;
  s.seed = 101;
  s.length = 0.45f;
  s.snap = 0.6f;
  s.crack = 1.3f, s.crackTau = 0.003f, s.crackHz = 2500;
  s.body = 0.9f, s.bodyHz = 1100, s.bodyQ = 0.9f, s.bodyTau = 0.018f;
  s.thump = 0.5f, s.thumpFrom = 200, s.thumpTo = 80, s.thumpTau = 0.025f;
  s.tail = 0.12f, s.tailHz = 1800, s.tailTau = 0.09f;
  s.echo = 0.08f, s.echoTau = 0.025f, s.echoes = {0.05f, 0.1f, 0.17f, 0};
  s.drive = 1.8f;
  addShot(out, 0, s);
  addClick(out, 0.045f, metal(0.25f, 3000, {2900, 4700, 7100}, 0.006f), 102);  // the slide cycling
}

void renderRevolver(SynthBuffer& out) {
  ShotStyle s;
  s.seed = 111;
  s.length = 0.95f;
  s.snap = 0.5f;
  s.crack = 1.3f, s.crackTau = 0.005f, s.crackHz = 2000;
  s.body = 1.1f, s.bodyHz = 760, s.bodyQ = 0.8f, s.bodyTau = 0.03f;
  s.thump = 0.7f, s.thumpFrom = 170, s.thumpTo = 60, s.thumpTau = 0.04f;
  s.tail = 0.16f, s.tailHz = 1400, s.tailTau = 0.2f;
  s.echo = 0.14f, s.echoTau = 0.04f, s.echoes = {0.09f, 0.17f, 0.3f, 0.46f};
  s.drive = 2.2f;
  addShot(out, 0, s);
}

void renderSmg(SynthBuffer& out) {
  ShotStyle s;
  s.seed = 121;
  s.length = out.seconds();
  s.snap = 0.4f;
  s.crack = 1.1f, s.crackTau = 0.003f, s.crackHz = 3000;
  s.body = 0.8f, s.bodyHz = 1400, s.bodyQ = 1.0f, s.bodyTau = 0.012f;
  s.thump = 0.4f, s.thumpFrom = 230, s.thumpTo = 110, s.thumpTau = 0.016f;
  s.tail = 0.1f, s.tailHz = 2200, s.tailTau = 0.035f;
  s.drive = 1.8f;
  addShot(out, 0, s);
  addClick(out, 0.032f, metal(0.3f, 2500, {2300, 3900, 6100}, 0.005f), 122);  // the bolt
}

void renderRifle(SynthBuffer& out) {
  ShotStyle s;
  s.seed = 131;
  s.length = out.seconds();
  s.snap = 1.0f;
  s.crack = 1.4f, s.crackTau = 0.004f, s.crackHz = 2200;
  s.body = 1.0f, s.bodyHz = 950, s.bodyQ = 0.8f, s.bodyTau = 0.022f;
  s.thump = 0.6f, s.thumpFrom = 180, s.thumpTo = 65, s.thumpTau = 0.03f;
  s.tail = 0.12f, s.tailHz = 1600, s.tailTau = 0.05f;
  s.echo = 0.07f, s.echoTau = 0.02f, s.echoes = {0.05f, 0.1f, 0, 0};
  s.drive = 2.2f;
  addShot(out, 0, s);
  addClick(out, 0.04f, metal(0.25f, 2500, {2100, 3500, 5600}, 0.006f), 132);  // the bolt
}

void renderShotgun(SynthBuffer& out) {
  ShotStyle s;
  s.seed = 141;
  s.length = 0.6f;
  s.snap = 0.6f;
  s.crack = 1.4f, s.crackTau = 0.006f, s.crackHz = 1500;
  s.body = 1.3f, s.bodyHz = 620, s.bodyQ = 0.6f, s.bodyTau = 0.04f;
  s.thump = 0.8f, s.thumpFrom = 150, s.thumpTo = 50, s.thumpTau = 0.06f;
  s.tail = 0.18f, s.tailHz = 1100, s.tailTau = 0.16f;
  s.echo = 0.12f, s.echoTau = 0.04f, s.echoes = {0.08f, 0.15f, 0.26f, 0};
  s.drive = 2.5f;
  addShot(out, 0, s);
  // Pump: fore-end back, then forward.
  addScrape(out, 0.62f, 0.07f, 1400, 2600, 0.25f, 142);
  addClick(out, 0.68f, metal(0.55f, 1500, {1500, 2700, 4300}, 0.01f).withKnock(0.6f, 420), 143);
  addScrape(out, 0.76f, 0.06f, 2600, 1500, 0.2f, 144);
  addClick(out, 0.81f, metal(0.7f, 1500, {1700, 3100, 4900}, 0.012f).withKnock(0.7f, 480), 145);
}

void renderSniper(SynthBuffer& out) {
  ShotStyle s;
  s.seed = 151;
  s.length = 1.1f;
  s.snap = 1.2f;
  s.crack = 1.5f, s.crackTau = 0.004f, s.crackHz = 2500;
  s.body = 1.2f, s.bodyHz = 820, s.bodyQ = 0.7f, s.bodyTau = 0.035f;
  s.thump = 0.8f, s.thumpFrom = 150, s.thumpTo = 50, s.thumpTau = 0.06f;
  s.tail = 0.15f, s.tailHz = 1200, s.tailTau = 0.3f;
  s.echo = 0.16f, s.echoTau = 0.07f, s.echoes = {0.12f, 0.25f, 0.42f, 0.64f};
  s.drive = 2.4f;
  addShot(out, 0, s);
  // Bolt: lift and draw back, then push home.
  addClick(out, 1.12f, metal(0.4f, 2000, {2200, 3700, 5900}, 0.008f), 152);
  addScrape(out, 1.15f, 0.09f, 1800, 3200, 0.22f, 153);
  addScrape(out, 1.36f, 0.08f, 3000, 1700, 0.2f, 154);
  addClick(out, 1.45f, metal(0.65f, 1800, {1900, 3300, 5200}, 0.012f).withKnock(0.4f, 520), 155);
}

void renderMinigun(SynthBuffer& out) {
  ShotStyle s;
  s.seed = 161;
  s.length = out.seconds();
  s.snap = 0.4f;
  s.crack = 1.0f, s.crackTau = 0.002f, s.crackHz = 3500;
  s.body = 0.8f, s.bodyHz = 1600, s.bodyQ = 1.2f, s.bodyTau = 0.009f;
  s.thump = 0.35f, s.thumpFrom = 250, s.thumpTo = 130, s.thumpTau = 0.01f;
  s.tail = 0.08f, s.tailHz = 2500, s.tailTau = 0.02f;
  s.drive = 1.8f;
  addShot(out, 0, s);
}

// A launch pop, then the motor's hiss and roar flickering as it flies off,
// its pitch falling as it goes.
void renderRocket(SynthBuffer& out) {
  int sr = out.sampleRate;
  ShotStyle pop;
  pop.seed = 171;
  pop.length = 0.5f;
  pop.snap = 0.5f;
  pop.crack = 1.2f, pop.crackTau = 0.006f, pop.crackHz = 1200;
  pop.body = 1.1f, pop.bodyHz = 520, pop.bodyQ = 0.6f, pop.bodyTau = 0.05f;
  pop.thump = 0.8f, pop.thumpFrom = 140, pop.thumpTo = 50, pop.thumpTau = 0.07f;
  pop.tail = 0;
  pop.drive = 2.2f;
  addShot(out, 0, pop);

  Noise noise(172), roarNoise(173), flickerNoise(174);
  Biquad hiss(BT::BandPass, 2500, 1.5f, sr), roar(BT::BandPass, 450, 0.7f, sr);
  OnePole flicker(45, sr);
  Sweep hz(2500, 500, 1.5f, sr);
  Decay rise(0.04f, sr, 1), fall(0.5f, sr, 1);
  int holdUntil = int(0.15f * float(sr));
  float roarGain = bandGain(450 / 0.7f, sr), flickGain = bandGain(45, sr), hissGain = 0;
  int k = 0;
  addSpan(out, 0.02f, out.seconds(), [&] {
    float f = hz.next();
    if (k % kRetune == 0) {
      hiss.set(BT::BandPass, f, 1.5f, sr);
      hissGain = bandGain(f / 1.5f, sr);
    }
    float env = (1.0f - rise.next()) * (k++ < holdUntil ? 1.0f : fall.next());
    float flick = 0.4f + 1.2f * std::fabs(flicker.lowpass(flickerNoise.white()) * flickGain);
    float x = hiss.process(noise.white()) * hissGain + 0.6f * roar.process(roarNoise.white()) * roarGain;
    return saturate(0.35f * x * env * flick, 1.5f);
  });
  fadeEdges(out, 0, 0.15f);
}

void renderEmpty(SynthBuffer& out) {
  addClick(out, 0, metal(0.5f, 2500, {3000, 5200, 7800}, 0.006f), 261);
  addClick(out, 0.03f, metal(1.0f, 1500, {2100, 3900, 6100}, 0.012f).withKnock(0.4f, 700), 262);
  finish(out, 2.0f, 150);
  fadeEdges(out, 0, 0.03f);
}

void renderReload(SynthBuffer& out) {
  // Magazine out.
  addClick(out, 0.0f, metal(0.5f, 2500, {2800, 4600, 6900}, 0.006f), 271);
  addScrape(out, 0.02f, 0.07f, 2400, 1500, 0.3f, 272);
  // Magazine in, seated with a knock.
  addScrape(out, 0.27f, 0.06f, 1500, 2600, 0.3f, 273);
  addClick(out, 0.33f, metal(0.9f, 1200, {900, 1700, 3100}, 0.015f).withKnock(0.8f, 380), 274);
  // Slide back, then snapping forward.
  addScrape(out, 0.52f, 0.06f, 1800, 3400, 0.35f, 275);
  addClick(out, 0.58f, metal(0.6f, 2000, {2300, 3800, 6000}, 0.01f), 276);
  addClick(out, 0.66f, metal(1.0f, 1500, {1200, 2600, 4400}, 0.02f).withKnock(0.7f, 520), 277);
  finish(out, 2.0f, 150);
  fadeEdges(out, 0, 0.03f);
}

}  // namespace pb::recipes
