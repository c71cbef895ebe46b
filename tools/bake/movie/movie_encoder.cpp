/*
 * Writes each frame as a still SVG into a scratch folder, then has ffmpeg lay them over white and
 * encode the result as H.264. The white source never ends by itself, so shortest=1 stops the movie
 * with its last still.
 */
#include "bake/movie/movie_encoder.h"

#include <fmt/format.h>

#include "bake/files.h"
#include "bake/process.h"

namespace kivo::bake {

void EncodeMovie(const AnimatedSvg& movie, const AnimatedSvg::Size& size, const std::filesystem::path& target) {
  const ScratchFolder stills;
  for (int frame = 0; frame < movie.FrameCount(); ++frame) {
    // Counted from 0 without padding, which is what the input pattern %d.svg expects.
    WriteBytes(stills.Path() / fmt::format("{}.svg", frame), movie.Still(frame, size));
  }
  // The SVG reader hands over premultiplied colours.
  const std::string on_white =
      fmt::format("color=white:s={}x{}:r={}[paper];[paper][0]overlay=shortest=1:alpha=premultiplied:format=rgb",
                  size.width, size.height, movie.FramesPerSecond());
  // clang-format off
  RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-y",
              "-framerate", std::to_string(movie.FramesPerSecond()), "-i", (stills.Path() / "%d.svg").string(),
              "-filter_complex", on_white, "-pix_fmt", "yuv420p",
              "-c:v", "libx264", "-preset", "veryfast", "-tune", "animation", "-crf", "18", "-threads", "1",
              "-fflags", "+bitexact", target.string()});
  // clang-format on
}

}  // namespace kivo::bake
