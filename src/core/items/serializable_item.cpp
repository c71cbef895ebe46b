/*
 * States how an item's fields pass into its record on a save and back on a load. Some entries copy
 * a value both ways, some work it out from the live item when saving, as ProducerOf and
 * KeepsTravelling do, and some act or adjust only on load. Near the end the order matters: three
 * entries ask IsThrownAwayBelonging, and ReturnInRecycleContainer stands after them because it
 * takes the ID out of the cache scene, after which the answer is no.
 */
#include "core/items/serializable_item.h"

#include "characters/pools/character_pool.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

// A subclass of Item with no record of its own is saved as this one, since MakeRecordOf climbs the
// base classes until it finds an entry.
REGISTER_RECORD(Item, Item::SerializableItem, 2);

namespace {

// Replaces the stored zRot on load when GoUpsideDown is set: a record with zRot 15 comes back at
// 180, and without the flag at 15.
constexpr float kUpsideDownAngle = 180;

}  // namespace

// The seed it grew from was a hash in old files; what it was spawned from always a full identity.
// The parts' records are kept only while their parts are on.
KEPT_OBJECT_RECORD_FIELDS(
    Item::SerializableItem, SerializablePlaysetObject, Item,
    records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER, "Invalid version {} when reading scene {}!"),
    records::OnSave(&_::IsCaptured), records::OnLoad([](Item& item) { CharacterPool::Release(*item.GetObject()); }),
    records::KeptWhile(&_::serializableLightSource, &Item::LightComponent, &LightSource::Enabled),
    records::KeptWhile(&_::serializableObjectSpawner, &Item::SpawnerComponent, &ObjectSpawner::Enabled),
    records::KeptWhile(&_::serializableTappable, &Item::Tappable, &TappableObject::IsEnabled),
    records::KeptWhile(&_::serializableStepTappableObject, &Item::StepTappable, &StepTappableObject::Enabled),
    records::KeptWhile(&_::serializableCookable, &Item::CookableComponent, &Cookable::Enabled),
    records::KeptWhile(&_::serializableLiquidContainer, &Item::LiquidHolder, &LiquidContainer::Enabled),
    records::KeptWhile(&_::serializableCombineable, &Item::Combine, &Combineable::Enabled),
    records::KeptWhile(&_::serializableRandomizeFrame, &Item::RandomizeFrameComponent, &RandomizeFrame::Enabled),
    records::KeptWhile(&_::serializableTrashableComponent, &Item::Trashable, &TrashableComponent::Enabled),
    records::KeptWhile(&_::serializableScale, &Item::ScaleComponent, &Scale::Enabled),
    records::KeptWhile(&_::SerializableSeed, &Item::Seed, &SeedComponent::Enabled),
    records::KeptWhile(&_::SerializableClothing, &Item::ClothingComponent, &Clothing::Enabled),
    records::Kept(&_::serializableDispenseObject, &Item::DispensedComponent),
    records::SavedAs(&_::SpawnedFrom, &_::ProducerOf), &_::SpawnedFrom,
    records::Kept(&_::SpawnedFromIndex, &Item::SpawnedFromIndex),
    records::SavedAs(&_::IsTransferableBetweenLocations, &_::KeepsTravelling), &_::IsTransferableBetweenLocations,
    records::SavedFrom(&_::HasUsedStartWrapping,
                       [](const Item& item) { return !item.StartWrappedPrefabReference.HasReference(); }),
    // A loaded item is never wrapped a second time.
    records::OnLoad([](const _& record, Item& item) {
      // HasUsedStartWrapping is saved as true whenever the item has no wrapping reference, which
      // also covers items that never had one; for those this changes nothing. Emptying the
      // reference here makes the next save write true again, so the mark lasts through later
      // loads.
      if (record.HasUsedStartWrapping) item.StartWrappedPrefabReference = {};
    }),
    records::SavedFrom(&_::IsSeed, [](const Item& item) { return item.Seed.Enabled; }),
    records::Kept(records::IdOrLegacyHash(&_::GrownFromSeed_ID), &Item::GrownFromSeed_ID),
    records::Kept(records::Since(_::kVersionWithoutUpsideDown + 1, &_::GoUpsideDown), &Item::GoUpsideDown),
    records::LoadedAs(&_::zRot, [](const _& record) { return record.GoUpsideDown ? kUpsideDownAngle : record.zRot; }),
    records::OnLoad(&_::LinkToProducer),
    // A thrown-away belonging comes back on, in the recycle container, which places it.
    records::LoadedAs(&_::isTrashedCharacterItem,
                      [](const _& record) { return record.isTrashedCharacterItem || record.IsThrownAwayBelonging(); }),
    records::LoadedAs(&_::IsActive, [](const _& record) { return record.IsActive || record.IsThrownAwayBelonging(); }),
    records::LoadedAs(&_::ParentSetByDerivedClass,
                      [](const _& record) { return record.ParentSetByDerivedClass || record.IsThrownAwayBelonging(); }),
    records::OnLoad(&_::ReturnInRecycleContainer), records::NotCloned(&_::isTrashedCharacterItem));

}  // namespace kivo
