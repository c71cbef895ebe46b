#pragma once

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/data/resources.h"
#include "render/animation/mesh_animation_asset.h"
#include "support/fingers.h"

namespace kivo::test {

/// A main camera that updates the world's managed objects, a sound manager, the silent clips "one" and "two" (named
/// for their seconds), and animations made on demand.
class PropFixture : public testing::Test {
 protected:
  PropFixture() {
    for (const auto& [name, seconds] : {std::pair{"one", 1}, {"two", 2}}) {
      const Ref<AudioClip> clip = MakeAsset<AudioClip>(SoundData(std::vector<int16_t>(seconds * 4800), 4800));
      clip->SetName(name);
      Resources::Provide(name, clip);
    }
    Screen::SetSize(2000, 1000);
    AddObjects(
        "[{name: Camera, tag: MainCamera, z: -20, Camera: {}, BehaviourUpdater: {}, AudioListener: {}},"
        " {name: Sound, AudioManager: {}}]");
  }

  /// An animation of blank frames, under a resource path of its own name.
  static Ref<MeshAnimationAsset> Animation(const std::string& name, int frames, float fps = 12) {
    const Ref<MeshAnimationAsset> animation = MakeAsset<MeshAnimationAsset>();
    animation->frameReferences.resize(frames);
    animation->FPS = fps;
    animation->SetDuration(frames / fps);
    Resources::Provide(name, animation);
    return animation;
  }

  /// A prop of one unit at the origin, with an animated child `Art`.
  static Ref<GameObject> AddProp(std::string_view name, std::string_view components, std::string_view extra = "") {
    return AddObjects(
        fmt::format("{{name: {}, CollisionArea: {{}}, TouchInputParser: {{}}, children: [{{name: Art, MeshAnimator: "
                    "{{}}}}{}], {}}}",
                    name, extra, components));
  }

  // A touch of the middle of the screen, held for that many frames after the one it lands in.
  static void Tap(int heldFrames = 0, Vector2 at = {0, 0}) {
    FingerDown(0, at);
    Step(heldFrames);
    FingerUp(0);
  }
};

}  // namespace kivo::test
