#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// Makes a scene a place to play in: it loads the saved world before anything else starts.
class LoadWorldHandler : public Behaviour {
 protected:
  int StartOrder() const override { return kStartsFirst; }
  void Start() override;

 private:
  static constexpr int kStartsFirst = -100000;
};

}  // namespace kivo
