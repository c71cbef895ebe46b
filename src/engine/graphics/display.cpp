#include "engine/graphics/display.h"

#include <GLES3/gl3.h>

#include "engine/graphics/box_joining.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/gl/render_target.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"

namespace kivo {
namespace {

using PixelSize = std::pair<int, int>;

/// Beyond this many boxes of change, the nearest two are drawn as one. Small changes scattered over the picture (the
/// snow, the lights, a blink) stay apart: joined into a few boxes, they would cover most of it.
constexpr size_t kMostBoxes = 16;
/// Beyond this many boxes of what is drawn over a moving camera's still tiles, the nearest two are drawn as one.
constexpr size_t kMostLiveBoxes = 16;
/// A step whose change covers at most this share of the picture draws a still tile that is not ready.
constexpr double kAheadShare = 0.1;
/// A change that covers more than this share of the picture is drawn whole.
constexpr double kWholeShare = 0.6;
/// What drawing a box of change costs beside its pixels, in pixels: about 0.27 ms against 80 ns a pixel (its clear
/// with all its samples, each call over it, its resolve and its copy), in the software driver.
constexpr long kBoxInPixels = 3400;
/// The same for a box drawn over the still tiles of a camera that stands still on their grid: the tile or two that
/// reach into it and the few calls that they do not hold, then its resolve and its copy.
constexpr long kBoxOverTilesInPixels = 600;
/// Boxes of change: two join where one costs less to draw than the two.
constexpr BoxJoining kChangeJoining{kMostBoxes, kBoxInPixels};
/// The same over the still tiles of a camera that stands still on their grid.
constexpr BoxJoining kChangeOverTilesJoining{kMostBoxes, kBoxOverTilesInPixels};
/// Boxes of change of a camera whose tiles show the whole view at rest, each drawn whole by itself over them: what
/// moves there (clouds, a parade) crosses much of the picture, and boxes that overlap stay apart rather than join into
/// the box around them.
constexpr BoxJoining kChangeApartJoining{kMostBoxes, 0, true};
/// Boxes of what is drawn over a moving camera's still tiles, each drawn whole by itself.
constexpr BoxJoining kLiveJoining{kMostLiveBoxes, 0, true};

gl::RenderTarget screen;
/// Where the cameras draw the screen's picture: the screen, or the check beside it.
gl::RenderTarget* drawing_into = &screen;
gl::RenderTarget check;
int64_t pixels_drawn_wrong = 0;
Display::TileNoise tile_noise;
bool taking_screenshot = false;
std::optional<PixelSize> window_size;

/// What the screen's picture holds: each piece drawn into it, in order, at that size and with that many samples.
struct Picture {
  std::vector<DrawnPiece> pieces;
  PixelSize size;
  int samples = 0;
  /// Overlays were drawn over it, which `pieces` leaves out.
  bool overlaid = false;
};

Picture shown;
Picture next;
/// Where pictures drawn over still tiles left the tiles' noise, since the picture was last drawn whole as it stands.
List<PixelBox> noisy;
bool whole_next = true;
bool new_picture = false;
int64_t pictures_drawn = 0;
int64_t pixels_drawn = 0;

const PhaseHook kDraw(Phase::Draw, [] { Display::Draw(Application::IsDrawing()); });

/// How a picture of a moving camera is drawn over its still tiles.
enum class Tiling {
  /// Not at all: the tiles are not ready, or what must be drawn anyway covers most of the picture.
  kNone,
  /// The tiles are copied into the plain picture, and only the live boxes drawn with samples.
  kPasted,
  /// The tiles are shown with samples over all of the picture, and what they do not hold drawn over them.
  kShown,
};

/// Adds a box of what is drawn over a moving camera's still tiles.
void AddLiveBox(List<PixelBox>& boxes, PixelBox box) { JoinBox(boxes, box, kLiveJoining); }

long AreaOf(const List<PixelBox>& boxes) {
  long area = 0;
  for (const PixelBox& box : boxes) area += box.Area();
  return area;
}

/// Whether the first camera, which clears the screen, can show its still tiles for this frame, and how: the boxes of
/// its calls that the tiles do not hold and of every call of the cameras after it go to `over`, where they can be drawn
/// over the tiles, or to `redrawn`, where they must be drawn with all that lies in them.
Tiling TilingOf(const List<Ref<Camera>>& cameras, const std::vector<size_t>& first_pieces, const Picture& picture,
                List<PixelBox>& over, List<PixelBox>& redrawn) {
  if (cameras.empty() || &screen != drawing_into || picture.size != PixelSize(screen.Width(), screen.Height()))
    return Tiling::kNone;
  // A camera that only rests on its tiles' grid keeps them for its boxes of change: where most of its picture changed
  // (a globe turning under it), readying them would draw tiles that the next picture spoils again.
  if (cameras[0]->RestsOnTiles()) return Tiling::kNone;
  std::vector<PixelBox> over_calls;
  std::vector<PixelBox> boxed_calls;
  if (!cameras[0]->LiveBoxes(over_calls, boxed_calls)) return Tiling::kNone;
  const std::vector<DrawnPiece>& pieces = picture.pieces;
  for (size_t camera = 1; camera < cameras.size(); ++camera) {
    // Clearing only the depth changes no colour.
    if (cameras[camera]->Clear == CameraClear::SolidColor) return Tiling::kNone;
    const size_t first = first_pieces[camera] + (cameras[camera]->Clear == CameraClear::DepthOnly ? 1 : 0);
    const size_t end = camera + 1 < first_pieces.size() ? first_pieces[camera + 1] : pieces.size();
    for (size_t piece = first; piece < end; ++piece) over_calls.push_back(pieces[piece].Box);
  }
  for (const PixelBox& box : over_calls) AddLiveBox(over, box);
  for (const PixelBox& box : boxed_calls) AddLiveBox(redrawn, box);
  const double most = kWholeShare * picture.size.first * picture.size.second;
  if (static_cast<double>(AreaOf(over) + AreaOf(redrawn)) <= most) return Tiling::kPasted;
  return static_cast<double>(AreaOf(redrawn)) <= most ? Tiling::kShown : Tiling::kNone;
}

/// Whether the boxes of change of the first camera, which clears the screen and stands still on its tiles' grid, can be
/// drawn over its tiles: where none of `redrawn` meets them, the boxes of the calls that must be drawn with all that
/// lies in their box and of what the tiles still lack.
bool RestsOnTiles(const List<Ref<Camera>>& cameras, const Picture& picture, List<PixelBox>& redrawn) {
  if (cameras.empty() || &screen != drawing_into || picture.size != PixelSize(screen.Width(), screen.Height()) ||
      !(cameras[0]->RestsOnTiles() || cameras[0]->ShowsTilesAtRest()))
    return false;
  // Clearing only the depth changes no colour.
  for (size_t camera = 1; camera < cameras.size(); ++camera) {
    if (cameras[camera]->Clear == CameraClear::SolidColor) return false;
  }
  // Kept from picture to picture, so that a picture at rest asks for no memory.
  static std::vector<PixelBox> over_calls;
  static std::vector<PixelBox> boxed_calls;
  over_calls.clear();
  boxed_calls.clear();
  if (!cameras[0]->LiveBoxes(over_calls, boxed_calls)) return false;
  for (const PixelBox& box : boxed_calls) AddLiveBox(redrawn, box);
  return true;
}

}  // namespace

void Display::Changes(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& after,
                      List<PixelBox>& boxes, bool over_tiles, bool apart) {
  const BoxJoining& joining = apart ? kChangeApartJoining : over_tiles ? kChangeOverTilesJoining : kChangeJoining;
  const auto add = [&](const PixelBox& box) { JoinBox(boxes, box, joining); };
  boxes.clear();
  // Each piece of the new picture takes the first piece of the old one with its print that is not yet taken. A pixel
  // outside every box below is covered by the same pieces in the same order in both pictures, and so is the same.
  // At rest nearly every piece is the one before it: those at the start that are take each other.
  size_t same = 0;
  while (same < before.size() && same < after.size() && before[same].Print == after[same].Print) ++same;
  // The old pieces after those, by print and then by place, and for the first of each print the next one not yet
  // taken; kept from picture to picture, so that a picture at rest asks for no memory.
  struct Place {
    uint64_t print;
    size_t at;
  };
  static std::vector<Place> places;
  static std::vector<size_t> next_untaken;
  static std::vector<bool> taken;
  places.clear();
  for (size_t at = same; at < before.size(); ++at) places.push_back({before[at].Print, at});
  std::ranges::sort(places, {}, [](const Place& place) { return std::pair(place.print, place.at); });
  next_untaken.resize(places.size());
  for (size_t at = 0; at < places.size(); ++at) next_untaken[at] = at;
  taken.assign(before.size(), false);
  size_t latest_taken = same;
  bool any_taken = same > 0;
  for (size_t piece = same; piece < after.size(); ++piece) {
    const uint64_t print = after[piece].Print;
    const auto group = std::ranges::lower_bound(places, print, {}, &Place::print);
    const auto first = static_cast<size_t>(group - places.begin());
    const size_t next = group == places.end() ? places.size() : next_untaken[first];
    if (next == places.size() || places[next].print != print) {
      add(after[piece].Box);
      continue;
    }
    next_untaken[first] = next + 1;
    const size_t old_place = places[next].at;
    taken[old_place] = true;
    // Drawn in another order against the pieces that kept theirs.
    if (any_taken && old_place < latest_taken) {
      add(after[piece].Box);
      continue;
    }
    latest_taken = old_place;
    any_taken = true;
  }
  for (size_t at = same; at < before.size(); ++at) {
    if (!taken[at]) add(before[at].Box);
  }
}

List<PixelBox> Display::Changes(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& after) {
  List<PixelBox> boxes;
  Changes(before, after, boxes);
  return boxes;
}

Image Display::Screenshot() {
  const std::optional<PixelSize> kept = std::exchange(window_size, std::nullopt);
  whole_next = true;
  {
    struct Taking {
      Taking() { taking_screenshot = true; }
      ~Taking() { taking_screenshot = false; }
    } taking;
    Draw(true);
  }
  window_size = kept;
  // The window's picture may have another size than the screen's.
  if (PictureSize() != shown.size) whole_next = true;
  Image picture = screen.Read();
  for (Color32& pixel : picture.Pixels) pixel.a = 255;
  return picture;
}

Image Display::Shown() {
  Image picture = screen.Read();
  for (Color32& pixel : picture.Pixels) pixel.a = 255;
  return picture;
}

void Display::SetPixelSize(int width, int height) { window_size = {width, height}; }

std::pair<int, int> Display::PictureSize() {
  return window_size.value_or(PixelSize(Screen::Width(), Screen::Height()));
}

void Display::Present(int x, int y, int kept_frames) { screen.CopyToWindow(x, y, kept_frames); }

void Display::Resolve() {
  if (screen.Exists()) screen.ResolvedTexture();
}

bool Display::HasNewPicture() { return new_picture; }

int64_t Display::PicturesDrawn() { return pictures_drawn; }

int64_t Display::PixelsDrawn() { return pixels_drawn; }

int64_t Display::PixelsDrawnWrong() { return pixels_drawn_wrong; }

const Display::TileNoise& Display::TileNoiseSeen() { return tile_noise; }

bool Display::TakingScreenshot() { return taking_screenshot; }

bool Display::DrawingCheck() { return drawing_into == &check; }

void Display::DrawWhole() { whole_next = true; }

void Display::BindScreen(const PixelBox* within) {
  const auto [width, height] = PictureSize();
  drawing_into->Bind(width, height, within);
  if (!within) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(within->left, within->bottom, within->Width(), within->Height());
}

bool Display::BindScreen(std::span<const PixelBox> boxes) {
  const auto [width, height] = PictureSize();
  return drawing_into->BindBoxes(width, height, boxes);
}

void Display::Draw(bool paint) {
  static const int kTime = Shader::PropertyToId("_Time");
  Shader::Globals().SetFloat(kTime, Time::SinceSceneLoad());
  new_picture = false;

  // A picture drawn from inside a draw callback takes a list of its own, and is drawn whole at once.
  static List<Ref<Camera>> kept;
  static bool drawing = false;
  List<Ref<Camera>> nested;
  List<Ref<Camera>>& cameras = drawing ? nested : kept;
  const bool outermost = !std::exchange(drawing, true);
  Camera::All(cameras);
  if (!outermost) {
    if (paint && std::ranges::none_of(cameras, [](const Ref<Camera>& camera) {
          return !camera->TargetTexture && camera->Clear == CameraClear::SolidColor;
        })) {
      BindScreen();
      gl::Painter::Clear(Color::Black());
    }
    for (const Ref<Camera>& camera : cameras) {
      if (camera && camera->IsActiveAndEnabled()) camera->Draw(paint);
    }
    cameras.clear();
    whole_next = true;
    return;
  }

  // Textures come first, and are drawn at once, since the screen may show them.
  for (const Ref<Camera>& camera : cameras) {
    if (!camera || !camera->IsActiveAndEnabled()) continue;
    camera->Prepare(paint);
    if (paint && camera->TargetTexture) Guarded([&] { camera->PaintTexture(); });
  }
  std::erase_if(cameras, [](const Ref<Camera>& camera) {
    return !camera || !camera->IsActiveAndEnabled() || camera->TargetTexture;
  });
  drawing = false;
  if (!paint) {
    cameras.clear();
    return;
  }

  next.pieces.clear();
  next.size = PictureSize();
  next.samples = AntiAliasing;
  next.overlaid = Overlay::OthersThanImmediate();
  const auto clears = [](const Ref<Camera>& camera) { return camera->Clear == CameraClear::SolidColor; };
  const bool cleared_black = std::ranges::none_of(cameras, clears);
  if (cleared_black) next.pieces.push_back({0xB1AC, PixelBox::Whole(next.size.first, next.size.second)});
  // Where each camera's pieces begin.
  static std::vector<size_t> first_pieces;
  first_pieces.clear();
  for (const Ref<Camera>& camera : cameras) {
    first_pieces.push_back(next.pieces.size());
    Guarded([&] { camera->Describe(next.pieces, next.size.first, next.size.second); });
  }

  bool whole = std::exchange(whole_next, false) || !screen.Exists() || next.size != shown.size ||
               next.samples != shown.samples || next.overlaid || shown.overlaid;
  // Kept from picture to picture, as the lists above.
  static List<PixelBox> boxes;
  boxes.clear();
  long changed = 0;
  bool over_tiles_joined = false;
  // A camera whose tiles serve it at rest draws its boxes of change over them, each by itself.
  const bool at_rest_on_tiles = !cameras.empty() && cameras[0]->ShowsTilesAtRest();
  if (!whole) {
    // A camera that stands still on its tiles' grid draws its boxes of change over them, where a box costs less.
    over_tiles_joined = !cameras.empty() && cameras[0]->RestsOnTiles();
    Changes(shown.pieces, next.pieces, boxes, over_tiles_joined, at_rest_on_tiles);
    for (const PixelBox& box : boxes) changed += box.Area();
    if (static_cast<double>(changed) > kWholeShare * next.size.first * next.size.second) {
      boxes.clear();
      whole = true;
    }
  }
  if (!whole && static_cast<double>(changed) <= kAheadShare * next.size.first * next.size.second) {
    // A step that draws little or nothing readies what a moving camera will show.
    bool drawn = false;
    for (const Ref<Camera>& camera : cameras) {
      if (!drawn) Guarded([&] { drawn = camera->PrepareTilesAhead(); });
    }
  }
  if (whole || !boxes.empty()) {
    std::swap(shown, next);
    new_picture = true;
    ++pictures_drawn;
    const auto paint_all = [&](const PixelBox* within, bool over_tiles) {
      if (cleared_black) {
        BindScreen(within);
        gl::Painter::Clear(Color::Black());
      }
      for (size_t at = 0; at < cameras.size(); ++at) {
        // A camera that keeps the depth reads what every camera before it left, also beside the boxes they drew.
        const bool depth_kept =
            std::any_of(cameras.begin() + static_cast<std::ptrdiff_t>(at) + 1, cameras.end(),
                        [](const Ref<Camera>& later) { return later->Clear == CameraClear::Nothing; });
        Guarded([&] { cameras[at]->Paint(within, over_tiles, depth_kept); });
      }
    };
    // Kept from picture to picture, as the lists above.
    static List<PixelBox> over;
    static List<PixelBox> redrawn;
    over.clear();
    redrawn.clear();
    const Tiling tiling = boxes.empty() && !cleared_black && !shown.overlaid
                              ? TilingOf(cameras, first_pieces, shown, over, redrawn)
                              : Tiling::kNone;
    // A box of change of a camera that stands still on its tiles is drawn over them, unless something in it must be
    // drawn with all that lies there.
    const bool resting = !boxes.empty() && !cleared_black && !shown.overlaid && RestsOnTiles(cameras, shown, redrawn);
    // Where the tiles show the whole view, such a box is drawn over them all the same, and then only where it meets one
    // of `redrawn` with all that lies there, as a whole picture over them is.
    const bool redrawn_within = resting && at_rest_on_tiles;
    const auto over_tiles = [&](const PixelBox& box) {
      return resting && (redrawn_within ||
                         std::ranges::none_of(redrawn, [&](const PixelBox& other) { return other.Overlaps(box); }));
    };
    // Kept from picture to picture, as the lists above: for the check below, what was drawn as it always was.
    static List<PixelBox> exact;
    exact.clear();
    if (over_tiles_joined) {
      // A box drawn as it always was, with all that lies in it, costs more beside its pixels than one over the tiles:
      // those join again by what they cost.
      static List<PixelBox> drawn_whole;
      drawn_whole.clear();
      std::erase_if(boxes, [&](const PixelBox& box) {
        if (over_tiles(box)) return false;
        JoinBox(drawn_whole, box, kChangeJoining);
        return true;
      });
      // What such a box holds is drawn with it.
      std::erase_if(boxes, [&](const PixelBox& box) {
        return std::ranges::any_of(drawn_whole, [&](const PixelBox& joined) { return joined.With(box) == joined; });
      });
      for (const PixelBox& box : drawn_whole) boxes.Add(box);
    }
    if (tiling == Tiling::kPasted) {
      // A moving camera's still room is copied from its tiles; only what moves over it is drawn, and what lies behind
      // the still room drawn with it.
      cameras[0]->PasteTiles(screen);
      for (const PixelBox& box : over) paint_all(&box, true);
      pixels_drawn += AreaOf(over);
    } else if (boxes.empty()) {
      paint_all(nullptr, tiling == Tiling::kShown);
      pixels_drawn += PixelBox::Whole(shown.size.first, shown.size.second).Area();
    } else {
      // Where the tiles show the whole view, the boxes over them are drawn all at once, so that a call that reaches
      // into several of them is drawn once: a walker of the parade is made of some twenty calls, and its boxes and
      // its neighbours' overlap.
      static List<PixelBox> over_boxes;
      over_boxes.clear();
      for (const PixelBox& box : boxes) {
        if (over_tiles(box)) over_boxes.Add(box);
      }
      bool at_once = false;
      if (redrawn_within && cameras.size() == 1 && over_boxes.Count() > 1) {
        // Where it fails on the way, each box is drawn again by itself.
        if (!Guarded([&] { at_once = cameras[0]->PaintOverTiles(over_boxes); })) at_once = false;
      }
      // Where boxes overlap, one drawn as it always was comes after those over the tiles, so that the pixels that they
      // share are exact.
      for (const bool over : {true, false}) {
        if (over && at_once) continue;
        for (const PixelBox& box : boxes) {
          if (over_tiles(box) == over) paint_all(&box, over);
        }
      }
      pixels_drawn += AreaOf(boxes);
      if (redrawn_within) {
        for (const PixelBox& box : boxes) {
          for (const PixelBox& other : redrawn) {
            const PixelBox meet = box.Meet(other);
            if (meet.IsEmpty()) continue;
            paint_all(&meet, false);
            pixels_drawn += meet.Area();
            if (CheckPartsAgainstWhole) exact.Add(meet);
          }
        }
      }
    }
    if (tiling != Tiling::kNone) {
      for (const PixelBox& box : redrawn) paint_all(&box, false);
      pixels_drawn += AreaOf(redrawn);
    }
    glDisable(GL_SCISSOR_TEST);
    const bool tiled = std::ranges::any_of(cameras, [](const Ref<Camera>& camera) { return camera->DrewTiles(); });
    if (boxes.empty()) {
      noisy.clear();
      if (tiled) noisy.Add(PixelBox::Whole(shown.size.first, shown.size.second));
    } else {
      for (const PixelBox& box : boxes) {
        if (over_tiles(box)) JoinBox(noisy, box, kChangeJoining);
      }
    }
    if (CheckPartsAgainstWhole && (!boxes.empty() || tiled)) {
      drawing_into = &check;
      paint_all(nullptr, false);
      drawing_into = &screen;
      const Image drawn_whole = check.Read();
      const Image drawn_in_parts = screen.Read();
      // A pixel that a picture drawn over the tiles left, and that no box drawn as it always was has drawn since, may
      // hold their noise; any other must be exact.
      for (const PixelBox& box : boxes) {
        if (!over_tiles(box)) exact.Add(box);
      }
      const auto meets = [](const List<PixelBox>& list, int x, int y) {
        return std::ranges::any_of(list, [&](const PixelBox& box) { return box.Contains(x, y); });
      };
      bool any_noise = false;
      for (int y = 0; y < drawn_whole.Height; ++y) {
        for (int x = 0; x < drawn_whole.Width; ++x) {
          const auto at = static_cast<size_t>(y) * drawn_whole.Width + x;
          const bool may_be_noisy = meets(noisy, x, y) && !meets(exact, x, y);
          any_noise = any_noise || may_be_noisy;
          const Color32 a = drawn_whole.Pixels[at], b = drawn_in_parts.Pixels[at];
          if (a == b) continue;
          if (!may_be_noisy) {
            ++pixels_drawn_wrong;
            continue;
          }
          ++tile_noise.differing;
          for (const int difference : {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}) {
            tile_noise.largest = std::max(tile_noise.largest, std::abs(difference));
            tile_noise.squares += difference * difference;
          }
        }
      }
      if (any_noise) {
        ++tile_noise.pictures;
        tile_noise.pixels += std::ssize(drawn_whole.Pixels);
      }
    }
  }
  cameras.clear();

  // The pass of immediate drawing runs in every picture, though it rarely draws: what it draws, it draws over all.
  const PixelBox nothing;
  const auto [width, height] = PictureSize();
  screen.Bind(width, height, shown.overlaid ? nullptr : &nothing);
  if (Overlay::DrawAll(static_cast<float>(screen.Height()) / Screen::Height()) == 0) return;
  screen.Bind(width, height);
  shown.overlaid = true;
  if (std::exchange(new_picture, true)) return;
  ++pictures_drawn;
  pixels_drawn += PixelBox::Whole(width, height).Area();
}

}  // namespace kivo
