/*
 * Opens a testers' tool from a touch gesture, and runs the panels inside it. MultiTap counts taps
 * of many fingers and calls TriggerTool, which makes the tool when none exists and otherwise flips
 * its active state. Inside the tool, the paging methods change currentPage and leave it to
 * ToggleBetweenPages to wrap the index and bring pages and label in line. The catalogue label and
 * the item loader stand apart: one polls QAHelper for its text, the other spawns its items once on
 * starting.
 */
#include "qa/tool/qa_tool_entry.h"

#include "core/assets/prefab_path_lookup.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "qa/tool/qa_helper.h"
#include "scenes/world/zell_extensions.h"
#include "uikit/canvas/canvas_input_field.h"
#include "uikit/canvas/canvas_label.h"

namespace kivo {

REGISTER_COMPONENT(QASceneTrigger, Behaviour, QATool, TapTimeIntervall, TapsToTrigger);
REGISTER_COMPONENT(QAToggler, Behaviour, QATool, ObjectDebugWindow, pages, LogConsole, pageText);
REGISTER_METHODS(QAToggler, TurnToPage, TurnPageForward, TurnBackPage, ToggleConsole, ToggleObjectDebugWindow,
                 DisableQATool);
REGISTER_COMPONENT(QAButton, Component, Button, Text);
REGISTER_COMPONENT(QAText, Component, Text);
REGISTER_COMPONENT(QACounter, Component, UpButton, DownButton, Text);
REGISTER_COMPONENT(QAInputField, Component, Button, Text, InputField);
REGISTER_COMPONENT(QAToolSaveStateListItem, Component, Id);
REGISTER_COMPONENT(QAGUICam, Behaviour);
REGISTER_COMPONENT(QACatalogueLabel, Behaviour);
REGISTER_COMPONENT(QAToolInitializer, ComponentContainer, touchParser);
REGISTER_COMPONENT(QATuftPuzzleItemsLoader, ComponentContainer, Items);

void QASceneTrigger::Start() {
  if (!QATool) Log::Error("The QA tool template is not attached to {}", GetObject()->Name());
}

void QASceneTrigger::MultiTap() {
  // Every finger on the screen counts, also those that the tool's own panels or the host's views took.
  int down = 0;
  const Touch* first = nullptr;
  for (const List<Touch>* touches : {&Input::Touches(), &Input::ClaimedTouches(), &Input::OverlayTouches()}) {
    for (const Touch& touch : *touches) {
      ++down;
      if (!first || touch.FingerId < first->FingerId) first = &touch;
    }
  }
  // The lowest-numbered finger stands for the hand, so a tap counts once, in the frame where that
  // finger begins with at least five down. The count is tested first: above 4, the pointer cannot
  // be null.
  if (down > 4 && first->Phase == TouchPhase::Began) {
    if (tapTimeLeft > 0) {
      ++tapCount;
    } else {
      // Only the first tap starts the window. With an interval of 1 and 3 taps to make, taps at 0,
      // 0.4 and 0.8 seconds trigger, while a third at 1.2 finds the window closed and counts as a
      // new first tap.
      tapCount = 1;
      tapTimeLeft = TapTimeIntervall;
    }
  }
  if (tapTimeLeft > 0)
    tapTimeLeft -= Time::Delta();
  else
    tapCount = 0;
  if (tapCount == TapsToTrigger) {
    // Cleared before the tool is toggled, so that the same taps cannot toggle it again on the next
    // frame.
    tapCount = 0;
    TriggerTool();
  }
}

void QASceneTrigger::TriggerTool() {
  // One tool for the whole run, whichever scene's trigger made it: its root outlives scenes.
  if (!myQATool && QAHelper::Instance) myQATool = QAHelper::Instance->GetObject()->Root();
  if (myQATool) {
    myQATool->SetActive(!myQATool->ActiveSelf());
    return;
  }
  if (!QATool) return;
  myQATool = Instantiate(QATool);
}

void QASceneTrigger::CheckInput() {
  if (Input::TypedText().find('q') != std::string::npos) TriggerTool();
}

void QAToggler::Start() {
  if (pages.empty()) Log::Warning("QA Toggler has no pages attached to the array");
  if (!QATool) {
    Log::Warning("No QA tool was attached to the QA Toggler; looking up the object named QATool");
    QATool = GameObject::FindInScene("QATool");
  }
  if (!pageText) Log::Warning("No Text component was assigned to Page number Text");
  currentPage = 0;
  ToggleBetweenPages();
}

void QAToggler::TurnPage(int page) {
  currentPage = page;
  ToggleBetweenPages();
}

void QAToggler::TurnPage() {
  ++currentPage;
  ToggleBetweenPages();
}

void QAToggler::TurnBackPage() {
  --currentPage;
  ToggleBetweenPages();
}

void QAToggler::ToggleBetweenPages() {
  // Both ends wrap: with 4 pages, forward from index 3 gives 4 and so 0, and back from 0 gives -1
  // and so 3. A page asked for by number beyond the end also lands on 0.
  if (currentPage >= pages.Count()) currentPage = 0;
  if (currentPage < 0) currentPage = pages.Count() - 1;
  for (int i = 0; i < pages.Count(); ++i) {
    if (pages[i]) pages[i]->SetActive(i == currentPage);
  }
  UpdatePageButtonText();
}

void QAToggler::UpdatePageButtonText() {
  if (pageText) pageText->SetText(std::to_string(currentPage + 1) + ">");
}

void QAToggler::ToggleConsole() {
  if (LogConsole) LogConsole->SetActive(!LogConsole->ActiveSelf());
}

void QAToggler::ToggleObjectDebugWindow() {
  if (ObjectDebugWindow) ObjectDebugWindow->SetActive(!ObjectDebugWindow->ActiveSelf());
}

void QAToggler::DisableQATool() {
  if (QATool) QATool->SetActive(false);
}

void QACatalogueLabel::LateUpdate() {
  const Ref<CanvasLabel> label = GetComponentInChildren<CanvasLabel>();
  if (label && QAHelper::Instance) {
    const std::string text = QAHelper::Instance->CatalogueText();
    if (label->Text() != text) label->SetText(text);
  }
}

void QATuftPuzzleItemsLoader::Start() {
  const Ref<Camera> camera = Camera::Main();
  for (const KivoPrefabReference& reference : Items) {
    const Ref<GameObject> original = reference.GetPrefab();
    if (!original) continue;
    // Without a main camera the middle is the origin. Items land within 2 units of a point 4 below
    // it: a camera at (10, 3) and an offset of (1, -0.5) give (11, -1.5, 0).
    const Vector2 centre = camera ? camera->GetObject()->Position().XY() : Vector2();
    const Vector2 offset = Random::InsideUnitCircle() * 2;
    const Vector3 at(centre.x + offset.x, centre.y - 4 + offset.y, 0);
    // The reference's identifier, which the loader of saved objects looks the template up by.
    ZellExtensions::SpawnUnique(original, at, Quaternion(), reference.KivoPrefabGUID);
  }
}

}  // namespace kivo
