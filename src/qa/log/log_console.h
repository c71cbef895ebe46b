#pragma once

#include <mutex>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/behaviour.h"
#include "uikit/canvas/canvas_button.h"

namespace kivo {

class CanvasLabel;

/// One button of the testers' log console: a distinct message, lit in the colour of its kind, with its stack trace
/// below it to show or hide.
class QALogButton : public Component {
 public:
  Ref<CanvasButton> LogButton;
  Ref<CanvasLabel> ErrorMessage;
  Ref<CanvasLabel> StackTraceMessage;
  LogType LogType = LogType::Log;
  Color ErrorColor{1, 0.45f, 0.45f, 1};
  Color WarningColor{1, 0.9f, 0.4f, 1};
  Color ExceptionColor{1, 0.35f, 0.6f, 1};
  Color AssertColor{1, 0.6f, 0.3f, 1};
  Color LogColor{0.85f, 0.9f, 1, 1};
  /// The button's colours, as last written back.
  ColorBlock cb;

  /// Lights the button in its kind's colour where it is highlighted; its other colours stay.
  void ColorButton();
  void HideText();
  void ToggleStackTrace();
  void ColorText();
  enum LogType GetDebugType() const { return LogType; }
  std::string GetErrorMessage() const;

 protected:
  void Start() override;
};

/// The testers' log console: one button per distinct message that the log has heard since the last clear.
class LogConsole : public Behaviour {
 public:
  struct Log {
    std::string message;
    std::string stackTrace;
    enum LogType type = LogType::Log;
  };

  List<Ref<QALogButton>> qaLogs;
  List<Log> logs;
  Ref<GameObject> contentPanel;
  Ref<GameObject> LogButtonTemplate;

  /// From any thread: on the main one at once, from another in this console's next frame.
  void HandleLog(const std::string& message, const std::string& stackTrace, enum LogType type);
  void ClearLogs();
  void HideStackTrace();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateLog();
  bool IsDuplicate(const std::string& message) const;
  void TakeIn(Log entry);

  int listener_ = 0;
  std::mutex lock_;
  List<Log> from_other_threads_;
};

/// Fills the log with samples for trying the panels.
class QAConsoleTester : public Component {
 public:
  int counter = 0;

  void CreateLog();
};

}  // namespace kivo
