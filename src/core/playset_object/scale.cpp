/*
 * Sets the size of a thing and the side it faces, both through the local scale of ScaleTransform.
 * Mirror stores the side and applies it at once; ScaleVector only stores a tween, which the
 * owner's updates then carry forward. Both pass the width through Facing, so a turn in the middle
 * of a tween is kept by the next step.
 */
#include "core/playset_object/scale.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_SUBCOMPONENT(Scale, KivoComponent, OnlyMirroringEnabled, ScaleTransform, Mirrored);

// A scale that is off keeps its own side.
KEPT_RECORD_FIELDS(Scale::SerializableScale, Scale,
                   records::KeptIf(
                       nullptr, [](const Scale& scale) { return scale.Enabled; },
                       records::Kept(&_::Mirrored, &Scale::Mirrored)),
                   records::OnLoad([](Scale& scale) {
                     if (scale.Enabled) scale.Mirror(scale.Mirrored);
                   }));

void Scale::Awake(const Ref<ComponentContainer>& container) {
  KivoComponent::Awake(container);
  owner = container;
}

void Scale::OnOwnerStart() {
  if (Enabled) {
    Mirror(Mirrored);
  } else if (!ScaleTransform) {
    // Mirror does nothing without a transform, so a disabled scale with none assigned falls back
    // to its own and can still be mirrored later.
    ScaleTransform = MyTransform;
  }
}

bool Scale::CanMirrorScaleX() const { return !owner || !owner->HasTag(Tag::NoMirrorX); }

void Scale::Mirror(bool mirror) {
  if (!ScaleTransform) return;
  // Stored first because Facing reads it. With the NoMirrorX tag the flag and the event still
  // change, but the width stays positive.
  Mirrored = mirror;
  const Vector3 scale = ScaleTransform->LocalScale();
  SetLocalScale(scale.WithX(Facing(scale.x)));
  OnMirrored(Mirrored);
}

// The sign of the given width is ignored: 2 and -2 both give -2 when mirrored and 2 when not.
float Scale::Facing(float x) const { return Mirrored && CanMirrorScaleX() ? -Abs(x) : Abs(x); }

void Scale::ScaleVector(Vector3 from, Vector3 to, float time) {
  if (!CanTween()) return;
  fromScale = from;
  toScale = to;
  lerpTime = time;
  currentLerpTime = 0;
  update = true;
}

void Scale::Update(float deltaTime) {
  if (!CanTween() || !update) return;
  if (!ScaleTransform) Raise("Scale component of {} does not have a ScaleTransform!", MyTransform->Name());
  currentLerpTime = Min(currentLerpTime + deltaTime, lerpTime);
  // On the last step t is set to 1 outright, which also avoids dividing by a time of zero. From 1
  // to 1.2 in 0.2 seconds, a first frame of 0.05 gives t = 0.25 and a size of 1.05, or -1.05 in x
  // when mirrored.
  update = currentLerpTime < lerpTime;
  const float t = update ? currentLerpTime / lerpTime : 1;
  SetLocalScale({Lerp(Facing(fromScale.x), Facing(toScale.x), t), Lerp(fromScale.y, toScale.y, t), 1});
}

void Scale::OnOwnerUpdate() { Update(Time::Delta()); }

}  // namespace kivo
