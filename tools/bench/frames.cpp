#include <GLES3/gl3.h>

#include <cmath>
#include <fstream>

#include "bench/bare/quad.h"
#include "bench/bare/resident.h"
#include "bench/bench.h"
#include "engine/graphics/display.h"
#include "engine/graphics/gl/context.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "playtest/driver.h"

namespace kivo::bench {
namespace {

// Taken again before each measurement, so that F sees the machine as busy as the game does.
constexpr int kEmptyFrames = 60;
constexpr int kQuickEmptyFrames = 10;

}  // namespace

playtest::Driver& Game() {
  static playtest::Driver driver;
  return driver;
}

void GoTo(const std::string& title) {
  Game().Run({"goto", title});
  Game().Run({"settle"});
}

List<double>& Times() {
  static List<double> times;
  return times;
}

const List<double>& EmptyFrameTimes() { return Times(); }

void SampleEmptyFrame() {
  Game();
  gl::EnsureContext();
  static const bare::EmptyFrame empty(Screen::Width(), Screen::Height());
  if (!empty.Ready()) Raise("the driver cannot draw the empty frame");
  for (int frame = 0; frame < (quick ? kQuickEmptyFrames : kEmptyFrames); ++frame) {
    const Clock::time_point start = Clock::now();
    empty.Draw();
    glFinish();
    Times().Add(SecondsSince(start));
  }
  // The game's next frame must not take the quad's state for its own.
  glBindVertexArray(0);
  glUseProgram(0);
}

double EmptyFrame() {
  if (Times().empty()) SampleEmptyFrame();
  return Median(Times());
}

double DrawnFrame() {
  const Clock::time_point start = Clock::now();
  Application::Step(true);
  // A shown frame is resolved, as F is.
  Display::Resolve();
  glFinish();
  return SecondsSince(start);
}

void ShowFrames(int count) {
  for (int frame = 0; frame < count; ++frame) DrawnFrame();
}

double Percentile(List<double> values, double share) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  const auto index = static_cast<size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
  return values[index];
}

double Median(List<double> values) { return Percentile(std::move(values), 0.5); }

double ResidentMegabytes() { return bare::ResidentMegabytes(); }

}  // namespace kivo::bench
