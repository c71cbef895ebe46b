#pragma once

#include <fmt/format.h>

#include <stdexcept>

namespace kivo {

/// A failure that ends the current callback or routine and is logged.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message);

  /// The calls that led here, one to a line.
  std::string Trace() const;

 private:
  static constexpr int kMaxFrames = 24;
  void* frames_[kMaxFrames];
  int frame_count_;
};

[[noreturn]] void RaiseFormatted(fmt::string_view format, fmt::format_args args);
[[noreturn]] void RaiseOutOfRange(long long index, std::size_t count);

template <class... Args>
[[noreturn]] void Raise(fmt::format_string<Args...> format, Args&&... args) {
  RaiseFormatted(format, fmt::make_format_args(args...));
}

}  // namespace kivo
