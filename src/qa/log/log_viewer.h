#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "core/util/quick_list.h"
#include "engine/base/log.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class CanvasGraphic;
class CanvasLabel;
class CanvasOutline;
class CanvasToggle;
class RectTransform;
class SvgMeshInterface;

/// One line of the log viewer, with the view made for it (`LogEntry` in the viewer's own terms; the engine's log
/// already has a record of that name).
class LogViewerEntry : public Component {
 public:
  static constexpr const char* stuff = "\u2022 ";

  Color errorColor{0.55f, 0.2f, 0.24f, 1};
  Ref<CanvasGraphic> background;
  Ref<SvgMeshInterface> image;
  Ref<CanvasLabel> text;
  Ref<CanvasLabel> stackTraceText;
  std::string stackTraceString;
  Ref<CanvasOutline> selectionOutline;

  /// The entry whose trace the shared area shows.
  static inline Ref<LogViewerEntry> selectedLogEntry;

  void Setup(const std::string& line, const SVGMeshResource::Reference& icon, bool error,
             const Ref<CanvasLabel>& sharedTrace, const std::string& stackTrace);
  /// Selects this entry and shows its trace.
  void SetStackTraceText();
  void Deselect();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

/// A scrolling list of the newest 250 lines of the log, an icon for each kind, and the trace of the one selected.
/// Lines logged on any thread wait in a queue until the main thread makes their views, at most 1000 a frame.
class LogViewer : public Behaviour {
 public:
  static constexpr int kMaxViews = 250;
  static constexpr int kViewsPerFrame = 1000;

  struct LogEntryView {
    std::string Log;
    std::string Stack;
    LogType Type = LogType::Log;
    Ref<GameObject> Go;
  };
  using Node = QuickListNode<std::shared_ptr<LogEntryView>>;

  Ref<RectTransform> Content;
  SVGMeshResource::Reference Log;
  SVGMeshResource::Reference Warning;
  SVGMeshResource::Reference Error;
  Ref<GameObject> LogEntryTemplate;
  Ref<CanvasLabel> StackTraceText;
  Ref<CanvasToggle> toggleOpen;
  Ref<GameObject> contentGroup;

  QuickList<std::shared_ptr<LogEntryView>> logViewList;
  QuickList<std::shared_ptr<LogEntryView>> instantiateQueue;
  int entries = 0;
  Node* node = nullptr;
  /// Also written by the threads that log.
  std::atomic<bool> reachedEnd = true;
  /// Recursive, since what the main thread logs while it holds the lock comes back to the queue.
  static inline std::recursive_mutex _lockObject;

  /// From any thread.
  void HandleLog(const std::string& logString, const std::string& stackTrace, LogType type);
  void InstantiateQueued();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void LayOut();

  int listener_ = 0;
  /// The nodes of each list, oldest first: both only ever lose their oldest.
  std::deque<std::unique_ptr<Node>> queued_nodes_;
  std::deque<std::unique_ptr<Node>> shown_nodes_;
};

}  // namespace kivo
