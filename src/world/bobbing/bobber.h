#pragma once

#include "characters/rig/face_expression.h"
#include "engine/base/list.h"
#include "engine/base/ref.h"

namespace kivo {

class Blinking;
class ComponentContainer;
class FaceAnimator;
class PlaysetObject;

/// One thing on a bobbing surface, with the faces of everyone it carries.
class Bobber {
 public:
  explicit Bobber(Ref<kivo::PlaysetObject> object) : PlaysetObject(std::move(object)) {}

  Ref<kivo::PlaysetObject> PlaysetObject;
  float OriginLocalX = 0;
  float OriginLocalY = 0;
  float BobTime = 0;
  bool HasBeenSetup = false;

  void AddHierarchy(const Ref<ComponentContainer>& container);
  void RemoveHierarchy(const Ref<ComponentContainer>& container, bool hadForcedExpression);
  void AnimateFaces(FaceExpressionEnum expression);
  void ForceStopBlinking(bool stop);
  /// Keeps the blinking of each character and pet among them, with whether it blinked when it came.
  void AddBlinks(const List<Ref<kivo::PlaysetObject>>& objects);

 private:
  struct Blinker {
    Ref<kivo::PlaysetObject> Owner;
    Ref<Blinking> Blink;
    bool WasActive = false;
  };

  List<Ref<FaceAnimator>> faces;
  List<Blinker> blinks;
};

}  // namespace kivo
