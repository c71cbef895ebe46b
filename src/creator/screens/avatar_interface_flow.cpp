/*
 * Runs the creator's scene from waking to leaving, and moves it between the character slots and
 * the customization screen. Awake measures the screen in world units; Start builds the large
 * mannequin and the pool of small ones, then lays out the views with those measurements. Update
 * handles the first visit, a pending thickness calculation and the back key. Each change of screen
 * starts a routine of the transition driver and sets interfaceState, which decides whether going
 * back leads to the slots or out of the creator. Edits are saved on the way to the slots, and
 * SaveChanges runs again before the scene is left.
 */
#include "characters/rig/character_part_helper.h"
#include "core/app/initiate_pools.h"
#include "core/audio/audio_manager.h"
#include "core/util/extensions.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "creator/avatars/user_created_character_references.h"
#include "creator/features/character_feature_drag_drop_target.h"
#include "creator/menu/avatar_category_list_controller.h"
#include "creator/palette/avatar_palette_controller.h"
#include "creator/palette/avatar_randomization.h"
#include "creator/screens/avatar_interface_background.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/avatar_interface_transition_driver.h"
#include "creator/screens/avatar_mannequin.h"
#include "creator/screens/resource_package_character_creator_ui.h"
#include "creator/slots/avatar_slots_controller.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "interactions/motion/wait_for_scene.h"
#include "render/animation/mesh_animator.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"
#include "world/depth/scene_depth_handler.h"

