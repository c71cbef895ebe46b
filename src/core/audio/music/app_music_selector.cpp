/*
 * Switches all three music sets off when the component starts and then the second on again, so
 * only that one stays active.
 */
#include "core/audio/music/app_music_selector.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(AppMusicSelector, Component, MusicSet1, MusicSet2, MusicSet3);

void AppMusicSelector::Start() {
  for (const Ref<GameObject>& set : {MusicSet1, MusicSet2, MusicSet3}) set->SetActive(false);
  MusicSet2->SetActive(true);
}

}  // namespace kivo
