// The shared kit every sound recipe is built from: sample loops that mix a
// generator into a buffer (addSamples, addSpan, transform, renderLoop), timed
// hits, the N-wave of a supersonic crack, and the mechanical parts several
// recipes share (metal clicks, scrapes, the finishing saturation).
// Internal to content/sounds/: the app sees only content/sounds.h.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/audio/synth.h"

namespace pb::recipes {

using BT = Biquad::Type;
// Filters that sweep are retuned every this many samples.
constexpr int kRetune = 32;
// A layer whose envelope has fallen below this (-80 dB) is no longer computed.
constexpr float kQuiet = 1e-4f;

// Gain that brings white noise through a band `width` Hz wide back to about
// full level, so recipe levels read the same whatever the band.
inline float bandGain(float width, int sr) { return std::sqrt(0.5f * float(sr) / std::max(width, 20.0f)); }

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
inline ClickStyle metal(float level, float highpass, std::array<float, 3> partials, float ringTau) {
  ClickStyle c;
  c.level = level;
  c.highpass = highpass;
  c.partials = partials;
  c.ringTau = ringTau;
  return c;
}

// Adds one click at time `at`; with wrap it may run round the end of a loop.
void addClick(SynthBuffer& out, float at, const ClickStyle& c, uint64_t seed, bool wrap = false);

// Metal sliding on metal: band-passed noise gliding from `fromHz` to `toHz`,
// made grainy by a fast random tremble.
void addScrape(SynthBuffer& out, float at, float length, float fromHz, float toHz, float level, uint64_t seed);

// Saturates a finished clip and cuts the deep lows a phone cannot play, so
// normalising leaves what is heard loud.
void finish(SynthBuffer& out, float drive, float lowCut);

}  // namespace pb::recipes
