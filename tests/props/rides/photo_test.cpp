// The camera points of the rides and the photo machines: photos that show on a screen and print.

#include <gtest/gtest.h>

#include "core/items/item.h"
#include "engine/graphics/renderer.h"
#include "engine/input/screen.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "props/machines/photo/photo_booth.h"
#include "props/machines/photo/photo_booth_event_tracker.h"
#include "props/rides/photo/camera_trigger.h"
#include "props/rides/photo/printer_button.h"
#include "render/animation/mesh_animator.h"
#include "render/drawing/draw_surface_printout.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::ComponentAt, test::Step, test::StepSeconds;

/// One camera that two camera points share, each with its screen and its printer of two sheets.
constexpr std::string_view kTwoTriggers = R"(
- name: PhotoCamera
  at: [0, 0, -20]
  Camera: {OrthographicSize: 2, enabled: false}
  CollisionArea: {BoxTestRect: [0, 0, 4, 3]}
  ScreenshotCamera: {photoArea: .}
- {name: ScreenOne, MeshRenderer: {}, DrawSurfacePrintout: {}}
- {name: ScreenTwo, MeshRenderer: {}, DrawSurfacePrintout: {}}
- name: PrinterOne
  from: items/photos/photo_printer
  Item: {SpawnerComponent: {NumberOfObjects: 2}}
- {name: PointOne, CameraTrigger: {screenshotCamera: /PhotoCamera, pictureScreen: /ScreenOne, picturePrinter: /PrinterOne}}
- {name: PointTwo, CameraTrigger: {screenshotCamera: /PhotoCamera, pictureScreen: /ScreenTwo}}
)";

// Every test starts with the two camera points loaded and one frame run, so their screens and the
// printer have already taken their starting state.
class Photos : public test::PropFixture {
 protected:
  Photos() {
    test::AddObjects(kTwoTriggers);
    Step();
  }
  static Ref<Renderer> PrintButton() {
    // The button is drawn by the object that carries the printer's tap animator, so its renderer
    // tells whether the button can be seen.
    return ComponentAt<Item>("PrinterOne")->StatelessTappable.Animator->GetComponent<Renderer>();
  }
};

TEST_F(Photos, APhotoShowsOnlyOnTheScreenOfThePointThatAskedForIt) {
  // A fresh place: screen and printer hidden, the button dim.
  EXPECT_FALSE(test::ObjectAt("ScreenOne")->ActiveSelf());
  EXPECT_FALSE(test::ObjectAt("PrinterOne")->ActiveSelf());
  // Frame 1 is the dim button and frame 0 the lit one, which the photo brings below.
  EXPECT_EQ(ComponentAt<Item>("PrinterOne")->StatelessTappable.Animator->CurrentFrame, 1);
  // The shared camera is moved to this position for the photo, which is why it stands at x = 3
  // afterwards.
  ComponentAt<CameraTrigger>("PointOne")->TakePhoto(Vector3(3, 1, 0));
  // The picture reaches the screen some frames after the request, so it is not looked for at once.
  Step(3);
  EXPECT_TRUE(test::ObjectAt("ScreenOne")->ActiveSelf());
  EXPECT_TRUE(ComponentAt<DrawSurfacePrintout>("ScreenOne")->HasTexture());
  EXPECT_FALSE(ComponentAt<DrawSurfacePrintout>("ScreenTwo")->HasTexture()) << "the other point shares only the camera";
  EXPECT_EQ(test::ObjectAt("PhotoCamera")->Position().x, 3);
  EXPECT_EQ(ComponentAt<Item>("PrinterOne")->StatelessTappable.Animator->CurrentFrame, 0);
}

