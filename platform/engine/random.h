// Seeded random numbers in a range (splitmix64); deterministic per seed, so
// headless runs repeat exactly.
#pragma once
#include <cstdint>

namespace pb {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9e3779b97f4a7c15ull) : state_(seed) {}
  void seed(uint64_t s) { state_ = s; }

  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // A float in the closed range [min, max].
  float range(float min, float max) {
    double u = static_cast<double>(next() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (max - min) * u);
  }
  // An integer in [min, max); min when the range is empty.
  int range(int min, int max) {
    if (max <= min) return min;
    // In 64 bits: the span of the widest ranges does not fit an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next() % span));
  }

 private:
  uint64_t state_;
};

}  // namespace pb
