/*
 * Feeds messages to two log panels and checks the lists, labels and colours that result. A message
 * written on the main thread is in the console's lists as soon as the call returns, while one from
 * another thread shows up there only after the next Step(). The viewer takes its lines in during a
 * frame, so its tests call HandleLog first, then Step(), then look. Both fixtures register a small
 * template resource and build the panel from YAML that names it by path.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/log.h"
#include "qa/log/log_console.h"
#include "qa/log/log_viewer.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"
#include "uikit/canvas/canvas_label.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {
namespace {

using test::AddObjects, test::ComponentAt, test::Step;

// The join makes the call return only after the message has been logged, so two calls in a row
// have a fixed order even though each runs on its own thread.
void LogFromAnotherThread(const std::string& message) {
  std::thread([message] { Log::Warning("{}", message); }).join();
}

class Console : public testing::Test {
 protected:
  Console() {
    test::AddResource("qa/log_button", R"(
      name: LogButton
      RectTransform: {sizeDelta: [10, 1]}
      CanvasGraphic: {}
      CanvasButton: {targetGraphic: .}
      QALogButton: {LogButton: ., ErrorMessage: ./Message, StackTraceMessage: ./Trace, WarningColor: [1, 1, 0, 1]}
      children:
        - {name: Message, RectTransform: {}, CanvasLabel: {}}
        - {name: Trace, RectTransform: {}, CanvasLabel: {}}
    )");
    // LogButtonTemplate names the resource registered just above, so the two paths have to stay
    // the same.
    console = AddObjects(R"(
      name: Console
      LogConsole: {contentPanel: ./Content, LogButtonTemplate: qa/log_button}
      children: [{name: Content, RectTransform: {}}]
    )")
                  ->GetComponent<LogConsole>();
  }

  std::string Message(int i) { return console->qaLogs[i]->GetErrorMessage(); }

  Ref<LogConsole> console;
};

TEST_F(Console, AMessageHeardTwiceIsOneButtonWithItsFirstTraceAndKind) {
  // Three messages give three logs but two buttons: the second repeats the first text, and the
  // third differs in its capital letter alone. The repeat changes neither the trace nor the kind
  // of the existing button.
  Log::Write({LogType::Warning, "low on biscuits", "first\n"});
  Log::Write({LogType::Log, "low on biscuits", "second"});
  Log::Write({LogType::Log, "Low on biscuits", ""});
  ASSERT_EQ(console->qaLogs.Count(), 2) << "exact and case-sensitive";
  EXPECT_EQ(console->logs.Count(), 3);
  const Ref<QALogButton> first = console->qaLogs[0];
  EXPECT_EQ(first->GetDebugType(), LogType::Warning);
  EXPECT_EQ(first->StackTraceMessage->Text(), "first\n");
  EXPECT_TRUE(first->GetObject()->IsAtOrBelow(test::ObjectAt("Console/Content")));

  Step();
  // Its highlight takes the kind's colour; the rest of its colours stay.
  EXPECT_EQ(first->LogButton->colors.highlightedColor, Color(1, 1, 0, 1));
  // Comparing with a default ColorBlock shows that only the highlight was replaced.
  EXPECT_EQ(first->LogButton->colors.pressedColor, ColorBlock().pressedColor);
  EXPECT_FALSE(first->StackTraceMessage->GetObject()->ActiveSelf()) << "hidden from the start";
  first->ToggleStackTrace();
  EXPECT_TRUE(first->StackTraceMessage->GetObject()->ActiveSelf());
  console->HideStackTrace();
  EXPECT_FALSE(first->StackTraceMessage->GetObject()->ActiveSelf());
  first->ColorText();
  // The text colour is another yellow than the template's WarningColor of (1, 1, 0, 1), which goes
  // to the highlight alone.
  EXPECT_EQ(first->ErrorMessage->color, Color(1, 0.92f, 0.016f, 1));

  console->ClearLogs();
  Step();
  EXPECT_TRUE(console->qaLogs.empty());
  EXPECT_TRUE(console->logs.empty());
  // A Ref to a destroyed object tests false, so this shows that clearing destroys the buttons and
  // does not just empty the list.
  EXPECT_FALSE(first);
}

TEST_F(Console, WhatAnotherThreadLogsArrivesInTheNextFrameInOrder) {
  LogFromAnotherThread("from afar 1");
  LogFromAnotherThread("from afar 2");
  EXPECT_TRUE(console->logs.empty()) << "the lists are the main thread's";
  Step();
  ASSERT_EQ(console->qaLogs.Count(), 2);
  EXPECT_EQ(Message(0), "from afar 1");
  EXPECT_EQ(Message(1), "from afar 2");
}

TEST_F(Console, TheTesterLogsThreeNumberedSamplesEachTime) {
  const auto tester = AddObjects("{name: Tester, QAConsoleTester: {}}")->GetComponent<QAConsoleTester>();
  // One expectation names the common start of both error messages, number 1 and number 4.
  test::ExpectLog("Log Error number ");
  tester->CreateLog();
  tester->CreateLog();
  ASSERT_EQ(console->qaLogs.Count(), 6);
  const char* expected[] = {"Log number 0", "Log Error number 1", "Log Warning number 2",
                            "Log number 3", "Log Error number 4", "Log Warning number 5"};
  // The number runs on across kinds and calls: the first CreateLog uses 0 to 2, the second 3 to 5.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Message(i), expected[i]);
  EXPECT_EQ(console->qaLogs[1]->GetDebugType(), LogType::Error);
}

// Builds its own console with the template from frontend/qa/widgets instead of the fixture's, so
// the path from a click to the shown trace is tested on that button.
TEST(ConsoleButton, ATapShowsTheTraceAndColoursTheMessageByItsKind) {
  const auto console = AddObjects(R"(
    name: Console
    LogConsole: {contentPanel: ./Content, LogButtonTemplate: frontend/qa/widgets/log_button}
    children: [{name: Content, RectTransform: {}}]
  )")
                           ->GetComponent<LogConsole>();
  test::ExpectLog("the oven is cold");
  Log::Error("the oven is cold");
  Step();
  ASSERT_EQ(console->qaLogs.Count(), 1);
  const Ref<QALogButton> button = console->qaLogs[0];
  button->LogButton->OnPointerClick({});
  EXPECT_TRUE(button->StackTraceMessage->GetObject()->ActiveSelf());
  EXPECT_EQ(button->ErrorMessage->color, Color::Red());
}

class Viewer : public testing::Test {
 protected:
  Viewer() {
    test::AddResource("qa/log_entry", R"(
      name: Entry
      RectTransform: {sizeDelta: [10, 0.6]}
      CanvasGraphic: {color: [0.2, 0.2, 0.3, 1]}
      CanvasOutline: {effectColor: [1, 1, 1, 0]}
      LogViewerEntry: {background: ., text: ./Text, errorColor: [1, 0, 0, 1]}
      children: [{name: Text, RectTransform: {}, CanvasLabel: {}}]
    )");
    viewer = AddObjects(R"(
      name: Viewer
      LogViewer: {Content: ./Content, LogEntryTemplate: qa/log_entry, StackTraceText: ./Trace}
      children:
        - {name: Content, RectTransform: {anchorMin: [0, 1], anchorMax: [1, 1], sizeDelta: [0, 0]}, CanvasVerticalLayout: {}}
        - {name: Trace, RectTransform: {}, CanvasLabel: {}}
    )")
                 ->GetComponent<LogViewer>();
  }

  // Counts by walking the linked list from its first node, which holds the oldest line still kept.
  int Shown() {
    int count = 0;
    for (auto* at = viewer->logViewList.FirstNode; at; at = at->Next) ++count;
    return count;
  }
  std::string Trace() { return ComponentAt<CanvasLabel>("Viewer/Trace")->Text(); }

  Ref<LogViewer> viewer;
};

TEST_F(Viewer, ABurstIsTakenInAThousandAFrameAndOnlyTheNewest250Stay) {
  // All 1500 lines wait before the first frame. That frame takes 1000 and the next the other 500;
  // with 250 kept, the oldest one left is 1500 - 250 = 1250.
  for (int i = 0; i < 1500; ++i) viewer->HandleLog("line " + std::to_string(i), "", LogType::Log);
  Step();
  EXPECT_EQ(viewer->entries, 1000);
  EXPECT_EQ(Shown(), 250);
  Step();
  EXPECT_EQ(viewer->entries, 1500);
  EXPECT_EQ(Shown(), 250);
  EXPECT_EQ(viewer->logViewList.FirstNode->value->Log, "line 1250");
  Step();
  EXPECT_EQ(test::ObjectAt("Viewer/Content")->ChildCount(), 250) << "the views of the oldest are gone";
  EXPECT_EQ(LogViewerEntry::selectedLogEntry->text->Text(), "line 1499") << "the newest is selected";
}

TEST_F(Viewer, TheNewestEntryShowsItsTraceAsBulletsAndSelectionMovesOn) {
  // The carriage return and the final line break leave no mark: one line gives one bullet, with no
  // empty bullet after it.
  viewer->HandleLog("first", "a\r\n", LogType::Log);
  Step();
  EXPECT_EQ(Trace(), "\u2022 a");
  const Ref<LogViewerEntry> first = LogViewerEntry::selectedLogEntry;
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->selectionOutline->effectColor.a, 0.5f);
  EXPECT_EQ(first->background->color, Color(0.2f, 0.2f, 0.3f, 1)) << "a plain line keeps its colour";

  // Both lines enter in the same Step(). The third is the newest, so it takes the selection and
  // the trace label, and the outline of the first goes back to alpha 0.
  LogFromAnotherThread("second");
  viewer->HandleLog("third", "top\nbottom\n", LogType::Exception);
  Step();
  EXPECT_EQ(Trace(), "\u2022 top\n\u2022 bottom");
  const Ref<LogViewerEntry> third = LogViewerEntry::selectedLogEntry;
  EXPECT_EQ(third->text->Text(), "third");
  EXPECT_EQ(third->background->color, Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(first->selectionOutline->effectColor.a, 0);
  EXPECT_EQ(Shown(), 3);

  // selectedLogEntry is static and so not tied to one viewer; it must test false once the entry it
  // refers to is destroyed.
  Destroy(third->GetObject());
  Step();
  EXPECT_FALSE(LogViewerEntry::selectedLogEntry);
}

}  // namespace
}  // namespace kivo
