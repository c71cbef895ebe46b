/*
 * Checks the order of callbacks, destruction, scene changes, events, routines and poses by having
 * components write what they are told into one shared string. A test sets up objects, steps frames
 * by hand and then takes the string, which empties it for the next comparison. Actions hung on a
 * callback change the scene from inside it, so that the engine's lists are altered while they are
 * being walked. Setup that should not show in a comparison has to be taken out of the string
 * first.
 */
#include <malloc.h>

#include <gmock/gmock.h>

#include "engine/data/loader.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {

static std::string story;

/// Tells of its callbacks, and does what a test asks inside them.
class Probe : public Behaviour {
 public:
  int Order = 0;
  bool TellsOfFrames = false;
  int Count = 0;
  // Keyed by the text that is told, which may be a callback's name, a number from Counting or what
  // an event was raised with.
  std::map<std::string, Action> During;

  void Rest() { Lifecycle::PauseUpdates(*this); }
  void Wake() { Lifecycle::ResumeUpdates(*this); }

  void Tell(const std::string& what) {
    story += fmt::format("{}.{} ", label_, what);
    // The entry is written before the action runs, so whatever the action causes is told after it.
    // The action is called from its place in the map and must not erase its own entry.
    if (During.contains(what)) During[what]();
  }

  // The first number is told as soon as the routine starts, the next ones a frame apart. The
  // number lives in the probe, not in the routine, so a second routine on the same probe counts on
  // from the first.
  Routine Counting(int frames) {
    for (int i = 0; i < frames; ++i) {
      Tell(fmt::to_string(++Count));
      co_await NextFrame();
    }
  }

 protected:
  int ExecutionOrder() const override { return Order; }
  void Awake() override {
    // Kept as a copy, because Name() throws once the component is destroyed, while a routine run
    // by another probe may still tell something then.
    label_ = Name();
    Tell("wake");
  }
  void OnEnable() override { Tell("enable"); }
  void Start() override { Tell("start"); }
  // Told only on request, so that the expected strings of the other tests stay free of an entry
  // for each frame.
  void Update() override { TellsOfFrames ? Tell("update") : void(); }
  void LateUpdate() override { TellsOfFrames ? Tell("late") : void(); }
  void OnDisable() override { Tell("disable"); }
  void OnDestroy() override { Tell("destroy"); }
  void OnPause(bool paused) override { Tell(paused ? "pause" : "resume"); }
  void OnQuit() override { Tell("quit"); }

 private:
  std::string label_;
};

REGISTER_COMPONENT(Probe, Behaviour, Order, TellsOfFrames);

/// Counts the frames in which a camera was about to show it.
class Watcher : public Component {
 public:
  int Seen = 0;

 protected:
  void OnWillRender(Camera& /*camera*/) override { ++Seen; }
};

REGISTER_COMPONENT(Watcher, Component);

namespace {

using test::Step;

// Takes the story and leaves it empty, so each comparison covers only what happened since the last
// one.
std::string Told() { return std::exchange(story, ""); }

// The step lets Start run, and the entries for wake, enable and start are dropped. A test that
// uses this begins with a probe that is running and an empty story, but it also loses whatever was
// told before.
Ref<Probe> Started(const std::string& name) {
  const Ref<Probe> probe = GameObject::Create(name)->AddComponent<Probe>();
  Step();
  Told();
  return probe;
}

void ListScene(const std::string& title, const std::string& roots) {
  // The roots are captured by copy, since the scene is loaded long after this function has
  // returned.
  Scenes::AddToBuildList(title, [roots] { Loader::LoadRoots(test::Compose("children: " + roots)); });
}

TEST(Objects, AFrameRunsInOrder) {
  // The probe b is listed second but has the lower order, so it wakes, starts and updates before
  // a.
  const Ref<Probe> a = test::AddObjects(R"([{name: a, Probe: {TellsOfFrames: true}},
                                            {name: b, Probe: {TellsOfFrames: true, Order: -1}}])")
                           ->GetComponent<Probe>();
  a->StartRoutine(a->Counting(2));
  EXPECT_EQ(Told(), "b.wake b.enable a.wake a.enable a.1 ");
  // What is created here wakes at once and starts later in the same frame, after the routines have
  // resumed. Destroy only marks b: it still gets its late update and ends after it.
  a->During["update"] = [&] {
    GameObject::Create("c")->AddComponent<Probe>();
    Destroy(test::ObjectAt("b"));
  };
  Step();
  EXPECT_EQ(Told(), "b.start a.start b.update a.update c.wake c.enable a.2 c.start b.late a.late b.disable b.destroy ");
}

