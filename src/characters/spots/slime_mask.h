#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "core/audio/play_random_clip.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Character;
class ComponentContainer;
class Item;

/// A mask that turns its wearer to slime, and wraps in slime whatever she picks up.
class SlimeMask : public Behaviour {
 public:
  Color skinColor = Color::Green();
  float timeBeforeWrapHeldObject = 0.5f;
  List<KivoPrefabReference> wrappings;
  Ref<GameObject> onAttachParticlesPrefab;
  Ref<GameObject> onDetachParticlesPrefab;
  PlayRandomClip onAttachSound;
  Ref<Item> maskItem;

 protected:
  void OnValidate() override;
  void OnEnable() override;
  void Update() override;

 private:
  void OnAttached(const Ref<ComponentContainer>& parent);
  void OnDetached(const Ref<ComponentContainer>& parent);
  Routine MoveToFace();
  void LetGo();
  void OnHeldObject(const Ref<ComponentContainer>& held);
  Routine Wrap(Ref<Item> item, KivoPrefabReference wrapper);
  /// At the point's x and y, below the parent.
  void CreateParticles(const Ref<GameObject>& prefab, const Ref<GameObject>& parent, Vector3 position) const;

  static inline List<Ref<Item>> objectsToWrap;
  Ref<Character> currentCharacter;
  bool hasFinishedMoveToFace = false;
  /// What the wearer's hands take while the mask is on, until it lets go.
  Subscriptions wearerHands_;
};

}  // namespace kivo
