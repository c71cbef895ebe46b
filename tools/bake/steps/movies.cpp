/*
 * Turns each SVG under movies into one MP4 job per size that the drawing asks for, with the size's
 * suffix in the file name.
 */
#include "bake/bake.h"
#include "bake/files.h"
#include "bake/movie/movie_encoder.h"

namespace kivo::bake {
namespace {

// Raise this whenever the same drawing makes a different movie.
constexpr int kEncoderVersion = 1;

void BakeMovies(Bake& bake) {
  for (const auto& file : bake.Files("movies", ".svg")) {
    // A drawing that is refused is reported under its own file, and the remaining ones still get
    // their jobs.
    try {
      const AnimatedSvg movie(ReadBytes(file));
      for (const AnimatedSvg::Size& size : movie.Sizes()) {
        bake.Add({.output = fmt::format("movies/{}{}.mp4", bake.NameOf(file, "movies"), size.suffix),
                  .inputs = {file},
                  .recipe = std::to_string(kEncoderVersion),
                  .make = [movie, size](const auto& target) { EncodeMovie(movie, size, target); }});
      }
    } catch (const std::invalid_argument& fault) {
      bake.Report(BakeError(file, fault.what()));
    }
  }
}

}  // namespace

REGISTER_BAKE_STEP("movies", 310, BakeMovies);

}  // namespace kivo::bake