TEST(Objects, WakeWaitsForActivationAndStartForEnabling) {
  const Ref<GameObject> root =
      test::AddObjects("{name: a, active: false, children: [{name: b, Probe: {enabled: false}}]}");
  const Ref<Probe> b = test::ComponentAt<Probe>("a/b");
  // Leaving the inactive parent makes b active for the first time, which wakes it. It is still
  // disabled, so neither enable nor start follows until SetEnabled.
  b->GetObject()->SetParent(nullptr);
  Step();
  EXPECT_EQ(Told(), "b.wake ");
  b->SetEnabled(true);
  Step();
  // Going back under the inactive root already disables b, so its destruction adds only the
  // destroy entry.
  b->GetObject()->SetParent(root);
  DestroyImmediate(root);
  EXPECT_EQ(Told(), "b.enable b.start b.disable b.destroy ");
}

TEST(Objects, AnExceptionEndsOnlyItsCallback) {
  test::ExpectLog("out of");
  test::AddObjects("[{name: a, Probe: {}}, {name: b, Probe: {}}]");
  // The entry a.start is written before the exception leaves the callback, and b.start must still
  // follow it in the same frame.
  test::ComponentAt<Probe>("a")->During["start"] = [] { Raise("out of luck"); };
  Step();
  EXPECT_THAT(Told(), testing::EndsWith("a.start b.start "));
}

TEST(Objects, ADestroyedObjectIsReadableUntilFreedAndNeverDangles) {
  ListScene("Next", "[]");
  const Ref<Probe> a = Started("a");
  a->Count = 7;
  // Destruction is asked for twice below and a third time from inside the disable, yet disable and
  // destroy are told once each.
  a->During["disable"] = [&] { Destroy(a->GetObject()); };
  Destroy(a->GetObject());
  Destroy(a->GetObject());
  Step();
  EXPECT_EQ(Told(), "a.disable a.destroy ");
  EXPECT_FALSE(a);
  // The reference already counts as false, but until the scene changes the memory is kept and a
  // plain field can be read. GetObject, which needs a living component, throws.
  EXPECT_EQ(a->Count, 7);
  EXPECT_THROW(a->GetObject(), Exception);
  Scenes::Load("Next");
  Step();
  // The scene change has freed the object, and now even a plain field throws instead of reaching
  // into freed memory. An empty reference does the same.
  EXPECT_THROW(a->Count = 1, Exception);
  EXPECT_THROW(Ref<Probe>()->Count = 1, Exception);
}

TEST(Objects, AComponentReachesItsObjectUntilItIsDestroyed) {
  const Ref<Probe> a = Started("a");
  const Ref<GameObject> object = a->GetObject();
  EXPECT_EQ(&a->Holder(), object.Get());
  bool held_while_ending = false;
  // Inside its own destroy callback the component still counts as alive and can reach its object.
  // Both end when the callback has returned.
  a->During["destroy"] = [&] { held_while_ending = a->IsAlive() && &a->Holder() == object.Get(); };
  DestroyImmediate(a);
  EXPECT_EQ(Told(), "a.disable a.destroy ");
  EXPECT_TRUE(held_while_ending);
  EXPECT_FALSE(a || a->IsAlive());
  EXPECT_THROW(a->Holder(), Exception);
  EXPECT_THROW(a->Name(), Exception);
  // Destroying a component leaves its object alone, which is why the object has to be destroyed by
  // itself below.
  EXPECT_TRUE(object && object->IsAlive());
  DestroyImmediate(object);
  EXPECT_FALSE(object || object->IsAlive());
}

