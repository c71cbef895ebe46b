/*
 * Tests how the shared connectivity check and the lasting online state answer when the probed
 * sites or the device's network come and go. Requests end at LocalServices, where a test sets
 * faults and counts probes, while the device's own view of its network is changed through an
 * override on the host. Time moves by explicit steps, so a test asks, steps, and then compares the
 * list of answers its callback gathered. The fixture clears faults before each test but not
 * overrides, so a test that sets one has to erase it itself.
 */
#include <gtest/gtest.h>

#include "host/desktop_host.h"
#include "host/services/local_services.h"
#include "online/connectivity/continuous_online_check.h"
#include "online/connectivity/network_controller.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using Fault = LocalServices::Fault;

class Connectivity : public testing::Test {
 protected:
  Connectivity() {
    LocalServices::ClearFaults();
    LocalServices::Install();
  }
  ~Connectivity() override { LocalServices::Uninstall(); }

  static int Probes() {
    return LocalServices::RequestCount("probe1", "") + LocalServices::RequestCount("probe2", "") +
           LocalServices::RequestCount("probe3", "");
  }
  static DesktopHost& Device() { return static_cast<DesktopHost&>(Host::Get()); }
};

TEST_F(Connectivity, CallersAtOnceShareOneCheckAndHearOnceEach) {
  List<bool> first, second;
  NetworkController::I()->CheckInternetConnection([&](bool online) { first.Add(online); }, 5, false);
  NetworkController::I()->CheckInternetConnection([&](bool online) { second.Add(online); }, 9, true);
  test::Step(10);
  EXPECT_EQ(first, List<bool>{true});
  EXPECT_EQ(second, List<bool>{true});
  // One check asks three sites, so two callers sharing it make 3 requests; a second check would
  // make 6.
  EXPECT_EQ(Probes(), 3);
}

TEST_F(Connectivity, OneReachableSiteIsEnoughAndThreeFailuresAnswerBeforeTheTimeout) {
  LocalServices::SetFault("probe1", Fault::Unreachable);
  LocalServices::SetFault("probe2", Fault::Unreachable);
  List<bool> answers;
  NetworkController::I()->CheckInternetConnection([&](bool online) { answers.Add(online); }, 5, false);
  test::Step(5);
  EXPECT_EQ(answers, List<bool>{true});

  // probe1 and probe2 are still down from above, so this fault has to reach probe3 as well for the
  // second answer to be false.
  LocalServices::SetFault("probe", Fault::Unreachable);
  NetworkController::I()->CheckInternetConnection([&](bool online) { answers.Add(online); }, 5, false);
  test::Step(5);
  EXPECT_EQ(answers, (List<bool>{true, false}));
}

TEST_F(Connectivity, ACallerWhoAsksRightAfterTheAnswerAlsoHearsIt) {
  const Ref<NetworkController> network = NetworkController::I();
  List<bool> first, late;
  network->CheckInternetConnection(
      [&](bool online) {
        first.Add(online);
        // The check has answered but not wound up yet.
        EXPECT_TRUE(network->checking);
        // A caller merely queued behind an answer already given would wait for good, and late
        // would stay empty.
        network->CheckInternetConnection([&](bool lateOnline) { late.Add(lateOnline); }, 5, false);
      },
      5, false);
  test::Step(10);
  EXPECT_EQ(first, List<bool>{true});
  EXPECT_EQ(late, List<bool>{true});
  EXPECT_FALSE(network->checking);
}

TEST_F(Connectivity, TheOnlineStateFollowsTheDevicesNetwork) {
  const Ref<ContinuousOnlineCheck> check = ContinuousOnlineCheck::Instance();
  List<bool> heard;
  check->OnConnectionStateChanged.Add(check.Get(), [&](bool online) { heard.Add(online); });
  test::Step(10);
  EXPECT_TRUE(check->IsOnline());
  EXPECT_EQ(heard, List<bool>{true});

  // One step is enough to go offline; the way back below takes longer.
  Device().Overrides["getConnectivity"] = "NONE";
  test::Step();
  EXPECT_FALSE(check->IsOnline());
  EXPECT_EQ(heard, (List<bool>{true, false}));

  // Back: online again only after a check that waits a second first.
  Device().Overrides.erase("getConnectivity");
  test::StepSeconds(0.5f);
  EXPECT_FALSE(check->IsOnline());
  // Half a second fell short of the wait; this makes 1.5 seconds, which leaves time for the
  // check's own steps.
  test::StepSeconds(1);
  EXPECT_TRUE(check->IsOnline());
  EXPECT_EQ(heard, (List<bool>{true, false, true}));
}

TEST_F(Connectivity, WithoutANetworkAtStartListenersHearOfflineOnce) {
  Device().Overrides["getConnectivity"] = "NONE";
  LocalServices::SetFault("probe", Fault::Unreachable);
  const Ref<ContinuousOnlineCheck> check = ContinuousOnlineCheck::Instance();
  List<bool> heard;
  check->OnConnectionStateChanged.Add(check.Get(), [&](bool online) { heard.Add(online); });
  test::Step(20);
  // Starting offline is no change from online, yet it has to be announced, and twenty steps of
  // staying offline must not repeat it.
  EXPECT_EQ(heard, List<bool>{false});
  Device().Overrides.erase("getConnectivity");
}

TEST_F(Connectivity, ObjectsShowAndHideWithTheStateTheyListenTo) {
  const Ref<GameObject> handlerObject = test::AddObjects(R"(
- name: Handler
  OnlineCallbackActiveStateHandler: {subscribeToOfflineCallbacks: true, gameObjects: [../Offline]}
- name: Offline
)");
  const Ref<GameObject> offline = test::ObjectAt("Offline");
  test::Step(10);
  // Online changes are not listened to, so the object keeps what the last offline change left.
  EXPECT_TRUE(offline->ActiveSelf());
  ContinuousOnlineCheck::Instance()->OnConnectionStateChanged(false);
  EXPECT_TRUE(offline->ActiveSelf());
  const Ref<OnlineCallbackActiveStateHandler> handler = handlerObject->GetComponent<OnlineCallbackActiveStateHandler>();
  // Turns the meaning round: the same offline call that showed the object now hides it.
  handler->gameObjectsActiveOnState = OnlineCallbackActiveStateHandler::OnlineState::Online;
  ContinuousOnlineCheck::Instance()->OnConnectionStateChanged(false);
  EXPECT_FALSE(offline->ActiveSelf());
  // Were online calls heard, this one would show the object again.
  ContinuousOnlineCheck::Instance()->OnConnectionStateChanged(true);
  EXPECT_FALSE(offline->ActiveSelf());
  // A handler switched off hears nothing until it is on again.
  handler->gameObjectsActiveOnState = OnlineCallbackActiveStateHandler::OnlineState::Offline;
  // With the state back at Offline, the next call would show the object if the handler still heard
  // it.
  handler->SetEnabled(false);
  ContinuousOnlineCheck::Instance()->OnConnectionStateChanged(false);
  EXPECT_FALSE(offline->ActiveSelf());
  handler->SetEnabled(true);
  ContinuousOnlineCheck::Instance()->OnConnectionStateChanged(false);
  EXPECT_TRUE(offline->ActiveSelf());
}

}  // namespace
}  // namespace kivo
