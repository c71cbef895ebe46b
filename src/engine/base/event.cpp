/*
 * Keeps the handlers of events and the records by which Subscriptions takes them back. An event's
 * handlers lie in a shared vector that is copied before a change while a raise or a copied event
 * also holds it. Each kept handler points to its event through a counted anchor, which the event
 * empties when it ends. A record without an anchor is a place in some list, ended by its leave
 * function. Records are taken out of kept_ before they are ended.
 */
#include "engine/base/event.h"

#include <algorithm>
#include <utility>

namespace kivo {

EventBase::~EventBase() {
  if (!anchor_) return;
  // The anchor may outlive the event: subscriptions that still hold it read this null and know
  // that there is nothing to remove.
  anchor_->event = nullptr;
  Release(anchor_);
}

void EventBase::Release(Anchor* anchor) {
  // The event counts as one holder and each kept record as another; whoever lets go last deletes
  // the anchor.
  if (--anchor->holders == 0) delete anchor;
}

void EventBase::KeepIn(Subscriptions& into) {
  if (!anchor_) anchor_ = new Anchor{this, 1};
  ++anchor_->holders;
  // Takes the last handler as the one to keep, so this must directly follow the addition.
  Handler& added = Editable().back();
  // A token of its own, so that ending the subscription takes this very handler and no copy added by hand.
  if (!added.closure) added.closure = std::make_shared<char>();
  if (!into.kept_) into.kept_ = std::make_unique<std::vector<Subscriptions::Kept>>();
  if (std::vector<Subscriptions::Kept>& kept = *into.kept_; kept.size() == kept.capacity()) {
    into.Prune();
    // Room for as many again, so that a list of mostly live ones is not searched at every addition.
    if (2 * kept.size() > kept.capacity()) kept.reserve(2 * kept.size());
  }
  into.kept_->push_back({anchor_, added});
}

std::ptrdiff_t Subscriptions::Find(const std::vector<EventBase::Handler>* handlers, const EventBase::Handler& kept) {
  if (!handlers) return -1;
  for (auto i = std::ssize(*handlers) - 1; i >= 0; --i) {
    const EventBase::Handler& handler = (*handlers)[i];
    if (handler.owner.Get() == kept.owner.Get() && handler.callee == kept.callee && handler.closure == kept.closure) {
      return i;
    }
  }
  return -1;
}

void Subscriptions::EndOne(const Kept& kept) {
  if (!kept.anchor) {
    // A list whose keeper has ended is gone with it.
    if (!kept.handler.owner.Get() || kept.handler.owner.IsAlive()) kept.leave(kept.list, kept.handler.object);
    return;
  }
  EventBase* event = kept.anchor->event;
  // Gives up the record's hold on the anchor at every way out below, also when the event or the
  // handler is already gone.
  const struct Released {
    EventBase::Anchor* anchor;
    ~Released() { EventBase::Release(anchor); }
  } released{kept.anchor};
  if (!event) return;
  const auto at = Find(event->handlers_.get(), kept.handler);
  if (at < 0) return;
  // This may replace the event's vector by a copy. The index found above holds for the copy too,
  // where an iterator would not.
  std::vector<EventBase::Handler>& editable = event->Editable();
  editable.erase(editable.begin() + at);
}

bool Subscriptions::IsListening(const Kept& kept) {
  // A place in a list stands until it is left.
  if (!kept.anchor) return true;
  const EventBase* event = kept.anchor->event;
  return event && Find(event->handlers_.get(), kept.handler) >= 0;
}

bool Subscriptions::Has(const void* key) const {
  // A record alone is not enough: its handler may have been removed from the event by other means.
  return kept_ && std::ranges::any_of(*kept_, [&](const Kept& kept) { return kept.key == key && IsListening(kept); });
}

void Subscriptions::Prune() {
  std::erase_if(*kept_, [](const Kept& kept) {
    if (IsListening(kept)) return false;
    // Only records with an anchor get here, since a place in a list counts as listening until it
    // is left.
    EventBase::Release(kept.anchor);
    return true;
  });
}

Subscriptions::~Subscriptions() {
  // At the end of the program the list may be gone first.
  if (kept_) std::erase_if(*kept_, [](const Kept& kept) { return !kept.anchor; });
  // Only handlers of events remain, and for_life is set on places alone, so this ends everything
  // that is left.
  Clear();
}

bool Subscriptions::HasJoined(const void* list, const void* member) const {
  return kept_ && std::ranges::any_of(*kept_, [&](const Kept& kept) {
           return !kept.anchor && kept.list == list && kept.handler.object == member;
         });
}

void Subscriptions::LeavePlace(const void* list, const void* member) {
  if (!kept_) return;
  // Leaving runs the list's own Remove, which may come back to this object. The records are
  // therefore out of kept_ before the first of them is ended.
  std::vector<Kept> ending;
  std::erase_if(*kept_, [&](const Kept& kept) {
    if (kept.anchor || kept.list != list || kept.handler.object != member) return false;
    ending.push_back(kept);
    return true;
  });
  for (const Kept& kept : ending) EndOne(kept);
}

void Subscriptions::NotePlace(void* list, void* member, void (*leave)(void* list, void* member), bool for_life,
                              const Tracked* keeper) {
  Kept place{.anchor = nullptr,
             .handler = {.owner = LifeHandle(keeper ? &keeper->GetLife() : nullptr)},
             .list = list,
             .leave = leave,
             .for_life = for_life};
  place.handler.object = member;
  if (!kept_) kept_ = std::make_unique<std::vector<Kept>>();
  kept_->push_back(std::move(place));
}

void Subscriptions::EndForGood() {
  if (!kept_ || kept_->empty()) return;
  // The exchange empties kept_ first, so whatever an ending sets off finds no record that is about
  // to end.
  for (const Kept& kept : std::exchange(*kept_, {})) EndOne(kept);
}

void Subscriptions::Clear() {
  if (!kept_ || kept_->empty()) return;
  // Without lasting places everything goes, and the sorting below is spared.
  if (std::ranges::none_of(*kept_, &Kept::for_life)) return EndForGood();
  std::vector<Kept> ending;
  std::erase_if(*kept_, [&](const Kept& kept) {
    if (!kept.for_life) ending.push_back(kept);
    return !kept.for_life;
  });
  for (const Kept& kept : ending) EndOne(kept);
}

void Subscriptions::End(const void* key) {
  if (!kept_) return;
  // A handler made by Once ends itself through here while it runs; the snapshot of the raise keeps
  // its closure alive until it returns.
  std::vector<Kept> ending;
  std::erase_if(*kept_, [&](const Kept& kept) {
    if (kept.key != key) return false;
    ending.push_back(kept);
    return true;
  });
  for (const Kept& kept : ending) EndOne(kept);
}

int EventBase::Count() const {
  // Handlers of destroyed owners may still lie in the vector, so its size would count too many.
  return handlers_ ? static_cast<int>(std::ranges::count_if(*handlers_, &Handler::IsLive)) : 0;
}

void EventBase::RemoveAll(const Tracked* owner) {
  if (!handlers_) return;
  std::erase_if(Editable(), [&](const Handler& handler) { return handler.owner.Get() == &owner->GetLife(); });
}

void EventBase::AddHandler(Handler handler) {
  std::vector<Handler>& handlers = Editable();
  // Dead handlers are swept out only when the vector is full, which often spares it from growing
  // and keeps most additions cheap.
  if (handlers.size() == handlers.capacity()) std::erase_if(handlers, std::not_fn(&Handler::IsLive));
  handlers.push_back(std::move(handler));
}

void EventBase::RemoveHandler(const Handler& like, bool earliest) {
  const std::ptrdiff_t count = handlers_ ? std::ssize(*handlers_) : 0;
  for (std::ptrdiff_t step = 0; step < count; ++step) {
    // Of three handlers, the first step looks at index 2, or at index 0 where the earliest is
    // wanted.
    const std::ptrdiff_t i = earliest ? step : count - 1 - step;
    const Handler& handler = (*handlers_)[i];
    if (handler.owner.Get() != like.owner.Get() || handler.callee != like.callee) continue;
    // A raise under way keeps the old vector, and the index fits the copy as well.
    std::vector<Handler>& handlers = Editable();
    handlers.erase(handlers.begin() + i);
    return;
  }
}

bool EventBase::HasHandler(const Handler& like) const {
  return handlers_ && std::ranges::any_of(*handlers_, [&](const Handler& handler) {
           return handler.owner.Get() == like.owner.Get() && handler.callee == like.callee;
         });
}

void EventBase::Raise(const void* const* arguments) const {
  if (!handlers_) return;
  // Holding a share makes Editable copy before any change, so handlers may add and remove while
  // this loop runs. One added meanwhile waits for the next raise; one removed meanwhile is still
  // called in this one if its owner lives.
  const auto snapshot = handlers_;
  for (const Handler& handler : *snapshot) {
    // Checked just before each call, because an earlier handler may have destroyed this one's
    // owner.
    if (handler.IsLive()) handler.invoke(handler, arguments);
  }
}

std::vector<EventBase::Handler>& EventBase::Editable() {
  if (!handlers_) handlers_ = std::make_shared<std::vector<Handler>>();
  // Every change must come through here: writing to a shared vector would disturb a raise in
  // progress or alter another event that was copied from this one.
  if (handlers_.use_count() > 1) handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
  return *handlers_;
}

}  // namespace kivo
