// Where an object stands: what it rests on and how high, as saving takes them; on loading, on what it rested on, or
// where it stood in the world when that is lost; and its depth.

#include "core/items/item.h"
#include "core/playset_object/playset_object.h"
#include "engine/base/enum_name.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/world/save_log.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// More things than anyone stacks; it ends the walk round a cycle.
constexpr int kTallestStack = 32;

// Null both when the object has no parent and when its parent carries no `T`, so callers need one
// test.
template <class T>
Ref<T> OnParent(const Ref<GameObject>& object) {
  return object->Parent() ? object->Parent()->GetComponent<T>() : nullptr;
}

}  // namespace

// The support is the container on the direct parent, and only for a thing that is its own base. A
// part of a bigger thing, or a thing under a parent without a container, gets null.
Ref<ComponentContainer> SerializableBaseCC::RestsOn(const ComponentContainer& owner) {
  const Ref<GameObject> parent = owner.DepthSorting.IsBase() ? owner.GetObject()->Parent() : nullptr;
  return parent ? parent->GetComponent<ComponentContainer>() : nullptr;
}

float SerializableBaseCC::HeightOf(const ComponentContainer& owner) {
  const auto* thing = dynamic_cast<const PlaysetObject*>(&owner);
  // Afloat with nothing under it, a thing is saved at its water height. On a support it keeps its
  // local y, which is relative to that support.
  if (thing && thing->IsInWater() && !RestsOn(owner)) return thing->GetCurWaterPosY();
  return owner.GetObject()->LocalPosition().y;
}

std::optional<IDcomponent> SerializableBaseCC::ParentIdOf(const ComponentContainer& owner) {
  const Ref<ComponentContainer> parent = RestsOn(owner);
  return parent ? std::optional<IDcomponent>(parent->ID()) : std::nullopt;
}

std::optional<IDcomponent> SerializableBaseCC::ParentBaseIdOf(const ComponentContainer& owner) {
  const Ref<ComponentContainer> parent = RestsOn(owner);
  // This is the base of the support, not of the owner: for a cup on a tray that belongs to a
  // table, the table's ID.
  const Ref<ComponentContainer> base = parent ? parent->GetBaseObject() : nullptr;
  return base ? std::optional<IDcomponent>(base->ID()) : std::nullopt;
}

bool SerializableBaseCC::IsItsBase(const ComponentContainer& owner) const { return owner.DepthSorting.IsBase(); }

bool SerializableBaseCC::KeepsItsPose(const ComponentContainer& owner) const {
  const Ref<ComponentContainer> parent = RestsOn(owner);
  return !parent || !parent->MySaveState.ignoreSerialize;
}

/// The position made a world one, as near as the records of what the object stood on can tell.
Vector2 SerializableBaseCC::PositionAmongLostParents() const {
  // Sums local positions only, without rotation or scale. A record at (1, 2) whose base record
  // lies at (10, 3) and names no further base gives (11, 5).
  Vector2 offset{xLocalPos, yLocalPos};
  std::optional<IDcomponent> below = parentBaseID;
  // Coming back to this record ends the walk before its own position is added twice; a cycle that
  // bypasses it runs until the cap.
  for (int i = 0; below && *below != ID() && i < kTallestStack; ++i) {
    const auto parent =
        std::dynamic_pointer_cast<SerializableBaseCC>(PlaysetPlugin::FindSerializableInRelevantStateDicts(*below));
    // A missing record, or one of another type, ends the walk with the sum so far.
    if (!parent) break;
    offset.x += parent->xLocalPos;
    offset.y += parent->yLocalPos;
    below = parent->parentBaseID;
  }
  return offset;
}

// `parentID` must be set, since it is dereferenced unchecked; callers test it first.
Ref<ComponentContainer> SerializableBaseCC::FoundParent(const ComponentContainer& owner) const {
  const auto parent = ZellSerialization::Instance()->ComponentContainersInPlay.GetOrDefault(*parentID);
  // A parent that is the object itself or lies under it counts as not found, because attaching to
  // it would close a loop in the hierarchy.
  return parent && !parent->GetObject()->IsAtOrBelow(owner.GetObject()) ? parent : nullptr;
}

// Looks among the containers in play at each call, so the answer can change once the parent comes
// into play.
bool SerializableBaseCC::LostWhatItRestsOn(const ComponentContainer& owner) const {
  return TurnsItself(owner) && parentID && !FoundParent(owner);
}

