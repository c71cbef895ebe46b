#pragma once

#include <string>
#include <vector>

namespace kivo::bake {

/// Runs a program from the PATH, without a shell, and returns what it wrote to its standard output.
/// Throws, quoting its error output, if it is missing or fails. Safe on any thread.
std::string RunProgram(const std::vector<std::string>& command);

}  // namespace kivo::bake
