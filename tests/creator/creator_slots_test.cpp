/*
 * Tests the model behind the character creator: slots and their focus, default looks by age,
 * loading and saving, the clear button, the item cache, the wallpaper, event reports and random
 * characters. The fixture builds a manager from resources made up here, and most tests drive its
 * controllers and feature sets directly, then read state, listener counts or expected log lines.
 * Slots and manager meet in the shared AvatarSerializationManager, where a character is keyed by
 * scene name and scene ID. Order matters throughout: resources are added before the code that
 * reads them, and expected log lines before the call that writes them.
 */
#include <gtest/gtest.h>

#include "analytics/creator/creator_tools_event_tracker.h"
#include "core/assets/avatar_color_swatch_hub.h"
#include "core/items/item.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "creator/features/character_feature_asset.h"
#include "creator/palette/avatar_randomization.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/avatar_slot_view.h"
#include "creator/screens/avatar_slots_buttons_view.h"
#include "creator/screens/avatar_wobbin_field.h"
#include "creator/slots/avatar_slots_controller.h"
#include "engine/data/resources.h"
#include "engine/math/random.h"
#include "scenes/streams/binary_stream.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

// Both the references resource and Slot use this scene name; if they differed, a slot could no
// longer be found by its character.
constexpr const char* kStudio = "CharacterCreatorLocation";

// Gives the character ID of the slot at an index, so Slot(7) has scene ID 507. The 500 must match
// the one in the fixture's constructor, which lists indices 0 to 29.
IDcomponent Slot(int index) { return {kStudio, static_cast<uint32_t>(500 + index)}; }

/// A creator that does not start: its model and its editing, without its screens.
class Creator : public testing::Test {
 protected:
  // Adds the references and the swatches before the manager is created, so that they are in place
  // whenever slots or colours are first looked up.
  Creator() {
    test::AddCamera();
    test::AddObjects("{name: Managers, KivoUIManager: {}}");
    std::string references = "UserCreatedCharacterReferences: {References: [";
    // Thirty entries, scene IDs 500 to 529. Their order gives the slot index, and the separator is
    // left out before the first.
    for (int i = 0; i < 30; ++i)
      references += fmt::format("{}{{OriginalScene: {}, SceneID: {}}}", i ? ", " : "", kStudio, 500 + i);
    test::AddResource("Data/Character/UserCreatedCharacterReferences", references + "]}");
    // One swatch for skin and one for hair. The category decides which selection a colour fills:
    // 11 ends up in SkinColorSelection, 12 in HairColorSelection.
    test::AddResource("Data/Character/AvatarColorSwatchHub", R"(
AvatarColorSwatchHub:
  items:
    - {AvatarColorSwatch: {ID: 11, Category: Skin, ColorA: 000000ff, ColorB: ffffffff}}
    - {AvatarColorSwatch: {ID: 12, Category: Hair, ColorA: ff0000ff, ColorB: ff0000ff}}
)");
    // The IDs are numbered so that a baby default is the other default plus 20: head 1 and 21,
    // clothing 11 and 31. Wrinkles, 12, have no baby counterpart. The tests compute their expected
    // IDs from this pattern.
    manager = test::AddObjects(R"(
{name: Creator, AvatarInterfaceManager: {enabled: false, DefaultHeadID: 1, DefaultEarsID: 2, DefaultTorsoID: 3, DefaultLegID: 4,
 DefaultArmID: 5, DefaultEyebrowsID: 6, DefaultEyesID: 7, DefaultMouthID: 8, DefaultNoseID: 9, DefaultHairID: 10,
 DefaultClothingID: 11, DefaultWrinklesID: 12, DefaultBabyHeadID: 21, DefaultBabyEarsID: 22, DefaultBabyTorsoID: 23,
 DefaultBabyLegID: 24, DefaultBabyArmID: 25, DefaultBabyEyebrowsID: 26, DefaultBabyEyesID: 27, DefaultBabyMouthID: 28,
 DefaultBabyNoseID: 29, DefaultBabyHairID: 30, DefaultBabyClothingID: 31}})")
                  ->GetComponent<AvatarInterfaceManager>();
  }

  static AvatarSerializationManager& Avatars() { return AvatarSerializationManager::GetSharedInstance(); }
  // Looks the swatch up in the hub resource of the constructor, so 11 and 12 are the IDs that it
  // can find.
  Ref<AvatarColorSwatch> Swatch(int id) const { return AvatarColorSwatchHub::GetSharedInstance()->FindByID(id); }

  Ref<AvatarInterfaceManager> manager;
};

