/*
 * Gathers requests for depth work during a frame and carries them out in LateUpdate. The
 * AddToPending methods go through AcceptRequest, which marks the handler dirty, and put one of the
 * sorter's nodes into one of five queues. LateUpdate walks these in a fixed order: thickness,
 * sorting, attaching, detaching, later attaching. Thickness and sorting work also ask for the
 * shared Z pass, which comes last and once for all sorters.
 */
#include "world/depth/scene_depth_handler.h"

#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "world/depth/depth_sort_nodes.h"

namespace kivo {

namespace {

constexpr int kAfterEverything = 10000;

}  // namespace

REGISTER_COMPONENT(SceneDepthHandler, Behaviour, IsSortZEnabled, ShouldAdjustFarPlane);

struct SceneDepthHandler::Queues {
  ~Queues() { Clear(); }

  void Clear() {
    for (DepthQueue* queue : {&PendingAttachList, &PendingDetachList, &PendingAttachLaterList, &PendingSortList,
                              &PendingThicknessList, &walking}) {
      queue->Clear();
    }
  }

  // Latest first. What the work adds to the same queue stays there for the next frame.
  void Walk(DepthQueue& queue, auto work) {
    // Moving the nodes to a second queue first fixes what this walk covers, so work that queues
    // its own sorter again can't keep the loop going.
    while (DepthQueue::Node* node = queue.FirstNode) {
      queue.Remove(*node);
      walking.AddAtEnd(*node);
    }
    while (DepthQueue::Node* node = walking.FirstNode) {
      walking.Remove(*node);
      const Ref<DepthSort> sorter = node->value;
      if (sorter && sorter->MyTransform) Guarded([&] { work(*sorter); });
    }
  }

  DepthQueue PendingAttachList, PendingDetachList, PendingAttachLaterList, PendingSortList, PendingThicknessList;
  DepthQueue walking;
};

SceneDepthHandler::SceneDepthHandler() : queues_(std::make_unique<Queues>()) {}
SceneDepthHandler::~SceneDepthHandler() = default;

Ref<SceneDepthHandler> SceneDepthHandler::Instance() {
  if (!_instance) _instance = FindInScene<SceneDepthHandler>();
  if (!_instance) _instance = GameObject::Create("_scene_depth_handler")->AddComponent<SceneDepthHandler>();
  return _instance;
}

void SceneDepthHandler::Die() {
  if (_instance) _instance->queues_->Clear();
  _instance = nullptr;
}

int SceneDepthHandler::ExecutionOrder() const { return kAfterEverything; }

void SceneDepthHandler::OnDisable() {
  // A second handler that goes away must not empty the queues of the one in use.
  if (_instance == this) Die();
}

// Others that go with the scene may have found it again since it was disabled.
void SceneDepthHandler::OnDestroy() { OnDisable(); }

bool SceneDepthHandler::AcceptRequest() {
  if (!isDisabled) isDirty = true;
  return !isDisabled;
}

void SceneDepthHandler::AddToPendingThickness(const Ref<DepthSort>& sorter) {
  if (AcceptRequest()) queues_->PendingThicknessList.Add(sorter->GetNodes().thicknessNode);
}

void SceneDepthHandler::AddToPendingSort(const Ref<DepthSort>& sorter) {
  if (AcceptRequest()) queues_->PendingSortList.Add(sorter->GetNodes().sortNode);
}

void SceneDepthHandler::AddToPendingDetach(const Ref<DepthSort>& sorter) {
  if (AcceptRequest()) queues_->PendingDetachList.Add(sorter->GetNodes().detachNode);
}

void SceneDepthHandler::AddToPendingAttach(const Ref<DepthSort>& sorter, bool later) {
  if (!AcceptRequest()) return;
  if (later) return queues_->PendingAttachLaterList.Add(sorter->GetNodes().attachLaterNode);
  queues_->PendingAttachList.Add(sorter->GetNodes().attachNode);
}

void SceneDepthHandler::LateUpdate() {
  // Disabling keeps what was queued before: isDirty stays set, so the first LateUpdate after
  // Enable does that work.
  if (!isDirty || isDisabled) return;
  // Cleared before the walks, because a request made during them sets it again and so gets the
  // next frame's LateUpdate to run.
  isDirty = false;
  Queues& queues = *queues_;
  queues.Walk(queues.PendingThicknessList, [this](DepthSort& sorter) {
    // A sorter that fails this test loses its request, since its node has already left the queue.
    if (!sorter.IsInBaseDepthHandlers()) return;
    shouldUpdateZ = true;
    sorter._PendingCBT();
  });
  queues.Walk(queues.PendingSortList, [this](DepthSort& sorter) {
    if (!sorter.IsInBaseDepthHandlers()) return;
    shouldUpdateZ = true;
    sorter._PendingS();
  });
  queues.Walk(queues.PendingAttachList, [](DepthSort& sorter) { sorter._PendingATPDS(); });
  queues.Walk(queues.PendingDetachList, [](DepthSort& sorter) { sorter._PendingDFPDS(); });
  queues.Walk(queues.PendingAttachLaterList, [](DepthSort& sorter) { sorter._PendingATPDS(); });
  // While IsSortZEnabled is off the exchange isn't reached, so shouldUpdateZ stays set for a later
  // dirty frame.
  if (IsSortZEnabled && std::exchange(shouldUpdateZ, false)) DepthSort::_PendingSZ();
}

}  // namespace kivo
