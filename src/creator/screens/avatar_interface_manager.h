#pragma once

#include <memory>

#include "core/util/object_pool.h"
#include "creator/avatars/avatar_feature_set.h"
#include "creator/features/feature_categories.h"
#include "creator/screens/avatar_item_cache.h"
#include "engine/math/geometry.h"
#include "engine/scene/behaviour.h"
#include "uikit/toolkit/kivo_responders.h"

namespace kivo {

class AvatarCategoryListController;
class AvatarFeatureCategory;
class AvatarInterfaceBackground;
class AvatarMannequin;
class AvatarPaletteController;
class AvatarRandomization;
class AvatarSlotsController;
class AvatarSlotsView;
class AvatarWobbinField;
class Camera;
class ComponentContainer;
class DepthSort;
class GameObject;
class KivoView;
class ParticleSystem;
struct AvatarMenuGroup;

/// Told each time the creator's mannequin shows a changed character.
class IAvatarMannequinListener {
 public:
  virtual ~IAvatarMannequinListener() = default;
  virtual void OnMannequinChanged(const AvatarFeatureSet& featureSet) = 0;
};

/// Told each time the creator opens another category of its menu.
class IAvatarFeatureCategoryListener {
 public:
  virtual ~IAvatarFeatureCategoryListener() = default;
  virtual void OnFeatureCategorySelected(const Ref<AvatarFeatureCategory>& category, bool colorPicker) = 0;
};

/// The character creator: the row of her own characters, and the mannequin on which she dresses one of them.
class AvatarInterfaceManager : public Behaviour, public IKivoButtonListener {
 public:
  enum class InterfaceState { Slots, Customization };

  /// One character as the creator edits it; the front and back references share the holder of an age group.
  struct ReferencedFeatureSet {
    AvatarFeatureSet Value;
  };

  /// The render layer of the mannequin copies that the preview camera draws.
  static constexpr int MANNEQUIN_COPY_CAMERA_LAYER = 19;
  static constexpr int MannequinPoolSize = 30;
  static constexpr float MannequinScale = 1.54f;

  // Authored
  Ref<AvatarMannequin> MannequinPrefab;
  Ref<Camera> MannequinPreviewCopyCamera;
  Ref<KivoView> RootView;
  Ref<KivoView> MannequinAnchor;
  Ref<ParticleSystem> MannequinSmokeEffect;
  Ref<AvatarInterfaceBackground> BackgroundView;
  /// Looked up when the scene loads.
  Ref<ComponentContainer> rootViewCC;
  Ref<ComponentContainer> backgroundCC;
  Ref<AvatarPaletteController> PaletteController;
  Ref<AvatarCategoryListController> CategoryListController;
  Ref<AvatarSlotsView> SlotsView;
  Ref<AvatarWobbinField> WobbinBackground;

  // The default body of the ages from kid on, and of a baby
  int DefaultHeadID = 0;
  int DefaultEarsID = 0;
  int DefaultTorsoID = 0;
  int DefaultLegID = 0;
  int DefaultArmID = 0;
  int DefaultBabyHeadID = 0;
  int DefaultBabyEarsID = 0;
  int DefaultBabyTorsoID = 0;
  int DefaultBabyLegID = 0;
  int DefaultBabyArmID = 0;
  // The default face, hair and clothes; wrinkles for the old only
  int DefaultEyebrowsID = 0;
  int DefaultEyesID = 0;
  int DefaultMouthID = 0;
  int DefaultNoseID = 0;
  int DefaultHairID = 0;
  int DefaultClothingID = 0;
  int DefaultWrinklesID = 0;
  int DefaultBabyEyebrowsID = 0;
  int DefaultBabyEyesID = 0;
  int DefaultBabyMouthID = 0;
  int DefaultBabyNoseID = 0;
  int DefaultBabyHairID = 0;
  int DefaultBabyClothingID = 0;

  /// The copies that the palette's previews and the slots show.
  ObjectPool<AvatarMannequin> MannequinPool;
  std::unique_ptr<AvatarRandomization> Randomizer;
  /// The screen's safe area, and the whole screen, in world units; measured once, when the scene starts.
  Rect InterfaceRect;
  Rect ScreenWorldRect;

  ReferencedFeatureSet babyFeatureSet;
  ReferencedFeatureSet adultFeatureSet;
  /// The shown one of the two, and the other.
  ReferencedFeatureSet* frontFeatureSet = &adultFeatureSet;
  ReferencedFeatureSet* backFeatureSet = &babyFeatureSet;

  AvatarInterfaceManager();
  ~AvatarInterfaceManager() override;

  /// The creator of the open scene; a destroyed one tests as none.
  static Ref<AvatarInterfaceManager> Instance() { return instance; }
  static bool HasMadeChangesToCharacters() { return hasMadeChangesToCharacters; }
  static void SetHasMadeChangesToCharacters(bool changed) { hasMadeChangesToCharacters = changed; }

  // The edited character (avatar_interface_manager.cpp)

