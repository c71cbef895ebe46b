/*
 * Shows frame rates, memory, scene time and item counts to testers, and logs load times and named
 * stopwatches. The label displays look up their label in Start() and rewrite it from Update() or
 * from an endless routine. The frame graph works in two halves: VertGraphUpdater writes rates into
 * numbered material values, and FrameGraph reads values named the same way and draws them as bars.
 * The stopwatches of Metrix are static, so code can use them without holding a component.
 */
#include "qa/timing/performance_displays.h"

#include <malloc.h>

#include <cmath>

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "scenes/loading/load_timer.h"
#include "scenes/loading/low_memory_manager.h"
#include "uikit/canvas/canvas_label.h"

namespace kivo {

REGISTER_COMPONENT(FPSText, Behaviour, updateInterval);
REGISTER_COMPONENT(QAScreenText, Behaviour, fpsCounterText, red, yellow, green);
REGISTER_COMPONENT(Timer, Behaviour, text);
REGISTER_COMPONENT(ItemCounter, Behaviour, text);
REGISTER_COMPONENT(VertGraphUpdater, Behaviour, graphPoints, updateFrame, arrayName);
REGISTER_COMPONENT(FrameGraph, CanvasGraphic, arrayName, points, maxValue);
REGISTER_COMPONENT(StopLoadTimer, Behaviour);
REGISTER_COMPONENT(Metrix, Behaviour, LoggingInterval, Enabled);

float PerformanceMetrics::GetGCMemoryUsage(bool collect) {
  if (collect) malloc_trim(0);
  // The bytes in use come in two parts: uordblks for blocks in the arenas and hblkhd for blocks
  // mapped on their own. A sum of 52,428,800 bytes gives 50.
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<float>(static_cast<double>(heap.uordblks + heap.hblkhd) * BYTE_TO_MEGABYTE);
}

namespace {

/// The label of a display, or none after the error that says it is missing; the display then stops.
Ref<CanvasLabel> TakeLabel(Behaviour& display, const char* message) {
  const Ref<CanvasLabel> label = display.GetComponent<CanvasLabel>();
  if (!label) {
    Log::Error("{}", message);
    display.SetEnabled(false);
  }
  return label;
}

}  // namespace

void FPSText::Start() {
  text = TakeLabel(*this, "FPSText needs a Text component!");
  if (text) timeleft = updateInterval;
}

void FPSText::Update() {
  const float delta = Time::Delta();
  // Time standing still has no rate: such a frame would make the mean 0 / 0 for good.
  if (delta <= 0) return;
  timeleft -= delta;
  // At scale 1 a frame of 0.02 s adds 50. The live figure is the plain mean of these per-frame
  // rates over one interval.
  accum += Time::Scale() / delta;
  ++frames;
  if (timeleft > 0) return;
  const float live = accum / static_cast<float>(frames);
  totalAccum += accum;
  totalFrames += static_cast<float>(frames);
  meanFPS = totalAccum / totalFrames;
  // This compares interval means, so a single slow frame shows only as far as it pulls its
  // interval down. The field starts at 60, so higher rates never appear as the lowest.
  if (live < lowestFPS) lowestFPS = live;
  text->SetText(fmt::format("{:.2f} Live FPS\n{:.2f} Mean FPS\n{:.2f} Lowest FPS", live, meanFPS, lowestFPS));
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
}

void QAScreenText::Start() {
  if (!fpsCounterText) fpsCounterText = TakeLabel(*this, "QAScreenText needs a Text component!");
}

void QAScreenText::Update() {
  const float delta = Time::Delta();
  // A frame without time has an infinite rate, which has no whole number.
  if (delta <= 0 || !fpsCounterText) return;
  // The count grows to 30 and stays there, so slots not yet written do not enter the mean. The
  // index wraps separately and overwrites the oldest frame.
  framesAmount = std::min(30, framesAmount + 1);
  frameTimes[frameIndex] = delta;
  frameIndex = (frameIndex + 1) % 30;
  float sum = 0;
  for (int i = 0; i < framesAmount; ++i) sum += frameTimes[i];
  // Frames divided by their total time: 0.01 s and 0.03 s give 50, where averaging the two rates
  // would give about 67.
  const float rate = 1 / (sum / static_cast<float>(framesAmount));
  fpsCounterText->SetText(fmt::format("FPS: {} GC Memory: {:.2f} Total Memory: {:.2f} Memory Warned: {}",
                                      static_cast<long>(std::nearbyint(rate)),
                                      PerformanceMetrics::GetGCMemoryUsage(false), PerformanceMetrics::GetMemoryUsage(),
                                      LowMemoryManager::LowMemoryWarned));
  // The unrounded rate picks the colour, so 29.6 is shown as 30 but is still yellow.
  fpsCounterText->SetColor(rate < 15 ? red : rate < 30 ? yellow : green);
}

void Timer::Start() {
  text = TakeLabel(*this, "Timer needs a Text component!");
  if (text) StartRoutine(Tick());
}

Routine Timer::Tick() {
  while (true) {
    // The cast cuts off the fraction, so 3.9 s reads as 3. Waking twice a second keeps the text
    // from skipping a second at ordinary frame rates.
    text->SetText("Seconds: " + std::to_string(static_cast<int>(Time::SinceSceneLoad())));
    co_await Seconds(0.5f);
  }
}

void ItemCounter::Start() {
  text = TakeLabel(*this, "ItemCounter needs a Text component!");
  if (text) StartRoutine(Tick());
}

Routine ItemCounter::Tick() {
  while (true) {
    text->SetText("Amount of items: " + std::to_string(FindAllInScene<Item>().Count()));
    co_await Seconds(1);
  }
}

void VertGraphUpdater::Start() {
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) mat = renderer->OwnMaterial();
}

