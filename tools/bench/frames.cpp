#include <GLES3/gl3.h>

#include <cmath>
#include <fstream>

#include "bench/bare/quad.h"
#include "bench/bench.h"
#include "engine/graphics/gl/context.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/gl/render_target.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "playtest/driver.h"

namespace kivo::bench {
namespace {

using bare::Compile;
using bare::kFragmentShader;
using bare::kVertexShader;

// Taken again before each measurement, so that F sees the machine as busy as the game does.
constexpr int kEmptyFrames = 60;
constexpr int kQuickEmptyFrames = 10;

// A quad over the whole target, made from the vertex numbers alone.
unsigned QuadProgram() {
  const unsigned program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
  glLinkProgram(program);
  int linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) Raise("the empty frame's shader does not link");
  return program;
}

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
  static gl::RenderTarget target;
  static const unsigned program = QuadProgram();
  for (int frame = 0; frame < (quick ? kQuickEmptyFrames : kEmptyFrames); ++frame) {
    const Clock::time_point start = Clock::now();
    target.Bind(Screen::Width(), Screen::Height());
    gl::Painter::Clear(Color::Black());
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFinish();
    Times().Add(SecondsSince(start));
  }
}

double EmptyFrame() {
  if (Times().empty()) SampleEmptyFrame();
  return Median(Times());
}

double DrawnFrame() {
  const Clock::time_point start = Clock::now();
  Application::Step(true);
  glFinish();
  return SecondsSince(start);
}

double Percentile(List<double> values, double share) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  const auto index = static_cast<size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
  return values[index];
}

double Median(List<double> values) { return Percentile(std::move(values), 0.5); }

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

}  // namespace kivo::bench
