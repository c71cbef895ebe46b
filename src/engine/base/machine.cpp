#include "engine/base/machine.h"

#include <unistd.h>

namespace kivo {

int SystemMemoryMegabytes() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20); }

}  // namespace kivo
