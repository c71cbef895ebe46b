#pragma once

#include <functional>

#include "core/objects/component_container.h"
#include "engine/base/ordered_map.h"
#include "engine/math/color.h"
#include "interactions/animation/animation_timers.h"
#include "navigation/sidewalk/category_id.h"
#include "world/touch/v_touch.h"

namespace kivo {

class Animation;
class MeshAnimationAsset;
class MeshAnimator;
class ParticleSystem;
class Renderer;
class SideWalkToggleController;
class TouchInputParser;
class ViewportAnchor;

/// The sign at the edge of the street view that says which characters it lists; a tap spins it to the next group.
class SideWalkCategorySign : public ComponentContainer {
 public:
  using CategoryID = kivo::CategoryID;

  struct Category {
    kivo::CategoryID CategoryID = CategoryID::None;
    /// The sign spinning into and out of this group.
    Ref<MeshAnimationAsset> SwitchToAnimation;
    Ref<MeshAnimationAsset> SwitchFromAnimation;
    kivo::Color Color = Color::White();
  };

  static constexpr float SAFETY_YIELD_TIME = 0.2f;
  /// How far in from its hidden place the sign stands while shown.
  static constexpr float VISIBLE_X_OFFSET = 2.35f;

  /// Lasts for the run.
  static inline CategoryID currentCategoryID = CategoryID::Favourite;
  static inline bool SwitchingCategory = false;
  static inline bool hasPressed = false;

  List<Category> categoryInfos;
  static inline OrderedMap<CategoryID, Category> categoryInfoDict;
  /// Run once when the slide ends.
  std::function<void()> PostLerp;
  /// On the sign's parent, which the slide moves.
  Ref<kivo::Animation> SquashAnimation;
  Ref<SideWalkToggleController> ToggleController;
  Ref<ParticleSystem> CharacterSpawnParticles;
  Ref<GameObject> PoleRendererTransform;
  Ref<kivo::Animation> SignAnimation;
  RepeatedAnimation wiggleAnimation;

  Ref<MeshAnimator> spinAnimator;
  Ref<TouchInputParser> touchParser;
  Vector3 originalPosition;
  Ref<GameObject> parentTransform;
  float visibleXPosition = 0;
  Ref<Renderer> rend;
  Ref<Renderer> poleRenderer;
  /// On the parent: it places the sign beside the screen's edge.
  Ref<ViewportAnchor> viewportAnchor;
  /// The next switch goes on at once, without the wait and the spin-out.
  bool skip = false;

  static int GetCategoryCount() { return 8; }
  static void SetCurrentCategory(CategoryID category) { currentCategoryID = category; }
  /// None when the category has no entry.
  static const Category* GetCurrentCategory();

  void SwitchCategory(bool switchFromLoadWorld);
  void OnRelease(const VTouch& touch, bool insideTouchArea);
  void OnSideWalkOpen();
  void OnSideWalkClose();
  void OnCorrectedPosition();
  void SetRenderersEnabled(bool enabled);
  void DisableRenderers() { SetRenderersEnabled(false); }
  void EnableTouch();

  Routine PlayInAnimation();
  Routine SwitchCategoryRoutine(bool switchFromLoadWorld);
  Routine LerpXPosition(Vector2 point);

 protected:
  void OnValidate() override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void ManagedUpdate() override;

 private:
  void Recolour();
  void PlaySpin(bool to);
  /// One full round of the seven groups without anybody found.
  int skippedInARow = 0;
};

}  // namespace kivo
