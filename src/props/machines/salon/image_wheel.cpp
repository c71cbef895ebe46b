/*
 * Shows three neighbouring pictures of a ring in three windows and turns them with two buttons.
 * OnOwnerEnable ties the buttons to the scroll methods: a pick turns the wheel by one picture, and
 * holding on goes through Hold, which repeats the turn at shrinking intervals until the release
 * resets them. Step does the turning for both, and JumpToFrames brings the windows in line with
 * curIndex. OnOwnerStart and the loading of a record first make sure that curIndex fits the
 * pictures.
 */
#include "props/machines/salon/image_wheel.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_hairsalon.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT_RECORD(ImageWheel::TripleInt, top, center, bottom);
REGISTER_SUBCOMPONENT(ImageWheel, KivoComponent, InverseScroll, ButtonUp, ButtonDown, AllImages, TopAnimator,
                      CenterAnimator, BottomAnimator, HoldScrollDelay, ScrollDelayDecreaseTime, ScrollDelayTimeMod);
REGISTER_STATE(ImageWheel, curIndex, holdTime, holdMetaTime, firstFrameDelay);

namespace {

// The index is checked before it is shown, because a loaded one may point past the pictures that
// the wheel has now.
void ShowLoadedPictures(ImageWheel& wheel) {
  wheel.StartAtFirstPictureIfNeeded();
  wheel.JumpToFrames();
}

}  // namespace

KEPT_RECORD_FIELDS(ImageWheel::SerializableImageWheel, ImageWheel,
                   records::Kept(&_::HairMachineIndex, &ImageWheel::curIndex), records::OnLoad(&ShowLoadedPictures));

int ImageWheel::Count() const { return AllImages ? AllImages->frameReferences.Count() : 0; }

void ImageWheel::OnOwnerEnable() {
  // InverseScroll is read at each touch, so changing it takes effect without subscribing again. It
  // swaps the direction alone: the button that is pressed still shows its own pressed look.
  const auto up = [this](const VTouch& touch, bool inside) {
    InverseScroll ? ScrollDown(touch, inside) : ScrollUp(touch, inside);
  };
  const auto down = [this](const VTouch& touch, bool inside) {
    InverseScroll ? ScrollUp(touch, inside) : ScrollDown(touch, inside);
  };
  const auto holdUp = [this](const VTouch& touch, bool inside) {
    InverseScroll ? HoldScrollDown(touch, inside) : HoldScrollUp(touch, inside);
  };
  const auto holdDown = [this](const VTouch& touch, bool inside) {
    InverseScroll ? HoldScrollUp(touch, inside) : HoldScrollDown(touch, inside);
  };
  if (ButtonUp) {
    Subscribed.To(ButtonUp->OnPick, this, up);
    Subscribed.To(ButtonUp->OnHold, this, holdUp);
    // Resets wherever the finger is let go, so a release outside the button also ends the quick
    // scrolling and the pressed look.
    Subscribed.To(ButtonUp->OnRelease, this, [this](const VTouch& touch, bool inside) {
      ResetScroll();
      ResetUpAnimation(touch, inside);
    });
    Subscribed.To(ButtonUp->OnPick, this, &ImageWheel::TapUpAnimation);
    Subscribed.To(ButtonUp->OnHold, this, &ImageWheel::TapUpAnimation);
  }
  if (ButtonDown) {
    Subscribed.To(ButtonDown->OnPick, this, down);
    Subscribed.To(ButtonDown->OnHold, this, holdDown);
    Subscribed.To(ButtonDown->OnRelease, this, [this](const VTouch& touch, bool inside) {
      ResetScroll();
      ResetDownAnimation(touch, inside);
    });
    Subscribed.To(ButtonDown->OnPick, this, &ImageWheel::TapDownAnimation);
    Subscribed.To(ButtonDown->OnHold, this, &ImageWheel::TapDownAnimation);
  }
}

void ImageWheel::StartAtFirstPictureIfNeeded() {
  const int count = Count();
  // Three zeros can stand for a wheel that never turned, because with two or more pictures the top
  // and center windows differ after the first setup.
  const auto outside = [count](int index) { return index < 0 || index >= count; };
  // Only a wheel that has never turned, or one that points past its pictures, starts again.
  if ((curIndex.top == 0 && curIndex.center == 0 && curIndex.bottom == 0) || outside(curIndex.top) ||
      outside(curIndex.center) || outside(curIndex.bottom)) {
    // The center shows the first picture with its neighbours around it: 5 pictures give 4, 0 and
    // 1.
    curIndex = {Max(count - 1, 0), 0, 1};
  }
}

