#pragma once

#include <cstdint>
#include <vector>

namespace kivo {

/// What the movie module gives for an open movie file; MovieDecoder says what each call does.
class MovieSource {
 public:
  virtual ~MovieSource() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual double Seconds() const = 0;
  virtual bool AdvanceTo(double seconds) = 0;
  virtual std::vector<std::uint8_t> Pixels() = 0;
};

/// The module's one entry: a new source for the file, or null if it is not a readable .mp4 movie.
using OpenMovieFunction = MovieSource* (*)(const char* file);
inline constexpr char kOpenMovieName[] = "KivoOpenMovie";
inline constexpr char kMovieModuleName[] = "kivo-movies.so";

}  // namespace kivo
