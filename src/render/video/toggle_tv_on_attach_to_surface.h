#pragma once

#include <string>

#include "core/tags/tag.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;
class TvAnimation;
class WorldSurface;

/// Switches a TV's video when something is put onto one of its surfaces, and back when it is taken off.
class ToggleTvOnAttachToSurface : public Behaviour {
 public:
  List<Ref<WorldSurface>> surfaces;
  Ref<TvAnimation> tv;
  /// Things with this tag play the special video.
  Tag specialBehaviorTag{};
  std::string specialBehaviorVideoPath;
  std::string specialBehaviorVideoPathLowEnd;
  std::string standardVideoPath;
  std::string standardVideoPathLowEnd;

  void ToggleTvAttach(Ref<ComponentContainer> cc);
  void ToggleTvDetach(Ref<ComponentContainer> cc);

 protected:
  void OnEnable() override;

 private:
  std::string idleVideoPath;
};

/// Starts a player's video from its beginning each time its object comes back.
class VideoPlayerRestarter : public Behaviour {
 protected:
  void OnEnable() override;

 private:
  Routine ReloadNextFrame();
};

}  // namespace kivo
