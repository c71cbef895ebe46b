#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>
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
/// A call joins the tiles once it has stood still for a while, and leaves them when it changes or goes. A call that is
/// not in the tiles is drawn over them where every call of the tiles in its box could be drawn before it without
/// changing a pixel; elsewhere its box is drawn as at rest, with all that lies there. While the camera moves it stands
/// on whole pixels of the grid. A camera that comes to rest between them lays the grid where it stands, so that the
/// tiles and the picture sample the world alike; standing still on the grid, its boxes of change are drawn over the
/// tiles in the same way.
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
  /// where the camera is, without tiles. A camera whose tiles serve it `at_rest` too shows them while it stands still
  /// wherever it stands on whole pixels of the grid.
  Matrix4 Aim(const Matrix4& world_to_clip, int width, int height, Color background, bool as_it_stands = false,
              bool at_rest = false);
  /// World units beside the view on each side that the camera must see, so that the tiles in view are drawn whole;
  /// none while it stands still and they are ready.
  float Margin() const;
  /// Takes the calls of this frame, as described: what stood still joins the tiles, what changed leaves them.
  void Take(const DrawList& list);
  /// Whether this frame's picture is drawn from the tiles.
  bool InUse() const { return in_use_; }
  /// Whether they show all of the view while the camera stands still, for a camera whose tiles serve it so at rest.
  bool AtRest() const { return at_rest_; }
  /// Whether the camera stands still on the grid, so that a box of change can be drawn over the tiles.
  bool Resting() const { return resting_; }
  /// Draws, once a frame, some of what the tiles in view lack, and tells whether this frame can be shown from the
  /// tiles; what they still lack is drawn as at rest, in its boxes (`AddSpoiled`), and the tiles follow over the next
  /// frames. Binds other pictures.
  bool Ready(DrawList& list);
  /// Draws what one tile in view lacks, if any does, while the camera waits: so that the tiles are ready when it moves.
  /// The pixels drawn. Binds other pictures.
  long PrepareAhead(DrawList& list);
  /// Shows the tiles in view in the bound picture, with its depth and stencil as cleared; with a box, only those that
  /// reach into it, as nothing beside it is drawn into.
  void Show(const PixelBox* within = nullptr);
  /// The same for each of these boxes, with a scissor of its own, which it leaves on.
  void Show(std::span<const PixelBox> boxes);
  /// Copies the tiles in view straight into the framebuffer bound for drawing, a plain picture of the view's size: a
  /// frame may then draw only around what is not in the tiles.
  void Paste();
  /// Whether the tiles were pasted in this frame.
  bool Pasted() const { return pasted_; }
  /// For each call of the list's shapes, whether the tiles hold it.
  const std::vector<bool>& Held() const { return held_; }
  /// Adds the boxes of the view that the tiles do not hold yet, where they are to be drawn again.
  void AddSpoiled(std::vector<PixelBox>& boxes) const;
  /// For each call of the list's shapes that the tiles do not hold, whether one that they hold must be drawn after it,
  /// so that it is drawn within its box with all that lies there, and not over the tiles.
  const std::vector<bool>& Boxed() const { return boxed_; }
  /// For each call of the list's shapes that the tiles hold, whether it is drawn into the depth alone over them, before
  /// what they do not hold, as a live call drawn after it lies behind it in places.
  const std::vector<bool>& DepthFirst() const { return depth_first_; }

  /// Tiles drawn since the start, for measuring.
  static int64_t TilesDrawn();
  /// Pixels drawn into tiles since the start, for measuring.
  static int64_t PixelsDrawn();
  /// Tiles shown since the start, each into the whole picture or a box of it, for measuring.
  static int64_t TilesShown();
  /// Whether the picture with samples that tiles are drawn in is held, for measuring.
  static bool HoldsDrawingPicture();
  /// The size of that picture when a tile was last drawn, for measuring.
  static std::pair<int, int> LastDrawingPicture();

 private:
  struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Overlaps(const Box& other) const {
      return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
  };
  /// Where a held call lies along the view, in world units, as last seen.
  struct Placed {
    float near = 0, far = 0;
  };
  struct Member {
    int count = 0;
    Box box;
    /// For each of its calls.
    std::vector<Placed> placed;
  };
  struct Tile {
    gl::Name texture{gl::Kind::Texture};
    gl::Name frame{gl::Kind::Framebuffer};
    /// The parts to be drawn again, in the tile's own pixels, each drawn by itself; all of it until it is first drawn.
    std::vector<PixelBox> spoiled{PixelBox{0, 0, kWidth, 1 << 20}};
    /// Whether all of it in view is in `samples_` as well, with its samples.
    bool in_samples = false;
  };
  /// While the tiles show the view at rest: the still part of the view with its samples, copied from each tile as it is
  /// drawn. A box of change shows it sample for sample, as the picture drawn whole holds it, rather than each pixel's
  /// one colour: where an edge of what moves crosses a still edge, its samples are blended as in the whole picture, and
  /// a software driver copies samples for less than it draws a tile's quad over them.
  struct Samples {
    /// What they are made for: the view's size, the samples asked for, and the grid's pixel at its left edge.
    struct For {
      int width = 0;
      int height = 0;
      int asked = 0;
      double left = 0;
      bool operator==(const For&) const = default;
    };
    gl::Name colours{gl::Kind::Renderbuffer};
    For made_for;
    /// As many as the driver gave.
    int samples = 0;
    bool Made() const { return made_for.width > 0; }
  };
  Samples samples_;
  /// What `samples_` is to be made for in the view as it stands.
  Samples::For SamplesWanted() const { return {frame_.width, frame_.height, frame_.samples, left_}; }
  /// Whether `samples_` is made for the view as it stands.
  bool SamplesFit() const;
  /// Makes `samples_` for the view as it stands at rest, unless it is made; the tiles in view are then drawn again
  /// into it.
  void KeepSamples();
  void ReleaseSamples();
  /// Copies the samples that a tile was just drawn with in this part, in its own pixels, into `samples_`.
  void CopyToSamples(int index, const PixelBox& part);
  /// Shows the still view's samples in the bound picture within the boxes, where all the tiles that reach into them are
  /// in `samples_`. False, showing nothing, where they are not, or the picture is not of the view's size and samples.
  bool ShowSamples(std::span<const PixelBox> boxes);

  void Reset();
  void Spoil(const Box& spoiled);
  /// Draws one part of what is spoiled in the tile; the pixels drawn.
  long Draw(DrawList& list, int index, Tile& tile);
  /// Whether a tile in view is still to be drawn.
  bool Waiting() const;
  /// Gives back the picture that tiles are drawn in while the camera stands still and every tile in view is drawn.
  void ReleaseAtRest();
  /// The tiles in view, by their index.
  int FirstInView() const;
  int LastInView() const;

  /// What the tiles were drawn for: the transformation without its sideways shift and its depth, and the picture.
  struct Frame {
    Matrix4 world_to_clip;
    int width = 0;
    int height = 0;
    int samples = 0;
    Color background;
    /// The fields beside the transformation, which frames compare as they are.
    auto Picture() const { return std::tie(width, height, samples, background); }
    bool operator==(const Frame& other) const;
  };
  Frame frame_;
  bool aligned_ = false;
  bool in_use_ = false;
  bool pasted_ = false;
  /// Whether this frame drew what it could of the tiles in view.
  bool readied_ = false;
  /// Whether this frame sees beside the view, as far as the tiles in view reach.
  bool wide_ = false;
  /// Whether this frame's calls were taken since the camera was aimed.
  bool taken_ = false;
  bool fresh_ = true;
  /// Whether the tiles show the view while the camera stands still, as they do in this frame.
  bool at_rest_ = false;
  /// Whether the camera stands still on the grid in this frame.
  bool resting_ = false;
  /// Frames that the camera has stood still for.
  int64_t still_frames_ = 0;
  /// Whether a call that stood still waits to join the tiles until the camera sees beside the view.
  bool join_due_ = false;
  /// Whether `boxed_` was worked out for the calls last taken.
  bool boxed_ready_ = false;
  /// Whether what changed beside the view while the camera stood still was left as it was in the tiles.
  bool stale_beside_ = false;
  /// The sideways shift of the last transformation that `Aim` was given.
  float last_shift_ = 0;
  /// The grid's pixel at the left edge of the view; whole while the camera moves.
  double left_ = 0;
  /// Where the grid lies: its pixels' edges this share of a pixel to the right of the view's own when it stands at 0.
  double fraction_ = 0;
  /// Steps taken, and frames aimed: a step in which the camera stood still and its calls were those of the step before
  /// is not taken.
  int64_t step_ = 0;
  int64_t frames_ = 0;
  /// The frame in which the picture that tiles are drawn in was last given back.
  int64_t released_ = 0;
  /// All that the last step taken was given, as one number.
  uint64_t taken_print_ = 0;

  /// Values by print, in the order of their prints: a step walks all of them and looks each of its calls up, and one
  /// block of memory serves both better than a table of nodes.
  template <typename Value>
  class ByPrint {
   public:
    using Entry = std::pair<uint64_t, Value>;
    Value* Find(uint64_t print) {
      const auto at = Place(print);
      return at != entries_.end() && at->first == print ? &at->second : nullptr;
    }
    /// The value of the print, made as `made` where there was none.
    Value& Take(uint64_t print, const Value& made = {}) {
      const auto at = Place(print);
      if (at != entries_.end() && at->first == print) return at->second;
      return entries_.insert(at, Entry(print, made))->second;
    }
    void Erase(uint64_t print) {
      if (const auto at = Place(print); at != entries_.end() && at->first == print) entries_.erase(at);
    }
    /// Asks of each in the order of their prints.
    template <typename Gone>
    void EraseIf(Gone gone) {
      auto kept = entries_.begin();
      for (auto at = entries_.begin(); at != entries_.end(); ++at) {
        if (gone(at->first, at->second)) continue;
        if (kept != at) *kept = std::move(*at);
        ++kept;
      }
      entries_.erase(kept, entries_.end());
    }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    typename std::vector<Entry>::iterator begin() { return entries_.begin(); }
    typename std::vector<Entry>::iterator end() { return entries_.end(); }

   private:
    typename std::vector<Entry>::iterator Place(uint64_t print) {
      return std::ranges::lower_bound(entries_, print, {}, &Entry::first);
    }
    std::vector<Entry> entries_;
  };

  std::unordered_map<int, Tile> tiles_;
  /// The prints of the calls that the tiles hold, with how many of each.
  ByPrint<Member> members_;
  /// For each print seen, the frame from which it was seen whenever its place was in sight, and the last step.
  struct Seen {
    int64_t since = 0;
    int64_t last = 0;
    Box box;
    /// It was first seen where the step before saw nothing: it came into sight, and did not change in sight.
    bool revealed = false;
  };
  /// What the last step saw.
  Box last_seen_{INFINITY, INFINITY, -INFINITY, -INFINITY};
  ByPrint<Seen> seen_;
  /// The prints of the calls last taken, in order.
  std::vector<uint64_t> prints_;
  /// The same with the place of each call, and for each call its entries among the members and the prints seen, found
  /// by one walk in the order of the prints, and where the run of its print in `prints_` begins.
  std::vector<std::pair<uint64_t, int>> by_print_;
  std::vector<Member*> member_of_;
  std::vector<Seen*> seen_of_;
  std::vector<int> first_of_;
  std::vector<bool> held_;
  std::vector<bool> boxed_;
  std::vector<bool> depth_first_;
  /// Kept from step to step, so that a step allocates nothing.
  std::vector<int> taken_counts_;
  std::vector<int> live_;
  std::vector<std::pair<int, Placed>> moved_;
  std::vector<Placed*> placed_;
  std::vector<Box> boxes_;
  std::vector<int> held_calls_;
  std::vector<bool> stays_live_;
  /// The prints of still calls that stay out of the tiles in this step, as they must be drawn after live ones, or came
  /// back soon after they left.
  std::vector<uint64_t> kept_out_;
  /// The prints of held calls that left the tiles while the camera stood still on their grid, with the frame in which
  /// each left, the latest last. One that comes back within `kStillSteps` (a blink, the sign's wiggle, a bubble's bop)
  /// stays out of the tiles until the camera moves: its part of a tile is then not drawn again when it joins, and again
  /// when it next leaves.
  std::vector<std::pair<uint64_t, int64_t>> left_at_rest_;
  /// Where the part of a held call lies that is not behind a depth, by the call's print and depths and that depth.
  std::unordered_map<uint64_t, Box> nearer_;
  /// Whether a held call's triangles that reach as near as a depth paint within a box, by all of those as one number:
  /// each number in its slot, the later in place of the earlier, so that a picture at rest asks for no memory.
  struct Reaching {
    uint64_t key = 0;
    bool reaches = false;
  };
  std::vector<Reaching> reaching_;
};

}  // namespace kivo
