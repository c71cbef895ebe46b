#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace kivo {

class AudioSource;

/// Lets a scene's music go on where it was when the scene was left.
class RememberSoundTime : public Component {
 public:
  static inline OrderedMap<std::string, float> SavedTimes;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Update() override;

  std::string id;
  float currentTime = 0;
  Ref<AudioSource> audioSource;
};

}  // namespace kivo
