/*
 * Drives the street view through its floor, strip and toggle, and checks where characters,
 * silhouettes, tiles and the camera end up. The tests put records into the street-view state, load
 * a chunk of them onto the floor, and then call the parts directly or send finger events. Glides
 * need simulated time, so final positions are read after Step or StepSeconds, while values read
 * straight after a call show its immediate effect. Both base fixtures set a 1024 by 768 screen,
 * which gives a chunk of five; the expected indices and positions depend on that.
 */
#include "navigation/sidewalk/character_silhouette.h"
#include "navigation/sidewalk_test.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class SidewalkFloor : public test::StreetView {
 protected:
  // The base constructor has already built the street view. The size has to be set before Fill
  // loads, because the chunk size follows from the shape of the screen.
  SidewalkFloor() { Screen::SetSize(1024, 768); }

  // The last record gets the highest stamp, so it is the newest and stands in the middle of the
  // roster. With a count of 9, loading starts at index 9 / 2 - 5 / 2 = 2 and spawns 2 to 6;
  // silhouettes stand for 0, 1, 7 and 8.
  void Fill(int count, CategoryID category = CategoryID::Adults) {
    for (int stamp = 1; stamp <= count; ++stamp) Wait("adult", stamp, category);
    world->LoadSideWalkCharacters(false);
    Step(3);
  }

  // These are the places the floor has assigned, which differ from where the bodies are until a
  // glide has ended. WorldX reads the bodies.
  List<float> Targets() const {
    List<float> xs;
    for (const Ref<Character>& character : floor->CharactersOnSidewalk) xs.Add(character->sidewalkPosition.x);
    return xs;
  }

  // Reads the places the silhouettes are assigned, so a shift can be checked without stepping
  // time.
  static List<float> Glides(const List<Ref<GameObject>>& silhouettes) {
    List<float> xs;
    for (const Ref<GameObject>& silhouette : silhouettes) {
      xs.Add(silhouette->GetComponent<CharacterSilhouette>()->SidewalkPosition);
    }
    return xs;
  }

  // The list comes in by value, so the caller's baseline stays as it was and can be compared again
  // later.
  static List<float> Plus(List<float> xs, float d) {
    for (float& x : xs) x += d;
    return xs;
  }

  // Returns a pooled body that hangs under the floor but is not in CharactersOnSidewalk yet.
  // AddCharacterFillPosition then picks its place from the x set here.
  Ref<Character> Newcomer(float x) const {
    const Ref<Character> body = CharacterPool::Instance()->GetCharacter("characters/kid")->GetComponent<Character>();
    body->GetObject()->SetParent(floor->GetObject());
    body->SetPosition(body->Position().WithX(x));
    return body;
  }

  float WorldX(int i) const { return floor->CharactersOnSidewalk[i]->Position().x; }
};

TEST_F(SidewalkFloor, TheRowIsCentredWithEvenGaps) {
  Fill(5);
  floor->ReorganizeCharacters();
  // Neighbours stand 3.5 apart around x = 0. Five reach from -2 * 3.5 = -7 to 7; four leave the
  // middle free, so the first stands at -1.5 * 3.5 = -5.25.
  EXPECT_EQ(Targets(), (List<float>{-7, -3.5f, 0, 3.5f, 7}));
  floor->CharactersOnSidewalk.RemoveAt(4);
  floor->ReorganizeCharacters();
  EXPECT_EQ(Targets(), (List<float>{-5.25f, -1.75f, 1.75f, 5.25f}));
  for (const Ref<Character>& character : floor->CharactersOnSidewalk) {
    EXPECT_FLOAT_EQ(character->sidewalkPosition.y, SideWalkCharacterFloor::SIDE_WALK_Y_POSITION);
  }
}

