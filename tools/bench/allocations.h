#pragma once

#include <cstdint>

namespace kivo::bench {

/// How many times this thread has called operator new so far. kivo-bench replaces operator new to count them.
int64_t AllocationsOnThisThread();
/// While on, each allocation on this thread writes its call stack to standard error.
void TraceAllocations(bool on);
/// kivo-bench --trace-allocations: the idle steps show where they allocate.
inline bool trace_idle_allocations = false;

}  // namespace kivo::bench
