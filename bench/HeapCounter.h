// Heap allocations of the whole process, for benchmarks that show a hot path allocates nothing.
//
// A benchmark that links HeapCounter.cpp gets counting replacements of every global allocation
// function (plain, array, nothrow and aligned forms, each paired with its delete). They live in
// a translation unit of their own so the compiler never inlines them into a benchmark, where it
// would see `free` called on a pointer from a new-expression and take it for a mismatch.
#pragma once

#include <cstddef>

namespace sg::bench {

/// Allocations made so far; the difference across a loop is what the loop allocated.
std::size_t HeapAllocations();

}  // namespace sg::bench
