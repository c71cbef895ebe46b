#pragma once

#include <string>

#include "core/assets/kivo_prefab_reference.h"
#include "engine/base/list.h"
#include "engine/scene/routine.h"

namespace kivo {

class Character;
class GameObject;
class IDcomponent;
class Item;
class PlaysetObject;

/// The ice hole's secret: one particular stack of things dropped into it turns into a hat that freezes its wearer,
/// slowly, and whatever the wearer then holds.
class Easter {
 public:
  /// The text that the Part's own stack would give; a scene names the text of a stack that it holds.
  static constexpr const char* kDefaultTriggerText = "947718306494771830579477183046";
  /// The ice colour that the wearer's skin fades to, and how long that takes.
  static constexpr float kFreezeSeconds = 5;

  /// Replaces `playsetObject` by the secret hat when it is the trigger's stack; `templates` holds the hat's template
  /// and the ice wrapper that freezes held things.
  static void IceHoleSecret(Ref<PlaysetObject>& playsetObject, const List<KivoPrefabReference>& templates,
                            const std::string& triggerText = kDefaultTriggerText);
  /// The object's identity hash followed by those of the things stacked on it, bottom to top.
  static std::string StackText(const Ref<PlaysetObject>& playsetObject);
  /// The same number on every machine: the scene title's hash and the id within it.
  static uint32_t LegacyIdentityHash(const IDcomponent& id);

  static Routine FreezeLater(Ref<PlaysetObject> obj, Ref<Character> character, KivoPrefabReference wrapper);
  static Routine Effect(Ref<Item> hat, Ref<GameObject> spot, Ref<Character> character);
};

}  // namespace kivo
