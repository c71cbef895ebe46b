/*
 * Checks how illnesses are added, shown, cured and saved on a child and on pets. Tests put Disease
 * and Cure tags in through AddHealthState, run frames so that effects can play, and read
 * CurrentDiseases or IsSick. Records then go through a writer and a reader and are loaded back
 * into the character.
 */
#include <gtest/gtest.h>

#include "characters/pets/pet.h"
#include "characters/test_character.h"
#include "core/audio/sound_fixture.h"
#include "core/items/test_items.h"
#include "engine/base/enum_name.h"
#include "engine/base/error.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "world/health/health_component.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;
using Record = HealthComponent::SerializableHealthComponent;

constexpr int kVersion = 21;

// A child in a scene whose illnesses have colours and sounds.
class Health : public test::SoundFixture {
 protected:
  // The manager, the sounds and the feature hub are in place before the character is added, and
  // one frame runs before a test begins.
  Health() {
    test::AddObjects(
        "[{name: Updater, BehaviourUpdater: {}}, {name: Health, HealthManager: {SkinColor_Disease1: ff0000, "
        "SkinColor_Disease2: 00ff00, SkinColor_Disease7: 0000ff}},"
        " {name: Sounds, ResourcePackageGeneral: {Sfx_DiseaseInfect: one, Sfx_DiseaseCure: two}}]");
    test::AddResource("Data/Character/CharacterFeatureHub", "CharacterFeatureHub: {}");
    kid = test::AddCharacter();
    Step();
  }

  List<Tag> Current() const {
    List<Tag> tags;
    for (const auto& disease : kid->Health.CurrentDiseases()) tags.Add(disease.ID);
    return tags;
  }

  Ref<Character> kid;
};

// Adding the same illness twice leaves one entry, and a cure for another illness does nothing. The
// right cure works within a frame, though only 0.3 seconds have passed, and the last wait shows
// that nothing brings the illness back.
TEST_F(Health, AnIllnessCuredAtOnceSimplyGoes) {
  kid->Health.AddHealthState(Tag::Disease1, true);
  kid->Health.AddHealthState(Tag::Disease1, true);
  EXPECT_EQ(Current(), (List<Tag>{Tag::Disease1}));
  StepSeconds(0.3f);
  kid->Health.AddHealthState(Tag::Cure2, true);
  Step();
  EXPECT_TRUE(kid->Health.IsSick());
  kid->Health.AddHealthState(Tag::Cure1, true);
  Step();
  EXPECT_FALSE(kid->Health.IsSick());
  StepSeconds(2);
  EXPECT_FALSE(kid->Health.IsSick());
}

TEST_F(Health, AnIllnessWithoutItsEffectStillShowsAndIsCured) {
  kid->Health.AddHealthState(Tag::Disease1, false);
  StepSeconds(2);
  EXPECT_TRUE(kid->Health.IsSick());
  kid->Health.AddHealthState(Tag::CureAllDiseases, false);
  Step();
  EXPECT_FALSE(kid->Health.IsSick());
}