TEST_F(Photos, CopiesKeepTheirPictureAndTheLastSheetHidesTheButton) {
  const Ref<CameraTrigger> point = ComponentAt<CameraTrigger>("PointOne");
  point->TakePhoto();
  Step(3);
  ObjectSpawner& spawner = ComponentAt<Item>("PrinterOne")->SpawnerComponent;
  Ref<Item> first;
  // The handler stays on for the second print too; the test for an empty `first` keeps that print
  // from replacing the copy under test.
  spawner.OnSpawnedItem.Add(&*point, [&](Ref<Item> item) {
    if (!first) first = item;
  });
  spawner.SpawnObject();
  Step(2);
  ASSERT_TRUE(first);
  const auto firstPicture =
      first->GetObject()->GetComponentInChildren<DrawSurfacePrintout>(Inactive::Include)->GetPixels();
  EXPECT_EQ(firstPicture, ComponentAt<DrawSurfacePrintout>("ScreenOne")->GetPixels());
  // A second photo brings a new picture; the copy keeps the first.
  point->TakePhoto();
  Step(3);
  // The two photos must differ, or the next check would pass even if the copy followed the screen.
  EXPECT_NE(ComponentAt<DrawSurfacePrintout>("ScreenOne")->GetPixels(), firstPicture);
  EXPECT_EQ(first->GetObject()->GetComponentInChildren<DrawSurfacePrintout>(Inactive::Include)->GetPixels(),
            firstPicture);
  EXPECT_TRUE(PrintButton()->IsEnabled());
  // The printer starts with two sheets; this print takes the second and leaves none.
  spawner.SpawnObject();
  Step(2);
  EXPECT_FALSE(PrintButton()->IsEnabled()) << "out of paper";
  EXPECT_FALSE(ComponentAt<Item>("PrinterOne")->StatelessTappable.TapSounds.Enabled);
  // A copy thrown away gives its sheet back.
  spawner.Restock(first, false);
  Step();
  EXPECT_TRUE(PrintButton()->IsEnabled());
}

// The computer has four screens and the button three papers: screen n prints paper n - 1, and
// screen 0 prints nothing. Screen 3 therefore gives index 2, test/map.
TEST_F(Photos, ThePrinterButtonPrintsWhatTheComputerShows) {
  test::AddResource("test/letter", "{from: items/photos/photo}");
  test::AddResource("test/drawing", "{from: items/photos/photo}");
  test::AddResource("test/map", "{from: items/photos/photo}");
  test::AddObjects(R"(
- name: Computer
  MeshAnimator: {}
  EffectObject: {StepTappable: {Enabled: true, Animator: .}}
- {name: Printer, from: items/photos/photo_printer}
- name: Button
  EffectObject: {StatelessTappable: {Enabled: true}}
  PrinterButton: {Computer: /Computer, Printer: /Printer, PaperPrefabs: [test/letter, test/drawing, test/map]}
)");
  Step();
  Animation("test/screens", 4);
  const Ref<MeshAnimator> screens = ComponentAt<MeshAnimator>("Computer");
  screens->SetAnimation(Resources::Load<MeshAnimationAsset>("test/screens"));
  const Ref<Item> printer = ComponentAt<Item>("Printer");
  // The scene sets no number of sheets for this printer, so the checks count from whatever it
  // starts with.
  const int before = printer->SpawnerComponent.GetRemainingSpawnCount();
  screens->Jump(0);
  ComponentAt<EffectObject>("Button")->StatelessTappable.OnTapped();
  EXPECT_EQ(printer->SpawnerComponent.GetRemainingSpawnCount(), before) << "no document on screen 0";
  screens->Jump(3);
  ComponentAt<EffectObject>("Button")->StatelessTappable.OnTapped();
  Step(2);
  // The button prints by putting the paper's prefab in the spawner's first place before it spawns,
  // so the path left there names what was printed.
  EXPECT_EQ(printer->SpawnerComponent.SpawnObjectPrefabReferences[0].GetPath(), "test/map");
  EXPECT_EQ(printer->SpawnerComponent.GetRemainingSpawnCount(), before - 1);
}

