#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace kivo {

/// Reads the pictures of a movie file, in order.
class MovieDecoder {
 public:
  /// Raises if the file is not an .mp4 movie.
  explicit MovieDecoder(const std::filesystem::path& file);
  ~MovieDecoder();

  int Width() const;
  int Height() const;
  double Seconds() const;

  /// Moves to the picture that shows at that time (the last one, past the end). True if it is a different picture.
  bool AdvanceTo(double seconds);
  /// The current picture as RGBA, bottom row first.
  std::vector<std::uint8_t> Pixels();

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

}  // namespace kivo
