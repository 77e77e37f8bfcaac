// Times rendering every sound recipe at 48 kHz, as the app does at start-up.
//   sound_render_bench [rounds]   prints the total and the slowest recipes
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "content/sounds.h"

// Renders the whole recipe list once per round and keeps two separate minimums: each recipe's
// fastest time and the fastest whole round. The slowest recipes are then listed from the first, so
// their times can come from different rounds than the total.
int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const int rate = 48000;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  struct Timing {
    const char* name;
    double ms;
    double seconds;
  };
  std::vector<Timing> timings;
  // 1e9 ms stands for "not timed yet", so the first round's time replaces it.
  for (const pb::SoundRecipe& r : pb::soundRecipes()) timings.push_back({r.name, 1e9, r.seconds});

  double best = 1e9;
  for (int round = 0; round < rounds; ++round) {
    double total = 0;
    size_t i = 0;
    for (const pb::SoundRecipe& r : pb::soundRecipes()) {
      auto start = Clock::now();
      std::vector<float> s = pb::renderSound(r, rate);
      // The clock is read before the empty check, so printing a warning is never timed.
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (s.empty()) std::fprintf(stderr, "%s rendered nothing\n", r.name);
      // Rows match recipes by position, so sorting has to wait until every round is done.
      timings[i].ms = std::min(timings[i].ms, ms);
      total += ms;
      ++i;
    }
    best = std::min(best, total);
  }

  double audio = 0;
  for (const Timing& t : timings) audio += t.seconds;
  std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.ms > b.ms; });
  std::printf("%zu sounds, %.1f s of audio at %d Hz: %.2f ms (best of %d)\n", timings.size(), audio, rate, best,
              rounds);
  for (size_t i = 0; i < std::min<size_t>(5, timings.size()); ++i)
    std::printf("  %-16s %6.2f ms  (%.2f s)\n", timings[i].name, timings[i].ms, timings[i].seconds);
  return 0;
}