TEST_F(SidewalkFloor, ADroppedCharacterTakesThePlaceOfItsX) {
  Fill(3);
  toggle->ToggleSideWalk();
  StepSeconds(2);
  const float xs[] = {WorldX(0), WorldX(1), WorldX(2)};
  // Left of the row gives place 0 and right of it gives 3, the end of the list. Exactly on the x
  // of the second character gives 1, so on a tie the newcomer goes before the one standing there.
  const std::pair<float, int> drops[] = {{xs[0] - 1, 0}, {xs[2] + 1, 3}, {xs[1], 1}};
  for (const auto& [x, place] : drops) {
    const Ref<Character> body = Newcomer(x);
    floor->AddCharacterFillPosition(body, true);
    EXPECT_EQ(floor->CharactersOnSidewalk.IndexOf(body), place) << x;
    EXPECT_TRUE(body->IsOnSideWalk);
    // The drop is undone in the roster, on the floor and in the pool. Otherwise the next case
    // would find its place among four characters instead of three.
    world->RemoveCharacterFromChunk(body);
    floor->RemoveCharacter(body);
    CharacterPool::Instance()->ReturnCharacter(body, false, false);
    floor->ReorganizeCharacters();
    // No time is stepped between the cases, so the bodies are put back by hand to compare the next
    // drop with the same row.
    for (int i = 0; i < 3; ++i)
      floor->CharactersOnSidewalk[i]->SetPosition(floor->CharactersOnSidewalk[i]->Position().WithX(xs[i]));
  }
}

TEST_F(SidewalkFloor, SilhouettesMakeRoomForAnExtraCharacterAndComeInWhenShown) {
  Fill(9);
  const List<float> left = Glides(floor->leftSilhouettes), right = Glides(floor->rightSilhouettes);
  ASSERT_EQ(left.Count(), 2);
  ASSERT_EQ(right.Count(), 2);
  // Roster indices 1 and 0 stand outwards beyond the left end.
  EXPECT_GT(left[0], left[1]);

  const Ref<Character> body = Newcomer(WorldX(2));
  floor->AddCharacterFillPosition(body, true);
  // A sixth character makes the row one gap of 3.5 longer, half of it at either end, so the
  // silhouettes move 1.75 outwards. Removing it must restore the exact old places.
  EXPECT_EQ(Glides(floor->leftSilhouettes), Plus(left, -1.75f));
  EXPECT_EQ(Glides(floor->rightSilhouettes), Plus(right, 1.75f));
  floor->RemoveCharacter(body);
  EXPECT_EQ(Glides(floor->leftSilhouettes), left);
  EXPECT_EQ(Glides(floor->rightSilhouettes), right);

  // Opening brings the silhouettes 1.5 towards the row on both sides, and closing takes that back.
  toggle->ToggleSideWalk();
  EXPECT_EQ(Glides(floor->leftSilhouettes), Plus(left, 1.5f));
  EXPECT_EQ(Glides(floor->rightSilhouettes), Plus(right, -1.5f));
  StepSeconds(1);
  toggle->ToggleSideWalk();
  EXPECT_EQ(Glides(floor->leftSilhouettes), left);
}

TEST_F(SidewalkFloor, CharactersWaitBeyondTheExitsUntilTheStreetViewOpens) {
  Fill(4);
  const float left = floor->GetLeftEdgePosition(0, 0).x, right = floor->GetRightEdgePosition(0, 0).x;
  // While the street view is closed, the row is split in half: the first two of four wait on the
  // left and the last two on the right.
  EXPECT_LE(floor->CharactersOnSidewalk[0]->sidewalkPosition.x, left);
  EXPECT_LE(floor->CharactersOnSidewalk[1]->sidewalkPosition.x, left);
  EXPECT_GE(floor->CharactersOnSidewalk[2]->sidewalkPosition.x, right);
  EXPECT_GE(floor->CharactersOnSidewalk[3]->sidewalkPosition.x, right);
  toggle->ToggleSideWalk();
  StepSeconds(3);
  // The outer two of four belong at 1.5 * 3.5 = 5.25 on either side of the floor's centre.
  EXPECT_NEAR(floor->CharactersOnSidewalk[0]->GetObject()->LocalPosition().x, -5.25f, 0.25f);
  EXPECT_NEAR(floor->CharactersOnSidewalk[3]->GetObject()->LocalPosition().x, 5.25f, 0.25f);
}

