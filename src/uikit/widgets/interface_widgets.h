#pragma once

#include "engine/animation/animation.h"
#include "engine/math/geometry.h"
#include "render/vector/svg_mesh_resource.h"
#include "uikit/canvas/canvas_button.h"
#include "uikit/toolkit/kivo_responders.h"

namespace kivo {

class Camera;
class KivoTextView;
class Mesh;
class SVGMeshComponent;

/// An interface button that grows a little while it is pressed.
class GenericButton : public CanvasButton {
 public:
  static constexpr float PRESSED_SCALE = 1.2f;
  static constexpr float NORMAL_SCALE = 1.0f;
  static constexpr float TIME_TO_SCALE = 0.1f;

  /// Its own object when not authored.
  Ref<GameObject> OverrideTransform;
  /// 0 reads as PRESSED_SCALE.
  float OverridePressedScale = 0;
  Event<> OnDown;

  void OnPointerDown(const PointerEventData& event) override;

 protected:
  void Awake() override;
  void DoStateTransition(SelectionState state, bool instant) override;
  void Update() override;

 private:
  float m_TargetScale = 1;
  float m_FromScale = 1;
  float m_ScaleTime = 0;
  SelectionState m_PreviousState = SelectionState::Normal;
};

/// A growing button that tells of every change of its look.
class StateChangeCallbackButton : public GenericButton {
 public:
  Event<> OnPressed;
  Event<> OnNormal;
  Event<> OnDisabled;
  Event<> OnHighlighted;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;
};

/// A button of three pieces whose middle stretches to fit its text.
class HorizontallyScalableButton : public Component {
 public:
  struct Graphic {
    Ref<KivoView> View;
    Ref<KivoView> MeshView;
    Ref<SVGMeshComponent> MeshComponent;
    Ref<Mesh> Mesh;
    Bounds CachedBounds;

    float Width() const { return CachedBounds.size.x; }
    float Height() const { return CachedBounds.size.y; }
  };

  Ref<KivoTextView> textView;
  Ref<KivoButton> Button;
  Graphic leftGraphic;
  Graphic centerGraphic;
  Graphic rightGraphic;
  bool addLeftMeshWidthToLeftMargin = false;
  bool addRightMeshWidthToRightMargin = false;
  float LeftMargin = 0;
  float RightMargin = 0;
  Bounds cachedTextBounds;
  float minWidth = 0;

  float GetTotalLeftMargin() const;
  float GetTotalRightMargin() const;
  void Relayout();
  void SetText(const std::string& text);
  /// A piece given as none keeps its mesh.
  void SetMeshes(const SVGMeshResource::Reference* left, const SVGMeshResource::Reference* center,
                 const SVGMeshResource::Reference* right);
  static void CacheMesh(Graphic& graphic);

 protected:
  /// After the label's own start, which may put a translated text in.
  int StartOrder() const override { return 1; }
  void Awake() override;
  void OnValidate() override;
  void Start() override;
};

/// Hides an object when the button beside it is tapped, or when a key of the scene calls `Deactivate`.
class DeactivateOnTap : public Component, public IKivoButtonListener {
 public:
  Ref<GameObject> objectToDeactivate;

  void Deactivate();
  void ButtonTapped(const Ref<KivoButton>& button) override;

 protected:
  void Start() override;
};

/// Shrinks a stretched rectangle of the interface layer to the part of the screen that nothing covers.
class ScaleRectTransformToSafeArea : public Component {
 protected:
  void Start() override;
};

/// Keeps an object at a corner, an edge or the middle of the screen, whatever the screen's shape.
class ViewportAnchor : public Behaviour {
 public:
  enum class XAnchorEnum { Left, Center, Right };
  enum class YAnchorEnum { Bottom, Center, Top };

  Event<> OnCorrectedPosition;
  /// From the anchored point, in world units.
  Vector2 Anchor;
  /// The main camera when not authored.
  Ref<Camera> viewportCamera;
  bool PixelCorrect = false;
  XAnchorEnum XAnchor = XAnchorEnum::Left;
  YAnchorEnum YAnchor = YAnchorEnum::Bottom;
  bool Locked = false;
  bool skipCorrectPositionOnAwake = false;
  bool delayOneFrame = false;
  bool useSafeAreaInsets = false;

  Ref<Camera> GetViewportCamera();
  void CorrectPosition();
  /// Takes the object's present place as its anchor.
  void UpdateAnchor();
  bool HasCorrectedPosition() const { return hasCorrectedPosition; }

 protected:
  void Awake() override;

 private:
  static Routine CorrectNextFrame(Ref<ViewportAnchor> self);

  bool hasCorrectedPosition = false;
};

}  // namespace kivo