TEST(Objects, OnlyTheComponentsThatAnswerWillRenderAreAskedAsTheyComeAndGo) {
  Camera& camera = *GameObject::Create("camera")->AddComponent<Camera>();
  const Ref<GameObject> thing = Started("thing")->GetObject();
  const Ref<Watcher> first = thing->AddComponent<Watcher>();
  // Calls the notification directly, without drawing, so the number of calls is exact.
  const auto show = [&](int times) {
    for (int i = 0; i < times; ++i) Lifecycle::NotifyWillRender(*thing, camera);
  };
  show(2);
  const Ref<Watcher> second = thing->AddComponent<Watcher>();
  show(1);
  EXPECT_EQ(first->Seen, 3);
  EXPECT_EQ(second->Seen, 1) << "one added later";
  // Up to here first has seen 2 + 1 and second 1. With second disabled the next call reaches
  // nobody, and the one after it brings second to 2.
  DestroyImmediate(first);
  second->SetEnabled(false);
  show(1);
  second->SetEnabled(true);
  show(1);
  EXPECT_EQ(second->Seen, 2) << "not while disabled";
}

// A scene's start lists all its components for the calls of every frame, and most leave the lists again as they
// decline them: the room the lists took for them is given back.
TEST(Objects, TheListsOfCallsGiveBackTheRoomOfComponentsThatDeclined) {
  constexpr int kMany = 20000;
  List<Ref<Watcher>> quiet;
  for (int i = 0; i < kMany; ++i) quiet.Add(GameObject::Create("quiet")->AddComponent<Watcher>());
  const auto in_use = [] {
    const struct mallinfo2 heap = mallinfo2();
    // glibc counts blocks from the ordinary heap and those mapped on their own separately. A long
    // list may be in either, so both are added.
    return static_cast<double>(heap.uordblks + heap.hblkhd);
  };
  // Measured once the objects exist, so that their own memory is left out and only what the frames
  // add is counted.
  const double before = in_use();
  Step(4);
  // The bound below comes to 20000 * 48 = 960,000 bytes, a quarter of what the lists would hold if
  // they kept their room.
  const double grown = in_use() - before;
  // Each of the four lists took 24 bytes for each of them twice over as they joined: 3.8 MB that would stay.
  EXPECT_LT(grown, kMany * 48.0);
  for (const Ref<Watcher>& watcher : quiet) DestroyImmediate(watcher->GetObject());
}

// One that has nothing to do leaves the walk of Update, and comes back in its place: from one before it, in the same
// walk, from one after it, in the next; enabled again, it joins at the end, as every enabled component does.
TEST(Objects, AComponentThatPausesItsUpdatesComesBackInItsPlace) {
  const Ref<GameObject> room = test::AddObjects(R"([{name: a, Probe: {TellsOfFrames: true}},
                                                   {name: b, Probe: {TellsOfFrames: true}},
                                                   {name: c, Probe: {TellsOfFrames: true}}])");
  Step();
  Told();
  // What each told of its Update, in turn.
  const auto Updates = [] {
    std::string updates;
    for (const std::string& word : Split(Told(), ' ')) {
      // The ending "able" lets both enable and disable through, so the result also shows where b
      // left and joined again.
      if (word.ends_with(".update") || word.ends_with("able")) updates += word + " ";
    }
    return updates;
  };
  // Plain references, valid until the room is destroyed at the end of the test.
  Probe &a = *test::ComponentAt<Probe>("a"), &b = *test::ComponentAt<Probe>("b"), &c = *test::ComponentAt<Probe>("c");
  // Only differences from this number are compared, so it does not matter what else is listed.
  const int listed = Lifecycle::UpdatesListed();
  // Leaves b resting and the story empty. The action is erased after the step, or b would rest
  // again as soon as it was woken.
  const auto pausing = [&] {
    b.During["update"] = [&] { b.Rest(); };
    Step();
    b.During.erase("update");
    EXPECT_EQ(Updates(), "a.update b.update c.update ") << "it leaves after its turn";
    EXPECT_EQ(Lifecycle::UpdatesListed(), listed - 1);
  };
  pausing();
  Step(2);
  EXPECT_EQ(Updates(), "a.update c.update a.update c.update ");

  a.During["update"] = [&] { b.Wake(); };
  Step();
  EXPECT_EQ(Updates(), "a.update b.update c.update ");
  a.During.clear();
  EXPECT_EQ(Lifecycle::UpdatesListed(), listed);

  pausing();
  c.During["update"] = [&] { b.Wake(); };
  Step();
  EXPECT_EQ(Updates(), "a.update c.update ") << "its turn had passed";
  c.During.clear();
  Step();
  EXPECT_EQ(Updates(), "a.update b.update c.update ");

  // Paused and woken within its own walk, it never left.
  b.During["update"] = [&] { b.Rest(); };
  c.During["update"] = [&] { b.Wake(); };
  Step(2);
  EXPECT_EQ(Updates(), "a.update b.update c.update a.update b.update c.update ");
  c.During.clear();
  b.During.clear();

  pausing();
  b.SetEnabled(false);
  b.Wake();
  Step();
  EXPECT_EQ(Updates(), "b.disable a.update c.update ") << "a disabled one stays out";
  // Had b been woken instead, it would tell between a and c. Enabling puts it behind c.
  b.SetEnabled(true);
  Step();
  EXPECT_EQ(Updates(), "b.enable a.update c.update b.update ");
  DestroyImmediate(room);
}