TEST_F(Creator, TheFocusStaysInRangeAndIsAnnouncedOnlyWhenItMoves) {
  AvatarSlotsController& slots = manager->GetSlotsController();
  List<int> heard;
  Tracked listener;
  // The callback writes to heard, so the list is declared before the listener and outlives it.
  slots.OnFocusedSlotChanged.Add(&listener, [&](int index) { heard.Add(index); });
  EXPECT_EQ(slots.FocusedSlotIndex(), 0);
  EXPECT_TRUE(slots.GetSlotController(0)->HasFocus());
  EXPECT_EQ(slots.GetSlotController(29)->CharacterID(), Slot(29));
  EXPECT_EQ(slots.GetSlotController(Slot(7))->SlotIndex(), 7);
  // An index past the end or an ID that is not in the references gives an empty result, so callers
  // have to test it.
  EXPECT_FALSE(slots.GetSlotController(30));
  EXPECT_FALSE(slots.GetSlotController(IDcomponent(kStudio, 9)));

  // Four calls give two events. Slot 0 has the focus already, 30 and -5 are out of range and
  // together give a single -1, which means no focus, and 4 gives the last.
  slots.SetFocusedSlot(0);
  slots.SetFocusedSlot(30);
  slots.SetFocusedSlot(-5);
  slots.SetFocusedSlot(4);
  EXPECT_EQ(heard, List<int>({-1, 4}));
  EXPECT_FALSE(slots.GetSlotController(0)->HasFocus());
  EXPECT_TRUE(slots.GetSlotController(4)->HasFocus());
}

TEST_F(Creator, AnUnfocusedSlotIsFocusedByATapAndOpenedByTheNextOrByItsPlusSign) {
  AvatarSlotsController& slots = manager->GetSlotsController();
  AvatarSlotController& third = *slots.GetSlotController(2);
  // The first tap finds the slot without focus and just moves the focus there, so the state stays
  // Slots. The second tap finds it focused and opens it.
  third.Select(false);
  EXPECT_EQ(slots.FocusedSlotIndex(), 2);
  EXPECT_EQ(manager->GetInterfaceState(), AvatarInterfaceManager::InterfaceState::Slots);
  third.Select(false);
  EXPECT_EQ(manager->GetInterfaceState(), AvatarInterfaceManager::InterfaceState::Customization);
  EXPECT_EQ(manager->frontFeatureSet->Value.CharacterID, Slot(2));

  // While she dresses a character, the row takes no taps.
  slots.GetSlotController(5)->Select(true);
  EXPECT_EQ(slots.FocusedSlotIndex(), 2);
  // The row listens again once the state is back to Slots. Passing true stands for the plus sign,
  // which opens slot 5 with one call although slot 2 had the focus.
  manager->SetInterfaceState(AvatarInterfaceManager::InterfaceState::Slots);
  slots.GetSlotController(5)->Select(true);
  EXPECT_EQ(manager->frontFeatureSet->Value.CharacterID, Slot(5));
}

TEST_F(Creator, ASlotFollowsOnlyItsOwnCharacterInTheAvatarFile) {
  AvatarSlotsController& slots = manager->GetSlotsController();
  int changes = 0;
  Tracked listener;
  // The listener sits on slot 3 alone. Saving slot 4 leaves the count at 0, saving slot 3 makes it
  // 1, and clearing slot 3 makes it 2.
  slots.GetSlotController(3)->OnFeatureSetChanged.Add(&listener, [&](const auto&) { ++changes; });
  AvatarFeatureSet other;
  other.CharacterID = Slot(4);
  Avatars().SaveAvatarData(other, false);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(slots.GetSlotController(3)->IsOccupied());
  EXPECT_TRUE(slots.GetSlotController(4)->IsOccupied());

  AvatarFeatureSet own;
  own.CharacterID = Slot(3);
  Avatars().SaveAvatarData(own, false);
  EXPECT_EQ(changes, 1);
  slots.GetSlotController(3)->Clear();
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(slots.GetSlotController(3)->IsOccupied());
  slots.GetSlotController(3)->Clear();
  EXPECT_EQ(changes, 2) << "clearing an empty slot does nothing";
}

