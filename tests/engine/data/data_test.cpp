/*
 * Loads objects from YAML text and checks what arrives: fields, references and assets after
 * loading and after cloning, the wording of error messages, the packed bytes of a node tree, and
 * documents composed from one another. Bell and its companions are registered ahead of the tests,
 * because the YAML and SendMessage reach them by name. The scene tests look objects up by path
 * through the test helpers, while the Composing tests compare plain nodes.
 */
#include <gmock/gmock.h>

#include "engine/data/composer.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "support/scene_fixture.h"

namespace kivo {

enum class Chime { Low, High };

// A Ref can point at one of these while it sits by value inside a Bell, and it tests false once
// the Bell's object is destroyed.
struct Clapper : Tracked {
  int Weight = 1;
  Ref<GameObject> Pivot;
};

class Tune : public Asset {
 public:
  List<int> Notes;
};

class Bell : public Component {
 public:
  Chime Sound = Chime::Low;
  // The type is qualified because the field takes its name: further down the class, plain Clapper
  // means the field.
  kivo::Clapper Clapper;
  Ref<kivo::Clapper> Partner;
  List<Ref<GameObject>> Ropes;
  Ref<Tune> Song;
  // Registered as state, not as a field: DumpFields shows it, but a clone starts again from 0.
  int Rung = 0;

  void Ring(int times) { Rung += times * loudness_; }

 private:
  int loudness_ = 1;
};

REGISTER_STRUCT(Clapper, Weight, Pivot);
REGISTER_ASSET(Tune, Asset, Notes);
REGISTER_COMPONENT(Bell, Component, Sound, Clapper, Partner, Ropes, Song, loudness_);
REGISTER_STATE(Bell, Rung);
REGISTER_METHODS(Bell, Ring);

namespace {

using std::string_view_literals::operator""sv;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Paths start from the object that holds the Bell: a dot is Tower, ./Small its child. Partner
// names an object but ends at the Clapper in that object's Bell, so Small needs its empty Bell.
constexpr const char* kTower = R"(
name: Tower
Bell: {Sound: High, Clapper: {Weight: 3, Pivot: ./Small}, Partner: ./Small, Ropes: [., ./Small], Song: {Notes: [1, 2]}, loudness: 2}
children:
  - {name: Small, Bell: {}}
)";

TEST(Data, OneLineLoadsDumpsAndCalls) {
  const Ref<Bell> bell = test::AddObjects(kTower)->GetComponent<Bell>();
  // The argument arrives as text; 4 rings at loudness 2 make the 8 expected below.
  EXPECT_TRUE(bell->GetObject()->SendMessage("Ring", "4"));
  EXPECT_THAT(DumpFields(*bell).ToJson(), testing::AllOf(HasSubstr("\"High\""), HasSubstr("\"Rung\": 8")));
  EXPECT_EQ(bell->Song->Notes, List<int>({1, 2}));
  const Ref<Clapper> partner = bell->Partner;
  EXPECT_TRUE(partner == &test::ComponentAt<Bell>("Tower/Small")->Clapper);
  DestroyImmediate(test::ObjectAt("Tower/Small"));
  EXPECT_FALSE(partner);
}

TEST(Data, CloneRemapsInnerReferencesAndSharesAssets) {
  test::AddResource("tower", kTower);
  const Ref<Bell> original = Resources::Load<Bell>("tower");
  // Set away from its default, so that the 0 at the end shows that cloning leaves state behind.
  original->Rung = 5;
  const Ref<Bell> copy = Instantiate(original);
  const Ref<GameObject> small = copy->GetObject()->Find("Small");
  EXPECT_EQ(copy->Name(), "Tower(Clone)");
  // References inside the tree lead to the copy's own objects, while the asset stays shared.
  EXPECT_TRUE(copy->Clapper.Pivot == small && copy->Ropes[0] == copy->GetObject() && copy->Song == original->Song);
  EXPECT_TRUE(copy->Partner == &small->GetComponent<Bell>()->Clapper);
  EXPECT_EQ(copy->Clapper.Weight, 3);
  EXPECT_EQ(copy->Rung, 0);
}

TEST(Data, CloneKeepsWhatEachObjectIsAndWhereItStands) {
  test::AddResource("shelf", R"(
name: Shelf
children:
  - {name: Jar, tag: Sweets, layer: 5, template: jars/jar, active: false, at: [1, 2], z: -3, angle: 30, scale: [2, 3, 1]}
)");
  const Ref<GameObject> original = Resources::Load<GameObject>("shelf");
  const Ref<GameObject> copy = Instantiate(original);
  EXPECT_EQ(copy->TemplatePath(), "shelf");
  const Ref<GameObject> jar = copy->Find("Jar");
  ASSERT_TRUE(jar);
  EXPECT_NE(jar.Get(), original->Find("Jar").Get());
  EXPECT_EQ(jar->Name(), "Jar");
  EXPECT_EQ(jar->Tag(), "Sweets");
  EXPECT_EQ(jar->Layer(), 5);
  EXPECT_EQ(jar->TemplatePath(), "jars/jar");
  EXPECT_FALSE(jar->ActiveSelf());
  // The third coordinate comes from the separate z key, and the single angle turns about z.
  EXPECT_EQ(jar->LocalPosition(), Vector3(1, 2, -3));
  EXPECT_EQ(jar->LocalEulerAngles(), Vector3(0, 0, 30));
  EXPECT_EQ(jar->LocalRotation(), original->Find("Jar")->LocalRotation());
  EXPECT_EQ(jar->LocalScale(), Vector3(2, 3, 1));
}

TEST(Data, MistakesNameTheLineAndTheNearestName) {
  for (const auto& [yaml, message] : List<std::pair<std::string, std::string>>{
           {"name: A\nBel: {}", "fixture:2: unknown class 'Bel' (did you mean 'Bell'?)"},
           {"name: A\nBell: {Sond: Low}", "did you mean 'Sound'"},
           {"name: A\nBell: {Sound: Hig}", "did you mean 'High'"},
           {"name: A\nBell: {Ropes: [./Rop]}\nchildren: [{name: Rope}]", "did you mean 'Rope'"},
           {"name: A\nat: =1 +", "fixture:2: in the formula"},
           {"name: A\nchildren: [{name: B}, {name: B}]", "there already is a 'B'"}}) {
    EXPECT_THAT([&] { test::AddObjects(yaml); }, ThrowsMessage<Exception>(HasSubstr(message)));
  }
}

TEST(Data, PackedNodesComeBackWithEveryFieldFromTheSameBytes) {
  const Node node = Node::ParseYaml("a: 'x'\nb: [1, x, ~]\nc: {d: x}\n", "bell.yaml");
  const std::string packed = node.Pack();
  // Each node: its kind and quoting, its file, its line, a scalar's text, a list's or a map's count. A text comes by
  // its number, with its length and letters where it is new.
  const std::string_view expected =
      "\x06\x00\x09"
      "bell.yaml"
      "\x01\x03"
      "\x01\x01"
      "a"
      "\x03\x00\x01\x02\x01"
      "x"
      "\x03\x01"
      "b"
      "\x04\x00\x02\x03"
      "\x02\x00\x02\x04\x01"
      "1"
      "\x02\x00\x02\x02"
      "\x00\x00\x02"
      "\x05\x01"
      "c"
      "\x06\x00\x03\x01"
      "\x06\x01"
      "d"
      "\x02\x00\x03\x02"sv;
  // The expected text has zero bytes in it, so it needs the sv suffix: a plain C string would end
  // at the first one.
  EXPECT_EQ(packed, expected);
  const Node back = Node::Unpack(packed);
  EXPECT_EQ(back.ToJson(), node.ToJson());
  EXPECT_EQ(back.Pack(), packed);
  EXPECT_TRUE(back.At("a").IsQuoted());
  EXPECT_FALSE(back.At("c").At("d").IsQuoted());
  EXPECT_TRUE(back.At("b").Items()[2].IsNull());
  EXPECT_EQ(back.At("c").At("d").Where(), "bell.yaml:3");
  for (size_t cut = 0; cut < packed.size(); ++cut) EXPECT_THROW(Node::Unpack(packed.substr(0, cut)), Exception);
}

// Mistakes come up in Compose, not in Add, so a document may be added before the one it is made
// from.
class Composing : public testing::Test {
 protected:
  Composing() {
    Add("base/cup", R"(
with: {weight: 1, rope: null}
Bell: {Sound: Low, Clapper: {Weight: $weight}}
children:
  - {name: Grip, if: =mark('hand'), at: =mark('hand').center, Bell: {Ropes: [$rope, ^]}}
  - {name: Shelf, for: =marks('surface'), at: "=[it.left, index]"}
  - {name: Lid}
)");
  }

