/*
 * Advances and blends the running clips of all enabled players once per animation phase. Step lets
 * the subclass choose clips, moves each run on, and gathers weighted curve values in one binding
 * per track name. Only then does it write each driven value once, and last of all it sends the
 * calls that came due. Bindings are made on a track's first use and remember the value found there
 * for blending.
 */
#include "engine/animation/clip_player.h"

#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"

namespace kivo {

REGISTER_COMPONENT(ClipPlayer, Behaviour, Speed);

namespace {

// Disabled players stay listed until StepAll next tidies up, so OnEnable adds with AddOnce to keep
// one from being stepped twice.
List<Ref<ClipPlayer>> enabled_players;

// Reads one part of a vector and writes one or two: "scale" reads x and sets both x and y, while
// the others name the same part twice.
struct PoseProperty {
  std::string_view name;
  Vector3 (GameObject::*get)() const;
  void (GameObject::*set)(Vector3);
  float Vector3::* first;
  float Vector3::* second;
};

constexpr PoseProperty kPoseProperties[] = {
    {"x", &GameObject::LocalPosition, &GameObject::SetLocalPosition, &Vector3::x, &Vector3::x},
    {"y", &GameObject::LocalPosition, &GameObject::SetLocalPosition, &Vector3::y, &Vector3::y},
    {"z", &GameObject::LocalPosition, &GameObject::SetLocalPosition, &Vector3::z, &Vector3::z},
    {"angle", &GameObject::LocalEulerAngles, &GameObject::SetLocalEulerAngles, &Vector3::z, &Vector3::z},
    {"scale", &GameObject::LocalScale, &GameObject::SetLocalScale, &Vector3::x, &Vector3::y},
    {"scale.x", &GameObject::LocalScale, &GameObject::SetLocalScale, &Vector3::x, &Vector3::x},
    {"scale.y", &GameObject::LocalScale, &GameObject::SetLocalScale, &Vector3::y, &Vector3::y},
};

template <class T>
bool BindField(auto& binding, const FieldAccess& field) {
  T* const value = field.As<T>();
  if (!value) return false;
  binding.Get = [value] { return static_cast<float>(*value); };
  // Whole numbers and flags are rounded, so 0.6 turns a flag on and 0.4 leaves it off.
  binding.Set = [value](float number) { *value = static_cast<T>(std::is_integral_v<T> ? Round(number) : number); };
  return true;
}

/// The closures hold their target plainly: they run only while `binding.Target` lives.
void BindProperty(auto& binding, GameObject* object, std::string_view property) {
  binding.Target = object;
  if (property == "active") {
    binding.Get = [object] { return object->ActiveSelf() ? 1.0f : 0.0f; };
    binding.Set = [object](float value) { object->SetActive(value > 0.5f); };
    return;
  }
  for (const PoseProperty& pose : kPoseProperties) {
    if (pose.name != property) continue;
    binding.Get = [object, &pose] {
      const float value = (object->*pose.get)().*pose.first;
      // A signed angle, such as -10 for 350, keeps blends near the resting pose from going the
      // long way round.
      return pose.name == "angle" ? DeltaAngle(0, value) : value;
    };
    binding.Set = [object, &pose](float value) {
      Vector3 vector = (object->*pose.get)();
      vector.*pose.first = vector.*pose.second = value;
      (object->*pose.set)(vector);
    };
    return;
  }
  const std::size_t dot = property.find('.');
  for (const Ref<Component>& component : object->GetComponents<Component>()) {
    if (component->ClassName() != property.substr(0, dot)) continue;
    binding.Target = component;
    const FieldAccess field = FindField(*component, property.substr(dot + 1));
    if (BindField<float>(binding, field) || BindField<int>(binding, field) || BindField<bool>(binding, field)) return;
  }
  // Clears the object set above, or a component whose field did not fit. Bind recognises a failed
  // track by this.
  binding.Target = nullptr;
}

}  // namespace

const PhaseHook ClipPlayer::kStepHook(Phase::Animation, &ClipPlayer::StepAll);

void ClipPlayer::OnEnable() { enabled_players.AddOnce(this); }

// Clips are dropped when the object goes inactive; if only the component is disabled, they resume
// where they were.
void ClipPlayer::OnDisable() {
  if (!GetObject()->ActiveInHierarchy()) runs_.clear();
}

void ClipPlayer::StepAll() {
  // A step may enable further players, which lengthens the list, so the count is read anew each
  // time and no iterator is held. The tidying waits until after the loop so that no index shifts.
  for (int i = 0; i < enabled_players.Count(); ++i) {
    const Ref<ClipPlayer> player = enabled_players[i];
    if (player && player->IsActiveAndEnabled()) Guarded([&] { player->Step(Time::Delta() * player->Speed); });
  }
  enabled_players.RemoveIf([](const auto& player) { return !player || !player->IsActiveAndEnabled(); });
}

const ClipPlayer::Run* ClipPlayer::FindRun(std::string_view name) const {
  const auto found = std::ranges::find(runs_, name, &Run::Name);
  return found == runs_.end() ? nullptr : &*found;
}

ClipPlayer::Run* ClipPlayer::FindRun(std::string_view name) {
  return const_cast<Run*>(std::as_const(*this).FindRun(name));
}

// A failed track is remembered too, so its error is logged once and not on every step. Clips that
// use the same track name share a binding and thereby blend.
ClipPlayer::Binding& ClipPlayer::Bind(const std::string& track) {
  if (Binding* known = bindings_.Find(track)) return *known;
  Binding& binding = bindings_[track];
  const std::size_t colon = track.find(':');
  const Ref<GameObject> object = colon == track.npos ? GetObject() : GetObject()->Find(track.substr(0, colon));
  // Without a colon, npos + 1 wraps to 0 and the whole track is the property.
  if (object) BindProperty(binding, object.Get(), std::string_view(track).substr(colon + 1));
  if (binding.Target) {
    binding.Rest = binding.Get();
  } else {
    Log::Error("A clip on {} drives '{}', which is not there", GetObject()->HierarchyName(), track);
  }
  return binding;
}

void ClipPlayer::Step(float seconds) {
  ChooseClips();
  // Calls are copied and sent last, since a method they reach may start or stop clips and so
  // change runs_ during the loop.
  List<AnimationClip::Call> calls;
  for (Run& run : runs_) {
    const float length = run.Clip->Length();
    const float before = std::exchange(run.Time, run.Time + seconds * run.Speed);
    const bool past_end = run.Time >= length || run.Time < 0;
    for (const AnimationClip::Call& call : run.Clip->Calls) {
      // Calls from the old time up to but not including the new one are due, so none on a step's
      // border fires twice. In a looping clip of length 1 that goes from 0.9 to 1.2, those from
      // 0.9 on and those before 0.2 fire. This needs the time before it is wrapped below.
      const bool in_next_round = past_end && run.Clip->Loop && call.Time < run.Time - length;
      if ((call.Time >= before && (call.Time < run.Time || run.Time >= length)) || in_next_round) calls.Add(call);
    }
    if (run.Clip->Loop && length > 0) run.Time = Repeat(run.Time, length);
    // The seconds already include the player's Speed but not the run's, so fades follow the former
    // only.
    run.Weight = MoveTowards(run.Weight, run.TargetWeight, run.WeightPerSecond * seconds);
    // An ended run still adds its values in this step, so the pose at its end is written before it
    // is removed.
    run.Ended = (past_end && !run.Clip->Loop) || (run.Weight == 0 && run.TargetWeight == 0);
    for (const auto& [track, curve] : run.Clip->Tracks) {
      Binding& binding = Bind(track);
      binding.Sum += curve.Evaluate(run.Time) * run.Weight;
      binding.Weight += run.Weight;
    }
  }
  runs_.RemoveIf([](const Run& run) { return run.Ended; });

  for (auto& [track, binding] : bindings_) {
    const float sum = std::exchange(binding.Sum, 0);
    const float weight = std::exchange(binding.Weight, 0);
    // With a rest of 10, a clip value of 20 at weight 0.25 gives 5 + 7.5 = 12.5. Values 10 and 40
    // at weights 1 and 0.5 give 30 / 1.5 = 20. A value with no weight is left as it stands.
    if (weight > 0 && binding.Target) binding.Set(weight >= 1 ? sum / weight : sum + binding.Rest * (1 - weight));
  }
  for (const AnimationClip::Call& call : calls) {
    // An earlier call may have destroyed this player, so it is checked before each one.
    if (IsAlive() && !GetObject()->SendMessage(call.Method, call.Argument)) {
      Log::Error("Nothing on {} answers the clip's call '{}'", GetObject()->HierarchyName(), call.Method);
    }
  }
}

}  // namespace kivo
