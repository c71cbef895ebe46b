#include "render/video/toggle_tv_on_attach_to_surface.h"

#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "render/video/tv_animation.h"
#include "render/video/video_texture_player.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(ToggleTvOnAttachToSurface, Behaviour, surfaces, tv, specialBehaviorTag, specialBehaviorVideoPath,
                   specialBehaviorVideoPathLowEnd, standardVideoPath, standardVideoPathLowEnd);
REGISTER_COMPONENT(VideoPlayerRestarter, Behaviour);

// Hears its surfaces while enabled: the subscriptions end when it is disabled.
void ToggleTvOnAttachToSurface::OnEnable() {
  if (tv) idleVideoPath = tv->DefaultVideoFilePath;
  for (const Ref<WorldSurface>& surface : surfaces) {
    if (!surface) continue;
    Subscribed.To(surface->OnAttachPost, this, &ToggleTvOnAttachToSurface::ToggleTvAttach);
    Subscribed.To(surface->OnDetachPost, this, &ToggleTvOnAttachToSurface::ToggleTvDetach);
  }
}

void ToggleTvOnAttachToSurface::ToggleTvAttach(Ref<ComponentContainer> cc) {
  // Things that a loading scene puts in place switch nothing.
  if (!tv || tv->LoadedThis != ComponentContainer::LoadType::LOADED) return;
  if (!tv->GetObject()->ActiveSelf()) tv->GetObject()->SetActive(true);
  const bool special = cc && cc->TagBehaviour && cc->TagBehaviour->Tags.Contains(specialBehaviorTag);
  const std::string& path = special ? TvAnimation::ForDevice(specialBehaviorVideoPath, specialBehaviorVideoPathLowEnd)
                                    : TvAnimation::ForDevice(standardVideoPath, standardVideoPathLowEnd);
  if (!path.empty()) tv->PlayDisc(path, true);
}

void ToggleTvOnAttachToSurface::ToggleTvDetach(Ref<ComponentContainer> /*cc*/) {
  if (tv && !idleVideoPath.empty()) tv->PlayDisc(idleVideoPath, true);
}

void VideoPlayerRestarter::OnEnable() {
  const Ref<VideoTexturePlayer> player = GetComponent<VideoTexturePlayer>();
  if (!player) return;
  if (player->GetCurrentState() == VideoTexturePlayer::MediaState::Playing) player->Pause();
  player->m_bStop = true;
  player->SetCurrentState(VideoTexturePlayer::MediaState::Stopped);
  player->SetSeekPosition(0);
  StartRoutine(ReloadNextFrame());
}

Routine VideoPlayerRestarter::ReloadNextFrame() {
  co_await NextFrame();
  if (const Ref<VideoTexturePlayer> player = GetComponent<VideoTexturePlayer>()) player->Load(player->m_strFileName);
}

}  // namespace kivo
