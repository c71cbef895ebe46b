#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "uikit/canvas/canvas_graphic.h"

namespace kivo {

class CanvasLabel;
class Material;

/// Memory figures for the testers' displays.
class PerformanceMetrics {
 public:
  static constexpr double BYTE_TO_MEGABYTE = 9.5367431640625e-07;

  /// The heap in use, in MiB; first handing freed memory back when asked to.
  static float GetGCMemoryUsage(bool collect);
  /// Not measured on any platform.
  static float GetMemoryUsage() { return 0; }
};

/// The live, mean and lowest frame rate, written twice a second into the label beside it.
class FPSText : public Behaviour {
 public:
  float updateInterval = 0.5f;
  Ref<CanvasLabel> text;
  float totalAccum = 0;
  float totalFrames = 0;
  float meanFPS = 0;
  float lowestFPS = 60;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;

 protected:
  void Start() override;
  void Update() override;
};

/// The rate over the last 30 frames and the memory, in a line that turns red below 15 and yellow below 30.
class QAScreenText : public Behaviour {
 public:
  Ref<CanvasLabel> fpsCounterText;
  std::array<float, 30> frameTimes{};
  int framesAmount = 0;
  int frameIndex = 0;
  Color red{1, 0.75f, 0.75f, 1};
  Color yellow{1, 0.9804f, 0.7539f, 1};
  Color green{0.75f, 1, 0.75f, 1};

 protected:
  void Start() override;
  void Update() override;
};

/// The whole seconds since the scene was loaded.
class Timer : public Behaviour {
 public:
  Ref<CanvasLabel> text;
  float timeSinceStart = 0;

 protected:
  void Start() override;

 private:
  Routine Tick();
};

/// How many things stand in the open scenes.
class ItemCounter : public Behaviour {
 public:
  Ref<CanvasLabel> text;

 protected:
  void Start() override;

 private:
  Routine Tick();
};

/// Feeds the frame rate, averaged over every five frames, into the 99 values of its renderer's material.
class VertGraphUpdater : public Behaviour {
 public:
  int graphPoints = 99;
  int updateFrame = 5;
  std::string arrayName = "_GraphArray";
  Ref<Material> mat;
  int graphIndex = 0;
  float frameTime = 0;

 protected:
  void Start() override;
  void Update() override;
};

/// Draws the values that the graph updater writes into its material as bars, from a rate of 0 at the bottom to
/// `maxValue` at the top; the newest bar is lighter.
class FrameGraph : public CanvasGraphic {
 public:
  std::string arrayName = "_GraphArray";
  int points = 99;
  float maxValue = 90;

 protected:
  void Update() override { SetVerticesDirty(); }
  void OnPopulateMesh(Mesh& geometry) override;
};

/// Stops the loading stopwatch at the end of the scene's first frame, reports it and goes.
class StopLoadTimer : public Behaviour {
 protected:
  void Start() override;

 private:
  Routine Report();
};

/// Named stopwatches for code, whose totals are logged now and then.
class Metrix : public Behaviour {
 public:
  float LoggingInterval = 10;
  bool Enabled = false;

  static inline float loggedAt = 0;
  static inline std::unordered_map<std::string, float> metrixesStartedAt;
  static inline std::unordered_map<std::string, float> metrixesTotalTime;

  static void Begin(const std::string& name);
  static void End(const std::string& name);
  static void Reset(const std::string& name);
  static void ResetAll();
  static void LogTotalTimeSpent();

 protected:
  void Update() override;
};

}  // namespace kivo
