/*
 * Registers the rows that measure the game in play: frames under a moving finger, pictures at
 * rest, entering, saving and logic steps. A gesture feeds finger events and calls `Frame` after
 * each, which collects the seconds of one drawn step; `FrameRow` plays such a gesture in several
 * places and reports the slowest. The checks switch on the comparison in `Display`, play a scene
 * and read how far its running totals have moved. Each row ends in `Table::Add`, with F as the
 * measure of most times. The row that fills a room with copies comes last, since nothing here
 * takes them out again.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <tuple>

#include "bench/allocations.h"
#include "bench/bench.h"
#include "bench/table.h"
#include "characters/character/character.h"
#include "core/items/item.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/still_tiles.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "playtest/driver.h"
#include "playtest/target.h"
#include "scenes/entries/load_scene_button.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_serialization.h"

namespace kivo::bench {
namespace {

/// The peak signal against the noise of pictures whose pixels' channels differ by `squares` summed squares, over
/// `pixels` pixels of `channels` channels each.
double Decibels(double pixels, double squares, int channels) {
  // Equal pictures give infinity instead of a division by zero. One pixel of 4 channels with 4
  // summed squares gives 10 * log10(65025), about 48.1 dB; a higher figure means less difference.
  return squares == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 * channels * pixels / squares);
}

// Also the one place that a quick run visits where a full run goes through a list.
constexpr const char* kFullestPlace = "Home";
constexpr const char* kDraggedCharacter = "Pip";
constexpr const char* kGlobe = "GlobalMap";
constexpr const char* kStartScreen = "Start";
/// Frames of the globe drawn before each entry, a sixth of a second.
constexpr int kFramesOfGlobe = 10;
// Down, move and up must carry the same number to belong to one touch.
constexpr int kFinger = 7;
/// From the screen's edge, where dragging scrolls the room.
constexpr float kEdge = 24;
constexpr int kMeasuredSteps = 240;
constexpr int kIdleSteps = 240;
constexpr int kQuickSteps = 10;

using Frames = List<double>;

// For rounds within a row; the library itself is told to run each row once.
int Repeats(int full) { return quick ? 1 : full; }

void Frame(Frames& frames) { frames.Add(DrawnFrame()); }

// Moves the finger evenly, with one drawn frame after each move. It begins one step past `from`,
// where the caller has already put the finger down, and the last step lands on `to`: with 40 steps
// the first move covers 1/40 of the way.
void Glide(Vector2 from, Vector2 to, int steps, Frames& frames) {
  for (int step = 1; step <= steps; ++step) {
    InputFeed::FingerMove(kFinger, Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    Frame(frames);
  }
}

// Sends the same position before every frame, so that a finger resting at the edge goes on
// scrolling the room.
void Hold(Vector2 at, int steps, Frames& frames) {
  for (int step = 0; step < steps; ++step) {
    InputFeed::FingerMove(kFinger, at);
    Frame(frames);
  }
}

/// The character nearest the middle of the view: the one that a child would pick up first.
Ref<GameObject> CharacterToDrag() {
  // The named character goes before nearness, wherever in the place it stands.
  if (const Ref<GameObject> pip = playtest::Target::Find(kDraggedCharacter)) return pip;
  Ref<GameObject> nearest;
  const float middle = Camera::Main()->Position().x;
  for (const Ref<Character>& character : FindAllInScene<Character>()) {
    const Ref<GameObject> object = character->GetObject();
    // Only the distance along x counts, and of two equally near the first found stays.
    if (!nearest || Abs(object->Position().x - middle) < Abs(nearest->Position().x - middle)) nearest = object;
  }
  // Null where the place has no character, so the caller has to check.
  return nearest;
}

/// Picks a character up, carries her to the right edge until the room has scrolled, then to the left edge.
Frames DragCharacterAndScroll(const std::string& place) {
  GoTo(place);
  Frames frames;
  // A full round gives 1 + 40 + 90 + 60 + 90 + 30 = 311 frames, three rounds 933; the single round
  // of a quick run gives 151.
  for (int round = 0; round < Repeats(3); ++round) {
    const Ref<GameObject> character = CharacterToDrag();
    if (!character) Raise("{} has no character to drag", place);
    // The camera must move before the touch point is asked for, since that is a position on the
    // screen and changes with the view.
    Game().Run({"look", fmt::to_string(character->Position().x)});
    const Vector2 from = playtest::Target(character).TouchPoint();
    const Vector2 right(static_cast<float>(Screen::Width()) - kEdge, from.y);
    const Vector2 left(kEdge, from.y);
    // Kept to prove the scrolling: after the hold at the right edge the camera must stand further
    // right than this, and the character at least 1 away from it.
    const float camera_at = Camera::Main()->Position().x;
    InputFeed::FingerDown(kFinger, from);
    Frame(frames);
    Glide(from, right, 40, frames);
    Hold(right, quick ? 10 : 90, frames);
    // Otherwise the frames would show a room at rest. A larger screen may show the whole room.
    if (place == kFullestPlace && Screen::Width() == 1280 &&
        (Camera::Main()->Position().x <= camera_at || Abs(character->Position().x - camera_at) < 1))
      Raise("dragging {} to the edge did not scroll {}", kDraggedCharacter, kFullestPlace);
    Glide(right, left, 60, frames);
    Hold(left, quick ? 10 : 90, frames);
    InputFeed::FingerUp(kFinger);
    // The frames after the release belong to the measurement too.
    for (int step = 0; step < 30; ++step) Frame(frames);
  }
  return frames;
}

/// Flicks the globe round from right to left, and lets it turn on.
Frames TurnGlobe(const std::string& globe) {
  GoTo(globe);
  Frames frames;
  const Vector2 middle = Screen::Size() / 2;
  // At a width of 1280 the finger goes from x = 960 to x = 320 in 30 steps, about 21 pixels a
  // step.
  const Vector2 offset(static_cast<float>(Screen::Width()) / 4, 0);
  for (int round = 0; round < Repeats(8); ++round) {
    InputFeed::FingerDown(kFinger, middle + offset);
    Frame(frames);
    Glide(middle + offset, middle - offset, 30, frames);
    InputFeed::FingerUp(kFinger);
    // With the finger lifted the globe is left to itself; these 40 frames count as well, so a
    // round gives 71.
    for (int step = 0; step < 40; ++step) Frame(frames);
  }
  return frames;
}

/// Drags the character about the fullest place, as the frame row does, with every picture that is drawn in part
/// drawn whole beside it: the two must not differ by a pixel.
void CheckPicturesDrawnInPart() {
  GoTo(kFullestPlace);
  const Vector2 from = playtest::Target(kDraggedCharacter).TouchPoint();
  const Vector2 to(from.x + static_cast<float>(Screen::Width()) / 5, from.y - 40);
  const int steps = quick ? 10 : 60;
  // Every frame from here on costs a second, whole drawing, so the times in `frames` are not read.
  // The switch goes off again before anything below can raise an error, or later rows would be
  // timed with it.
  Display::CheckPartsAgainstWhole = true;
  // These totals run on through the whole process, so only the difference from here belongs to
  // this check.
  const int64_t wrong_before = Display::PixelsDrawnWrong();
  const int64_t pixels_before = Display::PixelsDrawn();
  Frames frames;
  InputFeed::FingerDown(kFinger, from);
  for (int step = 1; step <= steps; ++step) {
    InputFeed::FingerMove(kFinger, Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    Frame(frames);
  }
  InputFeed::FingerUp(kFinger);
  for (int step = 0; step < steps; ++step) Frame(frames);
  Display::CheckPartsAgainstWhole = false;
  // The drag and the rest after it make 2 * `steps` frames. In a full run at 1280x720 that is 120
  // * 921,600 = 110,592,000 pixels; reaching it means that nothing was saved by drawing in part,
  // and the comparison below would prove nothing.
  if (Display::PixelsDrawn() - pixels_before >= int64_t{2} * steps * Screen::Width() * Screen::Height())
    Raise("dragging {} drew every picture whole", kDraggedCharacter);
  if (const int64_t wrong = Display::PixelsDrawnWrong() - wrong_before; wrong > 0)
    Raise("pictures drawn in part differ from the same drawn whole in {} pixels", wrong);
}

/// Drags the character to the edge of the fullest place until it scrolls, with every picture shown from the still
/// tiles drawn whole beside it, and tells how much the two differ.
void CheckPicturesFromTiles() {
  GoTo(kFullestPlace);
  // Held by value, so that it keeps the old totals while the frames below add to them.
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t tiles_before = StillTiles::TilesDrawn();
  const Vector2 from = playtest::Target(kDraggedCharacter).TouchPoint();
  const Vector2 right(static_cast<float>(Screen::Width()) - kEdge, from.y);
  Display::CheckPartsAgainstWhole = true;
  Frames frames;
  InputFeed::FingerDown(kFinger, from);
  Frame(frames);
  Glide(from, right, 20, frames);
  // The hold at the edge is what scrolls the room, and thus what calls for pictures from the
  // tiles.
  Hold(right, quick ? 10 : 60, frames);
  InputFeed::FingerUp(kFinger);
  for (int step = 0; step < 10; ++step) Frame(frames);
  Display::CheckPartsAgainstWhole = false;
  const Display::TileNoise& after = Display::TileNoiseSeen();
  const int64_t pictures = after.pictures - before.pictures;
  // Must come before the divisions below, which would have no pixels to divide by.
  if (pictures == 0) Raise("scrolling {} showed no picture from its still tiles", kFullestPlace);
  const double pixels = static_cast<double>(after.pixels - before.pixels);
  const double squares = after.squares - before.squares;
  const double decibels = Decibels(pixels, squares, 4);
  // The share of differing pixels is held against a limit of 1%; the decibels only appear in the
  // details.
  Table::Add({"pixels of pictures shown from the still tiles that differ from the same drawn whole",
              100 * static_cast<double>(after.differing - before.differing) / pixels, 1, "%",
              fmt::format("{} pictures of {} scrolling, {} tiles drawn: {} of {:.0f} pixels differ, by at most {} in a "
                          "channel; {:.1f} dB",
                          pictures, kFullestPlace, StillTiles::TilesDrawn() - tiles_before,
                          after.differing - before.differing, pixels, after.largest, decibels)});
}

/// The start screen, whose still landscape its tiles hold while it stands still, with every picture of its walking
/// parades drawn whole beside it, and how much the two differ.
void CheckStartScreenFromTiles() {
  GoTo(kStartScreen);
  Frames frames;
  // Until the landscape has stood still long enough to join the tiles.
  for (int step = 0; step < StillTiles::kStillSteps + 30; ++step) Frame(frames);
  // Read after the warm-up, so that the pictures drawn before the landscape joined the tiles stay
  // out of the figures.
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t tiles_before = StillTiles::TilesDrawn();
  Display::CheckPartsAgainstWhole = true;
  const int steps = quick ? kQuickSteps : 60;
  for (int step = 0; step < steps; ++step) Frame(frames);
  Display::CheckPartsAgainstWhole = false;
  const Display::TileNoise& after = Display::TileNoiseSeen();
  const int64_t pictures = after.pictures - before.pictures;
  // The parades walk in every step, so each step must bring a picture from the tiles; a single one
  // short is an error.
  if (pictures < steps) Raise("the start screen showed {} of {} pictures from its still tiles", pictures, steps);
  const double pixels = static_cast<double>(after.pixels - before.pixels);
  const double squares = after.squares - before.squares;
  const double decibels = Decibels(pixels, squares, 4);
  Table::Add(
      {"pixels of pictures of the start screen shown from its still tiles that differ from the same drawn whole",
       100 * static_cast<double>(after.differing - before.differing) / pixels, 1, "%",
       fmt::format("{} pictures, {} tiles drawn: {} of {:.0f} pixels differ; {:.1f} dB", pictures,
                   StillTiles::TilesDrawn() - tiles_before, after.differing - before.differing, pixels, decibels)});
}

/// Each of the ten fullest places at rest, once its camera's tiles are laid where it stands, with every picture drawn
/// whole beside it: a box of change drawn over the still tiles may differ only where the edge of what moves and the
/// edge of a still thing share a pixel, and any other must not differ at all.
void CheckPicturesAtRest() {
  // Both starting totals are taken once, before the first place, so the row sums up all the
  // places.
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t wrong_before = Display::PixelsDrawnWrong();
  // Counts the pictures drawn while the comparison is on. A step at rest may draw none, so this
  // can stay below the 600 steps of ten places with 60 each.
  int64_t checked = 0;
  const int steps = quick ? kQuickSteps : 60;
  for (const std::string& place : quick ? List<std::string>{kFullestPlace} : kFullestPlaces) {
    GoTo(place);
    Frames frames;
    // The comparison starts only after these steps, when the place has stood still long enough for
    // its tiles to be laid.
    for (int step = 0; step < StillTiles::kStillSteps + 30; ++step) Frame(frames);
    const int64_t drawn = Display::PicturesDrawn();
    Display::CheckPartsAgainstWhole = true;
    for (int step = 0; step < steps; ++step) Frame(frames);
    Display::CheckPartsAgainstWhole = false;
    checked += Display::PicturesDrawn() - drawn;
  }
  // Two measures are kept apart here: one pixel counted as wrong stops the run, while differences
  // over the still tiles only go into the percentage.
  if (const int64_t wrong = Display::PixelsDrawnWrong() - wrong_before; wrong > 0)
    Raise("pictures at rest drawn in part differ from the same drawn whole in {} pixels", wrong);
  const Display::TileNoise& after = Display::TileNoiseSeen();
  const int64_t pictures = after.pictures - before.pictures;
  // At least 1, because places in which nothing moved may give no picture to compare; the row then
  // shows 0% and infinite decibels.
  const double pixels = static_cast<double>(std::max<int64_t>(after.pixels - before.pixels, 1));
  const double squares = after.squares - before.squares;
  const double decibels = Decibels(pixels, squares, 4);
  Table::Add({"pixels of pictures at rest drawn over the still tiles that differ from the same drawn whole",
              100 * static_cast<double>(after.differing - before.differing) / pixels, 1, "%",
              fmt::format("{} of {} pictures drawn in the fullest places at rest: {} of {:.0f} pixels differ, by at "
                          "most {} in a channel; {:.1f} dB",
                          pictures, checked, after.differing - before.differing, pixels, after.largest, decibels)});
}

/// The places where something drifts slowly at rest: clouds, the sun's rays, a bobbing thing.
const List<std::string> kDriftingPlaces = {"Home",         "Farm", "Forest",        "Harbour",         "SkiResort",
                                           "WorldStorage", "Bank", "AmusementPark", "AtticSecretScene"};

/// Each place at rest, with the picture shown after each step set against a screenshot taken right after it, which
/// draws every thing where it is: the pictures differ only where a slow drift is held for a few steps.
void CheckHeldDrifts() {
  const int steps = quick ? kQuickSteps : 120;
  int64_t pictures = 0, pixels = 0, differing = 0;
  int largest = 0;
  double squares = 0;
  std::string worst;
  for (const std::string& place : quick ? List<std::string>{kFullestPlace} : kDriftingPlaces) {
    GoTo(place);
    Game().Run({"wait", "2"});
    int place_largest = 0;
    const int64_t pictures_before = pictures;
    for (int step = 0; step < steps; ++step) {
      // What the window shows after the step, whether or not it was given a new picture.
      DrawnFrame();
      // Both pictures are read between the same two steps, so nothing has moved in the meantime
      // and what differs comes from the drawing alone.
      const Image shown = Display::Shown();
      const Image exact = Display::Screenshot();
      ++pictures;
      pixels += std::ssize(shown.Pixels);
      // Goes by position in the list, so the two pictures must have the same size.
      for (size_t at = 0; at < shown.Pixels.size(); ++at) {
        const Color32 a = shown.Pixels[at], b = exact.Pixels[at];
        if (a == b) continue;
        ++differing;
        // Alpha is left out, hence the 3 channels given to `Decibels` below. Colours (10, 20, 30)
        // and (12, 20, 27) differ by -2, 0 and 3: the largest becomes 3 and `squares` grows by 13.
        for (const int difference : {a.r - b.r, a.g - b.g, a.b - b.b}) {
          place_largest = std::max(place_largest, std::abs(difference));
          squares += difference * difference;
        }
      }
    }
    largest = std::max(largest, place_largest);
    // Grows into a list with each place's largest difference, such as "Home 3, then in 120 steps"
    // for every place in turn, so that the one behind the overall maximum can be found.
    worst +=
        fmt::format("{}{} {} in {} steps", worst.empty() ? "" : ", ", place, place_largest, pictures - pictures_before);
  }
  const double decibels = Decibels(static_cast<double>(pixels), squares, 3);
  Table::Add(
      {"pixels of pictures at rest that differ from every thing drawn where it is",
       100 * static_cast<double>(differing) / static_cast<double>(std::max<int64_t>(pixels, 1)), 1, "%",
       fmt::format("{} pictures after {} steps at rest in each of {} places: {} of {} pixels differ, by at most "
                   "{} in a channel ({}); {:.1f} dB",
                   pictures, steps, quick ? 1 : kDriftingPlaces.Count(), differing, pixels, largest, worst, decibels)});
}

// The counts are sums over all the frames; `Describe` divides them by the number of frames.
struct Drawn {
  Frames frames;
  gl::DrawCounts counts;
};

/// What a frame row tells of the drawing.
constexpr std::tuple kCountsTold{&gl::DrawCounts::draws, &gl::DrawCounts::triangles, &gl::DrawCounts::programs,
                                 &gl::DrawCounts::states};

// Runs one gesture in one place and tells what it drew. The painter's counters run on, so they are
// copied before the gesture and subtracted after it.
Drawn Play(Frames (*play)(const std::string&), const std::string& place) {
  const gl::DrawCounts before = gl::Painter::counts;
  Drawn drawn{play(place), {}};
  const gl::DrawCounts& after = gl::Painter::counts;
  // Goes through the members listed in `kCountsTold`; a counter that is not in that list stays at
  // zero in the result.
  std::apply([&](const auto... count) { ((drawn.counts.*count = after.*count - before.*count), ...); }, kCountsTold);
  return drawn;
}

std::string Describe(const std::string& what, const Drawn& drawn) {
  // Needs at least one frame, which every gesture here delivers.
  const auto each = [&](int64_t total) {
    return static_cast<double>(total) / static_cast<double>(drawn.frames.size());
  };
  // The percentile picks a frame that really occurred: of 933 sorted frames, 0.95 * 932 rounds to
  // index 885, which leaves 47 slower ones. A share of 1 gives the slowest.
  return fmt::format(
      "{}: {:.1f} ms ({:.2f} F); of {} frames the median took {:.1f} ms, the slowest {:.1f} ms; each drew {:.0f} "
      "triangles in {:.0f} calls, with {:.1f} changes of program and {:.1f} of blending or depth",
      what, Percentile(drawn.frames, 0.95) * 1000, Percentile(drawn.frames, 0.95) / EmptyFrame(), drawn.frames.size(),
      Median(drawn.frames) * 1000, Percentile(drawn.frames, 1) * 1000, each(drawn.counts.triangles),
      each(drawn.counts.draws), each(drawn.counts.programs), each(drawn.counts.states));
}

/// The slowest place's 95th percentile.
void FrameRow(benchmark::State& state, const std::string& work, double limit, Frames (*play)(const std::string&),
              const List<std::string>& places) {
  // Adds fresh samples to F before the row's own frames. None are added while the places are
  // played, so every ratio in the details uses the same F.
  SampleEmptyFrame();
  double slowest = 0;
  std::string details;
  for (auto _ : state) {
    for (const std::string& place : places) {
      const Drawn drawn = Play(play, place);
      // Each place has its own percentile and the worst one counts. Pooling the frames of all
      // places would let nine quick ones hide a slow one.
      slowest = std::max(slowest, Percentile(drawn.frames, 0.95));
      details += (details.empty() ? "" : "; ") + Describe(place, drawn);
    }
    // The row is registered with manual time, so the library knows only the time that it is given
    // here.
    state.SetIterationTime(slowest);
  }
  state.counters["p95_in_F"] = slowest / EmptyFrame();
  // The table gets the time in seconds but the limit in multiples of F; the ratio goes only to the
  // library's counter above.
  Table::Add({work, slowest, limit, "F", details});
}

// Times the step alone, with no picture and no wait for the driver. The median keeps a few steps
// that start something from raising the figure.
double LogicStep() {
  List<double> steps;
  for (int step = 0; step < (quick ? kQuickSteps : kMeasuredSteps); ++step) {
    const Clock::time_point start = Clock::now();
    Application::Step(false);
    steps.Add(SecondsSince(start));
  }
  return Median(steps);
}

// Leaves out whatever is inactive or disabled, so bodies still waiting in the pool do not count as
// characters.
int Count(const auto& things) {
  return static_cast<int>(std::ranges::count_if(things, [](const auto& thing) { return thing->IsActiveAndEnabled(); }));
}

// False for a thing that hangs under a character, so `Fill` does not copy what somebody holds or
// wears.
bool IsOwnThing(const Ref<Item>& item) {
  return item->IsActiveAndEnabled() && !item->GetObject()->GetComponentInParent<Character>();
}

/// Copies the room's own things until it holds as many as asked, and brings in bodies from the character pool.
/// Returns what the room then holds.
std::string Fill(int items, int characters) {
  // Gathered once, before the first copy, so copies do not become originals themselves.
  List<Ref<Item>> originals = FindAllInScene<Item>();
  std::erase_if(originals, [](const Ref<Item>& item) { return !IsOwnThing(item); });
  if (originals.empty()) Raise("{} has no things to copy", kFullestPlace);
  // Counts every active item, those on characters included. A room with 120 items asked for 500
  // gets 380 copies; one that already holds enough gives zero or less, and the loop does not run.
  const int missing = items - Count(FindAllInScene<Item>());
  for (int copy = 0; copy < missing; ++copy) {
    // Takes the originals in turn and begins again at the first: with 50 of them, copy 51 is made
    // from index 1.
    const Ref<GameObject> original = originals[copy % originals.Count()]->GetObject();
    // Nine places side by side, from 0 to 0.4 along x and 0.2 above the original, so that copies
    // of one thing do not all start in one spot.
    Instantiate(original, original->Position() + Vector3(0.05f * static_cast<float>(copy % 9), 0.2f, 0));
  }
  const Vector3 spot = playtest::Target::Find(kDraggedCharacter)->Position();
  // Inactive ones must be asked for expressly, since they are the bodies wanted; the next line
  // drops those already in play.
  List<Ref<Character>> pooled = FindAllInScene<Character>(Inactive::Include);
  std::erase_if(pooled, [](const Ref<Character>& body) { return body->GetObject()->ActiveInHierarchy(); });
  // Counts anew before each body, so it stops as soon as there are enough and adds none if there
  // were from the start.
  for (int index = 0; Count(FindAllInScene<Character>()) < characters; ++index) {
    if (index >= pooled.Count()) Raise("the character pool has too few bodies");
    const Ref<GameObject> body = pooled[index]->GetObject();
    // Must leave its parent before it is switched on: under an inactive parent it would stay
    // inactive, and the count above would not rise.
    body->SetParent(nullptr);
    // Eight spots half a unit apart, from -2 for index 0 to 1.5 for index 7; index 8 starts again
    // at -2.
    body->SetPosition(spot + Vector3(0.5f * static_cast<float>(index % 8 - 4), 0, 0));
    body->SetActive(true);
  }
  // Lets what was added come to rest, so that the steps timed afterwards are not those of things
  // still falling into place.
  Game().Run({"settle"});
  return fmt::format("{} items and {} characters", Count(FindAllInScene<Item>()), Count(FindAllInScene<Character>()));
}

// The library runs the rows in the order in which they are registered. Each has one iteration,
// because its body does its own repeating, and those with manual time hand in the seconds that
// they measured.
void Register() {
  benchmark::RegisterBenchmark("empty frame (F)",
                               [](benchmark::State& state) {
                                 // The first call takes the samples if there are none yet.
                                 for (auto _ : state) state.SetIterationTime(EmptyFrame());
                                 state.counters["ms"] = EmptyFrame() * 1000;
                               })
      ->UseManualTime()
      ->Iterations(1);

  benchmark::RegisterBenchmark(
      "frame: dragging a character and scrolling",
      [](benchmark::State& state) {
        FrameRow(state,
                 "a whole frame while dragging a character and scrolling, the slowest of the ten fullest places, "
                 "95th percentile",
                 2, DragCharacterAndScroll, quick ? List<std::string>{kFullestPlace} : kFullestPlaces);
      })
      ->UseManualTime()
      ->Iterations(1);

  benchmark::RegisterBenchmark("frame: dragging at 2560x1440",
                               [](benchmark::State& state) {
                                 // Must come before the screen grows: the empty frame is made
                                 // once, at the size found on the first call. If only this row is
                                 // run, F would otherwise be measured at 2560x1440.
                                 SampleEmptyFrame();
                                 struct Size {
                                   Size() { Screen::SetSize(2560, 1440); }
                                   // As a destructor it also puts the size back when `FrameRow`
                                   // throws.
                                   ~Size() { Screen::SetSize(1280, 720); }
                                 } large;
                                 // Four times the pixels of 1280x720, with a limit twice that of
                                 // the row above. The check that the room scrolled does not apply
                                 // at this width.
                                 FrameRow(state, "the same in the fullest place at 2560x1440, against F at 1280x720", 4,
                                          DragCharacterAndScroll, {kFullestPlace});
                               })
      ->UseManualTime()
      ->Iterations(1);

  benchmark::RegisterBenchmark("a frame in which nothing moves", [](benchmark::State& state) {
    // The checks run ahead of the counted steps. They show that pictures drawn in part are right,
    // without which a low count of whole ones would mean little.
    CheckPicturesDrawnInPart();
    CheckStartScreenFromTiles();
    CheckPicturesAtRest();
    CheckPicturesFromTiles();
    // Enters the place again, since the checks have dragged the character about and scrolled the
    // room.
    GoTo(kFullestPlace);
    Game().Run({"wait", "6"});
    const int steps = quick ? kQuickSteps : kIdleSteps;
    int64_t whole = 0;
    int64_t pictures = 0;
    List<double> shares;
    const double screen = static_cast<double>(Screen::Width()) * Screen::Height();
    for (auto _ : state) {
      Frames frames;
      for (int step = 0; step < steps; ++step) {
        const int64_t pictures_before = Display::PicturesDrawn();
        const int64_t pixels_before = Display::PixelsDrawn();
        Frame(frames);
        // The part of the screen drawn in this step: 46,080 of 921,600 pixels is 0.05, and a step
        // without a picture gives 0.
        const double share = static_cast<double>(Display::PixelsDrawn() - pixels_before) / screen;
        pictures += Display::PicturesDrawn() - pictures_before;
        // Counts a step that drew at least a screenful of pixels. The limit is 0, so a single such
        // step is over it.
        whole += share >= 1;
        shares.Add(share);
      }
    }
    state.counters["whole"] = static_cast<double>(whole);
    Table::Add({"pictures drawn whole in steps of the fullest place at rest", static_cast<double>(whole), 0, "pictures",
                fmt::format("of {} steps, {} drew again what changed (its clocks' hands, a blink): {:.1f}% of the "
                            "screen in the median step, {:.1f}% at most",
                            steps, pictures, Median(shares) * 100, Percentile(shares, 1) * 100)});
  })->Iterations(1);

  benchmark::RegisterBenchmark("pictures at rest against every thing where it is", [](benchmark::State& state) {
    for (auto _ : state) CheckHeldDrifts();
  })->Iterations(1);

  // The same measurement with one place in its list, so the slowest is simply the globe.
  benchmark::RegisterBenchmark(
      "frame: turning the globe",
      [](benchmark::State& state) { FrameRow(state, "likewise, turning the globe", 2, TurnGlobe, {kGlobe}); })
      ->UseManualTime()
      ->Iterations(1);

  benchmark::RegisterBenchmark(
      "entering the fullest place",
      [](benchmark::State& state) {
        List<double> times;
        SampleEmptyFrame();
        // Fades would otherwise be part of every measured entry. It is switched back after the
        // loop, for the rows that follow.
        LoadingManager::SkipOverlay = true;
        for (auto _ : state) {
          for (int round = 0; round < Repeats(3); ++round) {
            // Each round goes back to the globe first, so every entry starts from the same scene,
            // and this way there is not timed.
            GoTo(kGlobe);
            // The globe as she sees it before she taps a place.
            ShowFrames(kFramesOfGlobe);
            const Clock::time_point start = Clock::now();
            LoadingManager::Transition(LoadSceneButton::SaveAndLoad(kFullestPlace));
            // Steps without pictures until the place is loaded. The bound of 600 turns a load that
            // does not end into an error instead of a hang.
            for (int step = 0; step < 600 && !LoadingManager::HasCompletelyLoadedScene; ++step)
              Application::Step(false);
            if (!LoadingManager::HasCompletelyLoadedScene) Raise("{} did not load", kFullestPlace);
            // Belongs to the measured time: an entry ends when the first picture is finished by
            // the driver.
            DrawnFrame();
            times.Add(SecondsSince(start));
            state.SetIterationTime(times.back());
          }
        }
        LoadingManager::SkipOverlay = false;
        const double ratio = Median(times) / EmptyFrame();
        state.counters["in_F"] = ratio;
        // The first entry is told apart, because the median of three would hide it if it is much
        // slower than the later ones.
        Table::Add(
            {"entering the fullest place again, fades excluded", Median(times), 15, "F",
             fmt::format("{:.0f} ms, the median of {} from the globe to the first picture; the first took {:.0f} ms",
                         Median(times) * 1000, times.size(), times.front() * 1000)});
      })
      ->UseManualTime()
      ->Iterations(1);

  benchmark::RegisterBenchmark(
      "saving the fullest place",
      [](benchmark::State& state) {
        GoTo(kFullestPlace);
        SampleEmptyFrame();
        List<double> times;
        for (auto _ : state) {
          for (int round = 0; round < Repeats(10); ++round) {
            const Clock::time_point start = Clock::now();
            ZellSerialization::Instance()->SaveWorld(true);
            // Taken before the step below, which therefore stays out of the time of the save.
            times.Add(SecondsSince(start));
            Application::Step(false);
          }
          state.SetIterationTime(Median(times));
        }
        const double ratio = Median(times) / EmptyFrame();
        state.counters["in_F"] = ratio;
        Table::Add({"saving it, the disk's sync excluded", Median(times), 3, "F",
                    fmt::format("{:.1f} ms, the median of {} saves for a pause into a folder in memory",
                                Median(times) * 1000, times.size())});
      })
      ->UseManualTime()
      ->Iterations(1);

  benchmark::RegisterBenchmark("allocations in an idle step", [](benchmark::State& state) {
    GoTo(kFullestPlace);
    // Long enough for the meshes that the place asked for to be made.
    Game().Run({"wait", "6"});
    List<int64_t> counts;
    // The list grows while the trace is still on, so without this room its own allocations could
    // show up among those of the game.
    counts.reserve(kIdleSteps);
    for (auto _ : state) {
      for (int step = 0; step < (quick ? kQuickSteps : kIdleSteps); ++step) {
        if (trace_idle_allocations) fmt::print(stderr, "idle step {}\n", step);
        TraceAllocations(trace_idle_allocations);
        // Read after the message and the start of the trace, so that neither counts as an
        // allocation of the step.
        const int64_t before = AllocationsOnThisThread();
        Application::Step(false);
        // The difference is worked out before `Add` runs, so it holds only what the step itself
        // allocated on this thread.
        counts.Add(AllocationsOnThisThread() - before);
        TraceAllocations(false);
      }
    }
    // Now and then a character blinks or a clip calls a method, and that starts a routine; the typical step starts
    // nothing. --trace-allocations shows which is which.
    const double typical = Median(List<double>(counts.begin(), counts.end()));
    // Told beside the median, which hides them: with 5 allocating steps of 240 the median is still
    // 0 and within the limit.
    const auto allocating = std::ranges::count_if(counts, [](int64_t count) { return count > 0; });
    state.counters["median"] = typical;
    Table::Add({"heap allocations in a logic step in which nothing is touched and nothing starts", typical, 0,
                "allocations",
                fmt::format("the median step; {} of {} steps allocated, at most {} times", allocating, counts.size(),
                            std::ranges::max(counts))});
  })->Iterations(1);

  benchmark::RegisterBenchmark(
      "logic step: 500 items, 20 characters",
      [](benchmark::State& state) {
        // Outlives the loop because the larger rooms below are measured against it.
        double with_500 = 0;
        std::string held;
        GoTo(kFullestPlace);
        for (auto _ : state) {
          held = Fill(500, 20);
          // Sampled with the room already filled, right before the steps that are set against it.
          SampleEmptyFrame();
          with_500 = LogicStep();
          state.SetIterationTime(with_500);
        }
        const double ratio = with_500 / EmptyFrame();
        state.counters["in_F"] = ratio;
        Table::Add({"one logic step, without drawing, with 500 items and 20 characters", with_500, 0.1, "F",
                    fmt::format("{:.2f} ms, median of {} steps with {}", with_500 * 1000,
                                quick ? kQuickSteps : kMeasuredSteps, held)});

        // Time may grow about as fast as the number of items: 2,000 is 4 times 500 and may take
        // 4.2 times as long, 8,000 is 16 times and may take 17. Growth with the square would give
        // 16 and 256 and be far over.
        for (const auto& [items, limit] : {std::pair(2000, 4.2), std::pair(8000, 17.0)}) {
          // A quick run measures the 2,000 and leaves out the 8,000.
          if (quick && items > 2000) break;
          // Tops up the same room instead of starting afresh: going from 500 to 2,000 adds 1,500
          // copies, and the characters are already there.
          held = Fill(items, 20);
          const double step = LogicStep();
          // A plain ratio of two logic steps, without F, so its unit is "times".
          Table::Add({fmt::format("the same with {} items, against 500", items == 2000 ? "2,000" : "8,000"),
                      step / with_500, limit, "times", fmt::format("{:.2f} ms with {}", step * 1000, held)});
          state.counters[fmt::format("{}_over_500", items)] = step / with_500;
        }
      })
      ->UseManualTime()
      ->Iterations(1);
}

}  // namespace

void RegisterPlayRows() { Register(); }

}  // namespace kivo::bench