TEST_F(Photos, TheBoothsPictureIsAFifthOfTheScreenHighAndItsFiltersGoRound) {
  // Set before the booth is built, since its picture size follows from the screen: 1080 / 5 = 216
  // high, and the 3 by 2 photo area makes it 216 * 3 / 2 = 324 wide.
  Screen::SetSize(1920, 1080);
  test::AddObjects(R"(
- name: Booth
  CollisionArea: {BoxTestRect: [0, 0, 3, 2]}
  PhotoBooth: {photoArea: ., filterAnimator: ./Filter, nextFilterButton: ./Next, photoButton: ./Shoot}
  children:
    - {name: Filter, MeshAnimator: {}}
    - {name: Next, EffectObject: {StatelessTappable: {Enabled: true}}}
    - {name: Shoot, EffectObject: {StatelessTappable: {Enabled: true}}}
- name: Machine
  PhotoMachineZoziMall: {photoButton: ./Shoot, printDelay: 1.5}
  children: [{name: Shoot, EffectObject: {StatelessTappable: {Enabled: true}}}]
)");
  Step();
  const Ref<PhotoBooth> booth = ComponentAt<PhotoBooth>("Booth");
  EXPECT_EQ(booth->Width(), 324);
  EXPECT_EQ(booth->Height(), 216);
  Animation("test/filters", 7);
  ComponentAt<MeshAnimator>("Booth/Filter")->SetAnimation(Resources::Load<MeshAnimationAsset>("test/filters"));
  List<int> shown;
  // Seven filters take seven pushes to come round: from 0 through 1 to 6 and back to 0, the
  // unfiltered picture.
  for (int i = 0; i < 7; ++i) {
    ComponentAt<EffectObject>("Booth/Next")->StatelessTappable.OnTapped();
    shown.Add(ComponentAt<MeshAnimator>("Booth/Filter")->CurrentFrame);
  }
  EXPECT_EQ(shown, (List<int>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(booth->GetCurrentFilter(), PhotoFilters::Filter::Normal);

  // The mall's machine takes one photo, and a second push before it has printed does nothing.
  const Ref<PhotoMachineZoziMall> machine = ComponentAt<PhotoMachineZoziMall>("Machine");
  // PointTwo has a screen but no printer, so the result is looked for on ScreenTwo.
  machine->cameraTrigger = ComponentAt<CameraTrigger>("PointTwo");
  ComponentAt<EffectObject>("Machine/Shoot")->StatelessTappable.OnTapped();
  EXPECT_TRUE(machine->IsBusy());
  StepSeconds(1);
  // Pushed at 1 s of a 1.5 s delay. At 1.6 s the machine is free; had this push started the delay
  // again, it would be busy until 2.5 s.
  ComponentAt<EffectObject>("Machine/Shoot")->StatelessTappable.OnTapped();
  StepSeconds(0.6f);
  EXPECT_FALSE(machine->IsBusy());
  EXPECT_TRUE(ComponentAt<DrawSurfacePrintout>("ScreenTwo")->HasTexture());
}

TEST_F(Photos, TheBoothsTrackerHearsThePhotoButtonOnlyWhileEnabled) {
  test::AddObjects(R"(
- name: Booth
  CollisionArea: {BoxTestRect: [0, 0, 3, 2]}
  PhotoBooth: {photoArea: ., photoButton: ./Shoot}
  children:
    - name: Shoot
      EffectObject: {StatelessTappable: {Enabled: true}}
      PhotoBoothEventTracker: {photoBooth: .., photoButton: .}
)");
  Step();
  // A reference to the live event, so that Count follows each change of the tracker below.
  const Event<>& pushed = ComponentAt<EffectObject>("Booth/Shoot")->StatelessTappable.OnTapped;
  const Ref<PhotoBoothEventTracker> tracker = ComponentAt<PhotoBoothEventTracker>("Booth/Shoot");
  EXPECT_EQ(tracker->photoBooth, ComponentAt<PhotoBooth>("Booth"));
  EXPECT_EQ(pushed.Count(), 2) << "the booth and its tracker";
  tracker->SetEnabled(false);
  EXPECT_EQ(pushed.Count(), 1);
  // Back to 2 and not 3: being enabled again adds the tracker's handler once, in place of the one
  // taken off.
  tracker->SetEnabled(true);
  EXPECT_EQ(pushed.Count(), 2);
}

}  // namespace
}  // namespace kivo
