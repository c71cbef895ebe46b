#pragma once

namespace kivo {

/// Something that goes on while a stepped prop stands on certain steps.
class StepTappableAction {
 public:
  virtual ~StepTappableAction() = default;

  virtual void DoAction() = 0;
  virtual void StopAction() = 0;
};

}  // namespace kivo
