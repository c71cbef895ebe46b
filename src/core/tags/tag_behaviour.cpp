/*
 * Ties lists of tags to the ComponentContainer on their object. OnValidate fills an empty Owner,
 * and Awake then writes the behaviour into the owner's field of the same name, through which the
 * container reaches its tags. Awake does not search for an owner, so one that is still empty by
 * then stays unlinked.
 */
#include "core/tags/tag_behaviour.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(TagBehaviour, Behaviour, Tags, Owner, StrictHangable);
REGISTER_COMPONENT(AcceptableTagsBehaviour, Behaviour, AcceptableTags, Owner);
REGISTER_COMPONENT(UnAcceptableTagsBehaviour, Behaviour, UnAcceptableTags, Owner);

void TagBehaviour::SetThisAsOwner() { Owner = GetComponent<ComponentContainer>(); }

void TagBehaviour::OnValidate() {
  if (!Owner) SetThisAsOwner();
}

void TagBehaviour::Awake() {
  // A missing owner is passed over silently here, while the two classes below log an error.
  if (Owner) Owner->TagBehaviour = this;
}

bool TagBehaviour::MatchesTagInSet(const List<Tag>& tagSet) const {
  return std::ranges::any_of(Tags, [&](Tag tag) { return tagSet.Contains(tag); });
}

float TagBehaviour::GetGravityMod() const {
  float factor = 1;
  // The factors multiply, and a repeated tag counts again: Gravityx05 with Gravityx02 gives 1 *
  // 0.5 * 0.2 = 0.1. Without such tags the result is 1.
  for (const Tag tag : Tags) {
    if (tag == Tag::Gravityx05) factor *= 0.5f;
    if (tag == Tag::Gravityx02) factor *= 0.2f;
    if (tag == Tag::Gravityx001) factor *= 0.01f;
  }
  return factor;
}

void AcceptableTagsBehaviour::SetThisAsOwner() { Owner = GetComponent<ComponentContainer>(); }

void AcceptableTagsBehaviour::OnValidate() {
  if (!Owner) SetThisAsOwner();
}

void AcceptableTagsBehaviour::Awake() {
  if (!Owner) return Log::Error("{}'s AcceptableTagsBehaviour is missing it's owner!", Name());
  Owner->AcceptableTagsBehaviour = this;
}

void UnAcceptableTagsBehaviour::SetThisAsOwner() { Owner = GetComponent<ComponentContainer>(); }

void UnAcceptableTagsBehaviour::OnValidate() {
  if (!Owner) SetThisAsOwner();
}

void UnAcceptableTagsBehaviour::Awake() {
  if (!Owner) return Log::Error("{}'s UnAcceptableTagsBehaviour is missing it's owner!", Name());
  Owner->UnAcceptableTagsBehaviour = this;
}

}  // namespace kivo
