/*
 * Checks how listeners added in code share an EventTrigger with the entries written in its scene
 * text. Heard collects what reaches it in one list, both from its registered method Say and from
 * the lambdas, so the list shows the order of the calls. One test covers joining or appending an
 * entry, the other the refusal when two entries match.
 */
#include <gmock/gmock.h>

#include "engine/data/register.h"
#include "support/scene_fixture.h"
#include "uikit/canvas/pointer_events.h"

namespace kivo {

/// Tells what reached it.
class Heard : public Component {
 public:
  List<std::string> said;
  void Say(const std::string& what) { said.Add(what); }
};

// The registrations let the scene text below name the component Heard and the method Say.
REGISTER_COMPONENT(Heard, Component);
REGISTER_METHODS(Heard, Say);

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(EventTriggerExtensions, AListenerJoinsTheOneEntryOfItsEventTypeOrAppendsOne) {
  const Ref<GameObject> button = test::AddObjects(R"(
    name: Button
    Heard: {}
    EventTrigger: {triggers: [{eventID: PointerDown, target: ., method: Say, argument: down}]}
  )");
  const Ref<EventTrigger> trigger = button->GetComponent<EventTrigger>();
  List<std::string>& said = button->GetComponent<Heard>()->said;
  for (const char* what : {"first click", "second click"}) {
    // The text is captured by value, because the loop variable changes before the listeners run.
    EventTriggerExtensions::AddEventListener(trigger, PointerEventType::PointerClick, [&, what] { said.Add(what); });
  }
  EventTriggerExtensions::AddEventListener(trigger, PointerEventType::PointerDown, [&] { said.Add("down too"); });
  // The first click listener appended an entry. The second click listener and the down listener
  // joined entries that were there.
  ASSERT_EQ(trigger->triggers.Count(), 2);
  EXPECT_EQ(trigger->triggers[1].eventID, PointerEventType::PointerClick);
  EXPECT_EQ(trigger->triggers[1].callbacks.Count(), 2);

  trigger->OnPointerDown({});
  trigger->OnPointerClick({});
  trigger->OnPointerUp({});
  // An entry's target method runs before its callbacks, and PointerUp, having no entry, adds
  // nothing.
  EXPECT_EQ(said, (List<std::string>{"down", "down too", "first click", "second click"}));
}

TEST(EventTriggerExtensions, TwoEntriesOfTheEventTypeRefuseAListener) {
  const Ref<EventTrigger> trigger = test::AddObjects(R"(
    name: Button
    Heard: {}
    EventTrigger: {triggers: [{eventID: PointerUp, target: ., method: Say}, {eventID: PointerUp, target: ., method: Say}]}
  )")
                                        ->GetComponent<EventTrigger>();
  EXPECT_THAT([&] { EventTriggerExtensions::AddEventListener(trigger, PointerEventType::PointerUp, [] {}); },
              ThrowsMessage<Exception>(HasSubstr("Sequence contains more than one matching element")));
  // The refusal comes before any change, so neither entry has gained a callback.
  EXPECT_TRUE(trigger->triggers[0].callbacks.empty() && trigger->triggers[1].callbacks.empty());
}

}  // namespace
}  // namespace kivo
