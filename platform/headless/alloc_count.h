// Counts the heap allocations of the whole program, for tests and
// benchmarks that check a steady frame allocates nothing. It replaces the
// global allocation functions, so it is its own library (pb_alloc_count),
// linked only by the test programs and the benchmarks.
#pragma once

namespace pb {
long allocationCount();
}
