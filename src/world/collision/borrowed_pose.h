#pragma once

#include "engine/scene/game_object.h"

namespace kivo {

/// Lets code move an object in order to measure it: the pose comes back at the end of the scope.
class BorrowedPose {
 public:
  explicit BorrowedPose(GameObject& object)
      : object_(object),
        position_(object.LocalPosition()),
        angles_(object.LocalEulerAngles()),
        scale_(object.LocalScale()) {}
  /// Moves it there for the time being.
  BorrowedPose(GameObject& object, Vector3 position) : BorrowedPose(object) { object.SetPosition(position); }
  BorrowedPose(const BorrowedPose&) = delete;
  ~BorrowedPose() {
    object_.SetLocalPosition(position_);
    object_.SetLocalEulerAngles(angles_);
    object_.SetLocalScale(scale_);
  }

 private:
  GameObject& object_;
  Vector3 position_;
  Vector3 angles_;
  Vector3 scale_;
};

}  // namespace kivo