TEST_F(Creator, TheSlotsLeaveTheAvatarFileWhenTheCreatorEnds) {
  // The counts are taken before the controller is first asked for, because that call creates the
  // slots and each of the 30 adds a handler.
  const int saved = Avatars().OnAvatarSaved.Count();
  const int removed = Avatars().OnAvatarRemoved.Count();
  manager->GetSlotsController();
  EXPECT_EQ(Avatars().OnAvatarSaved.Count(), saved + 30);
  // The shared serialization manager outlives the creator. Slots that left their handlers behind
  // would be called after their own end, so both events must be back at their first counts.
  DestroyImmediate(manager->GetObject());
  EXPECT_EQ(Avatars().OnAvatarSaved.Count(), saved);
  EXPECT_EQ(Avatars().OnAvatarRemoved.Count(), removed);
}

TEST_F(Creator, ASavedCharacterOpensAsSavedWithWhatSheTookOff) {
  AvatarFeatureSet saved;
  saved.CharacterID = Slot(1);
  saved.Age = AgeSetting::Kid;
  saved.HeadID = 1;
  // Zero here means taken off. Loading must tell this from a slot without data, where the
  // defaults, hair 10 and clothing 11, would be filled in.
  saved.HairID = 0;
  saved.ClothingID = 0;
  saved.EyesID = 70;
  saved.SetCurrentHatID(44);
  saved.SelectColor(AvatarColorSelection{Swatch(12), 0.5f});
  Avatars().SaveAvatarData(saved, false);

  // Loading also reaches the sets that are not in front: the back set gets the hair colour and the
  // baby set the character ID, so a later change of age stays with the same character.
  manager->LoadCharacterForEditing(Slot(1));
  const AvatarFeatureSet& front = manager->frontFeatureSet->Value;
  EXPECT_EQ(front.Age, AgeSetting::Kid);
  EXPECT_EQ(front.HairID, 0) << "removed hair does not come back as the default";
  EXPECT_EQ(front.ClothingID, 0);
  EXPECT_EQ(front.EyesID, 70);
  EXPECT_EQ(front.HatID, 44) << "what she wears in the world now";
  ASSERT_TRUE(front.HairColorSelection);
  EXPECT_EQ(manager->backFeatureSet->Value.HairColorSelection->ColorSwatch->ID, 12);
  EXPECT_EQ(manager->babyFeatureSet.Value.CharacterID, Slot(1));

  // Opening her is no change, so leaving stores nothing.
  manager->SetInterfaceState(AvatarInterfaceManager::InterfaceState::Customization);
  int stored = 0;
  Tracked listener;
  // Added after the test's own save above, so the count holds just what leaving would store.
  Avatars().OnAvatarSaved.Add(&listener, [&](const IDcomponent&) { ++stored; });
  manager->SaveCustomizationChanges();
  EXPECT_EQ(stored, 0);
}

TEST_F(Creator, ANewCharacterGetsTheDefaultsOfHerAgeAndIsSavedOnLeaving) {
  manager->LoadCharacterForEditing(Slot(6));
  // The test does not fix the age of a new character; it rules out Old and picks the expected IDs
  // by the age that came, for instance head 21 for a baby and 1 otherwise.
  const AvatarFeatureSet& front = manager->frontFeatureSet->Value;
  EXPECT_NE(front.Age, AgeSetting::Old);
  const bool baby = front.Age == AgeSetting::Baby;
  EXPECT_EQ(front.HeadID, baby ? 21 : 1);
  EXPECT_EQ(front.ArmRightID, baby ? 25 : 5);
  EXPECT_EQ(front.ClothingID, baby ? 31 : 11);
  EXPECT_EQ(front.WrinklesID, 0);
  manager->SetInterfaceState(AvatarInterfaceManager::InterfaceState::Customization);
  // Nothing was edited here, yet the character is stored, unlike a loaded one that was left
  // unchanged. Her slot had no data before.
  manager->SaveCustomizationChanges();
  ASSERT_TRUE(Avatars().HasSaveDataForCharacter(Slot(6)));
  EXPECT_EQ(Avatars().GetSaveDataForCharacterID(Slot(6))->HeadID, front.HeadID);
  EXPECT_TRUE(AvatarInterfaceManager::HasMadeChangesToCharacters());
}

