#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pb {

namespace {

using BT = Biquad::Type;
// Filters that sweep are retuned every this many samples.
constexpr int kRetune = 32;
// A layer whose envelope has fallen below this (-80 dB) is no longer computed.
constexpr float kQuiet = 1e-4f;

// Gain that brings white noise through a band `width` Hz wide back to about
// full level, so recipe levels read the same whatever the band.
float bandGain(float width, int sr) { return std::sqrt(0.5f * float(sr) / std::max(width, 20.0f)); }

// Generators fill a small local block, which is then mixed into the buffer:
// stores into the buffer could alias a generator's state as far as the
// compiler knows, and would force it out of registers on every sample.
constexpr int kBlock = 64;

// Adds f() to `count` samples from sample `first` (or, by time, from `start`
// for `length` seconds). f is stepped once per sample in order, also for
// samples before the buffer's start. With wrap, what runs past the end
// continues at the start (loops).
template <class F>
void addSamples(SynthBuffer& out, int first, int count, F&& f, bool wrap = false) {
  int n = out.size();
  if (n == 0) return;
  if (!wrap) count = std::min(count, n - first);
  float block[kBlock];
  float* d = out.samples.data();
  for (int done = 0; done < count; done += kBlock) {
    int m = std::min(kBlock, count - done);
    for (int j = 0; j < m; ++j) block[j] = f();
    int at = first + done;
    if (wrap) {
      int i = ((at % n) + n) % n;
      for (int j = 0; j < m; ++j) {
        d[i] += block[j];
        if (++i == n) i = 0;
      }
    } else {
      for (int j = std::max(0, -at); j < m; ++j) d[at + j] += block[j];
    }
  }
}

template <class F>
void addSpan(SynthBuffer& out, float start, float length, F&& f, bool wrap = false) {
  addSamples(out, out.index(start), static_cast<int>(length * float(out.sampleRate)), f, wrap);
}

// Replaces every sample x of the buffer with f(x), in order.
template <class F>
void transform(SynthBuffer& out, F&& f) {
  float block[kBlock];
  float* d = out.samples.data();
  int n = out.size();
  for (int done = 0; done < n; done += kBlock) {
    int m = std::min(kBlock, n - done);
    for (int j = 0; j < m; ++j) block[j] = d[done + j];
    for (int j = 0; j < m; ++j) block[j] = f(block[j]);
    for (int j = 0; j < m; ++j) d[done + j] = block[j];
  }
}

// Renders a seamless loop over the whole of `out`: f runs unheard for
// `warmup` seconds (filters and envelopes settle), then over the loop and
// `overlap` seconds more, which foldLoop crossfades into the start. Anything
// periodic in f must repeat a whole number of times per loop.
template <class F>
void renderLoop(SynthBuffer& out, F&& f, float overlap = 0.06f, float warmup = 0.1f) {
  int n = out.size();
  int pre = static_cast<int>(warmup * float(out.sampleRate));
  for (int i = 0; i < pre; ++i) f();
  out.samples.resize(n + static_cast<int>(overlap * float(out.sampleRate)), 0.0f);
  addSamples(out, 0, out.size(), f);
  foldLoop(out, n);
}

// A handful of timed hits (sample index, amount), taken in order while a
// sample loop runs.
template <int N>
struct Hits {
  struct Hit {
    int at;
    float amount;
  };
  std::array<Hit, N> list{};
  int count = 0, next = 0;

  void add(int at, float amount) {
    if (count < N) list[count++] = {at, amount};
  }
  void sort() {  // insertion sort: a few dozen hits at most
    for (int i = 1; i < count; ++i)
      for (int j = i; j > 0 && list[j].at < list[j - 1].at; --j) std::swap(list[j], list[j - 1]);
  }
  // Sum of the hits due at sample i.
  float take(int i) {
    float sum = 0;
    while (next < count && list[next].at <= i) sum += list[next++].amount;
    return sum;
  }
};

// The pressure wave of a supersonic crack: a jump up, a straight fall to the
// same depth below zero, a jump back, `width` seconds in all.
struct NWave {
  int len;
  float level;
  NWave(float width, float level, int sr) : len(std::max(2, int(width * float(sr)))), level(level) {}
  float at(int k) const { return k < len ? level * (1.0f - 2.0f * float(k) / float(len)) : 0.0f; }
};

// ---- mechanical parts: clicks and scrapes -----------------------------------

struct ClickStyle {
  float level = 1;
  float noiseTau = 0.001f;  // the snap of the contact
  float highpass = 2000;
  std::array<float, 3> partials = {2500, 4100, 6300};  // ringing metal
  float ringTau = 0.008f;
  float ring = 0.6f;
  float knock = 0;  // a low knock under it (plastic, a magazine seating)
  float knockHz = 600;

