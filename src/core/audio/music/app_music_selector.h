#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// Leaves one of three sets of music switched on: the second.
class AppMusicSelector : public Component {
 public:
  Ref<GameObject> MusicSet1;
  Ref<GameObject> MusicSet2;
  Ref<GameObject> MusicSet3;

 protected:
  void Start() override;
};

}  // namespace kivo
