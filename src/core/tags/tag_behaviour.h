#pragma once

#include "core/tags/tag.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;

/// What a thing is, for those that treat some things specially.
class TagBehaviour : public Behaviour {
 public:
  List<Tag> Tags;
  /// The container on the same object unless authored.
  Ref<ComponentContainer> Owner;
  /// Hangs only on hooks that list one of its tags.
  bool StrictHangable = false;

  void SetThisAsOwner();
  bool MatchesTagInSet(const List<Tag>& tagSet) const;
  float GetGravityMod() const;

 protected:
  void OnValidate() override;
  void Awake() override;
};

/// The tags of the things that a hook, surface or container takes.
class AcceptableTagsBehaviour : public Behaviour {
 public:
  List<Tag> AcceptableTags;
  Ref<ComponentContainer> Owner;

  void SetThisAsOwner();

 protected:
  void OnValidate() override;
  void Awake() override;
};

/// The tags of the things that a hook, surface or container refuses.
class UnAcceptableTagsBehaviour : public Behaviour {
 public:
  List<Tag> UnAcceptableTags;
  Ref<ComponentContainer> Owner;

  void SetThisAsOwner();

 protected:
  void OnValidate() override;
  void Awake() override;
};

}  // namespace kivo
