/*
 * Shows testers one button per distinct log message. Lines heard on the main thread go straight
 * into logs; those from other threads wait behind lock_ until Update takes them over, so that
 * buttons are made on the main thread. After each line UpdateLog compares the whole of logs with
 * the buttons in qaLogs and makes those that are missing.
 */
#include "qa/log/log_console.h"

#include <unistd.h>

#include "engine/data/register.h"
#include "uikit/canvas/canvas_label.h"

namespace kivo {

REGISTER_COMPONENT(QALogButton, Component, LogButton, ErrorMessage, StackTraceMessage, LogType, ErrorColor,
                   WarningColor, ExceptionColor, AssertColor, LogColor);
REGISTER_METHODS(QALogButton, ToggleStackTrace, ColorText);
REGISTER_COMPONENT(LogConsole, Behaviour, contentPanel, LogButtonTemplate);
REGISTER_METHODS(LogConsole, ClearLogs, HideStackTrace);
REGISTER_COMPONENT(QAConsoleTester, Component, counter);
REGISTER_METHODS(QAConsoleTester, CreateLog);

namespace {

// On Linux and Android the main thread's ID equals the process ID, and no other thread's does.
bool OnMainThread() { return gettid() == getpid(); }

}  // namespace

void QALogButton::Start() {
  // Colours the button from LogType as it stands now, so the kind has to be set before Start runs.
  ColorButton();
  HideText();
}

void QALogButton::ColorButton() {
  if (!LogButton) return;
  cb = LogButton->colors;
  switch (LogType) {
    case LogType::Error: cb.highlightedColor = ErrorColor; break;
    case LogType::Assert: cb.highlightedColor = AssertColor; break;
    case LogType::Warning: cb.highlightedColor = WarningColor; break;
    case LogType::Log: cb.highlightedColor = LogColor; break;
    case LogType::Exception: cb.highlightedColor = ExceptionColor; break;
  }
  LogButton->colors = cb;
}

void QALogButton::HideText() {
  if (StackTraceMessage && StackTraceMessage->GetObject()->ActiveSelf())
    StackTraceMessage->GetObject()->SetActive(false);
}

void QALogButton::ToggleStackTrace() {
  if (!StackTraceMessage) return;
  const Ref<GameObject> trace = StackTraceMessage->GetObject();
  trace->SetActive(!(trace->ActiveSelf() && StackTraceMessage->IsEnabled()));
}

void QALogButton::ColorText() {
  if (!ErrorMessage) return;
  switch (LogType) {
    case LogType::Warning: ErrorMessage->SetColor({1, 0.92f, 0.016f, 1}); break;
    case LogType::Log: ErrorMessage->SetColor(Color::White()); break;
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: ErrorMessage->SetColor(Color::Red()); break;
  }
}

std::string QALogButton::GetErrorMessage() const { return ErrorMessage ? ErrorMessage->Text() : ""; }

void LogConsole::OnEnable() {
  // The life handle is captured beside the raw pointer and asked first, so a call that comes after
  // the console is gone does not reach it.
  listener_ = kivo::Log::ListenOnAnyThread([this, life = LifeHandle(&GetLife())](const LogEntry& entry) {
    if (life.IsAlive()) HandleLog(entry.Message, entry.Trace, entry.Type);
  });
}

void LogConsole::OnDisable() { kivo::Log::StopListening(std::exchange(listener_, 0)); }

void LogConsole::HandleLog(const std::string& message, const std::string& stackTrace, enum LogType type) {
  if (OnMainThread()) return TakeIn({message, stackTrace, type});
  const std::lock_guard guard(lock_);
  from_other_threads_.Add({message, stackTrace, type});
}

void LogConsole::Update() {
  List<Log> arrived;
  {
    const std::lock_guard guard(lock_);
    // Swapped out so that the lock is held briefly: making buttons under it would block other
    // threads that log meanwhile.
    arrived.swap(from_other_threads_);
  }
  for (Log& entry : arrived) TakeIn(std::move(entry));
}

void LogConsole::TakeIn(Log entry) {
  logs.Add(std::move(entry));
  UpdateLog();
}

// Compares with the label's whole text, so "Log number 0" and "Log number 1" are two messages.
// Kind and trace play no part: a repeat with another trace leaves the first button as it is.
bool LogConsole::IsDuplicate(const std::string& message) const {
  for (const Ref<QALogButton>& button : qaLogs) {
    if (button && button->ErrorMessage && button->ErrorMessage->Text() == message) return true;
  }
  return false;
}

void LogConsole::UpdateLog() {
  if (!LogButtonTemplate) return;
  // Walks a copy, because a line logged while a button is made can come back through HandleLog and
  // grow logs.
  for (const Log& entry : List(logs)) {
    if (IsDuplicate(entry.message)) continue;
    const Ref<GameObject> made = Instantiate(LogButtonTemplate);
    const Ref<QALogButton> button = made->GetComponent<QALogButton>();
    if (!button) {
      Destroy(made);
      continue;
    }
    button->LogType = entry.type;
    if (button->ErrorMessage) button->ErrorMessage->SetText(entry.message);
    if (button->StackTraceMessage) button->StackTraceMessage->SetText(entry.stackTrace);
    if (contentPanel) {
      SetLayerRecursively(made, contentPanel->Layer());
      made->SetParent(contentPanel, Keep::WorldPose);
      // Its place in the panel is the layout's; its depth is the template's, in front of the panel.
      const Vector3 local = made->LocalPosition();
      made->SetLocalPosition({local.x, local.y, LogButtonTemplate->LocalPosition().z});
    }
    qaLogs.Add(button);
  }
}

void LogConsole::ClearLogs() {
  for (const Ref<QALogButton>& button : qaLogs) {
    if (button) Destroy(button->GetObject());
  }
  qaLogs.clear();
  // Emptied before UpdateLog, which would otherwise make the buttons again from the old lines.
  // Lines still waiting from other threads are kept and arrive with the next Update.
  logs.clear();
  UpdateLog();
}

void LogConsole::HideStackTrace() {
  for (const Ref<QALogButton>& button : qaLogs) {
    if (button) button->HideText();
  }
}

void QAConsoleTester::CreateLog() {
  // From a counter of 0 the first call writes 0, 1 and 2 and the next 3, 4 and 5, so repeated
  // calls still give new messages.
  Log::Info("Log number {}", counter++);
  Log::Error("Log Error number {}", counter++);
  Log::Warning("Log Warning number {}", counter++);
}

}  // namespace kivo