void SerializableBaseCC::PutOnWhatItRestsOn(ComponentContainer& owner) const {
  if (!TurnsItself(owner) || !parentID) return;
  if (const Ref<ComponentContainer> parent = FoundParent(owner)) {
    owner.GetObject()->SetParent(parent->GetObject());
  } else {
    ReportMissingParent(owner.GetObject()->HierarchyName());
  }
}

void SerializableBaseCC::MoveToSidewalkIfLost(ComponentContainer& owner) {
  if (!LostWhatItRestsOn(owner) || !PlaysetSceneSaveUtils::IsSidewalkBaseSBCC(this)) return;
  ZellSerialization::MoveBaseSICCToSidewalk(PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict(), *this, true,
                                            &owner.MySaveState);
}

// The stored ID stays as it is; only the answer is empty while the parent can't be found.
std::optional<IDcomponent> SerializableBaseCC::ParentIdUnlessLost(const ComponentContainer& owner) const {
  return LostWhatItRestsOn(owner) ? std::nullopt : parentID;
}

std::optional<IDcomponent> SerializableBaseCC::ParentBaseIdUnlessLost(const ComponentContainer& owner) const {
  return LostWhatItRestsOn(owner) ? std::nullopt : parentBaseID;
}

void SerializableBaseCC::LeaveWhatItDoesNotRestOn(ComponentContainer& owner) const {
  const Ref<GameObject> object = owner.GetObject();
  // The reverse case: the record names no parent, yet the object hangs under a container. A parent
  // without a container is left alone.
  if (TurnsItself(owner) && !parentID && OnParent<ComponentContainer>(object)) object->SetParent(nullptr);
}

// Unlike `TurnsItself`, this also holds for a thing that is not its own base.
bool SerializableBaseCC::PlacesItself(const ComponentContainer& /*owner*/) const { return !ParentSetByDerivedClass; }

bool SerializableBaseCC::TurnsItself(const ComponentContainer& owner) const {
  return !ParentSetByDerivedClass && owner.DepthSorting.IsBase();
}

void SerializableBaseCC::StandWhereItWas(ComponentContainer& owner) const {
  // An object that still names a parent rests on it.
  if (!TurnsItself(owner) || parentID) return;
  const Ref<GameObject> object = owner.GetObject();
  // Only items leave their parent here. The depth is sorted afterwards, from the world height read
  // once that is done.
  if (MyCC.Is<Item>()) object->SetParent(nullptr);
  owner.DepthSorting.Sort(object->Position().y);
}

void SerializableBaseCC::TakeItsDepth(ComponentContainer& owner) const {
  ZellSerialization::SetupDepth(MyCC);
  const Ref<GameObject> object = owner.GetObject();
  // An inactive thing directly under an item with wrapping enabled is listed as its content;
  // `AddOnce` keeps a repeated call from listing it twice.
  if (const Ref<Item> wrapper = OnParent<Item>(object); wrapper && owner.DepthSorting.IsBase() && !IsActive) {
    if (wrapper->WrappingComponent.Enabled) wrapper->WrappingComponent.ContainedItems.AddOnce(object);
  }
}

// Needs `parentID` set. `holder` is read only when the search finds a record.
void SerializableBaseCC::ReportMissingParent(std::string_view objectName) const {
  std::string whereabouts = " parent was not found";
  PlaysetScene* holder = nullptr;
  if (const RecordPtr parent = PlaysetPlugin::FindSerializableInAnyDictionary(*parentID, holder)) {
    const SerializableSaveState& state = parent->serializableSaveState;
    whereabouts = fmt::format("Parent was in {} in dict {} with prefab path {}", state.CurrentScene, holder->Title(),
                              PrefabPathForLog([&] { return state.GetPrefabPath(); }, parent->ID().ToString()));
  }
  Log::Error(
      "{}Expected a parent for {}  in dict {} but was unable to find one with stringID: {}\n"
      " MyCC.MySICC category: {}, MyCC.MySICC current scene: {}\n{}",
      SaveLogPrefix(), objectName, PlaysetPlugin::TitleOfDictionaryHolding(ID()), *parentID,
      EnumName(serializableSaveState.SideWalkCategory), serializableSaveState.CurrentScene, whereabouts);
}

}  // namespace kivo
