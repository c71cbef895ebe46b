#pragma once

#include <string>

#include "core/audio/music/music_beats.h"
#include "engine/base/event.h"

namespace kivo {

class District;

/// Counts a first-time banner's showings and taps in the stored settings.
class GlobeMapFTUEBannerPersist {
 public:
  GlobeMapFTUEBannerPersist(int maxShowCount, std::string showCountKey, std::string dontShowAgainKey)
      : maxShowCount(maxShowCount),
        playerPrefsShowCountKey(std::move(showCountKey)),
        playerPrefsDontShowAgainKey(std::move(dontShowAgainKey)) {}

  void RegisterTap();
  bool HasBeenTapped() const;
  void IncrementShownCount();
  /// Tapped, or shown more than the maximum: with a maximum of 3 it shows on four visits.
  bool HasBeenHidden() const;

  int maxShowCount;
  std::string playerPrefsShowCountKey;
  std::string playerPrefsDontShowAgainKey;
};

/// Carries into the character creator whether its banner was still showing when the map opened.
struct KeepBannerInfoAcrossScenesSorryForThis {
  static inline bool LastSavedHiddenState = false;

  static void SaveState(const GlobeMapFTUEBannerPersist& ccBannerPersist) {
    LastSavedHiddenState = ccBannerPersist.HasBeenHidden();
  }
  static std::string GetCCBannerLastSavedProgressAsString() {
    return LastSavedHiddenState ? "post-banner" : "during-banner";
  }
};

/// The map's rules for what first-time hints show when: the creator banner, and the tooltip that points at the post
/// office while gifts wait there.
class GlobeMapOnboardingController : public Tracked, public IBeatListener {
 public:
  static constexpr const char* NAME_OF_POST_OFFICE_BUILDING = "PostOffice";
  static constexpr int kBannerMaxShowCount = 3;
  static constexpr const char* kMapSceneName = "GlobalMap";

  /// Decides whether the gift tooltip is wanted over a district.
  class GiftTooltipController : public Tracked {
   public:
    Event<> OnShouldAppear;

    void CheckGiftTooltipShouldAppear(const Ref<District>& district);
    Ref<GameObject> Anchor() const { return postOfficeTooltipAnchor; }
    void SetAnchor(const Ref<GameObject>& anchor) { postOfficeTooltipAnchor = anchor; }

   private:
    Ref<GameObject> postOfficeTooltipAnchor;
  };

  GlobeMapOnboardingController();

  GlobeMapFTUEBannerPersist ccShortcutBanner{kBannerMaxShowCount, "cc_shortcut_banner_shown_count",
                                             "cc_shortcut_banner_dont_show_again"};
  GiftTooltipController GiftTooltip;
  bool IsScrolling = false;
  Event<> OnGiftTooltipShouldAppear;
  Event<> OnEnterScene;
  Event<> OnDistrictChange;

  bool IsFirstTimeOnMap() const;
  bool ShouldShowHomeButton() const;
  bool ShouldShowCCShortcutButton() const;
  bool ShouldShowCCShortcutBanner() const;
  bool ShouldShowGiftTooltip() const;
  /// Whether the server has told of gifts that can be unlocked.
  static bool HasUnlockableGifts();

  void NotifyStartScrolling() { IsScrolling = true; }
  void NotifyFinishScrollToDistrict(const Ref<District>& /*district*/) { IsScrolling = false; }
  void NotifyDistrictChange() { OnDistrictChange(); }
  void NotifyEnterScene() { OnEnterScene(); }
  void NotifyInitUI() { KeepBannerInfoAcrossScenesSorryForThis::SaveState(ccShortcutBanner); }
  void NotifyClickCCShortcutButtonOrBanner() { ccShortcutBanner.RegisterTap(); }
  void NotifyShowedCCShortcutBanner() { ccShortcutBanner.IncrementShownCount(); }
  void Beat(int beatCount) override;

  Ref<GameObject> GiftTooltipAnchor() const { return GiftTooltip.Anchor(); }
  void SetGiftTooltipAnchor(const Ref<GameObject>& anchor) { GiftTooltip.SetAnchor(anchor); }

 private:
  void HandleGiftTooltipShouldAppear();
};

}  // namespace kivo
