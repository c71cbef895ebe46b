/*
 * Keeps the tree of views in step with the tree of scene objects and lays it out from the top
 * down. On waking and on each update a view looks for the nearest view above its object, and
 * SetParentView moves it between child lists and the manager's root list. RelayoutRecursively
 * follows those child lists. UpdateHierarchy rebuilds them from the objects, and looks up the
 * fitter and layout group that the layout uses.
 */
#include "uikit/toolkit/kivo_view.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "uikit/toolkit/kivo_content_size_fitter.h"
#include "uikit/toolkit/kivo_layout_group.h"
#include "uikit/toolkit/kivo_ui_manager.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_STRUCT(KivoAspectOverride, aspectRatio, size, uiPosition);
REGISTER_COMPONENT(KivoView, Component, anchor, uiPosition, _useSafeAreaInsetsX, _useSafeAreaInsetsY,
                   _horizontalScaleOption, _verticalScaleOption, _aspectKeepingOption, _scaleObjectWithParent,
                   _scaleRendererToCBArea, _scaleRendererToView, _aspectOverrides, _viewportCamera, rect,
                   _shouldAlwaysPassHitTest, AcceptsHitsOutsideParent, RejectsAllTouches);
REGISTER_STATE(KivoView, _previousParentViewSize, _parentView, _shouldIgnoreNextSizeDelta, _childViews);

namespace {

/// The fit of a view's content may take a few rounds to settle, and must not take forever.
constexpr int kMaxFitterIterations = 10;

Ref<KivoView> NearestViewAtOrAbove(const Ref<GameObject>& object) {
  for (Ref<GameObject> at = object; at; at = at->Parent()) {
    if (const Ref<KivoView> view = at->GetComponent<KivoView>()) return view;
  }
  return nullptr;
}

}  // namespace

void KivoView::Awake() { FollowTransformParent(); }

void KivoView::Start() { ApplyAspectOverrides(); }

void KivoView::OnEnable() {
  if (!rect) rect = GetComponent<CollisionArea>();
  KivoUIManager::AddView(this);
  // _parentView decides between the root list and the parent's children. SetParentView may already
  // have added the view there, hence the test for duplicates.
  if (!_parentView)
    KivoUIManager::AddRootView(this);
  else if (!_parentView->_childViews.Contains(this))
    _parentView->AddChild(this);
}

// _parentView itself is kept, so that OnEnable can put the view back under the same parent.
void KivoView::OnDisable() {
  KivoUIManager::RemoveView(this);
  if (!_parentView)
    KivoUIManager::RemoveRootView(this);
  else
    _parentView->_childViews.Remove(this);
}

void KivoView::Update() { FollowTransformParent(); }

void KivoView::FollowTransformParent() {
  const Ref<GameObject> parent = GetObject()->Parent();
  // Spares the search when the parent view sits on the object directly above.
  if (_parentView && parent && _parentView->GetObject() == parent) return;
  SetParentView(parent ? NearestViewAtOrAbove(parent) : nullptr);
}

Ref<KivoView> KivoView::FindRootView() {
  Ref<KivoView> view = this;
  while (view->_parentView) view = view->_parentView;
  return view;
}

// Passing null does not detach the object, so if it still stands below another view, the next
// Update finds that parent again.
void KivoView::SetParentView(const Ref<KivoView>& parentView) {
  if (parentView == _parentView) return;
  _controllingLayoutGroup = parentView ? parentView->GetComponent<KivoLayoutGroup>() : nullptr;
  const Ref<KivoView> old = std::exchange(_parentView, parentView);
  if (parentView) {
    // Puts the object directly under the parent view's: if a plain object B stands between views A
    // and C, C leaves B for A without moving in the world.
    GetObject()->SetParent(parentView->GetObject(), Keep::WorldPose);
    if (!parentView->_childViews.Contains(this)) parentView->AddChild(this);
  }
  // Only an enabled view stands in the registries.
  if (IsActiveAndEnabled()) {
    // A change from one parent to another touches no root list, as the view is a root neither
    // before nor after.
    if (!old)
      KivoUIManager::RemoveRootView(this);
    else if (!parentView)
      KivoUIManager::AddRootView(this);
  }
  if (parentView && parentView->rect) _previousParentViewSize = parentView->rect->GetLocalSize();
  if (old) old->_childViews.Remove(this);
}

void KivoView::AddChild(const Ref<KivoView>& child) {
  const int index = child->GetObject()->SiblingIndex();
  for (int i = 0; i < _childViews.Count(); ++i) {
    // With siblings 0 and 2 in the list, a view with index 1 goes in before 2.
    if (_childViews[i]->GetObject()->SiblingIndex() > index) {
      _childViews.Insert(i, child);
      return;
    }
  }
  _childViews.Add(child);
}

void KivoView::UpdateHierarchy() {
  if (!rect) rect = GetComponent<CollisionArea>();
  FollowTransformParent();
  _childViews.clear();
  for (const Ref<GameObject>& child : GetObject()->Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (const Ref<KivoView> view = child->GetComponent<KivoView>()) _childViews.Add(view);
  }
  // The axis that follows from the other must not be scaled on its own as well.
  if (_aspectKeepingOption == AspectKeepingOption::VerticalBased) _horizontalScaleOption = ScaleOption::None;
  if (_aspectKeepingOption == AspectKeepingOption::HorizontalBased) _verticalScaleOption = ScaleOption::None;
  _contentSizeFitter = GetComponent<KivoContentSizeFitter>();
  if (!_contentSizeFitter && rect) {
    rect->isHorizontallyEditable = true;
    rect->isVerticallyEditable = true;
  }
  _layoutGroup = GetComponent<KivoLayoutGroup>();
}

// The view comes before its children, which are placed from its rectangle, and the group arranges
// them once they are laid out.
void KivoView::RelayoutRecursively() {
  Relayout();
  // A copy: laying out may move views in the tree.
  for (const Ref<KivoView>& child : List<Ref<KivoView>>(_childViews)) {
    if (child) child->RelayoutRecursively();
  }
  const Ref<KivoLayoutGroup> group = _layoutGroup;
  if (group) group->Relayout();
  if (!_contentSizeFitter) return;
  // A new fit can change the rectangle the children stand on, so the view, its direct children and
  // the group are laid out again until the fitter returns false. Deeper views are not revisited in
  // these rounds.
  for (int i = 0; i < kMaxFitterIterations; ++i) {
    if (!_contentSizeFitter->Relayout()) return;
    Relayout();
    for (const Ref<KivoView>& child : List<Ref<KivoView>>(_childViews)) {
      if (child) child->Relayout();
    }
    if (group) group->Relayout();
  }
}

Ref<Camera> KivoView::GetViewportCamera() {
  if (!_viewportCamera) _viewportCamera = KivoUIManager::GetCamera();
  return _viewportCamera;
}

bool KivoView::IsReadOnly(int id) {
  if (id == 0 || id == 2) return _aspectKeepingOption == AspectKeepingOption::VerticalBased;
  if (id == 3) return _aspectKeepingOption == AspectKeepingOption::HorizontalBased;
  // Ids other than 0, 2 and 3 are read-only whatever the aspect option.
  return true;
}

}  // namespace kivo
