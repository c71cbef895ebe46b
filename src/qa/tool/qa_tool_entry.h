#pragma once

#include <string>

#include "core/assets/kivo_prefab_reference.h"
#include "core/objects/component_container.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class CanvasButton;
class CanvasInputField;
class CanvasLabel;

/// Opens the testers' tool where it lies in a scene: taps made with more than four fingers, `TapsToTrigger` of them
/// within `TapTimeIntervall` of the first, show or hide it. There is only ever one tool; the first gesture makes it.
class QASceneTrigger : public Behaviour {
 public:
  Ref<GameObject> QATool;
  /// Not used.
  int movingTouches = 0;
  Ref<GameObject> myQATool;
  int tapCount = 0;
  float tapTimeLeft = 0;
  float TapTimeIntervall = 1;
  int TapsToTrigger = 3;

  void MultiTap();
  /// Shows or hides the live tool, or makes it when there is none.
  void TriggerTool();
  /// The key "q" shows or hides the tool; nothing calls this each frame.
  void CheckInput();

 protected:
  void Start() override;
  void Update() override { MultiTap(); }
};

/// Pages through the tool's pages, and shows or hides its console and object window.
class QAToggler : public Behaviour {
 public:
  Ref<GameObject> QATool;
  Ref<GameObject> ObjectDebugWindow;
  List<Ref<GameObject>> pages;
  Ref<GameObject> LogConsole;
  Ref<CanvasLabel> pageText;
  /// Not used.
  Ref<GameObject> qaTool;
  int currentPage = 0;

  void TurnPage(int page);
  void TurnPage();
  void TurnBackPage();
  void ToggleBetweenPages();
  void UpdatePageButtonText();
  void ToggleConsole();
  void ToggleObjectDebugWindow();
  void DisableQATool();
  /// The two paging operations under names of their own, for the buttons' bindings.
  void TurnToPage(int page) { TurnPage(page); }
  void TurnPageForward() { TurnPage(); }

 protected:
  void Start() override;
};

/// A button of the tool's pages, with its label.
class QAButton : public Component {
 public:
  Ref<CanvasButton> Button;
  Ref<CanvasLabel> Text;
};

/// A line of text of the tool's pages.
class QAText : public Component {
 public:
  Ref<CanvasLabel> Text;
};

/// A value with a button up and a button down.
class QACounter : public Component {
 public:
  Ref<CanvasButton> UpButton;
  Ref<CanvasButton> DownButton;
  Ref<CanvasLabel> Text;
};

/// A line to type into, with its button and label.
class QAInputField : public Component {
 public:
  Ref<CanvasButton> Button;
  Ref<CanvasLabel> Text;
  Ref<CanvasInputField> InputField;
};

/// One save of the testers' save server in the tool's list.
class QAToolSaveStateListItem : public Component {
 public:
  /// Not used.
  std::string Id;
  /// The save's entry as the server listed it, as JSON text.
  std::string json;
};

/// Shows the tool's catalogue cursor: the filter, the item and the person under it.
class QACatalogueLabel : public Behaviour {
 protected:
  void LateUpdate() override;
};

/// Marks the tool's own camera.
class QAGUICam : public Behaviour {
 protected:
  void Start() override {}
  void Update() override {}
};

/// Names of the tool's own: its key, and the separator of its debug names.
class QAToolInitializer : public ComponentContainer {
 public:
  static constexpr const char* QA_KEY = "QATool";
  static constexpr const char* QA_DEBUG_SEPARATOR = "::";
  static inline bool initiated = false;
  Ref<TouchInputParser> touchParser;
};

/// Drops the partner-brand puzzle's items around the middle of the view, as things of the world.
class QATuftPuzzleItemsLoader : public ComponentContainer {
 public:
  List<KivoPrefabReference> Items;

 protected:
  void Start() override;
};

}  // namespace kivo