TEST_F(Creator, EveryAgeStartsFromTheDefaultLookOfItsGroupAndOnlyTheOldHaveWrinkles) {
  for (const AgeSetting age : {AgeSetting::Baby, AgeSetting::Kid, AgeSetting::Adult, AgeSetting::Old}) {
    // With base 20 a baby expects head 21 and clothing 31; with base 0 the other ages share head 1
    // and clothing 11.
    const int base = age == AgeSetting::Baby ? 20 : 0;
    CharacterFeatureSet expected;
    expected.Age = age;
    expected.HeadID = base + 1;
    expected.EarsID = base + 2;
    expected.TorsoID = base + 3;
    // Left and right limbs start from one default ID, so each pair is set together.
    expected.LegLeftID = expected.LegRightID = base + 4;
    expected.ArmLeftID = expected.ArmRightID = base + 5;
    expected.EyebrowsID = base + 6;
    expected.EyesID = base + 7;
    expected.MouthID = base + 8;
    expected.NoseID = base + 9;
    expected.HairID = base + 10;
    expected.ClothingID = base + 11;
    if (age == AgeSetting::Old) expected.WrinklesID = 12;
    AvatarFeatureSet set;
    set.Age = age;
    // The set holds nothing but its age at this point, so the age alone decides which defaults are
    // filled in.
    manager->AddDefaultFeatures(set);
    EXPECT_TRUE(set.GetCharacterFeatureSet() == expected) << EnumName(age);
  }
}

TEST_F(Creator, TheAgeGroupsShareHairHatMaskAndColoursButNotTheBody) {
  manager->ResetFeatureSets();
  AvatarFeatureSet old;
  old.Age = AgeSetting::Old;
  old.HairID = 900;
  old.MaskID = 77;
  // Old belongs to the adult set, so that one comes to the front. Hair 900 and mask 77 are given
  // here to be found again in the baby set further down.
  manager->ApplyFeatureSet(old);
  manager->SelectColor(Swatch(11), 1);
  EXPECT_EQ(manager->frontFeatureSet, &manager->adultFeatureSet);
  manager->ApplyFeatureSet({});
  EXPECT_EQ(manager->frontFeatureSet->Value.Age, AgeSetting::Old) << "no age keeps the age";

  AvatarFeatureSet baby;
  baby.Age = AgeSetting::Baby;
  manager->ApplyFeatureSet(baby);
  // Taken after the switch, since a reference bound earlier would still name the value of the
  // adult set.
  const AvatarFeatureSet& front = manager->frontFeatureSet->Value;
  EXPECT_EQ(manager->frontFeatureSet, &manager->babyFeatureSet);
  EXPECT_EQ(front.HairID, 900);
  EXPECT_EQ(front.MaskID, 77);
  EXPECT_EQ(front.SkinColorSelection->ColorSwatch->ID, 11);
  EXPECT_TRUE(front.SkinColor.HasValue);
  EXPECT_EQ(front.HeadID, 21) << "a baby keeps her own head";
  // The adult head is still 1 while the baby is in front, so switching overwrites no body part.
  // Asking with None gives the baby's head, 21, at this moment.
  EXPECT_EQ(manager->GetFeatureSet(AgeSetting::Old).HeadID, 1);
  EXPECT_EQ(manager->GetFeatureSet(AgeSetting::None).HeadID, 21);

  AvatarFeatureSet unmask;
  // An applied set that leaves the mask unset keeps the worn one, as the baby above kept 77.
  // Taking it off therefore needs -1, which is then stored as 0.
  unmask.MaskID = -1;
  manager->ApplyFeatureSet(unmask);
  EXPECT_EQ(manager->GetFeatureSet(AgeSetting::Kid).MaskID, 0);
}

TEST_F(Creator, OnlyCategoriesWithOneFeatureHaveASelection) {
  manager->ResetFeatureSets();
  EXPECT_EQ(manager->GetSelectedFeatureID(CharacterFeatureCategoryEnum::LegLeft), 4);
  // Zero says that nothing is worn in this category, while -1 below says that the category has no
  // single selection at all.
  EXPECT_EQ(manager->GetSelectedFeatureID(CharacterFeatureCategoryEnum::Beard), 0);
  test::ExpectLog("Not implemented: Torso");
  EXPECT_EQ(manager->GetSelectedFeatureID(CharacterFeatureCategoryEnum::Torso), -1);
}

TEST_F(Creator, DeletingWithoutDataDoesNothing) {
  int removals = 0;
  Tracked listener;
  Avatars().OnAvatarRemoved.Add(&listener, [&](const IDcomponent&) { ++removals; });
  // Slot 9 was never saved. A removal event here would tell listeners, such as the slots, of a
  // change that did not happen.
  manager->DeleteAvatar(Slot(9));
  EXPECT_EQ(removals, 0);
}

