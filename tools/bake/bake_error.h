#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace kivo::bake {

/// A fault in the content, worded as a compiler would so that editors can jump to it.
class BakeError : public std::runtime_error {
 public:
  BakeError(const std::filesystem::path& file, const std::string& reason) : BakeError(file, 0, reason) {}
  /// Lines count from 1; 0 stands for the file as a whole.
  BakeError(const std::filesystem::path& file, int line, const std::string& reason)
      : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file.string(), line, reason)
                                    : fmt::format("{}: {}", file.string(), reason)) {}
};

}  // namespace kivo::bake
