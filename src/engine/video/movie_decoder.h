#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace kivo {

class MovieSource;

/// Reads the pictures of a movie file, in order. The decoder lives in a module of its own, loaded with the first movie.
/// Opened again and again, as a television changes channel, it stays loaded until `CloseIdleModule`.
class MovieDecoder {
 public:
  /// Raises if the file is not an .mp4 movie, or if the movie module cannot be loaded.
  explicit MovieDecoder(const std::filesystem::path& file);
  ~MovieDecoder();

  int Width() const;
  int Height() const;
  double Seconds() const;

  /// Moves to the picture that shows at that time (the last one, past the end). True if it is a different picture.
  bool AdvanceTo(double seconds);
  /// The current picture as RGBA, bottom row first.
  std::vector<std::uint8_t> Pixels();

  /// Lets the movie module and its libraries go while no movie is open; the next movie loads them again.
  static void CloseIdleModule();

 private:
  std::unique_ptr<MovieSource> source_;
};

}  // namespace kivo
