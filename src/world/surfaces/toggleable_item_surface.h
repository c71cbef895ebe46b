#pragma once

#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

class MeshAnimationAsset;
class MeshAnimator;

/// The top of an item that only takes things while the item lies right, such as a skateboard's deck.
class ToggleableItemSurface : public WorldSurface {
 public:
  enum class StateEnum { Off, On };

  class SerializableToggleableItemSurface : public SerializableBaseCC {
   public:
    StateEnum state = StateEnum::On;

    DECLARE_KEPT_OBJECT_RECORD();
  };

  StateEnum State = StateEnum::On;
  StateEnum InHandState = StateEnum::Off;
  StateEnum OnHookState = StateEnum::Off;
  StateEnum TouchingState = StateEnum::On;
  StateEnum GroundState = StateEnum::On;
  /// Frame 0 shows the surface off, frame 1 on.
  Ref<MeshAnimator> Animator;
  Ref<class MeshAnimationAsset> MeshAnimationAsset;
  Ref<Item> Owner;
  bool canBeLiftedWhenThingsAreAttached = false;
  bool useHookStateOnShelf = false;
  /// Landing on a surface with one of these does not apply GroundState.
  List<Tag> dontToggleOnTag;

  void Enable(bool force = false);
  /// Returns whether it switched.
  bool TryDisable(bool force = false);
  void Touching() { Apply(TouchingState); }
  void OnLanded(Ref<PlaysetObject> landed) { Apply(GroundState); }
  const List<Tag>& DontToggleOnTag() const { return dontToggleOnTag; }

  void AttachThing(Ref<ComponentContainer> thing) override;
  void DetachThing(Ref<ComponentContainer> thing) override;
  void OnOwnerItemAttachedToCC(Ref<ComponentContainer> parent) override;
  void OnOwnerItemDetachedFromCC(Ref<ComponentContainer> parent) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  TouchInputParser& OwnersParser() const;
  void Apply(StateEnum state);
  void FollowOwnerTo(const Ref<ComponentContainer>& parent);
  void Show(StateEnum state);
};

}  // namespace kivo