// Drives the button by hand with one touch, first through a hold that a focus change breaks off,
// then through a full one. Slot 0 gets data first, so that a wrong clear would be seen.
TEST_F(Creator, AFocusChangeLetsGoOfAHeldClearButton) {
  AvatarFeatureSet first;
  first.CharacterID = Slot(0);
  Avatars().SaveAvatarData(first, false);
  // The clear button lies below the node that _clearAnchor names, and the view hands it out
  // through ClearButton. The paths are relative to the object that holds the component.
  const Ref<GameObject> bar = test::AddObjects(R"(
name: Bar
CollisionArea: {BoxTestRect: [0, 0, 4, 2]}
AvatarSlotsButtonsView: {_container: ., _buttonsContainer: ./Buttons, _clearAnchor: ./Buttons/Clear}
children:
  - name: Buttons
    CollisionArea: {BoxTestRect: [0, 0, 4, 2]}
    KivoView: {}
    children:
      - name: Clear
        CollisionArea: {BoxTestRect: [0, 0, 1.6, 1.6]}
        KivoView: {}
        children:
          - name: Button
            CollisionArea: {BoxTestRect: [0, 0, 1.6, 1.6]}
            AvatarClearCharacterSlotButton: {RightCover: ./Right, LeftCover: ./Left}
            children: [{name: Right}, {name: Left}]
)");
  const Ref<AvatarSlotsButtonsView> view = bar->GetComponent<AvatarSlotsButtonsView>();
  AvatarSlotsController& slots = manager->GetSlotsController();
  // Connects the view to the slots; the focus change further down reaches the button through it.
  view->Initialize(&slots);
  const Ref<AvatarClearCharacterSlotButton> clear = view->ClearButton();
  ASSERT_TRUE(clear);
  int triggers = 0;
  clear->OnClearTriggered.Add(bar.Get(), [&] { ++triggers; });

  const KivoInternalTouch touch;
  clear->TouchBegan(touch);
  // Thirty updates are about half of the hold at sixty a second: far enough for a factor above
  // 0.4, too short to trigger.
  for (int i = 0; i < 30; ++i) clear->TouchUpdated(touch);
  EXPECT_TRUE(clear->IsBeingHeld());
  EXPECT_GT(clear->GetActivationFactor(), 0.4f);
  slots.SetFocusedSlot(1);
  EXPECT_FALSE(clear->IsBeingHeld());
  // The same touch goes on without a new TouchBegan. Sixty more updates would complete the old
  // hold, so they must neither resume it nor start another, and the factor sinks back to 0.
  for (int i = 0; i < 60; ++i) clear->TouchUpdated(touch);
  test::StepSeconds(1);
  EXPECT_EQ(triggers, 0);
  EXPECT_TRUE(Avatars().HasSaveDataForCharacter(Slot(0)));
  EXPECT_FLOAT_EQ(clear->GetActivationFactor(), 0);

  // A hold that runs its whole second clears the focused slot, once.
  slots.SetFocusedSlot(0);
  clear->TouchBegan(touch);
  // Seventy updates run a little past the full second, so a button that triggered again on the
  // updates after the first trigger would be caught.
  for (int i = 0; i < 70; ++i) {
    clear->TouchUpdated(touch);
    test::Step();
  }
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(Avatars().HasSaveDataForCharacter(Slot(0)));
}

TEST_F(Creator, ASlotThatComesBackOnScreenShowsTheFocusThatMovedMeanwhile) {
  const Ref<GameObject> object = test::AddObjects(R"(
name: Slot
CollisionArea: {BoxTestRect: [0, 0, 7, 11]}
AvatarSlotView: {_mannequinAnchor: ./Anchor}
children:
  - {name: Anchor, CollisionArea: {BoxTestRect: [0, 0, 3.6, 7]}, KivoView: {}}
)");
  const Ref<AvatarSlotView> view = object->GetComponent<AvatarSlotView>();
  AvatarSlotsController& slots = manager->GetSlotsController();
  view->Initialize(slots.GetSlotController(3), nullptr);
  // The view is listening only after a step, so its state is read after one. The same holds after
  // SetVisible below.
  test::Step();
  ASSERT_TRUE(view->IsListening());
  EXPECT_FALSE(view->ShowsFocus());

  // Off the screen it hears nothing: here the focus comes to it, as on the way back from making a character.
  view->SetVisible(false);
  test::Step();
  EXPECT_FALSE(view->IsListening());
  // The view misses this event because it is not listening. It has to read the focus from its slot
  // when it is shown again.
  slots.SetFocusedSlot(3);
  view->SetVisible(true);
  // Half a second gives the mannequin time to reach the focus position, which is compared at its
  // end value.
  test::StepSeconds(0.5f);
  EXPECT_TRUE(view->IsListening());
  EXPECT_TRUE(view->ShowsFocus());
  EXPECT_FLOAT_EQ(view->_mannequinAnchor->GetUIPositionY(), AvatarSlotView::FocusPosition);
}

