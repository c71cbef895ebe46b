#pragma once

#include <optional>

#include "analytics/growtool/analytics_value.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class IDcomponent;
struct AvatarColorSelection;
struct AvatarFeatureSet;

/// Tells the game's statistics how the creator is used: entering and leaving it, and every character saved or deleted.
class CreatorToolsEventTracker : public Behaviour {
 public:
  enum class Tool { CharacterCreator };

  Tool tool = Tool::CharacterCreator;
  bool printEvents = true;
  std::string toolName;

  /// The open creator's.
  static Ref<CreatorToolsEventTracker> Instance() { return instance; }

  void TrackSaveCharacterEvent(const AvatarFeatureSet& featureSet);
  void TrackDeleteCharacterEvent(const IDcomponent& characterID);
  void TrackToolEntry();
  void TrackToolExit();
  void TrackEvent(const std::string& name, const KivoGrowTool::EventProperties& properties);
  /// Slots count from 1; -1 for a character of no slot.
  static int GetCharacterSlotNumber(const IDcomponent& characterID);
  static bool TryAddColorSelection(const std::optional<AvatarColorSelection>& selection, const std::string& key,
                                   KivoGrowTool::EventProperties& properties);
  static bool TryAddFeature(int featureID, const std::string& key, KivoGrowTool::EventProperties& properties,
                            int defaultID = 0);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline Ref<CreatorToolsEventTracker> instance;
  double startTime = 0;
};

}  // namespace kivo
