// Counts heap allocations of the whole test program (operator new is
// replaced in alloc_count.cpp).
#pragma once

namespace pb::test {
long allocationCount();
}
