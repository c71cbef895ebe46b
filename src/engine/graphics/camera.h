#pragma once

#include <memory>
#include <optional>
#include <span>
#include <tuple>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/renderer.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace kivo {

class RenderTexture;
class StillTiles;
namespace gl {
class RenderTarget;
}

enum class CameraClear { SolidColor, DepthOnly, Nothing };

/// An orthographic view of the scene along +z, onto the screen or into a texture.
/// Screen and viewport points count from the bottom left; their z is the distance from the camera.
class Camera : public Component {
 public:
  /// Half the height of the view, in world units.
  float OrthographicSize = 5;
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000;
  /// One bit for each layer that it sees.
  int CullingMask = ~0;
  CameraClear Clear = CameraClear::SolidColor;
  Color BackgroundColor = Color::Black();
  /// Cameras draw by rising depth.
  float Depth = 0;
  /// None draws onto the screen.
  Ref<RenderTexture> TargetTexture;
  /// Its still tiles show the still part of the view while it stands still too, wherever it stands on whole pixels: for
  /// a view that never scrolls but whose moving things cover most of it, so that its still background is drawn once.
  bool TilesAtRest = false;

  /// The first enabled camera tagged "MainCamera", or none.
  static Ref<Camera> Main();
  /// The enabled ones, in the order of drawing.
  /// How many entries of the enabled renderers all cameras have culled so far: at rest, only those whose bounds
  /// are not kept.
  static int64_t EntriesCulled() { return entries_culled_; }
  static List<Ref<Camera>> All();

  int PixelWidth() const;
  int PixelHeight() const;
  /// Width over height: the target's, unless one was set.
  float Aspect() const;
  void SetAspect(std::optional<float> aspect) { aspect_ = aspect; }

  /// From the size and the planes, unless one was set, which may mirror.
  Matrix4 ProjectionMatrix() const;
  void SetProjectionMatrix(const Matrix4& projection) { projection_ = projection; }
  void ResetProjectionMatrix() { projection_.reset(); }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
  /// Starts on the near plane.
  Ray ScreenPointToRay(Vector2 screen) const;
  /// The box of the world that holds all that it can see.
  Bounds ViewBounds() const;

  /// Draws into its texture now, also while disabled and without a window.
  void Render();

  /// For a frame of a moving camera: adds the boxes of all that its still tiles do not hold, those that can be drawn
  /// over the tiles to `over` and those that must be drawn with all that lies in their box to `boxed`. False where the
  /// tiles are not ready.
  bool LiveBoxes(std::vector<PixelBox>& over, std::vector<PixelBox>& boxed);
  /// Copies its still tiles straight into the screen's plain picture.
  void PasteTiles(gl::RenderTarget& screen);
  /// Whether it stands still on its tiles' grid in this frame, so that its boxes of change can be drawn over them.
  bool RestsOnTiles() const;
  /// Whether its tiles show the view in this frame while it stands still, so that its boxes of change can be drawn over
  /// them too.
  bool ShowsTilesAtRest() const;

 protected:
  void OnEnable() override;

 private:
  friend class Display;

  Matrix4 WorldToView() const;
  /// The same as All, into a list that keeps its room from frame to frame: drawing allocates nothing.
  static void All(List<Ref<Camera>>& cameras);
  /// What it sees, and beside the view as far as `margin` world units on each side: places in Renderer::Shown.
  void Cull(std::vector<int>& seen, float margin = 0);
  /// Logs an error where the bounds kept differ from those of now.
  static void CheckKept(const Renderer::Kept& kept);
  /// Makes the draw callbacks, and with `paint` the picture too.
  void Draw(bool paint);
  /// Culls and makes the draw callbacks, and with `paint` collects what is to be drawn, for `Describe` and `Paint`.
  void Prepare(bool paint);
  /// What it collected, as drawn onto a target of this size: its clearing first, if it clears.
  void Describe(std::vector<DrawnPiece>& into, int width, int height);
  /// Draws what it collected into its target, only within the box when one is given; `over_tiles`, a moving camera
  /// draws its still tiles and over them what they do not hold. Unless `depth_kept` (a camera after it draws on its
  /// depth), one that only clears the depth and draws nothing in the box leaves it alone, and over a whole picture
  /// clears it only around what it draws.
  void Paint(const PixelBox* within = nullptr, bool over_tiles = false, bool depth_kept = true);
  /// For a camera whose tiles show the view at rest: draws its boxes of change over them all at once, each call that
  /// they do not hold once for all the boxes that it reaches into, rather than box by box. False, drawing nothing,
  /// where the tiles cannot show this picture.
  bool PaintOverTiles(std::span<const PixelBox> boxes);
  /// Draws into its texture, unless it holds this very picture already.
  void PaintTexture();
  /// While nothing changes: draws one of its still tiles that is not ready, if any. Whether it drew one.
  bool PrepareTilesAhead();
  /// Whether its last picture was drawn from its still tiles.
  bool DrewTiles() const { return drew_tiles_; }

  std::optional<float> aspect_;
  std::optional<Matrix4> projection_;
  bool drawing_ = false;
  /// What the last cull found; empty between draws.
  std::vector<int> seen_;
  DrawList list_;
  std::vector<DrawnPiece> pieces_;
  /// What it last drew into its texture, and the texture's stamp after that.
  uint64_t painted_print_ = 0;
  uint64_t painted_stamp_ = 0;
  /// For a camera that clears the screen: its still part, drawn once while it moves.
  std::unique_ptr<StillTiles> tiles_;
  /// For each renderer culled, whether it is in the view itself.
  std::vector<bool> in_view_;
  /// What the last cull read beside the entries themselves, while it stands.
  struct Culled {
    Bounds view;
    float margin;
    int mask;
    uint64_t kept_changes;
    uint32_t features;
    uint32_t meshes_gone;
    uint32_t mesh_changes;
    size_t entries;
    /// The fields beside the view and the margin, which compare as they are.
    auto Counts() const { return std::tie(mask, kept_changes, features, meshes_gone, mesh_changes, entries); }
    bool operator==(const Culled& other) const;
  };
  std::optional<Culled> culled_;
  /// Of the last cull: the renderers seen that keep their bounds, each with whether it was in the view itself, and
  /// the places of those that keep none, which each cull tests anew, as it does those changed since.
  std::vector<std::pair<int, bool>> culled_seen_;
  std::vector<int> culled_changing_;
  std::vector<int> checked_seen_;
  /// For a cull that keeps what the last one saw: the places tested anew, and the lists above as they become.
  std::vector<int> retested_;
  std::vector<std::pair<int, bool>> still_seen_;
  std::vector<int> still_changing_;
  /// By place in Renderer::Shown, whether the renderer there lies below the camera, once asked, while culling keeps
  /// what it saw; -1 where not yet asked.
  std::vector<signed char> follows_;
  /// Whether the renderer at that place in Renderer::Shown moves with the camera, whose object is given.
  bool Follows(int at, Renderer& renderer, const Ref<GameObject>& camera);
  static inline int64_t entries_culled_ = 0;
  bool drew_tiles_ = false;
  /// The calls that are not drawn over the still tiles.
  std::vector<bool> left_out_;

 public:
  Camera();
  ~Camera() override;
};

}  // namespace kivo
