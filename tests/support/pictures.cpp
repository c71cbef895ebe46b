/*
 * Draws an SVG with the outside program rsvg-convert and measures how far two pictures differ, so
 * that a test can hold one rendering against another. The program writes a PNG into the temporary
 * folder, which is read back and decoded. Each failure on the way raises an error instead of
 * returning an empty picture.
 */
#include "support/pictures.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/base/error.h"
#include "engine/storage/files.h"
#include "support/folders.h"

namespace kivo::test {

Image RsvgPicture(const std::filesystem::path& file, int width, int height) {
  const std::filesystem::path out = TemporaryFolder() / (file.stem().string() + "-rsvg.png");
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  const pid_t child = fork();
  if (child == 0) {
    execlp("rsvg-convert", "rsvg-convert", "-w", w.c_str(), "-h", h.c_str(), "-b", "white", "-o", out.c_str(),
           file.c_str(), nullptr);
    // Reached only if the program could not be started. The parent sees the nonzero code and
    // raises.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Raise("rsvg-convert failed on {}", file.string());
  const std::optional<std::string> bytes = Files::Read(out);
  std::optional<Image> picture;
  if (bytes) picture = Image::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  if (!picture) Raise("rsvg-convert wrote no picture for {}", file.string());
  return *std::move(picture);
}

float ShareDiffering(const Image& a, const Image& b, float tolerance) {
  if (a.Width != b.Width || a.Height != b.Height) {
    Raise("Pictures of {}x{} and {}x{} cannot be compared", a.Width, a.Height, b.Width, b.Height);
  }
  // The fraction is cut off: a tolerance of 0.1 gives 25, so a channel may differ by 25 and counts
  // from 26 on.
  const int limit = static_cast<int>(tolerance * 255);
  const auto differs = [&](Color32 p, Color32 q) {
    return std::abs(p.r - q.r) > limit || std::abs(p.g - q.g) > limit || std::abs(p.b - q.b) > limit ||
           std::abs(p.a - q.a) > limit;
  };
  size_t count = 0;
  for (size_t i = 0; i < a.Pixels.size(); ++i) count += differs(a.Pixels[i], b.Pixels[i]) ? 1 : 0;
  // Two empty pictures give 0 instead of a division by zero.
  return static_cast<float>(count) / static_cast<float>(std::max<size_t>(a.Pixels.size(), 1));
}

}  // namespace kivo::test
