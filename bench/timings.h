// Figures of a run of timings, for the benchmarks' reports.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace pb::bench {

struct Timings {
  double mean = 0, p50 = 0, p99 = 0, max = 0;
};

// The mean and the 50th and 99th percentiles (the sample at that share of
// the sorted run) and the largest; all 0 for an empty run.
inline Timings summarise(std::vector<double> v) {
  Timings t;
  if (v.empty()) return t;
  std::sort(v.begin(), v.end());
  const auto at = [&](double p) { return v[std::min(v.size() - 1, static_cast<size_t>(double(v.size()) * p))]; };
  double sum = 0;
  for (double x : v) sum += x;
  t.mean = sum / double(v.size());
  t.p50 = at(0.5);
  t.p99 = at(0.99);
  t.max = v.back();
  return t;
}

}  // namespace pb::bench
