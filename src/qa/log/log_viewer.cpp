/*
 * Turns log lines into rows of a list in two steps. HandleLog, on the logging thread, queues a
 * node under _lockObject. Each frame Update first makes views for queued lines, dropping the
 * oldest beyond the limit, then LayOut fills them from where the cursor node last stopped and
 * selects the newest. The linked lists hold the order while the deques own the nodes, so the two
 * must change together. The static selectedLogEntry ties the rows to the one trace area they
 * share.
 */
#include "qa/log/log_viewer.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/shader.h"
#include "render/mesh/svg_mesh_interface.h"
#include "uikit/canvas/canvas_graphic.h"
#include "uikit/canvas/canvas_label.h"
#include "uikit/canvas/canvas_toggle.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

REGISTER_COMPONENT(LogViewerEntry, Component, errorColor, background, image, text);
REGISTER_METHODS(LogViewerEntry, SetStackTraceText);
REGISTER_COMPONENT(LogViewer, Behaviour, Content, Log, Warning, Error, LogEntryTemplate, StackTraceText, toggleOpen,
                   contentGroup);

void LogViewerEntry::Awake() { selectionOutline = GetComponent<CanvasOutline>(); }

void LogViewerEntry::OnDestroy() {
  // Clears the shared selection, so that the next row to be selected does not call Deselect on a
  // destroyed one.
  if (selectedLogEntry.Get() == this) selectedLogEntry = nullptr;
}

void LogViewerEntry::Setup(const std::string& line, const SVGMeshResource::Reference& icon, bool error,
                           const Ref<CanvasLabel>& sharedTrace, const std::string& stackTrace) {
  if (text) text->SetText(line);
  if (image) {
    image->SetMesh(icon);
    // Drawn with the interface's panels, so that it shows on its line.
    for (const Ref<Renderer>& renderer : image->GetObject()->GetComponentsInChildren<Renderer>(Inactive::Include)) {
      for (const Ref<Material>& material : renderer->OwnMaterials()) {
        if (material && material->Queue() < RenderQueue::kOverlay) material->SetQueue(RenderQueue::kOverlay);
      }
    }
  }
  if (error && background) background->SetColor(errorColor);
  stackTraceText = sharedTrace;
  // Trailing line breaks go first, or the text would end in a lone bullet: "a\nb\n" becomes two
  // lines, a bullet before a and one before b. An empty trace still gives one bullet.
  std::string trace = stackTrace;
  while (!trace.empty() && (trace.back() == '\r' || trace.back() == '\n')) trace.pop_back();
  stackTraceString = stuff;
  for (const char c : trace) {
    stackTraceString += c;
    if (c == '\n') stackTraceString += stuff;
  }
}

void LogViewerEntry::SetStackTraceText() {
  // The other row is deselected before the static is overwritten, since that is what remembers it.
  if (selectedLogEntry && selectedLogEntry.Get() != this) selectedLogEntry->Deselect();
  selectedLogEntry = this;
  if (stackTraceText) stackTraceText->SetText(stackTraceString);
  if (selectionOutline) {
    Color outline = selectionOutline->effectColor;
    outline.a = 0.5f;
    selectionOutline->SetEffectColor(outline);
  }
}

void LogViewerEntry::Deselect() {
  if (!selectionOutline) return;
  Color outline = selectionOutline->effectColor;
  outline.a = 0;
  selectionOutline->SetEffectColor(outline);
}

void LogViewer::OnEnable() {
  listener_ = kivo::Log::ListenOnAnyThread([this, life = LifeHandle(&GetLife())](const LogEntry& entry) {
    if (life.IsAlive()) HandleLog(entry.Message, entry.Trace, entry.Type);
  });
}

void LogViewer::OnDisable() { kivo::Log::StopListening(std::exchange(listener_, 0)); }

void LogViewer::OnDestroy() {
  // The lists are emptied while their nodes still live: the deques are declared after them and so
  // are destroyed before them.
  const std::lock_guard guard(_lockObject);
  instantiateQueue.Clear();
  logViewList.Clear();
  node = nullptr;
}

void LogViewer::HandleLog(const std::string& logString, const std::string& stackTrace, LogType type) {
  const std::lock_guard guard(_lockObject);
  queued_nodes_.push_back(
      std::make_unique<Node>(std::make_shared<LogEntryView>(LogEntryView{logString, stackTrace, type})));
  instantiateQueue.AddAtEnd(*queued_nodes_.back());
  reachedEnd = false;
}

void LogViewer::Update() {
  InstantiateQueued();
  LayOut();
}

void LogViewer::InstantiateQueued() {
  const std::lock_guard guard(_lockObject);
  for (int taken = 0; instantiateQueue.FirstNode && taken < kViewsPerFrame; ++taken) {
    ++entries;
    if (entries > kMaxViews && logViewList.FirstNode) {
      Node* oldest = logViewList.FirstNode;
      if (oldest->value->Go) Destroy(oldest->value->Go);
      logViewList.Remove(*oldest);
      // The cursor never points at a node that is gone.
      if (node == oldest) node = nullptr;
      shown_nodes_.pop_front();
    }
    // The shared pointer is copied before the queue's node is freed, so the view passes on to a
    // new node in the shown list.
    const std::shared_ptr<LogEntryView> view = instantiateQueue.FirstNode->value;
    if (LogEntryTemplate) {
      view->Go = Instantiate(LogEntryTemplate);
      view->Go->KeepAcrossScenes();
    }
    instantiateQueue.Remove(*instantiateQueue.FirstNode);
    queued_nodes_.pop_front();
    shown_nodes_.push_back(std::make_unique<Node>(view));
    logViewList.AddAtEnd(*shown_nodes_.back());
    reachedEnd = false;
  }
}

void LogViewer::LayOut() {
  if (!logViewList.FirstNode) return;
  // With no cursor, or one whose row has no object, the filling starts again from the oldest row.
  if (!node || !node->value->Go) node = logViewList.FirstNode;
  while (!reachedEnd) {
    const std::shared_ptr<LogEntryView> view = node->value;
    const Ref<LogViewerEntry> entry = view->Go ? view->Go->GetComponent<LogViewerEntry>() : nullptr;
    if (entry) {
      const bool plain = view->Type == LogType::Log || view->Type == LogType::Warning;
      const SVGMeshResource::Reference& icon = view->Type == LogType::Log       ? Log
                                               : view->Type == LogType::Warning ? Warning
                                                                                : Error;
      entry->Setup(view->Log, icon, !plain, StackTraceText, view->Stack);
      if (Content) {
        view->Go->SetParent(Content->GetObject(), Keep::LocalPose);
        SetLayerRecursively(view->Go, Content->GetObject()->Layer());
      }
    }
    // The cursor stays on the last node at the end, so that later rows are found through its Next.
    // That last row is filled once more when the loop resumes.
    if (node->Next) {
      node = node->Next;
    } else {
      reachedEnd = true;
    }
    if (node == logViewList.LastNode) {
      if (entry) entry->SetStackTraceText();
      if (Content) {
        // The x stays, and the y follows the content's height: a height of 900 gives 1000.
        Content->anchoredPosition = {Content->anchoredPosition.x, Content->GetSize().y + 100};
        Content->Apply();
      }
    }
  }
}

}  // namespace kivo
