#pragma once

#include <gtest/gtest.h>

#include "core/audio/audio_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/resources.h"
#include "support/scene_fixture.h"

namespace kivo::test {

/// A scene with a manager and a listener, and the silent clips "one", "two" and "eight", named for their seconds.
class SoundFixture : public testing::Test {
 protected:
  using Names = List<std::string>;

  SoundFixture() {
    for (const auto& [name, seconds] : {std::pair{"one", 1}, {"two", 2}, {"eight", 8}}) {
      const Ref<AudioClip> clip = MakeAsset<AudioClip>(SoundData(std::vector<int16_t>(seconds * 4800), 4800));
      clip->SetName(name);
      Resources::Provide(name, clip);
    }
    AddObjects("[{name: Camera, tag: MainCamera, Camera: {}, AudioListener: {}}, {name: Sound, AudioManager: {}}]");
  }

  static Ref<AudioClip> Clip(std::string_view name) { return Resources::Load<AudioClip>(name); }
};

}  // namespace kivo::test
