#pragma once

#include <string>

#include "core/update/counted_behaviour.h"
#include "engine/base/list.h"

namespace kivo {

class Gift;
class Item;

/// What the gift and its contents have in common: their tie to the gift's record, and putting back what the player
/// threw away.
class RootGiftBehaviour : public CountedBehaviour {
 public:
  Ref<Item> owner;
  std::string GiftID;
  bool ApplicationQuitting = false;

  /// The object is gone during play: mark it to be placed again.
  virtual void Reset() = 0;

  void TrySpawnSubGiftUnderTransform(const Gift& gift, int32_t subGiftIndex, const Ref<GameObject>& containerTransform);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnQuit() override { ApplicationQuitting = true; }

 private:
  Routine PostStartSubGiftPositionCorrection(Ref<Item> subGift, Vector2 onResetLocalPosition, int32_t subGiftIndex,
                                             Ref<GameObject> containerTransform);
};

/// A gift: still wrapped until the player opens it, and with its contents laid out inside.
class GiftBehaviour : public RootGiftBehaviour {
 public:
  Ref<GameObject> ContainerTransform;
  /// Contents that a sub-container lays out instead.
  List<int32_t> subGiftIndicesToIgnore;

  void WrapGift(bool isPet);
  /// The wrapper let it go.
  void OnUnwrapped();
  void Reset() override;
  /// Puts in each of the gift's things that is not out already. Also called by its item just before the item wraps
  /// itself at its start, since a wrapped object starts nothing more until it is unwrapped.
  void LayOutContents();

 protected:
  void OnEnable() override;
  void Start() override;
};

/// One of the things that come with a gift.
class SubGiftBehaviour : public RootGiftBehaviour {
 public:
  int32_t SubGiftIndex = 0;

  void Reset() override;
};

/// A thing that came with a gift and holds more of the gift's things.
class SubContainerGiftBehaviour : public SubGiftBehaviour {
 public:
  Ref<GameObject> ContainerTransform;
  List<int32_t> subGiftIndices;

 protected:
  void Start() override;
};

}  // namespace kivo