TEST(Objects, PauseComesOnceAndBeforeQuit) {
  Started("a");
  // Losing the focus and then being paused gives one pause between them. The application is still
  // paused when it shuts down, so no second pause comes before the quit.
  Application::SetFocused(false);
  Application::SetPaused(true);
  Application::SetPaused(false);
  Application::SetPaused(true);
  Application::Shutdown();
  EXPECT_EQ(Told(), "a.pause a.resume a.pause a.quit a.disable a.destroy ");
}

TEST(SceneChange, RunsInOrderAndSurvivesDestructionOnTheWay) {
  ListScene("First", "[]");
  ListScene("Next", "[{name: new, Probe: {}}]");
  Application::Launch();
  const Ref<Probe> a = Started("a"), b = Started("b"), kept = Started("kept"), doomed = Started("doomed");
  kept->GetObject()->KeepAcrossScenes();
  doomed->GetObject()->KeepAcrossScenes();
  // Runs while the old scene is being taken down: b goes in the middle of that, either already
  // ended or not, and doomed is destroyed although it was to be kept across scenes.
  a->During["destroy"] = [&] {
    DestroyImmediate(test::ObjectAt("b"));
    Destroy(doomed->GetObject());
  };
  Scenes::OnUnloaded.Add(kept, [&] { kept->Tell("unloaded"); });
  Scenes::OnLoaded.Add(kept, [&] { kept->Tell("loaded"); });
  Scenes::Load("Next");
  // Load only asks for the change. Nothing is told until the next step carries it out.
  EXPECT_EQ(Told(), "");
  Step(2);
  // Only the end of the story is compared: the old scene is gone before OnUnloaded, and the new
  // probe is awake and enabled before OnLoaded but starts after it.
  EXPECT_THAT(Told(), testing::ContainsRegex("destroy kept.unloaded new.wake new.enable kept.loaded new.start"));
  EXPECT_TRUE(kept && !a && !b && !doomed);
}

TEST(Events, HandlersMayChangeTheListWhileItIsRaised) {
  const Ref<Probe> a = Started("a"), b = Started("b"), c = Started("c");
  Event<const std::string&> event;
  for (const Ref<Probe>& probe : {a, b, c, b}) event.Add(probe, &Probe::Tell);
  // The inner raise sees the changed list, where one of the two entries for b is left. The outer
  // one goes on through the handlers it began with, so b hears x twice, and only c, destroyed
  // meanwhile, is passed over.
  a->During["x"] = [&] {
    event.Remove(a, &Probe::Tell);
    event.Remove(b, &Probe::Tell);
    DestroyImmediate(c->GetObject());
    event("inner");
  };
  event("x");
  EXPECT_EQ(Told(), "a.x c.disable c.destroy b.inner b.x b.x ");
}

