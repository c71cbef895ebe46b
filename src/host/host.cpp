#include "host/host.h"

#include <mutex>

#include "engine/base/list.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "host/desktop_host.h"

namespace kivo {

namespace {

constexpr const char* kGameObject = "KivoGrowTool";

struct Message {
  std::string Method;
  std::string Argument;
  int Frame = 0;
};

std::unique_ptr<Host>& Installed() {
  [[clang::no_destroy]] static std::unique_ptr<Host> host;
  return host;
}

std::mutex mutex;
[[clang::no_destroy]] List<Message> queue;

const PhaseHook kDelivery(Phase::Input, &Host::DeliverMessages);

}  // namespace

Host& Host::Get() {
  if (!Installed()) Installed() = std::make_unique<DesktopHost>();
  return *Installed();
}

void Host::Install(std::unique_ptr<Host> host) { Installed() = std::move(host); }

void Host::SendToGame(const std::string& method, const std::string& argument) {
  const std::scoped_lock lock(mutex);
  queue.Add({method, argument, Time::FrameCount()});
}

void Host::DeliverMessages() {
  List<Message> due;
  {
    const std::scoped_lock lock(mutex);
    // Only what was sent in an earlier frame, so that no answer arrives inside the frame of its call.
    List<Message> later;
    for (Message& message : queue) (message.Frame < Time::FrameCount() ? due : later).Add(std::move(message));
    queue = std::move(later);
  }
  if (due.empty()) return;
  const Ref<GameObject> receiver = GameObject::FindInScene(kGameObject);
  for (const Message& message : due) {
    // Nobody to hear it: the growth tool is not built yet, which a phone's side would not notice either.
    if (receiver) receiver->SendMessage(message.Method, message.Argument);
  }
}

}  // namespace kivo