  /// Lays a partial set over the edited character: an id 0 keeps a feature, -1 removes it, an age None keeps the age.
  void ApplyFeatureSet(AvatarFeatureSet featureSet);
  void SelectColor(const Ref<AvatarColorSwatch>& swatch, float lerpAmount);
  void ApplyRandomizedFeatureSet(const AvatarFeatureSet& featureSet);
  /// The baby set for Baby, the front set for None, else the adult set.
  AvatarFeatureSet GetFeatureSet(AgeSetting age) const;
  /// Logs and gives -1 for a category that has no single feature of its own.
  int GetSelectedFeatureID(CharacterFeatureCategoryEnum category) const;
  void AddDefaultFeatures(AvatarFeatureSet& featureSet) const;
  void ResetFeatureSets();
  void LoadCharacterForEditing(const IDcomponent& characterID);
  /// Hair, hat, mask and every colour are shared by the two age groups.
  static void TransferAgeIndependentFeatures(const AvatarFeatureSet& from, AvatarFeatureSet& to);

  // Saving (avatar_interface_saving.cpp)

  void SaveCustomizationChanges();
  void SaveToCharacterSlot(const IDcomponent& characterID);
  /// With pauseSaving, also writes the cache's and the street's files, which the avatar file's clean-up changes.
  void SaveChanges(bool pauseSaving);
  void DeleteAvatar(const IDcomponent& characterID);

  // The menu

  void TransitionToCategory(const Ref<AvatarFeatureCategory>& nextCategory, const AvatarMenuGroup& menuGroup,
                            bool goToColorPicker, bool silent);
  /// Listeners stay for the creator's life.
  void AddFeatureCategoryListener(IAvatarFeatureCategoryListener* listener);
  void AddMannequinListener(IAvatarMannequinListener* listener);
  Ref<AvatarFeatureCategory> GetCurrentCategory() const { return currentCategory; }
  bool IsCurrentlyInColorPicker() const { return isCurrentlyInColorPicker; }
  Ref<AvatarMannequin> GetMannequin() const { return mannequin; }
  AvatarItemCache& GetAvatarItemCache() { return avatarItemCache; }
  bool IsTransitioning() const { return isTransitioning; }
  InterfaceState GetInterfaceState() const { return interfaceState; }
  void SetInterfaceState(InterfaceState state) { interfaceState = state; }
  /// Made on the first call.
  AvatarSlotsController& GetSlotsController();
  /// The root view's depth is measured again in the next frame.
  void RefreshRootThickness() { shouldRefreshRootThickness = true; }

  // The screens (avatar_interface_flow.cpp)

  /// The back button's, and the back key's without a button.
  void ButtonTapped(const Ref<KivoButton>& button) override;
  Routine ExitCharacterCreator();
  void TransitionToInterfaceState(InterfaceState state, const IDcomponent& characterID);
  void TransitionToCustomizationScreen(const IDcomponent& characterID);
  void TransitionToCharacterSlots(const IDcomponent& characterID);
  /// While it runs, the interface takes no touches and the back key is ignored.
  void SetIsTransitioning(bool value);
  void AddDragDropTargetsToMannequin();
  void AddDragDropTargetToMannequinChild(const Ref<GameObject>& child, CharacterFeatureCategoryEnum category,
                                         bool shouldAreaMatchBounds);
  Vector2 MannequinCustomizationPosition() const { return mannequinCustomizationPosition; }

 protected:
  /// Wakes and starts before the views that read it.
  int ExecutionOrder() const override;
  void Awake() override;
  void OnValidate() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MeasureScreen();
  /// A baby is shown on the baby set, every other age on the adult set.
  void ChooseFrontFeatureSet(AgeSetting age);
  /// Hands the shared choices to the back set and shows the front set on the mannequin and to its listeners.
  void ShowFrontFeatureSet();

  static inline Ref<AvatarInterfaceManager> instance;
  static inline bool hasMadeChangesToCharacters = false;

  std::unique_ptr<AvatarSlotsController> slotsController;
  Ref<DepthSort> mannequinDepthSort;
  List<IAvatarFeatureCategoryListener*> categoryListeners;
  List<IAvatarMannequinListener*> mannequinListeners;
  Ref<AvatarFeatureCategory> currentCategory;
  bool isCurrentlyInColorPicker = false;
  bool isFeatureSetChanged = false;
  bool isTransitioning = false;
  InterfaceState interfaceState = InterfaceState::Slots;
  bool shouldRefreshRootThickness = false;
  Ref<AvatarMannequin> mannequin;
  /// Given by the category list when the scene starts: opened with every character. The group lives in the list's
  /// authored menu, which lasts as long as the scene.
  Ref<AvatarFeatureCategory> firstCategory;
  const AvatarMenuGroup* firstCategoryGroup = nullptr;
  Vector2 mannequinCustomizationPosition;
  AvatarItemCache avatarItemCache;
  bool checkIfSlotsViewShouldBeSkipped = true;
};

}  // namespace kivo
