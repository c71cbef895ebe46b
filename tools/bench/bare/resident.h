#pragma once

// The resident set of this process, as the kernel counts it; 0 where it cannot be read. Header only, so that the bare
// program, which links nothing of the game, measures itself as the bench and the tests measure the game.

#include <fstream>
#include <string>

namespace bare {

inline double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

}  // namespace bare