TEST(Events, WhatAComponentSubscribedEndsWhenItIsDisabledAndOutlivesNoEvent) {
  const Ref<Probe> a = Started("a"), b = Started("b");
  Event<const std::string&> event;
  // Of a's three handlers two belong to its Subscribed and end with the disable. The third, added
  // to the event directly, stays and still tells y and z.
  a->Subscribed.To(event, a, &Probe::Tell);
  a->Subscribed.To(event, &*a, [&](const std::string& text) { a->Tell(text + "!"); });
  b->Subscribed.To(event, b, &Probe::Tell);
  event.Add(a, &Probe::Tell);
  event("x");
  a->SetEnabled(false);
  event("y");
  EXPECT_EQ(Told(), "a.x a.x! b.x a.x a.disable b.y a.y ") << "only its own subscriptions end, not the other handler";
  {
    Event<const std::string&> brief;
    // This event goes before its subscriber does. When b is destroyed below, its subscriptions
    // must not reach for the event any more.
    b->Subscribed.To(brief, b, &Probe::Tell);
  }
  DestroyImmediate(b->GetObject());
  event("z");
  EXPECT_EQ(Told(), "b.disable b.destroy a.z ") << "an event that went first is left alone";
}

// What one owner keeps for each of several things: ending one thing's leaves the other's, and a handler that
// someone else added alike, whatever the order of adding.
TEST(Events, SubscriptionsForOneThingEndWithoutTheOthers) {
  const Ref<Probe> a = Started("a"), b = Started("b");
  Event<const std::string&> event, other;
  Subscriptions kept;
  kept.For(&*a, event, &*b, &Probe::Tell);
  kept.For(&*b, event, &*b, &Probe::Tell);
  kept.For(&*a, other, &*b, &Probe::Tell);
  event.Add(b, &Probe::Tell);
  kept.End(&*a);
  event("x");
  other("y");
  EXPECT_EQ(Told(), "b.x b.x ") << "the one for b and the one added by hand";
  // A second End for the same thing finds nothing to do. Clear then ends the subscription for b,
  // and z reaches only the handler added to the event directly.
  kept.End(&*a);
  kept.Clear();
  event("z");
  EXPECT_EQ(Told(), "b.z ");
}

// A handler for once runs once, even where its event is raised again from inside, and two added alike both run.
TEST(Events, AHandlerForOnceRunsOnceAndLeavesNothingKept) {
  const Ref<Probe> a = Started("a"), b = Started("b");
  Event<const std::string&> event;
  Subscriptions kept;
  kept.Once(event, &*a, &Probe::Tell);
  kept.Once(event, &*a, &Probe::Tell);
  kept.Once(event, &*b, [&] { b->Tell("closure"); });
  // Raised from inside a's first handler, which is already spent: the second one hears "inner" and
  // the closure runs too. Back in the outer raise nothing is left to call, so x is told once.
  a->During["x"] = [&] { event("inner"); };
  event("x");
  EXPECT_EQ(Told(), "a.x a.inner b.closure ");
  EXPECT_TRUE(kept.IsEmpty());
  event("y");
  EXPECT_EQ(Told(), "");
  kept.Once(event, &*a, &Probe::Tell);
  a->SetEnabled(false);
  event("z");
  EXPECT_EQ(Told(), "a.disable a.z ") << "not a component's own, so it outlives the disable";
}

