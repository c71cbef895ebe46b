/*
 * Answers the `expect` command. Expect takes off a leading "not", asks Holds and raises if the
 * answer is not the wanted one, telling what was found instead. Holds first tries the questions
 * about the scene, the log, the sounds and the number of objects; otherwise it takes the first
 * word as the name of an object and asks about its place, its state or a field of a component.
 * Values are compared by Compares, as numbers where both sides are numbers.
 */
#include "engine/audio/audio.h"
#include "engine/audio/loudness.h"
#include "engine/audio/playhead.h"
#include "engine/base/strings.h"
#include "engine/data/class_info.h"
#include "engine/scene/scenes.h"
#include "playtest/driver.h"
#include "playtest/target.h"

namespace kivo::playtest {
namespace {

// In world units, for `at` without a fourth word.
constexpr float kDefaultTolerance = 0.1f;

bool AnyContains(const List<std::string>& texts, const std::string& part) {
  return std::ranges::any_of(texts, [&](const std::string& text) { return Contains(text, part); });
}

/// The words from `first` on are "VALUE" or "OPERATOR VALUE".
bool Compares(const std::string& actual, const Words& words, int first) {
  // In "box y < 3", `first` is 2 and there are four words, so "<" is the operator and "3" the
  // value. In "box y 3" there is no word after `first`, and the operator is "=".
  const bool has_sign = words.Count() > first + 1;
  const std::string& sign = has_sign ? words[first] : "=";
  const std::string& wanted = WordAt(words, has_sign ? first + 1 : first);
  const std::optional<double> a = ParseNumber(actual), b = ParseNumber(wanted);
  // Numbers are equal within 0.01, so 1.995 passes for 2 and "2.0" for "2"; anything else must
  // match letter for letter.
  if (sign == "=") return a && b ? Abs(*a - *b) < 0.01 : actual == wanted;
  if (sign == "has") return Contains(actual, wanted);
  // An unknown operator or a text where a number belongs raises instead of answering false, since
  // a false would let `expect not` pass.
  if ((sign != "<" && sign != ">") || !a || !b) Raise("cannot tell whether {} {} {}", actual, sign, wanted);
  return sign == "<" ? *a < *b : *a > *b;
}

/// "Class.Field.Inner", on the object or else below it.
std::string ReadField(const Ref<GameObject>& object, const std::string& path) {
  const List<std::string> steps = Split(path, '.');
  const ClassInfo* wanted = ClassInfo::Find(steps[0]);
  if (!wanted) Raise("there is no class '{}'", steps[0]);
  for (const Ref<Component>& component : object->GetComponentsInChildren<Component>(Inactive::Include)) {
    const Component& found = *component;
    // A component of a derived class counts as well. The first match decides, and those after it
    // are not looked at.
    if (!ClassInfo::Of(typeid(found)).DerivesFrom(*wanted)) continue;
    Node value = DumpFields(found);
    // Added to the component's own fields, so that a script can ask for "Lamp.enabled" like any
    // other.
    value.Set("enabled", Node::FromBool(found.IsEnabled()));
    for (int i = 1; i < steps.Count(); ++i) {
      // In a list the step is "count" or an index from 0: for a list of three items, "count" reads
      // as 3 and "2" is the last item.
      if (value.IsList()) {
        value =
            steps[i] == "count" ? Node::FromInteger(value.Items().Count()) : Node(value.Items()[std::stoi(steps[i])]);
        continue;
      }
      List<std::string> names;
      for (const Node::Entry& entry : value.Entries()) names.Add(entry.Key);
      if (!names.Contains(steps[i])) Raise("'{}' is not among {}", steps[i], Join(names, ", "));
      value = Node(value.At(steps[i]));
    }
    // A single value comes as bare text, ready to compare as a number; a map or a list comes as
    // JSON, in which `has` can search.
    return value.IsScalar() ? value.Text() : value.ToJson();
  }
  Raise("{} has no {}", object->HierarchyName(), steps[0]);
}

}  // namespace

void Driver::Expect(Words words) {
  if (words.empty()) Raise("expect what?");
  // "not scene Kitchen" becomes the question "scene Kitchen" with false as the wanted answer.
  const bool wanted = words[0] != "not";
  if (!wanted) words.RemoveAt(0);
  std::string found;
  if (Holds(words, found) != wanted) Raise("not so; found {}", found.empty() ? "nothing" : found);
}

bool Driver::Holds(const Words& words, std::string& found) const {
  const std::string& subject = words[0];
  const std::string& what = WordAt(words, 1);
  if (subject == "scene") return (found = Scenes::ActiveTitle()) == what;
  // The whole text, quoted or not: a line that holds only its first word is no such line.
  if (subject == "log") return AnyContains(messages_, RestOf(words, 1));
  if (subject == "sounds" && what == "once") {
    // One touch, one copy of each clip: a switch and what it drives never double a click in the same frame. A source
    // that started the same clip in the second before goes on by itself (clocks tick together on the second), so it
    // is no copy.
    constexpr int kSecond = 60;
    const List<Audio::Start>& starts = Audio::RecentStarts();
    const auto goesOnByItself = [&](const Audio::Start& start) {
      return std::ranges::any_of(starts, [&](const Audio::Start& earlier) {
        // If a source started a clip at frame 100 and again at 160, the second start is left out,
        // and at 161 it would count. Two starts in the same frame do not excuse each other, as the
        // earlier one must lie in a frame before.
        return earlier.source == start.source && earlier.clip == start.clip && earlier.frame < start.frame &&
               earlier.frame >= start.frame - kSecond;
      });
    };
    List<Audio::Start> answers;
    for (const Audio::Start& start : starts) {
      if (start.frame >= touch_frame_ && !goesOnByItself(start)) answers.Add(start);
    }
    found = Join(Audio::PlayedClips(), ", ");
    // Each start finds itself in the count, so a double is more than one.
    return std::ranges::none_of(answers, [&](const Audio::Start& start) {
      return std::ranges::count_if(answers, [&](const Audio::Start& other) {
               return other.frame == start.frame && other.clip == start.clip;
             }) > 1;
    });
  }
  if (subject == "heard") {
    if (!recording_) Raise("say `record` first");
    constexpr float kLoudestStretch = 0.1f;
    const std::vector<float>& mix = Audio::Recording();
    Channels channels(2);
    // The mix holds the two channels by turns: samples a, b, c, d become a, c on one side and b, d
    // on the other.
    for (std::size_t i = 0; i < mix.size(); ++i) channels[i % 2].push_back(mix[i]);
    found = fmt::format("{:.1f}", LoudestLufs(channels, kMixRate, kLoudestStretch));
    // The comparison uses the rounded text, so a loudness of -20.04 is compared as -20.0.
    return Compares(found, words, 1);
  }
  if (subject == "sound" || subject == "playing") {
    // `sound` asks for what has played since the last touch began, `playing` for what plays now;
    // part of a clip's name is enough.
    const List<std::string> clips = subject == "sound" ? Audio::PlayedClips() : Audio::PlayingClips();
    found = Join(clips, ", ");
    return AnyContains(clips, what);
  }
  if (what == "exists" || what == "count") {
    List<Ref<GameObject>> all = Target::FindAll(subject);
    // Objects that are switched off do not count, so `exists` is false for a thing that is there
    // but hidden.
    all.RemoveIf([](const Ref<GameObject>& object) { return !object->ActiveInHierarchy(); });
    found = fmt::to_string(all.Count());
    return what == "exists" ? !all.empty() : Compares(found, words, 2);
  }

  const Ref<GameObject> object = Target::Find(subject);
  const Vector3 position = object->Position();
  // Set ahead of the questions below, so that a failed one tells where the object really is; only
  // a field's value replaces it.
  found = fmt::format("{} at {:.2f},{:.2f}", object->HierarchyName(), position.x, position.y);
  if (what == "active") return object->ActiveInHierarchy();
  // Holds for an ancestor at any height, not just for the direct parent.
  if (what == "parent") return object->Parent() && object->Parent()->IsAtOrBelow(Target::Find(WordAt(words, 2)));
  if (what == "before") return position.z < Target::Find(WordAt(words, 2))->Position().z;
  if (what == "at") {
    const float tolerance = words.Count() > 3 ? NumberAt(words, 3) : kDefaultTolerance;
    // Measured in the plane only; the depth plays no part.
    return (Vector2(position) - Target(WordAt(words, 2)).Middle()).Length() <= tolerance;
  }
  if (what == "x" || what == "y") return Compares(fmt::to_string(what == "x" ? position.x : position.y), words, 2);
  return Compares(found = ReadField(object, what), words, 2);
}

}  // namespace kivo::playtest