void ImageWheel::OnOwnerStart() {
  if (Count() == 0) Log::Error("AllImages has to contain at least one image!");
  StartAtFirstPictureIfNeeded();
  // Hold shortens HoldScrollDelay itself, so the configured delay is kept here for ResetScroll.
  firstFrameDelay = HoldScrollDelay;
  // The windows get their pictures before JumpToFrames picks a frame from them.
  for (const Ref<MeshAnimator>& window : {TopAnimator, CenterAnimator, BottomAnimator}) {
    if (window) window->SetAnimation(AllImages);
  }
  JumpToFrames();
}

void ImageWheel::JumpToFrames() {
  if (TopAnimator) TopAnimator->Jump(curIndex.top, 0);
  if (CenterAnimator) CenterAnimator->Jump(curIndex.center, 0);
  if (BottomAnimator) BottomAnimator->Jump(curIndex.bottom, 0);
}

void ImageWheel::Step(int by) {
  const int count = Count();
  // Without pictures the remainder below would divide by zero.
  if (count == 0) return;
  // The second remainder brings negative results back into range: with 5 pictures, a step of -1
  // from 0 gives -1, then 4. A step of 1 from 4 gives 0.
  const auto turn = [count, by](int index) { return ((index + by) % count + count) % count; };
  curIndex = {turn(curIndex.top), turn(curIndex.center), turn(curIndex.bottom)};
  JumpToFrames();
  if (const Ref<ResourcePackageHairsalon> salon = ResourcePackageHairsalon::Instance();
      salon && salon->HairmachineScroll) {
    AudioManager::Play(AudioParams::Create(salon->HairmachineScroll, MyTransform));
  }
}

void ImageWheel::ScrollUp(const VTouch& /*touch*/, bool inside) {
  if (inside) Step(1);
}

void ImageWheel::ScrollDown(const VTouch& /*touch*/, bool inside) {
  if (inside) Step(-1);
}

void ImageWheel::Hold(int by) {
  // holdTime runs for the whole hold, while holdMetaTime counts from the last turn. Both stand
  // still while the finger is outside the button, since the callers then skip this method.
  holdTime += Time::Delta();
  holdMetaTime += Time::Delta();
  if (holdMetaTime < HoldScrollDelay) return;
  holdMetaTime = 0;
  Step(by);
  // The wait shrinks after each turn until the hold has lasted ScrollDelayDecreaseTime, then keeps
  // its length. With a delay of 0.4 and a factor of 0.5, the turns within that time come after
  // 0.4, 0.2 and 0.1 seconds.
  if (holdTime < ScrollDelayDecreaseTime) HoldScrollDelay *= ScrollDelayTimeMod;
}

void ImageWheel::HoldScrollUp(const VTouch& /*touch*/, bool inside) {
  if (inside) Hold(1);
}

void ImageWheel::HoldScrollDown(const VTouch& /*touch*/, bool inside) {
  if (inside) Hold(-1);
}

void ImageWheel::ResetScroll() {
  holdTime = 0;
  holdMetaTime = 0;
  HoldScrollDelay = firstFrameDelay;
}

void ImageWheel::TapUpAnimation(const VTouch& /*touch*/, bool /*inside*/) { ShowLook(ButtonUp, 1); }

void ImageWheel::TapDownAnimation(const VTouch& /*touch*/, bool /*inside*/) { ShowLook(ButtonDown, 1); }

void ImageWheel::ResetUpAnimation(const VTouch& /*touch*/, bool /*inside*/) { ShowLook(ButtonUp, 0); }

void ImageWheel::ResetDownAnimation(const VTouch& /*touch*/, bool /*inside*/) { ShowLook(ButtonDown, 0); }

// Frame 1 is the pressed look and frame 0 the resting one; a button without an animator still
// scrolls.
void ImageWheel::ShowLook(const Ref<TouchInputParser>& button, int frame) {
  if (!button) return;
  if (const Ref<MeshAnimator> look = button->GetComponent<MeshAnimator>()) look->Jump(frame, 0);
}

}  // namespace kivo
