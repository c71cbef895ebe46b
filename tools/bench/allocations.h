#pragma once

#include <cstdint>

namespace kivo::bench {

/// How many times this thread has called operator new so far. kivo-bench replaces operator new to count them.
int64_t AllocationsOnThisThread();

}  // namespace kivo::bench