TEST_F(Creator, TheItemCacheHandsOutTheOldestAndShedsTheTenOldestWhenFull) {
  test::AddResource("test/hat", "{CharacterFeatureItemAsset: {ID: 1, Category: Hat}}");
  test::AddResource("test/mask", "{CharacterFeatureItemAsset: {ID: 2, Category: Mask}}");
  const auto hat = Resources::Load<CharacterFeatureItemAsset>("test/hat");
  const auto mask = Resources::Load<CharacterFeatureItemAsset>("test/mask");
  const Ref<GameObject> original = test::AddObjects("{name: Thing, from: items/toys/ball}");
  // Makes an item with an object of its own, copied from the ball. Nothing is in the cache until
  // ReturnItem is called.
  const auto parked = [&](const Ref<CharacterFeatureItemAsset>& asset) {
    auto item = std::make_shared<AvatarItem>();
    item->Asset = asset;
    item->Item = Instantiate(original)->GetComponent<Item>();
    return item;
  };
  AvatarItemCache& cache = manager->GetAvatarItemCache();
  const AvatarItemPtr firstHat = parked(hat), theMask = parked(mask), secondHat = parked(hat);
  // The order of return is the age in the cache: hat, mask, hat. Returning also switches the
  // object off, and acquiring switches it on again.
  for (const AvatarItemPtr& item : {firstHat, theMask, secondHat}) cache.ReturnItem(item);
  EXPECT_FALSE(firstHat->Item->GetObject()->ActiveSelf());
  // Both hats fit; the one returned first is handed out. The mask and the second hat close up and
  // keep their order.
  EXPECT_EQ(cache.AcquireItem(hat), firstHat);
  EXPECT_TRUE(firstHat->Item->GetObject()->ActiveSelf());
  ASSERT_EQ(cache.Length(), 2);
  EXPECT_EQ(cache.Parked(0), theMask);
  EXPECT_EQ(cache.Parked(1), secondHat);

  // An item whose object went elsewhere is not parked.
  const AvatarItemPtr gone = parked(hat);
  // The wrapper is still there but its object is destroyed, so parking it would later hand out an
  // item with nothing to show.
  DestroyImmediate(gone->Item->GetObject());
  cache.ReturnItem(gone);
  EXPECT_EQ(cache.Length(), 2);

  // Keeps a pointer to each filler, so that the test can still look at the wrappers that the cache
  // has let go.
  List<AvatarItemPtr> many;
  while (cache.Length() < AvatarItemCache::CACHE_SIZE) {
    many.Add(parked(mask));
    cache.ReturnItem(many.back());
  }
  // The cache is full at 500. Ten are shed and the new one is added, 500 - 10 + 1 = 491. The ten
  // are the mask, the second hat and many[0] to many[7], so many[8] is now the oldest.
  cache.ReturnItem(parked(hat));
  EXPECT_EQ(cache.Length(), 491);
  test::Step();
  EXPECT_FALSE(theMask->Item) << "the oldest went";
  EXPECT_FALSE(many[7]->Item);
  EXPECT_TRUE(many[8]->Item);
  EXPECT_EQ(cache.Parked(0), many[8]);
}

