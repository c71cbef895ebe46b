/*
 * Ends the lives of tracked objects and of the Life records that references share.
 */
#include "engine/base/tracked.h"

#include "engine/base/error.h"
#include "engine/base/ref.h"

// This file is where reference counts end, hence its bare new and delete.
// NOLINTBEGIN(cppcoreguidelines-owning-memory)

namespace kivo {

// With one count left, only the object's own hold remains. Deleting a counted object leads through
// ~Tracked back to here with 0, and then the Life goes too.
void Life::ReleaseLast() {
  if (references == 0) {
    if (owner) owner->Release();
    delete this;
  } else if (counted && state != State::Freed) {
    counted = false;
    delete object;
  }
}

Tracked::~Tracked() {
  if (!life_) return;
  life_->state = Life::State::Freed;
  life_->object = nullptr;
  life_->Release();
}

void Tracked::ShareLifetimeOf(const Tracked& owner) {
  Life& life = GetLife();
  Life& wanted = owner.GetLife();
  if (&wanted == &life) return;
  // Retaining first keeps `wanted` alive even when the old owner is the same one.
  wanted.Retain();
  if (life.owner) life.owner->Release();
  life.owner = &wanted;
}

Life& Tracked::MakeLife() const {
  life_ = new Life;
  life_->object = const_cast<Tracked*>(this);
  return *life_;
}

void RaiseUnusableReference(const Life* life) {
  throw Exception(life ? "Use of an object that is gone" : "Use of a reference that is not set");
}

}  // namespace kivo

// NOLINTEND(cppcoreguidelines-owning-memory)
