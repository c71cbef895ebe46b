/*
 * Declares the disc player's slot, which ties a switch, a screen and at most one disc together,
 * and lists its enabled instances in AllDiscSpots.
 */
#pragma once

#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"

namespace kivo {

class CollisionArea;
class Item;
class TouchInputParser;
class TvAnimation;

/// The slot of a disc player: a disc dropped on it plays on the TV.
class DiscSpot : public ComponentContainer {
 public:
  class SerializableDiscSpot;

  static constexpr const char* STATIC_VIDEO = "TvAnimations/static/static.mp4";
  static inline List<Ref<DiscSpot>> AllDiscSpots;

  class TappableObject TappableObject;
  Ref<CollisionArea> DiscArea;
  Ref<GameObject> EjectSpot;
  Ref<TvAnimation> Screen;
  Ref<TouchInputParser> extraTouchParser;

  void SwitchState();
  void ReceiveDvd(Ref<ComponentContainer> new_object);
  void LoseDisc();
  void OnTurnedOn();
  void OnTurnedOff();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ShowDisc(bool shown);
  void PlayDisc();

  Ref<Item> containedDvd;
  // Frame of the latest disc taken in ReceiveDvd; LoseDisc ignores a detach in that same frame.
  // Starts at -1, before any disc has come.
  int recievedDvdFrame = -1;
};

}  // namespace kivo