namespace kivo {

namespace {

/// How long the exit waits, at most, for the scene to come to rest before the avatar file is written.
constexpr float kExitSettleSeconds = 3;
constexpr const char* kCreatorLocation = "CharacterCreatorLocation";
/// Before the creator's views, which read the measured screen and the slots.
constexpr int kWakesBeforeTheViews = -100;

/// The rectangle between two screen corners, in the world.
Rect ScreenToWorld(const Camera& camera, Vector2 min, Vector2 max) {
  // Both corners are taken at the depth of the near plane, and only their x and y are kept.
  const Vector3 a = camera.ScreenToWorldPoint({min.x, min.y, camera.NearClipPlane});
  const Vector3 b = camera.ScreenToWorldPoint({max.x, max.y, camera.NearClipPlane});
  return Rect::FromMinMax(a.XY(), b.XY());
}

}  // namespace

// Set-up

int AvatarInterfaceManager::ExecutionOrder() const { return kWakesBeforeTheViews; }

void AvatarInterfaceManager::Awake() {
  // Repeats the lookup at run time, so the containers do not depend on validation having happened
  // before.
  OnValidate();
  MeasureScreen();
  if (MannequinPreviewCopyCamera) MannequinPreviewCopyCamera->SetEnabled(false);
  // These point at the manager's own two sets and own nothing. The front one supplies the
  // character's id when the user goes back to the slots.
  frontFeatureSet = &adultFeatureSet;
  backFeatureSet = &babyFeatureSet;
  instance = this;
}

void AvatarInterfaceManager::OnValidate() {
  // A missing view leaves its container null, and the code that uses the containers tests for
  // that.
  rootViewCC = RootView ? RootView->GetComponent<ComponentContainer>() : nullptr;
  backgroundCC = BackgroundView ? BackgroundView->GetComponent<ComponentContainer>() : nullptr;
}

void AvatarInterfaceManager::MeasureScreen() {
  // The bake loads the scene without a screen.
  if (!Application::IsPlaying()) return;
  // The creator wakes before the scene's camera is enabled.
  Ref<Camera> camera = Camera::Main();
  if (const Ref<GameObject> tagged = camera ? nullptr : GameObject::FindWithTag("MainCamera")) {
    camera = tagged->GetComponent<Camera>();
  }
  if (!camera) return Log::Error("The creator finds no main camera to measure the screen with");
  const Rect safe = Screen::SafeArea();
  // The first rectangle covers the safe area, the second the whole screen. The gap between their
  // lower edges is the inset by which the background is raised and extended.
  InterfaceRect = ScreenToWorld(*camera, {safe.XMin(), safe.YMin()}, {safe.XMax(), safe.YMax()});
  ScreenWorldRect = ScreenToWorld(*camera, {0, 0}, Screen::Size());
}

void AvatarInterfaceManager::Start() {
  hasMadeChangesToCharacters = false;
  InitiatePools::InitPools();
  // Nothing below runs without these two, including the category list, the randomizer's Init and
  // the music.
  if (!MannequinPrefab || !MannequinAnchor) return Log::Error("The creator has no mannequin to show");
  // The pool serves the small previews, such as the randomization button's. The large mannequin is
  // a separate instance that never comes from the pool.
  MannequinPool.InitPool(MannequinPrefab, MannequinPoolSize);
  mannequin = Instantiate(MannequinPrefab, MannequinAnchor->GetObject());
  mannequin->SetSVGTolerance(SVGToleranceLevel::HighDetail);
  if (mannequin->ScaleTransform) {
    mannequin->ScaleTransform->SetLocalScale({MannequinScale, MannequinScale, 1});
  }
  // Points into the mannequin, so it is valid only as long as the mannequin exists.
  mannequinDepthSort = &mannequin->DepthSorting;
  // Needs the instantiated mannequin, because the targets are added to its parts.
  AddDragDropTargetsToMannequin();
  if (MannequinSmokeEffect) MannequinSmokeEffect->GetObject()->SetAsLastSibling();
  // Read before any transition has run, and later passed to each transition to customization as
  // the mannequin's place on that screen.
  mannequinCustomizationPosition = MannequinAnchor->GetUIPosition();

  // Comes after the mannequin is instantiated, so that the search can find the containers on it as
  // well.
  for (const Ref<ComponentContainer>& container : FindAllInScene<ComponentContainer>()) {
    ZellSerialization::SetupDepth(container);
  }
  if (const Ref<SceneDepthHandler> depth = SceneDepthHandler::Instance()) {
    if (rootViewCC) depth->AddToPendingThickness(&rootViewCC->DepthSorting);
    if (backgroundCC) depth->AddToPendingThickness(&backgroundCC->DepthSorting);
    depth->AddToPendingThickness(mannequinDepthSort);
  }

  if (CategoryListController) CategoryListController->PopulateCategoryList(firstCategory, firstCategoryGroup);
  // Fills the lists that the randomization button draws from; a roll before this point would raise
  // an error.
  Randomizer->Init();

  if (RootView) {
    // The root gets its size before the relayout, so that the views below it are arranged for the
    // safe area and not for their old size.
    if (RootView->rect) RootView->rect->SetSize({InterfaceRect.width, InterfaceRect.height});
    RootView->RelayoutRecursively();
  }
  if (BackgroundView) BackgroundView->AdaptToScreenSize(InterfaceRect, ScreenWorldRect);
  if (PaletteController) PaletteController->AdaptToScreenSize(InterfaceRect);
  // The mannequin is a child of the anchor, so this hides it too.
  MannequinAnchor->GetObject()->SetActive(false);

  const Ref<ResourcePackageCharacterCreatorUI> sounds = ResourcePackageCharacterCreatorUI::Instance();
  // Plays in a loop, and only when music is allowed and the package has a track.
  if (AudioManager::AllowedToPlayMusic() && sounds && sounds->SFX_Music) {
    AudioManager::Play(AudioParams::Create(sounds->SFX_Music, nullptr,
                                           {.Loop = true, .MinDistance = AudioParams::kMadeInCodeMinDistance}));
  }
}

void AvatarInterfaceManager::Update() {
  // Checked once, in the first update where the flag is set, and then switched off.
  if (checkIfSlotsViewShouldBeSkipped) {
    // With nobody made yet, the first visit goes straight to making a character, without the smoke of a new one.
    const Ref<UserCreatedCharacterReferences> references = UserCreatedCharacterReferences::GetSharedInstance();
    const AvatarSerializationManager& avatars = AvatarSerializationManager::GetSharedInstance();
    // The test for an empty list is needed because none_of is true for one, and References[0]
    // would then read past its end.
    if (references && !references->References.empty() &&
        std::ranges::none_of(references->References,
                             [&](const IDcomponent& id) { return avatars.HasSaveDataForCharacter(id); })) {
      TransitionToCustomizationScreen(references->References[0]);
      shouldRefreshRootThickness = true;
      interfaceState = InterfaceState::Customization;
    }
    // Cleared only after the transition has been started: TransitionToCustomizationScreen reads
    // the flag to leave out the smoke.
    checkIfSlotsViewShouldBeSkipped = false;
  }
  // Whoever changes the screen only sets this flag, so several requests before an update cost one
  // calculation. The first-visit branch above sets it in time for the same update.
  if (shouldRefreshRootThickness) {
    shouldRefreshRootThickness = false;
    if (rootViewCC) rootViewCC->DepthSorting.CalculateBaseThickness();
  }
  // The back key waits for a transition, and for a change of scene that is on its way, as the back button does.
  if (!isTransitioning && !LoadingManager::LockGuiInteractions && Input::KeyWentDown(Key::Escape)) {
    // The key takes the same path as the back button; the argument is ignored, so null will do.
    ButtonTapped(nullptr);
  }
}

void AvatarInterfaceManager::OnDestroy() {
  // The slots leave the avatar file's run-long events with the scene, or every visit would leave 30 behind.
  // Instance keeps pointing here, and tests as none from now on.
  if (slotsController) slotsController->UnsubscribeAll();
}

// The way between the screens, and out

void AvatarInterfaceManager::ButtonTapped(const Ref<KivoButton>& /*button*/) {
  ResourcePackageCharacterCreatorUI::PlayOnce(&ResourcePackageCharacterCreatorUI::SFX_ButtonBack);
  // From any state but customization, going back means leaving the creator.
  if (interfaceState != InterfaceState::Customization) {
    LoadingManager::Transition(ExitCharacterCreator(), false);
    return;
  }
  // Passes on the id of the character being edited, so that the transition knows which one the
  // user comes from.
  TransitionToCharacterSlots(frontFeatureSet->Value.CharacterID);
  shouldRefreshRootThickness = true;
  interfaceState = InterfaceState::Slots;
}

// Waits a frame, then up to three seconds for the scene to settle. The save must come before the
// load, which replaces this scene.
Routine AvatarInterfaceManager::ExitCharacterCreator() {
  co_await NextFrame();
  co_await WaitForScene(kExitSettleSeconds);
  SaveChanges(false);
  LoadingManager::Load(kCreatorLocation);
}

// Any state other than Customization leads to the slots. The flag and the state are set here
// because the two transition methods leave them alone.
void AvatarInterfaceManager::TransitionToInterfaceState(InterfaceState state, const IDcomponent& characterID) {
  if (state == InterfaceState::Customization) {
    TransitionToCustomizationScreen(characterID);
  } else {
    TransitionToCharacterSlots(characterID);
  }
  shouldRefreshRootThickness = true;
  interfaceState = state;
}

void AvatarInterfaceManager::TransitionToCustomizationScreen(const IDcomponent& characterID) {
  LoadCharacterForEditing(characterID);
  // Smoke is passed only for a changed feature set outside the first-visit shortcut; otherwise the
  // driver gets null.
  const Ref<ParticleSystem> smoke =
      isFeatureSetChanged && !checkIfSlotsViewShouldBeSkipped ? MannequinSmokeEffect : nullptr;
  StartRoutine(AvatarInterfaceTransitionDriver::TransitionToCustomization(
      PaletteController, CategoryListController, SlotsView, WobbinBackground, MannequinAnchor, characterID, smoke,
      mannequinCustomizationPosition));
  if (CategoryListController) CategoryListController->GetObject()->SetActive(true);
  // The group is dereferenced, so both defaults have to be present; without them no category is
  // opened here.
  if (firstCategory && firstCategoryGroup) TransitionToCategory(firstCategory, *firstCategoryGroup, false, true);
}

void AvatarInterfaceManager::TransitionToCharacterSlots(const IDcomponent& characterID) {
  // Saves before the transition routine starts, so the edits are stored by the time the slots come
  // into view.
  SaveCustomizationChanges();
  StartRoutine(AvatarInterfaceTransitionDriver::TransitionToSlots(PaletteController, CategoryListController, SlotsView,
                                                                  WobbinBackground, MannequinAnchor, characterID));
}

void AvatarInterfaceManager::SetIsTransitioning(bool value) {
  // The flag holds back the back key in Update, which does not pass through the views; the root
  // view's setting holds back touches. Both have to change together.
  isTransitioning = value;
  if (RootView) RootView->RejectsAllTouches = value;
}

// Where features can be dropped

void AvatarInterfaceManager::AddDragDropTargetsToMannequin() {
  const Ref<CharacterPartHelper> parts = mannequin ? mannequin->CharacterPartHelper : nullptr;
  if (!parts) return;
  using C = CharacterFeatureCategoryEnum;
  // Each target: the part that it lies on, the category dropped there, and whether its area takes the part's bounds.
  using H = CharacterPartHelper;
  // A part may appear in several rows and then gets a target for each: the head takes head
  // features, hats and masks. Hats use the fixed area there, the other two the head's bounds.
  static constexpr std::tuple<Ref<MeshAnimator> H::*, C, bool> kTargets[] = {
      {&H::ArmLeftAnimator, C::ArmLeft, true},
      {&H::ArmLeftAccessoryAnimator, C::ArmLeftAccessory, true},
      {&H::ArmRightAnimator, C::ArmRight, true},
      {&H::ArmRightAccessoryAnimator, C::ArmRightAccessory, true},
      {&H::LegLeftAnimator, C::LegLeft, true},
      {&H::LegLeftAccessoryAnimator, C::LegLeftAccessory, true},
      {&H::LegRightAnimator, C::LegRight, true},
      {&H::LegRightAccessoryAnimator, C::LegRightAccessory, true},
      {&H::TorsoAnimator, C::Torso, true},
      {&H::TorsoAccessoryAnimator, C::TorsoAccessory, true},
      {&H::HeadAnimator, C::Head, true},
      {&H::EyebrowsAnimator, C::Eyebrows, false},
      {&H::EyebrowsAccessoryAnimator, C::EyebrowsAccessory, false},
      {&H::EyesAnimator, C::Eyes, false},
      {&H::EarsAnimator, C::Ears, false},
      {&H::EarsAccessoryAnimator, C::EarsAccessory, false},
      {&H::NoseAnimator, C::Nose, false},
      {&H::NoseAccessoryAnimator, C::NoseAccessory, false},
      {&H::MouthAnimator, C::Mouth, false},
      {&H::BlushAnimator, C::Blush, false},
      {&H::FrecklesAnimator, C::Freckles, false},
      {&H::WrinklesAnimator, C::Wrinkles, false},
      {&H::ScarAnimator, C::Scar, false},
      {&H::FacialHairFrontAnimator, C::Beard, false},
      {&H::HairFrontAnimator, C::Hair, false},
      {&H::ShirtFrontAnimator, C::Clothes, false},
      {&H::HeadAnimator, C::Hat, false},
      {&H::HeadAnimator, C::Mask, true},
  };
  for (const auto& [part, category, matchBounds] : kTargets) {
    // Parts that the mannequin lacks are skipped, so they simply get no target.
    if (const Ref<MeshAnimator>& animator = (*parts).*part) {
      AddDragDropTargetToMannequinChild(animator->GetObject(), category, matchBounds);
    }
  }
}

void AvatarInterfaceManager::AddDragDropTargetToMannequinChild(const Ref<GameObject>& child,
                                                               CharacterFeatureCategoryEnum category,
                                                               bool shouldAreaMatchBounds) {
  const Ref<CharacterFeatureDragDropTarget> target = child->AddComponent<CharacterFeatureDragDropTarget>();
  target->SetCharacterFeatureCategory(category);
  const Ref<CollisionArea> area = target->GetArea();
  // The target has been added by now and keeps its category; only the sizing is left out.
  if (!area) return Log::Error("Missing area on drag drop target: {}", child->Name());
  if (shouldAreaMatchBounds) {
    target->SetAreaMatchesBounds(true);
    // Measured once, now, from the child's current bounds.
    area->SetSizeToBounds(RecursiveAdditions::TotalBounds(child, false, true));
    return;
  }
  // A fixed square of 2 by 2 units from (-1, -1) to (1, 1), centred on the area's origin, whatever
  // the size of the artwork.
  area->BoxTestRect.BlPos = {-1, -1};
  area->SetSize({2, 2});
}

}  // namespace kivo
