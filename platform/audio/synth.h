// A small synthesis toolkit for the app's sounds, all rendered at start-up as
// mono float PCM at the output's sample rate.
//
//   Oscillator   sine / saw / square / triangle from a phase accumulator
//                (saw and square band-limited, so fast sweeps do not alias)
//   Noise        seeded white, pink and brown noise (repeats exactly per seed)
//   Decay, Sweep, Adsr   envelopes and pitch glides, stepped once per sample
//   OnePole, Biquad      low/high-pass and low/high/band-pass filters
//   Resonator    a struck, exponentially ringing partial (metal, glass)
//   softClip, saturate   smooth distortion
//   mixInto, normalise, fadeEdges, foldLoop   buffer operations
//
// Generators are plain values with no heap memory; a recipe keeps them on the
// stack and steps them in its sample loop.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/random.h"

namespace pb {

// Peak level every finished sound is scaled to: about -1 dBFS.
inline constexpr float kSynthPeak = 0.89f;

// Zero for values far below hearing. Decaying states would otherwise sink into
// denormal floats, which are many times slower to compute with. Filters check
// their state every kFlushEvery samples rather than every sample, to keep the
// check out of their feedback path.
inline float flushTiny(float x) { return (x < 0 ? -x : x) < 1e-15f ? 0.0f : x; }
inline constexpr unsigned kFlushEvery = 64;

struct SynthBuffer {
  int sampleRate = 48000;
  std::vector<float> samples;

  SynthBuffer() = default;
  SynthBuffer(int rate, int count) : sampleRate(rate), samples(count > 0 ? count : 0, 0.0f) {}

  int size() const { return static_cast<int>(samples.size()); }
  float seconds() const { return sampleRate > 0 ? float(size()) / float(sampleRate) : 0.0f; }
  // The sample at time t (s), not clamped.
  int index(float t) const { return static_cast<int>(t * float(sampleRate) + 0.5f); }
};

// sin(pi*u) for u in [-1, 1]: a parabola through sin over the cycle, then one
// refinement step; off by at most 0.001.
inline float sinePi(float u) {
  float s = 4.0f * u * (1.0f - (u < 0 ? -u : u));
  return 0.225f * (s * (s < 0 ? -s : s) - s) + s;
}

// sin(2*pi*phase) for a phase in cycles (below 2^31 either way).
inline float fastSine(float phase) {
  float t = phase - float(static_cast<int32_t>(phase));  // (-1, 1)
  if (t < -0.5f) t += 1.0f;
  if (t >= 0.5f) t -= 1.0f;
  return sinePi(2.0f * t);
}

enum class Wave { Sine, Saw, Square, Triangle };

// The phase is a 32-bit fixed-point fraction of a cycle: it wraps by itself
// and does not drift, so a loop holding whole cycles comes back to its start
// (within a millionth of a cycle).
class Oscillator {
 public:
  explicit Oscillator(Wave wave = Wave::Sine, double phase = 0)
      : wave_(wave), phase_(static_cast<uint32_t>(static_cast<int64_t>(phase * 4294967296.0))) {}
  // The current sample, then advances by hz / sampleRate cycles.
  float next(float hz, int sampleRate) {
    if (sampleRate != rate_) {
      rate_ = sampleRate;
      cyclesPerHz_ = sampleRate > 0 ? 1.0f / float(sampleRate) : 0.0f;
    }
    float dt = hz * cyclesPerHz_;
    dt = dt < -0.5f ? -0.5f : (dt > 0.5f ? 0.5f : dt);  // at most half a cycle a sample
    float t = float(phase_ >> 8) * (1.0f / 16777216.0f);
    float v;
    switch (wave_) {
      case Wave::Sine:  // the phase read as signed is the angle in [-pi, pi)
        v = sinePi(float(static_cast<int32_t>(phase_)) * (1.0f / 2147483648.0f));
        break;
      case Wave::Saw:
        v = 2.0f * t - 1.0f - blep(t, dt);
        break;
      case Wave::Square: {
        float down = t - width_;
        v = (down < 0 ? 1.0f : -1.0f) + blep(t, dt) - blep(down < 0 ? down + 1.0f : down, dt);
        break;
      }
      default:  // Triangle
        v = 1.0f - 4.0f * (t < 0.5f ? 0.5f - t : t - 0.5f);
        break;
    }
    phase_ += static_cast<uint32_t>(static_cast<int64_t>(dt * 4294967296.0f));
    return v;
  }
  // Fraction of a square cycle spent high (0.5: symmetric).
  void setPulseWidth(float w) { width_ = w < 0.02f ? 0.02f : (w > 0.98f ? 0.98f : w); }

 private:
  Wave wave_;
  uint32_t phase_;
  float width_ = 0.5f;
  int rate_ = 0;
  float cyclesPerHz_ = 0;