// What waits once for each of several things: ending one's leaves the other's, and whether one still waits is asked
// of the event, which may have been cleared or gone meanwhile.
TEST(Events, HandlersForOnceForEachThingEndAloneAndSayWhetherTheyWait) {
  const Ref<Probe> a = Started("a"), b = Started("b");
  Subscriptions kept;
  Event<const std::string&> event;
  {
    Event<const std::string&> brief;
    kept.OnceFor(&*b, brief, &*b, &Probe::Tell);
    // Asked while the event still exists. The same question after the block must say no, without
    // touching the event that is gone.
    EXPECT_TRUE(kept.Has(&*b));
  }
  EXPECT_FALSE(kept.Has(&*b)) << "its event is gone";
  kept.OnceFor(&*a, event, &*a, &Probe::Tell);
  kept.OnceFor(&*b, event, &*b, &Probe::Tell);
  kept.End(&*a);
  EXPECT_FALSE(kept.Has(&*a));
  EXPECT_TRUE(kept.Has(&*b));
  event.Clear();
  EXPECT_FALSE(kept.Has(&*b)) << "cleared by someone else";
  // Both wait for the same thing, and x runs both. With that a has nothing left waiting, so y
  // tells nothing.
  kept.OnceFor(&*a, event, &*a, &Probe::Tell);
  kept.OnceFor(&*a, event, &*a, &Probe::Tell);
  event("x");
  event("y");
  EXPECT_EQ(Told(), "a.x a.x ");
  EXPECT_FALSE(kept.Has(&*a));
  // A component's own ends with its disable.
  a->Subscribed.Once(event, &*a, &Probe::Tell);
  a->SetEnabled(false);
  event("z");
  EXPECT_EQ(Told(), "a.disable ");
}

// A place in a list that another object keeps is left with the member, and not looked for once the keeper has gone:
// the keeper's memory may be freed by then, which the sanitizer build would catch.
TEST(Events, APlaceInAListThatAnotherKeepsIsLeftOnlyWhileTheKeeperLives) {
  struct Keeper : Tracked {
    List<Probe*> members;
  };
  Probe* a = &*Started("a");
  Probe* b = &*Started("b");
  auto keeper = std::make_unique<Keeper>();
  a->Subscribed.JoinForLife(*keeper, keeper->members, a);
  a->Subscribed.JoinForLife(*keeper, keeper->members, a);
  b->Subscribed.JoinForLife(*keeper, keeper->members, b);
  EXPECT_EQ(keeper->members, (List<Probe*>{a, b})) << "joined once";
  a->SetEnabled(false);
  EXPECT_EQ(keeper->members.Count(), 2) << "for its life, not while it is on";
  DestroyImmediate(Ref<Object>(a));
  EXPECT_EQ(keeper->members, (List<Probe*>{b}));
  // The keeper goes first, so b must not look for its place in the list when it is destroyed next.
  keeper.reset();
  DestroyImmediate(Ref<Object>(b));
  Told();
}

TEST(Routines, OneThatStopsItselfOrDestroysItsOwnerRunsToItsNextWait) {
  const Ref<Probe> a = Started("a"), b = Started("b");
  // The routine is in the middle of telling 2 when it is stopped. It runs on to its co_await and
  // is not resumed, so 3 is never told.
  a->During["2"] = [&] { a->StopAllRoutines(); };
  b->During["2"] = [&] { DestroyImmediate(b->GetObject()); };
  a->StartRoutine(a->Counting(5));
  b->StartRoutine(b->Counting(5));
  Step(5);
  EXPECT_EQ(Told(), "a.1 b.1 a.2 b.2 b.disable b.destroy ");
}

TEST(Routines, OneThatAnotherRunsOutlivesItsObjectAndScene) {
  ListScene("Next", "[]");
  const Ref<Probe> runner = Started("runner"), button = Started("button");
  runner->GetObject()->KeepAcrossScenes();
  // A routine belongs to the probe that starts it, not to the one whose code it runs. The button
  // goes with its scene after its second count, and runner, which is kept, still resumes the
  // third.
  runner->StartRoutine(button->Counting(3));
  Scenes::Load("Next");
  Step(4);
  EXPECT_EQ(Told(), "button.1 button.2 button.disable button.destroy button.3 ");
}

TEST(Routines, NoneResumesOnARunnerThatIsDestroyed) {
  // The second component's end hands the first, whose routines have already ended, a delayed call.
  const Ref<Probe> first = Started("a");
  const Ref<Probe> second = first->GetObject()->AddComponent<Probe>();
  Step();
  second->During["destroy"] = [&] { first->CallAfter(0, [&] { first->Tell("late"); }); };
  DestroyImmediate(first->GetObject());
  Step(3);
  // Both probes sit on one object and share its label, so each entry appears twice. An entry
  // "a.late" would mean that the call reached a destroyed component.
  EXPECT_EQ(Told(), "a.wake a.enable a.start a.disable a.disable a.destroy a.destroy ");
}

