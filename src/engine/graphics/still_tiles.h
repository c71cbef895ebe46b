#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl/name.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace kivo {

/// The still part of what a camera shows, drawn once into pictures (tiles) on a grid of whole pixels in the world, with
/// the same samples as the screen, and drawn again only where something in it changes. While the camera moves, a frame
/// shows the tiles and draws over them only what is not in them: what moves, and whatever must be drawn after it.
///
/// A call joins the tiles once it has stood still for a while and every call drawn over the tiles could be drawn after
/// it without changing a pixel; it leaves them when it changes or when a call that is drawn over the tiles would have
/// to be drawn before it. At rest the picture is drawn as it always was; the tiles are only shown while the camera
/// moves, and then the camera stands on whole pixels of the grid.
class StillTiles {
 public:
  /// Pixels across one tile.
  static constexpr int kWidth = 256;
  /// Steps that a call must stand still before it joins the tiles.
  static constexpr int kStillSteps = 90;

  StillTiles();
  ~StillTiles();
  StillTiles(const StillTiles&) = delete;
  StillTiles& operator=(const StillTiles&) = delete;

  /// Where the camera looks from in this frame, onto a picture of this size: a moving camera stands on whole pixels of
  /// the grid. Returns the transformation to draw with. A picture `as_it_stands` (a screenshot) is drawn exactly from
  /// where the camera is, without tiles.
  Matrix4 Aim(const Matrix4& world_to_clip, int width, int height, Color background, bool as_it_stands = false);
  /// World units beside the view on each side that the camera must see, so that the tiles in view are drawn whole.
  float Margin() const;
  /// Takes the calls of this frame, as described: what stood still joins the tiles, what changed leaves them.
  void Take(const DrawList& list);
  /// Whether this frame's picture is drawn from the tiles.
  bool InUse() const { return in_use_; }
  /// Draws a few of the tiles in view that lack anything, and tells whether this frame can be shown from the tiles:
  /// while many lack something (when the room changed much), the frame is drawn as at rest and the tiles follow over
  /// the next frames. Binds other pictures.
  bool Ready(DrawList& list);
  /// Draws one tile in view that lacks anything, if there is one, while the camera waits: so that the tiles are
  /// ready when it moves. Whether it drew one. Binds other pictures.
  bool PrepareAhead(DrawList& list);
  /// Shows the tiles in view in the bound picture.
  void Show();
  /// Copies the tiles in view straight into the framebuffer bound for drawing, a plain picture of the view's size: a
  /// frame may then draw only around what is not in the tiles.
  void Paste();
  /// Whether the tiles were pasted in this frame.
  bool Pasted() const { return pasted_; }
  /// For each call of the list's shapes, whether the tiles hold it.
  const std::vector<bool>& Held() const { return held_; }

  /// Tiles drawn since the start, for measuring.
  static int64_t TilesDrawn();

 private:
  struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Overlaps(const Box& other) const {
      return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
  };
  struct Member {
    int count = 0;
    Box box;
  };
  struct Tile {
    gl::Name texture{gl::Kind::Texture};
    gl::Name depths{gl::Kind::Texture};
    gl::Name frame{gl::Kind::Framebuffer};
    bool spoiled = true;
  };

  void Reset();
  void Spoil(const Box& box);
  /// Takes the call out of the tiles, with every call of the same print; those are added to `live`.
  void Leave(const DrawList& list, int shape, std::vector<int>& live);
  void Draw(DrawList& list, int index, Tile& tile);

  /// What the tiles were drawn for: the transformation without its sideways shift, and the picture.
  struct Frame {
    Matrix4 world_to_clip;
    int width = 0;
    int height = 0;
    int samples = 0;
    Color background;
    bool operator==(const Frame& other) const;
  };
  Frame frame_;
  bool aligned_ = false;
  bool in_use_ = false;
  bool pasted_ = false;
  /// Whether this frame's calls were taken since the camera was aimed.
  bool taken_ = false;
  bool fresh_ = true;
  /// The sideways shift of the last transformation that `Aim` was given.
  float last_shift_ = 0;
  /// The grid's pixel at the left edge of the view; whole while the camera moves.
  double left_ = 0;
  int64_t step_ = 0;

  std::unordered_map<int, Tile> tiles_;
  /// The prints of the calls that the tiles hold, with how many of each.
  std::unordered_map<uint64_t, Member> members_;
  /// For each print seen, the step from which it was seen whenever its place was in sight, and the last step.
  struct Seen {
    int64_t since = 0;
    int64_t last = 0;
    Box box;
  };
  std::unordered_map<uint64_t, Seen> seen_;
  std::unordered_map<uint64_t, int> counts_;
  std::vector<bool> held_;
  std::vector<Box> boxes_;
};

}  // namespace kivo