TEST_F(SidewalkFloor, LiftingTheLastOfAChunkBringsAnotherOrTheNextGroup) {
  Fill(7);
  toggle->ToggleSideWalk();
  StepSeconds(1);
  // Iterates over a copy, because RemoveCharacter takes entries out of CharactersOnSidewalk during
  // the loop.
  const List<Ref<Character>> shown = floor->CharactersOnSidewalk;
  for (const Ref<Character>& character : shown) {
    world->RemoveCharacterFromChunk(character);
    floor->RemoveCharacter(character);
  }
  // Five of the seven were shown, so indices 0 and 6 are still waiting, and an empty floor fetches
  // another chunk.
  EXPECT_TRUE(strip->IsSwitchingChunk());

  // Ends the running switch by hand and empties the records and the pool, so that the second half
  // starts with a single waiting character.
  strip->switchingChunk = false;
  PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict().clear();
  CharacterPool::Instance()->ReturnAllCharacters(false);
  Wait("adult", 1);
  world->LoadSideWalkCharacters(true);
  Step(2);
  ASSERT_EQ(floor->CharactersOnSidewalk.Count(), 1);
  const Ref<Character> only = floor->CharactersOnSidewalk[0];
  world->RemoveCharacterFromChunk(only);
  floor->RemoveCharacter(only);
  // Now the roster itself is empty, so there is no chunk to switch to.
  EXPECT_FALSE(strip->IsSwitchingChunk());
  EXPECT_TRUE(SideWalkCategorySign::SwitchingCategory) << "the sign goes on to the next group";
}

TEST_F(SidewalkFloor, LiftingTheLastAfterTheRosterGrewSwitchesToWhatItHoldsNow) {
  // Laid out for a roster of one: no silhouettes on either side.
  Fill(1);
  toggle->ToggleSideWalk();
  StepSeconds(1);
  ASSERT_TRUE(floor->rightSilhouettes.empty());
  // Since then the roster has grown beyond the shown chunk.
  const auto waiting = Wait("kid", 2);
  // The index must match the place in the list, which is set by hand because no load runs again.
  waiting->SidewalkIndex = 1;
  world->AllCharSICCsSortedInCategory.Add(waiting);

  // Lifted off, as a player does: off the row first, then out of the roster.
  const Ref<Character> only = floor->CharactersOnSidewalk[0];
  // After this call the roster still lists the lifted character; only the next one leaves the kid
  // alone in it.
  floor->RemoveCharacter(only);
  world->RemoveCharacterFromChunk(only);
  ASSERT_TRUE(strip->IsSwitchingChunk());
  // Not going right means the chunk comes from the higher indices. The silhouette counted below
  // stands for the kid, for whom there was none when the row was laid out.
  EXPECT_FALSE(strip->goingRight);
  EXPECT_EQ(floor->rightSilhouettes.Count(), 1);
  StepSeconds(2);
  EXPECT_FALSE(strip->IsSwitchingChunk());
  EXPECT_EQ(Roster(), (List<double>{2}));
  EXPECT_EQ(floor->CharactersOnSidewalk.Count(), 1);
}

// The strip

class SidewalkStrip : public SidewalkFloor {
 protected:
  // Stands in for a finger letting go at x. The release handling decides from the strip's position
  // whether it stays, springs back or switches.
  void ReleaseAt(float x) {
    strip->GetObject()->SetLocalPosition(strip->GetObject()->LocalPosition().WithX(x));
    strip->OnRelease(nullptr, false);
  }
};

