#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "engine/math/color.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class CollisionArea;
class Item;
class MeshRenderer;
class Texture;
class TouchInputParser;
struct VTouch;

/// A canvas in the world, such as a whiteboard: a finger paints on it, and the painting is kept.
class DrawSurface : public ComponentContainer {
 public:
  using Pixels = std::shared_ptr<List<uint8_t>>;

  /// How one brush paints: its shape, size steps, blend mode and sounds.
  struct BrushSettings {
    enum class BrushTypeEnum { Default = 0, Square = 1, Spray = 2 };

    /// One size step, chosen by the surface's `CurrentSizeIndex`.
    struct BrushSizeSetting {
      float SizeMod = 1;
      float Alpha = 1;
      bool CanDrip = false;
      float SprayThickness = 1;
    };

    Ref<DrawSurface> OwnerSurface;
    BrushTypeEnum Type = BrushTypeEnum::Default;
    bool ConstantDraw = false;
    bool ConnectDrawnBrushes = true;
    int Diameter = 64;
    /// Gives the size instead of `Diameter` when set.
    Ref<CollisionArea> Area;
    bool UseAdditiveColors = false;
    PlayRandomClip DrawSoundStart;
    PlayRandomClip DrawSoundMoving;
    PlayRandomClip DrawSoundEnd;
    List<BrushSizeSetting> Sizes;

    const BrushSizeSetting& GetCurrentSize() const;
    int GetWidth() const;
    int GetHeight() const;
    int GetSize() const { return GetWidth() * GetHeight(); }
    float GetAlpha() const { return GetCurrentSize().Alpha; }
  };

  /// A run of paint going down from a stamp.
  struct DripClass {
    Vector2 Pixel;
    int YStart = 0;
    int YTarget = 0;
    float Speed = 1;
    float TimeStarted = 0;
    Color32 Color;
  };

  class SerializableDrawSurface : public SerializableBaseCC {
   public:
    DECLARE_KEPT_OBJECT_RECORD();

    Pixels DrawSurfacePixels;
  };

  static inline List<Ref<DrawSurface>> AllDrawSurfaces;
  static constexpr int MaxTouches = 20;
  static inline int CurrentEraserCount = 0;

  List<BrushSettings> Brushes;
  int CurrentBrushIndex = 0;
  int CurrentSizeIndex = 0;
  float PerlinMagnitude = 0.1f;
  Color32 CanvasColor{255, 255, 255, 255};
  Color32 PaintColor{255, 0, 0, 255};
  /// The least time between two uploads of the canvas.
  float Latency = 0.035f;
  /// Pixels per world unit.
  float ResolutionScaler = 50;
  Ref<Texture> StartTexture;
  Ref<CollisionArea> TextureSizeArea;
  std::string TargetTexture = "_MainTex";
  Ref<Item> FrameSpawner;
  BrushSettings DripBrush;
  float DripChance = 0.1f;
  int DripLength = 20;
  float DripSpeed = 1;
  bool DrawRandomStuffOnStart = false;
  int RandomStuffSeed = 0;
  int BrushIndexForRandomStuff = 0;
  Color32 ColorForRandomStuff;
  bool DebugMode = false;
  bool DebugShouldPaintOnStart = false;

  Ref<Texture> CurrentTexture;
  int texWidth = 0;
  int texHeight = 0;
  /// Shared with the save record.
  Pixels texPixels;
  Vector2 debugPixel;

  void TouchPaint(const VTouch& touch, bool insideTouchArea);
  void TouchPaint(BrushSettings& brush, Vector2 posWorld, Color32 color, const VTouch& touch,
                  const Ref<CollisionArea>& area, bool forceNoLine, bool erase, bool playSound);
  void Erase(BrushSettings& brush, Vector3 posWorld, const Ref<CollisionArea>& area, const VTouch& touch,
             bool forceNoLine);

  int GetWidthInPixels() const;
  int GetHeightInPixels() const;
  void ClearImage();
  void ApplyStartTexture();
  void DrawRandomStuff();
  void DebugPaintOnStart();
  void UpdateTexture();
  void ClearDrawnPixelsArray();
  void CreateQuad();
  void OnSpawnedFrame(Ref<Item> item);
  void SetDebugPixel(Vector2 uv);
  void DrawColorAtUV(Vector2 uv);
  void DrawColorOnPixel(Vector2 pixelCoordinates);
  Vector2 ConvertFromPixelSpaceToWorldSpace(Vector2 pixel) const;

  // The rasteriser, in pixel coordinates from the canvas's bottom-left corner.
  void DrawBrush(BrushSettings& brush, Color32 color, Vector2 touchPos);
  void DrawLine(BrushSettings& brush, Color32 color, Vector2 startCenter, Vector2 endCenter);
  void DrawCircle(BrushSettings& brush, Color32 color, Vector2 touchPos);
  void DrawSquare(BrushSettings& brush, Color32 color, Vector2 touchPos);
  void DrawSpray(BrushSettings& brush, Color32 color, Vector2 touchPos);
  /// `brush` gives the blend mode and alpha of the fill.
  void DrawRotatedRomb(const BrushSettings& brush, Color32 color, Vector2 center, Vector2 corner1, Vector2 corner2,
                       Vector2 corner3, Vector2 corner4);
  bool IsPixelInsideRect(int pixelX, int pixelY, Vector2 corner1, Vector2 corner2, Vector2 corner3,
                         Vector2 corner4) const;
  static bool TryGetEdgeYUsingMyX(int x, Vector2 p1, Vector2 p2, int& y);
  static int GetYAtXBetweenTwoPositions(float x, Vector2 pos1, Vector2 pos2);
  static bool IsValueBetweenValues(float val, float compValue1, float compValue2);
  static Vector2 RotatePointAroundPivot(Vector2 point, Vector2 pivot, float angles);
  void TryDrawPixel(const BrushSettings& brush, int x, int y, Color32 color);
  void DrawColorOnPixel(int pixelIndex, int drawnPixelIndex, Color32 color, bool useAdditiveColors, float alpha);
  void UpdateDrips();
  bool IsPixelInsideEdge(int x, int y, Vector2 corner, Vector2 cornerNormal);
  static Vector2 GetNormal(Vector2 dirToNextVertex);

  const std::deque<DripClass>& Drips() const { return drips; }
  bool TextureNeedsUpdate() const { return textureNeedsUpdate; }

  void ManagedUpdate() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void InitializeEverything();
  /// A buffer of the canvas's size, or none; a damaged one is logged and left out.
  bool AcceptsPixels(const Pixels& pixels) const;
  void StartCanvas();
  void Upload();
  /// Whether (x, y) lies on the canvas, inside the buffer, and is not yet painted in this period.
  bool CanPaint(int x, int y, int& index) const;
  void PlaySound(PlayRandomClip& sound, bool wanted);

  int textureID = 0;
  Ref<TouchInputParser> touchParser;
  Ref<MeshRenderer> renderer;
  List<bool> drawnPixelsThisFrame;
  List<Vector2> touchedPixelPos;
  List<Vector2> touchedPixelPosOld;
  bool curInsideDrawArea = false;
  bool prevInsideDrawArea = false;
  bool textureNeedsUpdate = false;
  float perlinRandomizer = 0.5f;
  std::deque<DripClass> drips;
  float timeLastUpdated = -1;
  Vector2 pixelDir;
  bool started_ = false;
};

}  // namespace kivo
