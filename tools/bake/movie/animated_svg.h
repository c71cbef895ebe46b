#pragma once

#include <string>
#include <vector>

namespace kivo::bake {

/// A drawing that moves, by flip-book frames or by SVG's own animation elements; docs/sound.md has the details.
class AnimatedSvg {
 public:
  /// One file to make of it.
  struct Size {
    std::string suffix;
    int width = 0;
    int height = 0;
  };

  /// Raises std::invalid_argument for what it cannot play.
  explicit AnimatedSvg(std::string text);

  int FramesPerSecond() const { return fps_; }
  int FrameCount() const { return frame_count_; }
  const std::vector<Size>& Sizes() const { return sizes_; }

  /// That frame as a still SVG.
  std::string Still(int frame, const Size& size) const;

 private:
  std::string text_;
  int fps_ = 0;
  int frame_count_ = 0;
  int pages_ = 0;
  std::vector<Size> sizes_;
};

}  // namespace kivo::bake