TEST_F(SidewalkStrip, AShortDragSpringsBackAndALongOneSwitchesWhereThereIsMore) {
  Fill(8);
  // Shown: indices 1 to 5.
  toggle->ToggleSideWalk();
  StepSeconds(1);
  strip->UpdateMinAndMaxPositions();
  ASSERT_FLOAT_EQ(strip->triggerSwitchDistance, 3.5f);
  ReleaseAt(3.4f);
  EXPECT_FALSE(strip->IsSwitchingChunk());
  EXPECT_TRUE(strip->autoMove);
  EXPECT_EQ(strip->targetPosition, 0);
  // The trigger distance itself already counts: 3.4 springs back, 3.5 switches. Pulling the strip
  // to the right uncovers its left end, where the lower indices wait.
  ReleaseAt(3.5f);
  EXPECT_TRUE(strip->IsSwitchingChunk());
  EXPECT_TRUE(strip->goingRight);
}

TEST_F(SidewalkStrip, AtTheEndOfTheRosterItSpringsBack) {
  Fill(4);
  toggle->ToggleSideWalk();
  StepSeconds(1);
  // Four characters fit into one chunk of five, so even the full trigger distance finds nothing
  // more in either direction.
  ReleaseAt(3.5f);
  EXPECT_FALSE(strip->IsSwitchingChunk());
  ReleaseAt(-3.5f);
  EXPECT_FALSE(strip->IsSwitchingChunk());
  EXPECT_EQ(strip->targetPosition, 0);
}

TEST_F(SidewalkStrip, AWideRowMayRestOffCentre) {
  Fill(3);
  // Listing the same body again gives a row of nine, longer than a chunk, without loading more
  // records.
  for (int i = 0; i < 6; ++i) floor->CharactersOnSidewalk.Add(floor->CharactersOnSidewalk[0]);
  strip->UpdateMinAndMaxPositions();
  EXPECT_FLOAT_EQ(strip->triggerSwitchDistance, 9.5f);
  // 6 lies beyond the resting limit of 4.25 but short of the trigger at 9.5, so the strip returns
  // to the limit and not to 0. At 2 it is within the limit and stays where it is.
  ReleaseAt(6);
  EXPECT_FLOAT_EQ(strip->targetPosition, 4.25f);
  ReleaseAt(2);
  EXPECT_FALSE(strip->autoMove);
}

TEST_F(SidewalkStrip, ASwitchBringsTheNextChunkInOneGlide) {
  Fill(12);
  // 12 / 2 - 2 = 4: indices 4 to 8, with silhouettes for 9 to 11 on the right.
  toggle->ToggleSideWalk();
  StepSeconds(1);
  ASSERT_EQ(FloorIndices(), (List<int>{4, 5, 6, 7, 8}));
  // False fetches the higher indices. The next chunk starts at 4 + 5 = 9 and ends with the roster
  // at 11, so it holds three characters.
  strip->DragInNewChunk(false);
  StepSeconds(1);
  EXPECT_FALSE(strip->IsSwitchingChunk());
  EXPECT_EQ(FloorIndices(), (List<int>{9, 10, 11}));
  EXPECT_EQ(strip->targetPosition, 0);
  EXPECT_FLOAT_EQ(floor->GetObject()->LocalPosition().x, strip->GetObject()->LocalPosition().x);
}

TEST_F(SidewalkStrip, ASwitchTowardsNoSilhouettesEndsAndGlidesHome) {
  test::ExpectLog("No silhouette! goingRight:True");
  Fill(3);
  toggle->ToggleSideWalk();
  StepSeconds(1);
  // Starts off centre, so that ending at 0 proves a glide home.
  strip->GetObject()->SetLocalPosition(strip->GetObject()->LocalPosition().WithX(4));
  strip->DragInNewChunk(true);
  StepSeconds(3);
  EXPECT_FALSE(strip->IsSwitchingChunk());
  EXPECT_NEAR(strip->GetObject()->LocalPosition().x, 0, 0.01f);
  EXPECT_FALSE(SideWalkToggleController::SignTouchLocked());
}

