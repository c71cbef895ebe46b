#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class PlaysetScene;

/// Gets the game ready, shows the opening movie and leads on to the start screen.
class Intro : public Behaviour {
 public:
  /// Cheaper sounds and effects are used where this is set.
  static inline bool IsLowEndDevice = false;

  static std::string MovieFor(int screenHeight);
  static void ClassifyDevice(int memoryMegabytes);

 protected:
  void Awake() override;
  void Start() override { StartRoutine(Play()); }

 private:
  Routine Play();
  Routine LoadNextScene(PlaysetScene* scene);
};

}  // namespace kivo