  ClickStyle withKnock(float level, float hz) const {
    ClickStyle c = *this;
    c.knock = level;
    c.knockHz = hz;
    return c;
  }
};

// A metal click: contact noise above `highpass` and three partials that ring
// for about `ringTau`.
ClickStyle metal(float level, float highpass, std::array<float, 3> partials, float ringTau) {
  ClickStyle c;
  c.level = level;
  c.highpass = highpass;
  c.partials = partials;
  c.ringTau = ringTau;
  return c;
}

void addClick(SynthBuffer& out, float at, const ClickStyle& c, uint64_t seed, bool wrap = false) {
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

// Metal sliding on metal: band-passed noise gliding from `fromHz` to `toHz`,
// made grainy by a fast random tremble.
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

// Saturates a finished clip and cuts the deep lows a phone cannot play, so
// normalising leaves what is heard loud.
void finish(SynthBuffer& out, float drive, float lowCut) {
  Biquad hp(BT::HighPass, lowCut, 0.707f, out.sampleRate);
  transform(out, [&](float v) { return hp.process(saturate(v, drive)); });
}

// ---- gun shots ----------------------------------------------------------------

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

// ---- explosives -------------------------------------------------------------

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

// ---- UI ---------------------------------------------------------------------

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

// ---- guns: empty and reload ---------------------------------------------------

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

// ---- sci-fi guns --------------------------------------------------------------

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

// ---- light saber --------------------------------------------------------------

// The saber's hum: two saws a half hertz apart (a slow phasing once every two
// seconds), a slow swell and a buzzing grain of noise, all multiples of
// 0.5 Hz so a two-second loop repeats exactly. The fundamental
// is cut before the distortion: a phone plays the harmonics, and the ear hears
// the pitch from them.
struct SaberHum {
  static constexpr float kHz = 90;
  int sr;
  Oscillator a{Wave::Saw}, b{Wave::Saw, 0.37}, wobble{Wave::Sine};
  Biquad lp, lowCut, lowCut2, grainF;
  Noise noise;
  float grainGain;
  float cutoff = 0, swell = 1;
  int k = 0;

  SaberHum(int sampleRate, uint64_t seed)
      : sr(sampleRate),
        lowCut(BT::HighPass, 160, 0.707f, sampleRate),
        lowCut2(BT::HighPass, 160, 0.707f, sampleRate),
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
    float y = saturate(lowCut2.process(lowCut.process(lp.process(x))) * 2.5f, 1.2f);
    return y * swell + grain;
  }
};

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

// ---- gadgets ------------------------------------------------------------------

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

constexpr SoundRecipe kRecipes[] = {
    {"click", 0.05f, false, renderClick},
    {"select", 0.14f, false, renderSelect},
    {"count", 0.08f, false, renderCount},
    {"pin", 0.8f, false, renderPin},
    {"explosion", 2.5f, false, renderExplosion},
    {"crack", 1.0f, false, renderGlassCrack},
    {"timerCountDown", 1.0f, true, renderTimerCountDown},
    {"shot_pistol", 0.45f, false, renderPistol},
    {"shot_revolver", 0.95f, false, renderRevolver},
    {"shot_smg", 0.16f, false, renderSmg},
    {"shot_rifle", 0.22f, false, renderRifle},
    {"shot_shotgun", 0.9f, false, renderShotgun},
    {"shot_sniper", 1.55f, false, renderSniper},
    {"shot_minigun", 0.1f, false, renderMinigun},
    {"shot_rocket", 1.8f, false, renderRocket},
    {"empty", 0.2f, false, renderEmpty},
    {"reload", 0.8f, false, renderReload},
    {"scifi_0", 0.4f, false, renderScifiZap},
    {"scifi_1", 0.6f, false, renderScifiPlasma},
    {"scifi_2", 0.36f, false, renderScifiPulse},
    {"scifi_3", 0.45f, false, renderScifiBlaster},
    {"laser", 0.8f, false, renderSaberIgnite},
    {"laserIdle", 2.0f, true, renderSaberIdle},
    {"shake_0", 0.45f, false, renderShake0},
    {"shake_1", 0.35f, false, renderShake1},
    {"shake_2", 0.6f, false, renderShake2},
    {"shake_3", 0.4f, false, renderShake3},
    {"shake_4", 0.7f, false, renderShake4},
    {"laserStop", 0.6f, false, renderSaberStop},
    {"appear", 0.8f, false, renderAppear},
    {"taser", 1.0f, true, renderTaser},
    {"trimmer", 1.0f, true, renderTrimmerLoop},
    {"trimer", 0.6f, false, renderTrimmerStart},
};

}  // namespace

std::span<const SoundRecipe> soundRecipes() { return kRecipes; }

const SoundRecipe* findSoundRecipe(std::string_view name) {
  for (const SoundRecipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

std::vector<float> renderSound(const SoundRecipe& r, int sampleRate) {
  if (sampleRate <= 0 || r.render == nullptr) return {};
  int n = static_cast<int>(std::lround(double(r.seconds) * double(sampleRate)));
  SynthBuffer b(sampleRate, n);
  r.render(b);
  b.samples.resize(n, 0.0f);
  normalise(b.samples);
  return std::move(b.samples);
}

}  // namespace pb