void VertGraphUpdater::Update() {
  const float delta = Time::Delta();
  // A frame without time would write an infinite rate into the graph.
  if (delta <= 0) return;
  if (graphIndex >= graphPoints) graphIndex = 0;
  frameTime += delta;
  // With updateFrame at 5 this passes on frame counts 4, 9, 14 and so on; the other frames only
  // add their time. The value must not be 0, as it divides here.
  if (Time::FrameCount() % updateFrame != updateFrame - 1) return;
  // Five frames that took 0.1 s together write 50, under a name such as "_GraphArray0".
  if (mat) mat->SetFloat(arrayName + std::to_string(graphIndex), 1 / (frameTime / static_cast<float>(updateFrame)));
  ++graphIndex;
  frameTime = 0;
}

void FrameGraph::OnPopulateMesh(Mesh& geometry) {
  geometry.Clear();
  const Rect area = GetPixelAdjustedRect();
  // The background goes in first so that the bars lie over it; without a material or points it is
  // all that is drawn.
  geometry.AddQuad(area, {0, 0, 1, 1}, Color(color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, 0.8f));
  const Ref<Material> material = SharedMaterial();
  if (!material || points <= 0) return;
  const float width = area.width / static_cast<float>(points);
  for (int i = 0; i < points; ++i) {
    const float value = material->GetVector(arrayName + std::to_string(i)).x;
    // With maxValue at 90, a rate of 45 fills half the height, and anything above 90 is cut to the
    // full height.
    const float height = std::clamp(value / maxValue, 0.0f, 1.0f) * area.height;
    if (height <= 0) continue;
    const Color tint = value < 15 ? Color(1, 0.45f, 0.4f) : value < 30 ? Color(1, 0.85f, 0.35f) : color;
    geometry.AddQuad(Rect(area.x + i * width, area.y, width * 0.8f, height), {0, 0, 1, 1}, tint);
  }
}

void StopLoadTimer::Start() { StartRoutine(Report()); }

Routine StopLoadTimer::Report() {
  // Waiting for the end of the frame makes the reported time include the scene's first frame.
  co_await EndOfFrame();
  Log::Info("***** Total loading time: {} *****", LoadTimer::Stop());
  Destroy(GetObject());
}

void Metrix::Begin(const std::string& name) { metrixesStartedAt[name] = Time::Now(); }

void Metrix::End(const std::string& name) {
  const auto start = metrixesStartedAt.find(name);
  if (start == metrixesStartedAt.end()) {
    Log::Info("WHAT? .. could not fined metri named -> {}", name);
    return;
  }
  // The start stays in the table, so each End() needs a fresh Begin(); otherwise the time since
  // the old start is added again. A name without a total begins at 0.
  metrixesTotalTime[name] += Time::Now() - start->second;
}

// The name stays in the log with a total of 0, while ResetAll() drops the names. Neither touches
// the recorded starts.
void Metrix::Reset(const std::string& name) { metrixesTotalTime[name] = 0; }

void Metrix::ResetAll() { metrixesTotalTime.clear(); }

void Metrix::LogTotalTimeSpent() {
  for (const auto& [name, total] : metrixesTotalTime) Log::Info("{} - {} sec", name, total);
}

void Metrix::Update() {
  // Enabled holds back only this periodic log, not the measuring. loggedAt is shared, so several
  // components together still log once per interval.
  if (!Enabled || Time::Now() - loggedAt <= LoggingInterval) return;
  loggedAt = Time::Now();
  LogTotalTimeSpent();
}

}  // namespace kivo