TEST_F(Creator, TheWallpaperDriftsWithinOnePatternAndOneWaveSwellsItsFacesOnce) {
  const Ref<AvatarWobbinField> field =
      test::AddObjects(
          "{name: Wallpaper, AvatarWobbinField: {wobbinFaceTemplate: ./Face}, children: "
          "[{name: Face, SvgMeshInterface: {Art: creator/wobbin_face}}]}")
          ->GetComponent<AvatarWobbinField>();
  // The faces are there after the first step; before it the list could not be measured.
  test::Step();
  ASSERT_GT(field->Faces().Count(), 20);
  // The distance from one face to the next, gap included. The drift limits at the end are given in
  // this measure.
  const Vector2 pitch =
      field->FaceSize() + Vector2(AvatarWobbinField::HORIZONTAL_SPACING, AvatarWobbinField::VERTICAL_SPACING);
  field->DoWave();
  const Vector2 start = field->WavePoint();
  test::Step();
  // Called while the first wave still runs. After one step the wave point may lie at most 24 / 60
  // * 1.5 = 0.6 from its start, which a wave begun anew elsewhere would exceed.
  field->DoWave();
  EXPECT_LT((field->WavePoint() - start).Length(), 24.0f / 60 * 1.5f) << "a second wave does not start over";
  float largest = 1;
  // The cap of 120 frames turns a wave that does not end into a failure below instead of an
  // endless loop.
  for (int frame = 0; frame < 120 && field->IsWaveInProgress(); ++frame) {
    for (const Ref<GameObject>& face : field->Faces()) {
      const float s = face->LocalScale().x;
      largest = Max(largest, s);
      // Distance from the wave front, measured along the wave's direction, so faces side by side
      // on the front count as equally near. From waveSize on a face keeps scale 1.
      const float along = std::abs(Dot(face->Position().XY() - field->WavePoint(), field->WaveDirection()));
      if (along >= field->waveSize) EXPECT_FLOAT_EQ(s, 1);
      EXPECT_LE(s, AvatarWobbinField::SwellScale + 1e-5f);
    }
    test::Step();
  }
  EXPECT_FALSE(field->IsWaveInProgress());
  // Without this check a wave that swelled no face would pass the loop above.
  EXPECT_GT(largest, 1.15f);
  for (const Ref<GameObject>& face : field->Faces()) EXPECT_EQ(face->LocalScale(), Vector3(1, 1, 1));

  // Thirty seconds are long enough for the drift to wrap. The offset must stay below one pitch
  // across and two pitches down, the size of one pattern.
  test::StepSeconds(30);
  const Vector3 at = field->GetObject()->LocalPosition();
  EXPECT_LT(std::abs(at.x), pitch.x);
  EXPECT_LT(std::abs(at.y), 2 * pitch.y);
  EXPECT_GT(at.x, 0) << "it drifts to the right";
}

TEST_F(Creator, ASavedCharacterIsReportedWithWhatDiffersFromTheDefaults) {
  test::AddResource("Data/Character/CharacterFeatureHub", R"(
CharacterFeatureHub:
  items: [characters/features/hair/Short007, characters/features/mouths/Smile, characters/features/arms/Plain]
)");
  const Ref<CreatorToolsEventTracker> tracker =
      test::AddObjects("{name: Tracker, CreatorToolsEventTracker: {}}")->GetComponent<CreatorToolsEventTracker>();
  EXPECT_EQ(tracker->toolName, "Character Creator Tool");
  EXPECT_EQ(CreatorToolsEventTracker::Instance(), tracker);
  // Slot numbers in the reports count from 1, so index 2 is reported as 3. An unknown character
  // gives -1.
  EXPECT_EQ(CreatorToolsEventTracker::GetCharacterSlotNumber(Slot(2)), 3);
  EXPECT_EQ(CreatorToolsEventTracker::GetCharacterSlotNumber(IDcomponent(kStudio, 9)), -1);

  // A baby with the baby's limbs, a mouth of the hub, a hair colour but no hair, and one arm of her own.
  AvatarFeatureSet baby;
  baby.CharacterID = Slot(2);
  baby.Age = AgeSetting::Baby;
  baby.ArmLeftID = 17001;
  // 25 and 24 are the baby defaults for arms and legs, so these limbs stay out of the report. The
  // left arm, 17001, differs and is reported by its asset name, Plain.
  baby.ArmRightID = 25;
  baby.LegLeftID = baby.LegRightID = 24;
  baby.MouthID = 5001;
  baby.SelectColor(AvatarColorSelection{Swatch(12), 0});
  baby.SelectColor(AvatarColorSelection{Swatch(11), 1});
  // Hair colour 12 was selected but is absent here, since HairID is 0. Skin colour 11 is reported
  // by its ID.
  test::ExpectLog(
      "Tracked event: Character Customization\nAction: Save\nCharacter Slot: Slot 3\nBody Type: Baby\n"
      "Skin Color: 11\nArm Left: Plain\nMouth: Smile");
  tracker->TrackSaveCharacterEvent(baby);
  test::ExpectLog("Tracked event: Character Customization\nAction: Delete\nCharacter Slot: Slot 3");
  tracker->TrackDeleteCharacterEvent(Slot(2));

  // The hair colour is told only with the hair.
  KivoGrowTool::EventProperties properties;
  EXPECT_FALSE(CreatorToolsEventTracker::TryAddFeature(0, "Hair", properties));
  EXPECT_FALSE(CreatorToolsEventTracker::TryAddFeature(99, "Hair", properties)) << "an id that the hub does not know";
  EXPECT_TRUE(CreatorToolsEventTracker::TryAddFeature(9108, "Hair", properties));
  // The last argument is the default to compare with. A feature equal to it is not added, so of
  // the four calls one leaves a property.
  EXPECT_FALSE(CreatorToolsEventTracker::TryAddFeature(9108, "Hair", properties, 9108));
  EXPECT_EQ(properties.Count(), 1);
}

