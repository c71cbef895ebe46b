#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;
class StatelessTappableObject;
class ZellSerialization;

/// A tap on this prop taps another one, anywhere in the place, a moment later: a doorbell that rings a bell upstairs.
class RemoteStatelessTapper : public Component {
 public:
  /// The saved identity of the target.
  struct IDComponentRefStuct {
    std::string OriginalScene;
    uint32_t SceneID = 0;
  };

  IDComponentRefStuct target;
  float delay = 0;

  /// The first among its sub-components, or none.
  static Ref<StatelessTappableObject> GetStatelessTappableObject(const Ref<ComponentContainer>& container);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnOwnTap();
  void OnLoadedAll();
  bool TargetCanBeTapped() const;
  Routine HandleTapDelayed();

  Ref<ComponentContainer> ownComponentContainer;
  Ref<StatelessTappableObject> ownStatelessTappable;
  Ref<ComponentContainer> targetComponentContainer;
  Ref<StatelessTappableObject> targetStatelessTappable;
  Ref<ZellSerialization> serialization;
  float triggerTime = 0;
};

}  // namespace kivo
