/*
 * Lets dragged toothbrushes foam up teeth, and turns on the tongue when every tooth has foam.
 * Brushes are gathered in a list through a static call, so they need no reference to the mouth.
 * Each Update finds the dragged brushes, tests them against the teeth, then moves a small phase
 * machine one step, which chooses the sounds. Nothing of this runs while mouthIsOpen is set.
 */
#include "puzzles/clinic/big_mouth_puzzle.h"

#include "core/items/item.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/effect_object.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(BigMouthPuzzle, ComponentContainer, particle, teeth, tounge, brushSoundStart, brushSoundMoving,
                   brushSoundEnd, sparkles, mouthIsOpen);
REGISTER_SWITCHES(BigMouthPuzzle, tounge);
REGISTER_STATE(BigMouthPuzzle, brushPhase);
REGISTER_COMPONENT(GiantToothbrush, Behaviour, brushArea);

void BigMouthPuzzle::OnEnable() {
  ComponentContainer::OnEnable();
  // Only what no longer exists, or is listed twice, goes: a toothbrush woken before the mouth still brushes.
  List<Ref<CollisionArea>> kept;
  for (const Ref<CollisionArea>& area : brushes) {
    if (area && !kept.Contains(area)) kept.Add(area);
  }
  brushes = std::move(kept);
}

// Start and End last a single step each. A touch seen in just one update runs Start, End, None; a
// longer one stays in Brushing between Start and End.
BigMouthPuzzle::BrushPhaseEnum BigMouthPuzzle::NextPhase(BrushPhaseEnum phase, bool touching) {
  switch (phase) {
    case BrushPhaseEnum::None: return touching ? BrushPhaseEnum::Start : phase;
    case BrushPhaseEnum::Start: return touching ? BrushPhaseEnum::Brushing : BrushPhaseEnum::End;
    case BrushPhaseEnum::Brushing: return touching ? phase : BrushPhaseEnum::End;
    case BrushPhaseEnum::End: return touching ? BrushPhaseEnum::Start : BrushPhaseEnum::None;
  }
  return phase;
}

void BigMouthPuzzle::Update() {
  if (mouthIsOpen) return;
  bool touching = false;
  int brushed = 0;
  // Whether a brush is dragged is the same for every tooth, so each is asked once a step, last first as the teeth
  // try them.
  dragged.clear();
  if (std::ranges::any_of(teeth, [](const Ref<CollisionArea>& tooth) { return static_cast<bool>(tooth); })) {
    for (int i = brushes.Count() - 1; i >= 0; --i) {
      const Ref<CollisionArea>& brush = brushes[i];
      if (!brush) {
        // Running from the end, a removal shifts only entries that have been looked at already.
        brushes.RemoveAt(i);
        continue;
      }
      const Ref<Item> item = brush->GetComponent<Item>();
      if (item && item->Drag.IsDragging()) dragged.Add(brush);
    }
  }
  for (const Ref<CollisionArea>& tooth : teeth) {
    if (!tooth) continue;
    const Ref<GameObject> toothObject = tooth->GetObject();
    for (const Ref<CollisionArea>& brush : dragged) {
      if (!brush || !tooth->Touches(brush)) continue;
      // The foam becomes the tooth's child, and having a child is what marks a tooth as brushed. A
      // tooth therefore gets foam once, however long it is brushed.
      if (toothObject->ChildCount() == 0 && particle) {
        const Ref<GameObject> foam = Instantiate(particle, toothObject->Position(), Quaternion());
        foam->SetParent(toothObject, Keep::WorldPose);
        if (const Ref<ComponentContainer> container = foam->GetComponent<ComponentContainer>()) {
          container->DepthSorting.AttachToParentDepthSorter(toothObject, false, -1);
        }
      }
      touching = true;
    }
    // The count goes up only for teeth with a child, foam from this same update included. With
    // four teeth the tongue turns on at the fourth; after that IsOn stops the count, so the
    // sparkles are not started again.
    if (tounge && !tounge->Tappable.IsOn() && toothObject->ChildCount() > 0 && ++brushed == teeth.Count()) {
      tounge->Tappable.TurnOn(false, false);
      if (sparkles) sparkles->Play();
    }
  }
  // Advances once per update, after all teeth, so touching several at once still counts as one
  // touch.
  brushPhase = NextPhase(brushPhase, touching);
  PlaySound();
}

void BigMouthPuzzle::PlaySound() {
  switch (brushPhase) {
    case BrushPhaseEnum::None:
      // The end sound plays out.
      brushSoundStart.Stop();
      brushSoundMoving.Stop();
      break;
    case BrushPhaseEnum::Start:
      if (!brushSoundStart.IsPlaying()) {
        // The moving sound is given the start clip's length, or 0 if there is no clip.
        brushSoundStart.Play(-1, false);
        const Ref<AudioClip>& clip = brushSoundStart.Parameters.Clip;
        brushSoundMoving.Play(clip ? clip->Length() : 0);
      }
      break;
    case BrushPhaseEnum::Brushing:
      // Starts the moving sound only when the start sound has ended and it is not already playing.
      if (!brushSoundStart.IsPlaying() && !brushSoundMoving.IsPlaying) brushSoundMoving.Play(0);
      break;
    case BrushPhaseEnum::End:
      // The end sound is not restarted over itself when brushing stops again shortly after.
      if (!brushSoundEnd.IsPlaying()) {
        brushSoundStart.Stop();
        brushSoundMoving.Stop();
        brushSoundEnd.Play(-1, false);
      }
      break;
  }
}

// A toothbrush without a brushArea is not registered, so the teeth do not react to it.
void GiantToothbrush::OnEnable() {
  if (brushArea) BigMouthPuzzle::AddBrushArea(brushArea);
}

}  // namespace kivo
