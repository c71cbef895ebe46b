#pragma once

#include "engine/base/ref.h"
#include "uikit/toolkit/kivo_touch.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

class KivoView;

/// Gives each finger on the interface to the view under it and the views around that one, by what each handles.
class KivoUITouchManager {
 public:
  static constexpr float DELAY_TOUCH_IN_SUBVIEWS_DURATION = 0.33f;

  enum class FirstFound { None, First, Second };

  struct ResponderData {
    Ref<KivoView> view;
    IKivoResponder* responder = nullptr;
    bool hasResponded = false;
  };
  struct TouchResponderData {
    KivoInternalTouch touch;
    List<ResponderData> responderChain;
  };

  void BeginTouch(int touchID, Vector3 touchPosition);
  void UpdateTouch(int touchID, Vector3 touchPosition) { Move(touchID, touchPosition, KivoTouchState::Updated); }
  void EndTouch(int touchID, Vector3 touchPosition) { Move(touchID, touchPosition, KivoTouchState::Ended); }
  void CancelTouch(int touchID, Vector3 touchPosition) { Move(touchID, touchPosition, KivoTouchState::Cancelled); }
  /// Once a frame: decides who receives each finger.
  void Update();
  Ref<KivoView> FindClosestRespondingView(Vector3 touchPosition);

  static void IncreaseInstanceCount();
  static void DecreaseInstanceCount();
  static int GetInstanceCount() { return _instanceCount; }

  const List<TouchResponderData>& Touches() const { return _touchResponderData; }

  static bool HitTestParentsForView(const Ref<KivoView>& view, Vector3 position);
  static bool IsViewFurtherDownInHierarchyThanView(const Ref<KivoView>& first, const Ref<KivoView>& second);

 private:
  void Move(int touchID, Vector3 touchPosition, KivoTouchState state);
  void Dispatch(TouchResponderData& data);

  static inline int _instanceCount = 0;
  List<TouchResponderData> _touchResponderData;
};

/// Bids for a finger in the world's competition only where a view of the interface would take it.
class ZellUITouchInputParser : public TouchInputParser {
 public:
  KivoUITouchManager touchManager;

  void MyTouchTest(VTouch& touch) override;
};

/// Hands the interface parser's fingers to the toolkit, and runs its dispatch once a frame.
class ZellUITouches : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Update() override;
  void Began(const VTouch& touch, bool inside);
  void Updated(const VTouch& touch, bool inside);
  void Ended(const VTouch& touch, bool inside);
  void Cancelled(const VTouch& touch, bool inside);

  Ref<ZellUITouchInputParser> _touchParser;
};

}  // namespace kivo