// Both parameters are taken by value, because a coroutine copies such parameters into its own
// frame. A reference could dangle after the first wait.
Routine After(Routine other, Ref<Probe> probe) {
  co_await other;
  probe->Tell("after");
}

TEST(Routines, WaitersResumeHoweverTheOtherEnds) {
  const Ref<Probe> a = Started("a"), b = Started("b");
  a->StartRoutine(After(b->StartRoutine(b->Counting(9)), a));
  // Disabling the component does not stop its routine, so b.2 is still told. Making the object
  // inactive does stop it, and the one that waits for it resumes all the same.
  b->SetEnabled(false);
  Step();
  b->GetObject()->SetActive(false);
  Step(2);
  EXPECT_EQ(Told(), "b.1 b.disable b.2 a.after ");

  const Routine waiter = a->StartRoutine(After(a->Counting(9), a));
  // The counting was begun by the waiter's co_await and not started on its own. Stopping the
  // waiter ends it too, so a.2 never comes.
  waiter.Stop();
  Step(2);
  EXPECT_EQ(Told(), "a.1 ");
}

Routine Napping(Ref<Probe> probe) {
  co_await Seconds(0.5f);
  probe->Tell("scaled");
}

TEST(Routines, SecondsFollowTheTimeScaleAndCallsGoOnWhileInactive) {
  const Ref<Probe> a = Started("a"), b = Started("b");
  Time::SetScale(0.5f);
  a->StartRoutine(Napping(a));
  b->CallRepeating(0.2f, 0.2f, [b] { ++b->Count; });
  // This would end b's routines, but the repeating call goes on.
  b->GetObject()->SetActive(false);
  // At sixty steps a second, half a second at half speed takes sixty steps: 59 are too few and 61
  // enough. Those 61 come to about 0.51 scaled seconds, in which the call falls due at 0.2 and
  // 0.4.
  Step(59);
  EXPECT_EQ(Told(), "b.disable ");
  Step(2);
  EXPECT_EQ(Told(), "a.scaled ");
  EXPECT_EQ(b->Count, 2);
}

TEST(Poses, ReparentingKeepsTheWorldPoseAndRefusesADescendant) {
  test::ExpectLog("inner");
  const Ref<GameObject> outer =
      test::AddObjects("{name: outer, at: [1, 2], angle: -90, scale: [-2, 2], children: [{name: inner, at: [1, 0]}]}");
  const Ref<GameObject> inner = outer->Child(0);
  EXPECT_FLOAT_EQ(outer->LocalEulerAngles().z, 270);
  // The inner object is a child of outer, so this would close a loop. It is refused with a logged
  // message and the hierarchy stays as it was.
  outer->SetParent(inner);
  inner->SetParent(nullptr);
  // The local (1, 0) becomes (-2, 0) by the scale and (0, 2) by the turn of -90 degrees. Added to
  // (1, 2) this gives (1, 4).
  EXPECT_LT(Distance(inner->Position(), Vector3(1, 4, 0)), 1e-4f);
  // A parent scaled to zero has no inverse, so a local pose that keeps the world pose cannot be
  // computed by dividing. The result must still be a number.
  outer->SetLocalScale({});
  inner->SetParent(outer);
  EXPECT_FALSE(std::isnan(inner->Position().x + inner->LocalScale().x));
}

// A step reads the pose of every thing in the room; where the room outgrows the caches, each line that holds a part
// of it is another wait for the memory.
TEST(Poses, WhatAStepReadsOfAPoseLiesOnTheObjectsFirstTwoCacheLines) {
  for (const Ref<GameObject>& object : {GameObject::Create("a"), GameObject::Create("b")}) {
    const auto start = reinterpret_cast<uintptr_t>(object.Get());
    // The object starts on a cache line and its matrix 64 bytes on, at the start of the second
    // line. Two objects are checked, as one could be aligned by chance.
    EXPECT_EQ(start % 64, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&object->LocalToWorld()) - start, 64u);
  }
}

}  // namespace
}  // namespace kivo
