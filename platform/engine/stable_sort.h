// A stable sort for the app's short lists (an animation's poses and events,
// the controls on screen): insertion sort in place, needing no buffer and
// compiling to a few instructions per use where the library's merge sort
// is two kilobytes of wasm each.
#pragma once
#include <algorithm>
#include <iterator>

namespace pb {

// Sorts [first, last) by `less`, keeping equal elements in their order.
template <class It, class Less>
void stableSortShort(It first, It last, Less less) {
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i)
    for (It j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
}

}  // namespace pb
