/*
 * Implements the parts of the synthesis toolkit that are too long to inline. Constructors and
 * setters turn times and frequencies into per-sample coefficients, so the sample loops mostly
 * multiply and add; generators carry their state from one call to the next and must be stepped
 * once per output sample. The buffer functions at the end work on finished renders in place.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace pb {

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

float Noise::pink() {
  // Three leaky integrators at spread corner frequencies sum to a -3 dB/octave slope.
  float w = white();
  p0_ = 0.99765f * p0_ + w * 0.0990460f;
  p1_ = 0.96300f * p1_ + w * 0.2965164f;
  p2_ = 0.57000f * p2_ + w * 1.0526913f;
  return (p0_ + p1_ + p2_ + w * 0.1848f) * 0.13f;
}

float Noise::brown() {
  // A leaky integrator of white noise; the leak (below 20 Hz) keeps it from
  // wandering off.
  b_ = 0.998f * b_ + 0.04f * white();
  return b_ * 0.65f;
}

// The factor is exp(-1 / samples per tau): 0.1 s at 48000 Hz gives exp(-1/4800), about 0.99979. A
// tau of zero or less gives 0, so the start value comes out once and silence follows.
Decay::Decay(float tau, int sampleRate, float start)
    : value_(start), k_(tau > 0 && sampleRate > 0 ? std::exp(-1.0f / (tau * float(sampleRate))) : 0.0f) {}

Sweep::Sweep(float from, float to, float seconds, int sampleRate) : value_(from), to_(to), k_(1), left_(0) {
  int n = static_cast<int>(seconds * float(sampleRate));
  if (from > 0 && to > 0 && n > 0) {
    // The n-th root of the ratio, so n equal multiplications cover the glide: 100 to 400 in 4
    // samples yields 100, 141, 200, 283, then 400. A ratio needs both ends positive; otherwise the
    // sweep starts at its target.
    k_ = static_cast<float>(std::pow(double(to) / double(from), 1.0 / n));
    left_ = n;
  } else {
    value_ = to;
  }
}

float Sweep::next() {
  float v = value_;
  // The last step assigns the target instead of multiplying, which discards the rounding error
  // built up on the way.
  if (left_ > 0 && --left_ == 0)
    value_ = to_;
  else if (left_ > 0)
    value_ *= k_;
  return v;
}

float Adsr::at(float t, float held) const {
  auto holding = [this](float t) {
    if (t < attack) return attack > 0 ? t / attack : 1.0f;
    t -= attack;
    if (t < decay) return 1.0f - (1.0f - sustain) * (t / decay);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < held) return holding(t);
  float r = t - held;
  if (r >= release) return 0;
  // Release falls from the level reached when the note ended, not from sustain, so a short note
  // does not jump. With attack 0.1, held 0.05 and release 0.1, it starts at 0.5 and is 0.25 at t =
  // 0.1.
  return holding(held) * (1.0f - r / release);
}

void OnePole::setCutoff(float hz, int sampleRate) {
  if (sampleRate <= 0) return;
  float f = std::clamp(hz, 0.0f, 0.5f * float(sampleRate));
  a_ = 1.0f - std::exp(-float(kTwoPi) * f / float(sampleRate));
}

void Biquad::set(Type type, float hz, float q, int sampleRate) {
  if (sampleRate <= 0) return;
  // Staying below half the sample rate keeps sin(w0), and so alpha, above zero; at exactly half,
  // the poles would sit on the unit circle and ring without decay.
  float f = std::clamp(hz, 10.0f, 0.49f * float(sampleRate));
  float w0 = float(kTwoPi) * f / float(sampleRate);
  float c = std::cos(w0), s = std::sin(w0);
  float alpha = s / (2.0f * std::max(q, 0.05f));
  float a0 = 1.0f + alpha;
  switch (type) {
    case Type::LowPass:
      b0_ = b2_ = (1.0f - c) * 0.5f / a0;
      b1_ = (1.0f - c) / a0;
      break;
    case Type::HighPass:
      b0_ = b2_ = (1.0f + c) * 0.5f / a0;
      b1_ = -(1.0f + c) / a0;
      break;
    case Type::BandPass:  // 0 dB at the centre
      b0_ = alpha / a0;
      b1_ = 0;
      b2_ = -alpha / a0;
      break;
  }
  a1_ = -2.0f * c / a0;
  a2_ = (1.0f - alpha) / a0;
}

Resonator::Resonator(float hz, float tau, int sampleRate) {
  float rate = float(std::max(sampleRate, 1));
  float w = float(kTwoPi) * std::clamp(hz, 1.0f, 0.49f * rate) / rate;
  float r = tau > 0 ? std::exp(-1.0f / (tau * rate)) : 0.0f;
  a1_ = 2.0f * r * std::cos(w);
  a2_ = r * r;
  // An impulse through these two poles rings with amplitude 1/sin(w); this gain cancels that, so a
  // strike's level does not depend on pitch.
  gain_ = std::sin(w);
}

float peakOf(std::span<const float> s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float rmsOf(std::span<const float> s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return static_cast<float>(std::sqrt(sum / double(s.size())));
}

void mixInto(SynthBuffer& dst, std::span<const float> src, int offset, float gain, bool wrap) {
  int n = dst.size();
  if (n == 0) return;
  float* d = dst.samples.data();
  int count = static_cast<int>(src.size());
  if (wrap) {
    // C++ remainders keep the sign of the dividend, hence the second step: offset -3 with n = 10
    // gives -3, then 7.
    int i = ((offset % n) + n) % n;
    for (int k = 0; k < count; ++k) {
      d[i] += gain * src[k];
      if (++i == n) i = 0;
    }
    return;
  }
  // Offset -3 skips the first three source samples; offset 8 into 10 samples takes only two.
  int first = std::max(0, -offset);
  int last = std::min(count, n - offset);  // exclusive
  for (int k = first; k < last; ++k) d[offset + k] += gain * src[k];
}

void normalise(std::span<float> s, float peak) {
  float p = peakOf(s);
  if (!(p > 0) || !std::isfinite(p)) return;
  float g = peak / p;
  for (float& v : s) v *= g;
}

void fadeEdges(SynthBuffer& b, float fadeIn, float fadeOut) {
  int n = b.size();
  int in = std::min(n, std::max(0, b.index(fadeIn)));
  int out = std::min(n, std::max(0, b.index(fadeOut)));
  for (int i = 0; i < in; ++i) b.samples[i] *= float(i) / float(in);
  for (int i = 0; i < out; ++i) b.samples[n - 1 - i] *= float(i) / float(out);
}

void foldLoop(SynthBuffer& b, int loopLength) {
  if (loopLength <= 0) {
    b.samples.clear();
    return;
  }
  // With 10 samples and a loop of 8, the overlap is 2: sample 0 becomes a quarter itself and three
  // quarters sample 8, sample 1 the reverse with sample 9. A render shorter than the loop gives a
  // negative overlap, so nothing is blended and the resize pads with silence.
  int overlap = std::min(b.size() - loopLength, loopLength);
  for (int i = 0; i < overlap; ++i) {
    float head = (float(i) + 0.5f) / float(overlap);
    b.samples[i] = b.samples[i] * head + b.samples[loopLength + i] * (1.0f - head);
  }
  b.samples.resize(loopLength, 0.0f);
}

}  // namespace pb