// A pet's head does not turn on its own: what shows at a child's turning head shows at a pet's face.
TEST_F(Health, APetShowsTheHeadIllnessesAtItsFace) {
  std::string yaml = test::ItemYaml(
      {.name = "Dog",
       .item = "FaceAnimator: ./Face, MouthTransform: ./Face/Mouth",
       .object = "BodyPartsCache: {Body: ./Scale, BackClothes: ./Scale, Butt: ./Scale, Face: ./Face, Mouth: "
                 "./Face/Mouth, Nose: ./Face}",
       .children = "{name: Face, at: [0, 1], FaceAnimator: {}, children: [{name: Eyes, MeshAnimator: {}}, {name: "
                   "Mouth, at: [0.2, -0.3]}]}"});
  // Turns the item into a pet with the same fields: the text replaced is exactly 8 characters
  // long. If it were not found, replace would throw rather than leave an item behind.
  yaml.replace(yaml.find(" Item: {"), 8, " Pet: {");
  const Ref<Pet> dog = test::AddObjects(yaml)->GetComponent<Pet>();
  Step();
  const Ref<GameObject> face = test::ObjectAt("Dog/Face");
  for (const Tag tag : {Tag::Disease1, Tag::Disease2, Tag::Disease5, Tag::Disease7}) {
    dog->Health.AddHealthState(tag, true);
  }
  StepSeconds(1.5f);
  // Stops the test here if an illness is missing, because the loop below would pass over an empty
  // list without checking anything.
  ASSERT_EQ(dog->Health.CurrentDiseases().Count(), 4);
  for (const auto& disease : dog->Health.CurrentDiseases()) {
    SCOPED_TRACE(EnumName(disease.ID));
    EXPECT_EQ(dog->Health.GetBodyPart(disease.BodyPartParent), face);
    const Vector3 expected = (disease.ID == Tag::Disease5 ? test::ObjectAt("Dog/Face/Mouth") : face)->Position();
    EXPECT_EQ(dog->Health.GetBodyPartPosition(disease.BodyPartPosition), expected);
  }
}

// Whether it is on is the sub-component's own Enabled, as its container and the data check read it.
TEST_F(Health, IsOnForAChildAndForAPetWithABodyOnly) {
  EXPECT_TRUE(static_cast<const KivoComponent&>(kid->Health).Enabled);
  // Ghost is given a name and no face or other body parts, unlike Dog. Its health is off, and an
  // illness added to it is ignored without an error.
  std::string yaml = test::ItemYaml({.name = "Ghost"});
  yaml.replace(yaml.find(" Item: {"), 8, " Pet: {");
  const Ref<Pet> ghost = test::AddObjects(yaml)->GetComponent<Pet>();
  Step();
  EXPECT_FALSE(static_cast<const KivoComponent&>(ghost->Health).Enabled);
  ghost->Health.AddHealthState(Tag::Disease1, true);
  StepSeconds(1);
  EXPECT_FALSE(ghost->Health.IsSick());
}

TEST_F(Health, TheRecordLeavesOutCuredIllnessesAndSkipsUnknownOnes) {
  kid->Health.AddHealthState(Tag::Disease2, true);
  kid->Health.AddHealthState(Tag::Disease1, true);
  kid->Health.AddHealthState(Tag::Cure2, true);
  // No frame has run since the cure, so Disease2 may still be fading out, but the record leaves it
  // out already.
  Record record;
  record.Save(kid->Health);
  EXPECT_EQ(record.CurrentDiseaseTags, (List<Tag>{Tag::Disease1}));

  // The unknown tag sits between two known ones, so skipping it must not lose the one after it.
  // The order of the record is kept, with Disease2 first.
  record.CurrentDiseaseTags = {Tag::Disease2, static_cast<Tag>(99), Tag::Disease1};
  SaveDataReader reader(EncodeSaveData(kVersion, [&](SaveDataWriter& writer) { record.Write(writer); }), "test");
  Record::Read(reader).Load(kid->Health);
  // What was there before the load is on its way out.
  Record again;
  again.Save(kid->Health);
  EXPECT_EQ(again.CurrentDiseaseTags, (List<Tag>{Tag::Disease2, Tag::Disease1}));
}

// The record claims 2^28 tags, about 268 million, but holds one. The read has to end in the
// project's own Exception; a failure of another type, such as one from running out of memory,
// would not pass.
TEST_F(Health, ACountTheFileCannotHoldFailsTheRead) {
  SaveDataReader reader(EncodeSaveData(kVersion,
                                       [](SaveDataWriter& writer) {
                                         writer.WriteInt(1 << 28);
                                         writer.WriteInt(static_cast<int>(Tag::Disease1));
                                       }),
                        "test");
  EXPECT_THROW(Record::Read(reader), Exception);
}

}  // namespace
}  // namespace kivo