// Draws 300 characters from one seed and compares them through a hash of their stored bytes. The
// first roll and the count of extras are checked too, as a bare hash would not show what changed.
TEST_F(Creator, ARandomCharacterIsTheSameForTheSameSeed) {
  // Two of everything the die draws from, each for both age groups.
  std::string items;
  int id = 100;
  // The order of this list fixes the IDs, two to a row: eyebrows 101 and 102, eyes 103 and 104, up
  // to 126. Moving or adding a row changes the expected values below.
  for (const auto& [kind, category] : {std::pair{"CharacterFeatureAsset", "Eyebrows"},
                                       {"CharacterFeatureAsset", "Eyes"},
                                       {"CharacterFeatureAsset", "Mouth"},
                                       {"CharacterFeatureAsset", "Nose"},
                                       {"CharacterFeatureHairAsset", "Hair"},
                                       {"CharacterFeatureClothesAsset", "Clothes"},
                                       {"CharacterFeatureAsset", "Blush"},
                                       {"CharacterFeatureAsset", "Freckles"},
                                       {"CharacterFeatureAsset", "Wrinkles"},
                                       {"CharacterFeatureItemAsset", "Hat"},
                                       {"CharacterFeatureItemAsset", "Mask"},
                                       {"CharacterFeatureAsset", "ArmLeft"},
                                       {"CharacterFeatureAsset", "LegRight"}}) {
    for (int copy = 0; copy < 2; ++copy) {
      const std::string path = fmt::format("f/{}{}", category, copy);
      test::AddResource(path, fmt::format("{}: {{ID: {}, Category: {}}}", kind, ++id, category));
      items += (items.empty() ? "" : ", ") + path;
    }
  }
  test::AddResource("Data/Character/CharacterFeatureHub", "CharacterFeatureHub: {items: [" + items + "]}");
  AvatarRandomization randomizer;
  randomizer.Init();

  // What the characters drawn after one seed look like, as the avatar file stores them.
  Random::Seed(20);
  uint64_t hash = 14695981039346656037ULL;
  std::string first;
  int extras = 0;
  for (int roll = 0; roll < 300; ++roll) {
    AvatarFeatureSet set;
    // Rolls 4, 9, 14 and so on ask for Old, 60 of the 300. The others pass None and leave the age
    // to the draw.
    randomizer.RandomizeFeatureSet(set, roll % 5 == 4 ? AgeSetting::Old : AgeSetting::None);
    BinaryWriter writer;
    set.Write(writer);
    // The cast matters where char is signed: a byte above 127 would otherwise be widened as a
    // negative number and flip the upper bits of the hash. The product wraps around, as unsigned
    // arithmetic defines.
    for (const char byte : writer.Written()) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    for (const int extra : {set.BlushID, set.FrecklesID, set.WrinklesID, set.HatID, set.MaskID}) extras += extra != 0;
    // Default limbs have IDs 4, 5, 24 and 25, drawn ones start above 100. A roll adds at most one
    // here, however many limbs were drawn.
    extras += set.ArmLeftID > 100 || set.ArmRightID > 100 || set.LegLeftID > 100 || set.LegRightID > 100;
    if (roll == 0) {
      first = fmt::format("{} {} {} {} {} {} {} {}", EnumName(set.Age), set.EyebrowsID, set.EyesID, set.MouthID,
                          set.NoseID, set.HairID, set.ClothingID, set.HeadID);
    }
  }
  EXPECT_EQ(first, "Baby 101 104 106 107 110 111 21");
  EXPECT_EQ(extras, 223) << "the rare extras and limbs are drawn too";
  EXPECT_EQ(hash, 14451775762785044908u);
}

TEST_F(Creator, LeavingTheCreatorReportsWholeSeconds) {
  const Ref<GameObject> object = test::AddObjects("{name: Tracker, CreatorToolsEventTracker: {}}");
  test::ExpectLog("Tracked event: Tool Entry\nTool Name: Character Creator Tool\nEntry Point: ");
  test::Step();
  // Together with the step before, the visit lasts just over 59.9 seconds. It is reported as 59,
  // so the duration is cut off, not rounded.
  test::StepSeconds(59.9f);
  test::ExpectLog("Tracked event: Tool Exit\nTool Name: Character Creator Tool\nDuration: 59");
  DestroyImmediate(object);
}

}  // namespace
}  // namespace kivo