TEST_F(SidewalkStrip, TilesWrapOnePerCallAsTheViewPassesThem) {
  Step(2);
  // Tiles follow one another at their width less SAFETY_OFFSET, so a wrapped tile belongs exactly
  // this far beyond the last one.
  const float step = strip->tileWidth - SideWalkDraggingController::SAFETY_OFFSET;
  ASSERT_GT(strip->tileWidth, 1);
  const Ref<GameObject> first = strip->GetLeftMostTile();
  const float lastX = strip->GetRightMostTile()->LocalPosition().x;
  // Three steps leave more than one tile to wrap, which shows that a single call moves just the
  // leftmost.
  strip->GetObject()->SetLocalPosition(strip->GetObject()->LocalPosition().WithX(-3 * step));
  strip->UpdateWrapping();
  EXPECT_EQ(strip->GetRightMostTile(), first);
  EXPECT_NEAR(first->LocalPosition().x, lastX + step, 1e-3f);
  const Ref<GameObject> second = strip->GetLeftMostTile();
  strip->UpdateWrapping();
  EXPECT_EQ(strip->GetRightMostTile(), second) << "the next call moves the next one";
}

// The toggle

TEST_F(SidewalkFloor, TheCameraEasesDownAndTheToggleWaitsForOtherMoves) {
  toggle->ToggleSideWalk();
  StepSeconds(1);
  EXPECT_NEAR(toggle->cameraOffsetY, SideWalkToggleController::SHOW_SIDE_WALK_POSITION, 0.05f);
  EXPECT_LT(toggle->cameraOffsetY, SideWalkToggleController::SHOW_SIDE_WALK_POSITION * 0.99f);

  // No time is stepped after this, so the switch is still running when the toggle is asked to
  // close and the request has no effect.
  strip->DragInNewChunk(true);
  toggle->CloseSideWalk();
  EXPECT_TRUE(SideWalkToggleController::ShowSidewalk) << "a chunk switch runs";
  strip->switchingChunk = false;
  toggle->CloseSideWalk();
  EXPECT_FALSE(SideWalkToggleController::ShowSidewalk);
  EXPECT_TRUE(strip->IsTouchBusy());
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

using test::FingerDown, test::FingerMove, test::FingerUp, test::Step, test::StepSeconds;

class SidewalkDrag : public test::StreetView {
 protected:
  SidewalkDrag() {
    Screen::SetSize(1024, 768);
    for (int stamp = 1; stamp <= 3; ++stamp) Wait("adult", stamp);
    world->LoadSideWalkCharacters(false);
    // As a loading scene sorts them: the strip far back, the floor with its characters in front.
    for (const Ref<ComponentContainer>& container : {Ref<ComponentContainer>(strip), Ref<ComponentContainer>(floor)}) {
      ZellSerialization::SetupDepth(container);
      container->DepthSorting.Sort();
    }
    toggle->ToggleSideWalk();
    StepSeconds(3);
  }

  // Finger points are relative to the camera, so its position is taken off. Half a unit above the
  // character's origin is where the finger grips.
  Vector2 Middle(const Ref<Character>& character) const {
    return Vector2(character->Position()) + Vector2(0, 0.5f) - Vector2(Camera::Main()->Position());
  }
};

TEST_F(SidewalkDrag, ACharacterDragsTheWholeStreetViewSidewaysAndIsLiftedOffUpwards) {
  const Ref<Character> middle = floor->CharactersOnSidewalk[1];
  // Taken once before the drag, because the character moves along with the strip and a later
  // reading would shift the finger's path.
  const Vector2 start = Middle(middle);
  FingerDown(0, start);
  FingerMove(0, start + Vector2(0.5f, 0));
  FingerMove(0, start + Vector2(2, 0));
  // The strip needs some frames to follow, so less than the finger's full 2 units is expected
  // below.
  Step(30);
  EXPECT_EQ(Character::CharacterContollingSideWalk, middle);
  EXPECT_GT(strip->GetObject()->LocalPosition().x, 1.5f) << "the strip follows the finger";
  EXPECT_FLOAT_EQ(floor->GetObject()->LocalPosition().x, strip->GetObject()->LocalPosition().x);
  EXPECT_TRUE(SideWalkToggleController::SignTouchLocked());

  // Pulled up out of the pavement, it leaves the street view and the strip glides home.
  FingerMove(0, start + Vector2(2, 4));
  Step();
  EXPECT_FALSE(Character::CharacterContollingSideWalk);
  EXPECT_FALSE(floor->CharactersOnSidewalk.Contains(middle));
  // An index of -1 marks a record that has no place in the roster.
  EXPECT_EQ(middle->MySICC->SidewalkIndex, -1);
  EXPECT_EQ(world->CharacterSICCsInSidewalkCount(), 2);
  FingerUp(0);
  StepSeconds(3);
  EXPECT_NEAR(strip->GetObject()->LocalPosition().x, 0, 0.01f);
}

TEST_F(SidewalkDrag, ACharacterDroppedOnAgainAndAgainIsListedOnce) {
  // A record entered twice would show in the total and in the count, and a place not renumbered
  // would break the match between index and position.
  const auto listed_once = [&](const Ref<Character>& character) {
    EXPECT_EQ(world->CharacterSICCsInSidewalkCount(), 4);
    EXPECT_EQ(std::ranges::count(world->AllCharSICCsSortedInCategory, character->MySICC), 1);
    for (int i = 0; i < world->AllCharSICCsSortedInCategory.Count(); ++i) {
      EXPECT_EQ(world->AllCharSICCsSortedInCategory[i]->SidewalkIndex, i);
    }
    EXPECT_TRUE(floor->CharactersOnSidewalk.Contains(character));
  };
  const float pavement = Middle(floor->CharactersOnSidewalk[0]).y;
  const float between = (Middle(floor->CharactersOnSidewalk[1]).x + Middle(floor->CharactersOnSidewalk[2]).x) / 2;
  // Carried down onto the pavement from above.
  const Ref<Character> kid = CharacterPool::Instance()->GetCharacter("characters/kid")->GetComponent<Character>();
  // The body hangs 0.5 below the finger that grips it at pavement + 4, the same offset that Middle
  // uses.
  kid->SetPosition(Vector3(Vector2(Camera::Main()->Position()) + Vector2(between, pavement + 3.5f)));
  // Lifts the character 4 units, clear of the pavement, and brings it straight down at the same x
  // before letting go.
  const auto drop_from = [&](int finger, Vector2 start) {
    FingerDown(finger, start);
    FingerMove(finger, start + Vector2(0, 0.5f));
    FingerMove(finger, start + Vector2(0, 4));
    FingerMove(finger, Vector2(start.x, pavement));
    FingerUp(finger);
  };
  drop_from(0, Vector2(between, pavement + 4));
  StepSeconds(2);
  listed_once(kid);

  // Lifted off and put back.
  drop_from(0, Middle(kid));
  StepSeconds(2);
  listed_once(kid);

  // Lifted off and put back while another character drags the street view.
  const Ref<Character> other =
      floor->CharactersOnSidewalk[1] == kid ? floor->CharactersOnSidewalk[2] : floor->CharactersOnSidewalk[1];
  // Finger 0 stays down and keeps dragging the strip while finger 1 lifts the kid and puts it
  // back.
  const Vector2 grip = Middle(other);
  FingerDown(0, grip);
  FingerMove(0, grip + Vector2(0.5f, 0));
  FingerMove(0, grip + Vector2(1, 0));
  ASSERT_EQ(Character::CharacterContollingSideWalk, other);
  drop_from(1, Middle(kid));
  FingerUp(0);
  StepSeconds(2);
  listed_once(kid);
}

}  // namespace
}  // namespace kivo