  void Add(const std::string& path, const char* yaml) { composer_.Add(path, Node::ParseYaml(yaml, path)); }

  Composer composer_{
      Node::ParseYaml("mug: {bounds: [0, 1, 2, 4], frames: 3, marks: {hand: [5, 6, 0, 0], surface: [0, 0, 2, 1], "
                      "surface1: [4, 0, 2, 1]}}",
                      "art")};
};

TEST_F(Composing, InheritsOverridesAndFillsInParameters) {
  Add("cups", R"(
from: base/cup
art: $key
each:
  mug: {with: {weight: =frames * 2, rope: ./Shelf0}, stand: [7, 0], Bell: {Sound: High}, children: [{name: Lid, remove: true}]}
)");
  EXPECT_EQ(composer_.Paths(), List<std::string>{"cups/mug"});
  const Node mug = composer_.Compose("cups/mug");
  EXPECT_EQ(mug.At("Bell").ToJson(), R"({"Sound": "High", "Clapper": {"Weight": 6}})");
  // The bounds give a centre and a size: centre 1 and height 4 put the bottom at -1, so standing
  // on y = 0 lifts the mug to y = 1.
  EXPECT_EQ(mug.At("at").ToJson(), "[7, 1, 0]");
  // Marks are centred too: surface at 0 and surface1 at 4, both 2 wide, have their left edges at
  // -1 and 3. The rope path was written for the mug, so from Grip it gains a step up.
  EXPECT_EQ(mug.At("children").ToJson(), R"([{"name": "Grip", "at": [5, 6], "Bell": {"Ropes": ["../Shelf0", ".."]}}, )"
                                         R"({"name": "Shelf0", "at": [-1, 0]}, {"name": "Shelf1", "at": [3, 1]}])");
}

TEST_F(Composing, RefusesCirclesAndUnknownNames) {
  Add("a", "from: b");
  Add("b", "from: a");
  // The parameter is misspelt on purpose: with may set only names that the base declares.
  Add("c", "{from: base/cup, art: mug, with: {wieght: 2}}");
  Add("d", "{from: base/cup, art: mog}");
  EXPECT_THAT([&] { composer_.Compose("a"); }, ThrowsMessage<Exception>(HasSubstr("made from itself")));
  EXPECT_THAT([&] { composer_.Compose("c"); }, ThrowsMessage<Exception>(HasSubstr("did you mean 'weight'")));
  EXPECT_THAT([&] { composer_.Compose("d"); }, ThrowsMessage<Exception>(HasSubstr("d:1: there is no art 'mog'")));
}

}  // namespace
}  // namespace kivo
