#include "engine/base/event.h"

#include <algorithm>
#include <utility>

namespace kivo {

EventBase::~EventBase() {
  if (!anchor_) return;
  anchor_->event = nullptr;
  Release(anchor_);
}

void EventBase::Release(Anchor* anchor) {
  if (--anchor->holders == 0) delete anchor;
}

void EventBase::KeepIn(Subscriptions& into) {
  if (!anchor_) anchor_ = new Anchor{this, 1};
  ++anchor_->holders;
  Handler& added = Editable().back();
  // A token of its own, so that ending the subscription takes this very handler and no copy added by hand.
  if (!added.closure) added.closure = std::make_shared<char>();
  if (!into.kept_) into.kept_ = std::make_unique<std::vector<Subscriptions::Kept>>();
  into.kept_->push_back({anchor_, added});
}

void Subscriptions::EndOne(const Kept& kept) {
  EventBase* event = kept.anchor->event;
  const struct Released {
    EventBase::Anchor* anchor;
    ~Released() { EventBase::Release(anchor); }
  } released{kept.anchor};
  if (!event || !event->handlers_) return;
  const auto& handlers = *event->handlers_;
  const auto same = [&](const EventBase::Handler& handler) {
    return handler.owner.Get() == kept.handler.owner.Get() && handler.callee == kept.handler.callee &&
           handler.closure == kept.handler.closure;
  };
  // The latest copy, as Remove takes.
  for (auto i = std::ssize(handlers) - 1; i >= 0; --i) {
    if (!same(handlers[i])) continue;
    std::vector<EventBase::Handler>& editable = event->Editable();
    editable.erase(editable.begin() + i);
    return;
  }
}

void Subscriptions::Clear() {
  if (!kept_ || kept_->empty()) return;
  for (const Kept& kept : std::exchange(*kept_, {})) EndOne(kept);
}

void Subscriptions::End(const void* key) {
  if (!kept_) return;
  std::vector<Kept> ending;
  std::erase_if(*kept_, [&](const Kept& kept) {
    if (kept.key != key) return false;
    ending.push_back(kept);
    return true;
  });
  for (const Kept& kept : ending) EndOne(kept);
}

int EventBase::Count() const {
  return handlers_ ? static_cast<int>(std::ranges::count_if(*handlers_, &Handler::IsLive)) : 0;
}

void EventBase::RemoveAll(const Tracked* owner) {
  if (!handlers_) return;
  std::erase_if(Editable(), [&](const Handler& handler) { return handler.owner.Get() == &owner->GetLife(); });
}

void EventBase::AddHandler(Handler handler) {
  std::vector<Handler>& handlers = Editable();
  if (handlers.size() == handlers.capacity()) std::erase_if(handlers, std::not_fn(&Handler::IsLive));
  handlers.push_back(std::move(handler));
}

void EventBase::RemoveHandler(const Handler& like) {
  for (auto i = handlers_ ? std::ssize(*handlers_) - 1 : -1; i >= 0; --i) {
    const Handler& handler = (*handlers_)[i];
    if (handler.owner.Get() != like.owner.Get() || handler.callee != like.callee) continue;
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
  const auto snapshot = handlers_;
  for (const Handler& handler : *snapshot) {
    if (handler.IsLive()) handler.invoke(handler, arguments);
  }
}

std::vector<EventBase::Handler>& EventBase::Editable() {
  if (!handlers_) handlers_ = std::make_shared<std::vector<Handler>>();
  if (handlers_.use_count() > 1) handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
  return *handlers_;
}

}  // namespace kivo
