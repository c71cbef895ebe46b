#pragma once

#include <string>

#include "engine/base/ordered_map.h"

namespace kivo {

/// How long one tool ran, summed over its runs.
class ToolTime {
 public:
  double startTime = 0;
  double duration = 0;

  void Start();
  void Stop();
  double GetDuration() const { return duration; }
};

/// The tools that ran on one scene, and how long the scene took.
class SceneTime {
 public:
  OrderedMap<std::string, ToolTime> toolTimes;
  double startTime = 0;
  double duration = 0;

  void Start(const std::string& tool);
  void Stop(const std::string& tool);
  std::string ToString() const;
};

/// Times the steps of a pipeline per tool and per scene, and logs a nested report when it stops.
class BuildTime {
 public:
  OrderedMap<std::string, SceneTime> sceneTimes;
  OrderedMap<std::string, ToolTime> toolTimes;
  double startTime = 0;
  double duration = 0;
  std::string tag;

  explicit BuildTime(std::string tag) : tag(std::move(tag)) {}

  void Start();
  /// Logs the report and returns it.
  std::string Stop();
  void StartTool(const std::string& tool, bool warn);
  void StopTool(const std::string& tool);
  void StartScene(const std::string& scene, const std::string& tool);
  void StopScene(const std::string& scene, const std::string& tool);

  /// The entry, made when missing; an existing one is warned about when asked.
  template <class T>
  static T& FindOrCreate(const std::string& key, OrderedMap<std::string, T>& map, bool warn);
  /// The entry, or none with a warning.
  template <class T>
  static T* FindOrWarn(const std::string& key, OrderedMap<std::string, T>& map);
};

}  // namespace kivo