  // Smooths the jump of a wrapping phase over a sample either side of it
  // (band-limited edges).
  static float blep(float t, float dt) {
    if (dt < 0) dt = -dt;
    if (t < dt) {
      float x = t / dt;
      return x + x - x * x - 1.0f;
    }
    if (t > 1.0f - dt) {
      float x = (t - 1.0f) / dt;
      return x * x + x + x + 1.0f;
    }
    return 0;
  }
};

// A 32-bit xorshift generator, started from the seed scrambled (so nearby
// seeds give unrelated streams); cheap enough to call several times a sample.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(static_cast<uint32_t>(Random(seed).next() >> 32) | 1u) {}
  float white() { return unit() * 2.0f - 1.0f; }  // uniform in [-1, 1]
  float pink();                                   // -3 dB/octave, roughly within [-1, 1]
  float brown();                                  // -6 dB/octave, roughly within [-1, 1]
  float uniform(float lo, float hi) { return lo + (hi - lo) * unit(); }
  float unit() {  // uniform in [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
  }

 private:
  uint32_t state_;
  float p0_ = 0, p1_ = 0, p2_ = 0;
  float b_ = 0;
};

// value(t) = start * exp(-t / tau); kick() adds a new hit on top.
class Decay {
 public:
  Decay(float tau, int sampleRate, float start = 1.0f);
  float next() {
    float v = value_;
    value_ *= k_;
    if (++age_ == kFlushEvery) age_ = 0, value_ = flushTiny(value_);
    return v;
  }
  void kick(float amount) { value_ += amount; }
  float value() const { return value_; }

 private:
  float value_;
  float k_;
  unsigned age_ = 0;
};

// Exponential glide from `from` to `to` over `seconds`, then holds `to`.
class Sweep {
 public:
  Sweep(float from, float to, float seconds, int sampleRate);
  float next();

 private:
  float value_, to_, k_;
  int left_;
};

// Piecewise-linear attack / decay / sustain / release; the note is held for
// `held` seconds, then released.
struct Adsr {
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
  float at(float t, float held) const;
};

class OnePole {
 public:
  OnePole() = default;
  OnePole(float hz, int sampleRate) { setCutoff(hz, sampleRate); }
  void setCutoff(float hz, int sampleRate);
  float lowpass(float x) {
    z_ = z_ * (1.0f - a_) + a_ * x;
    if (++age_ == kFlushEvery) age_ = 0, z_ = flushTiny(z_);
    return z_;
  }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float a_ = 1, z_ = 0;
  unsigned age_ = 0;
};

class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass };
  Biquad() = default;
  Biquad(Type type, float hz, float q, int sampleRate) { set(type, hz, q, sampleRate); }
  // Retuning keeps the state, so a sweep can call this every few samples.
  void set(Type type, float hz, float q, int sampleRate);
  float process(float x) {
    float y = b0_ * x + z1_;
    z1_ = (b1_ * x + z2_) - a1_ * y;  // grouped to keep the feedback path short
    z2_ = b2_ * x - a2_ * y;
    if (++age_ == kFlushEvery) age_ = 0, z1_ = flushTiny(z1_), z2_ = flushTiny(z2_);
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
  unsigned age_ = 0;
};

// A partial that rings at `hz`, falling by e every `tau` seconds after a strike.
class Resonator {
 public:
  Resonator() = default;  // silent
  Resonator(float hz, float tau, int sampleRate);
  void strike(float amplitude) { in_ += amplitude * gain_; }
  // Next sample; `excite` drives it continuously (a resonant band-pass).
  float next(float excite = 0) {
    // Grouped so the feedback path through y1 is one multiply and one add.
    float y = a1_ * y1_ + (in_ + excite * gain_ - a2_ * y2_);
    in_ = 0;
    y2_ = y1_;
    y1_ = y;
    if (++age_ == kFlushEvery) age_ = 0, y1_ = flushTiny(y1_), y2_ = flushTiny(y2_);
    return y;
  }

 private:
  float a1_ = 0, a2_ = 0, gain_ = 0;
  float y1_ = 0, y2_ = 0, in_ = 0;
  unsigned age_ = 0;
};

// A tanh-like curve: about x for small x, approaching +-1 smoothly.
inline float softClip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}
// Drives x into softClip; drive 1 is nearly clean, 4 and up is gritty.
inline float saturate(float x, float drive) { return softClip(x * drive); }

float peakOf(std::span<const float> s);
float rmsOf(std::span<const float> s);
// Adds gain * src into dst starting at sample `offset`; what falls outside
// dst is dropped. With wrap, it continues at dst's start (for loops).
void mixInto(SynthBuffer& dst, std::span<const float> src, int offset, float gain = 1.0f, bool wrap = false);
// Scales s so its peak is exactly `peak`; a silent buffer is left alone.
void normalise(std::span<float> s, float peak = kSynthPeak);
// Linear fades over the first and last given seconds.
void fadeEdges(SynthBuffer& b, float fadeIn, float fadeOut);
// Makes a seamless loop of `loopLength` samples from a render that ran on
// past it: the extra samples are crossfaded into the start, then dropped, so
// the last sample leads into the first as it led into the overlap.
void foldLoop(SynthBuffer& b, int loopLength);

}  // namespace pb
