// A saved id named in a scene's data by the path of its object takes that object's id, in the data and in the
// component that the scene loaded.

#include "bake/saves/id_references.h"

#include <gmock/gmock.h>

#include "core/objects/component_container.h"
#include "interactions/relays/remote_stateless_tapper.h"
#include "support/scene_fixture.h"

namespace kivo::bake {
namespace {

TEST(IdReferences, TheLoadedComponentTakesTheIdOfTheObjectThatItsDataNames) {
  const auto objects = [](std::string_view target) {
    return fmt::format(
        "\n- {{name: Cup, CollisionArea: {{}}, ComponentContainer: {{DepthSorting: {{SortingType: Base, SortArea: "
        ".}}}}}}\n"
        "- {{name: Bell, children: [{{name: Rope, RemoteStatelessTapper: {{target: {}, delay: 0.5}}}}]}}\n",
        target);
  };
  Node scene = Node::ParseYaml(fmt::format("children:{}", objects("../../Cup")), "place.yaml");
  List<std::string> faults;
  const IdReferences references(scene, "Place", [&](const Node&, const std::string& fault) { faults.Add(fault); });
  // The scene loads while its data names no id yet.
  test::AddObjects(objects("{}"));
  test::ComponentAt<ComponentContainer>("Cup")->MySaveState.MyID = IDcomponent("Place", 7);
  const Ref<RemoteStatelessTapper> rope = test::ComponentAt<RemoteStatelessTapper>("Bell/Rope");

  List<Node>& roots = scene.Find("children")->Items();
  Node& rope_data = roots[1].Find("children")->Items()[0];
  references.Resolve({{test::ObjectAt("Cup"), &roots[0], "Cup"},
                      {test::ObjectAt("Bell"), &roots[1], "Bell"},
                      {test::ObjectAt("Bell/Rope"), &rope_data, "Bell/Rope"}});

  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_EQ(rope->target.OriginalScene, "Place");
  EXPECT_EQ(rope->target.SceneID, 7u);
  const Node& written = rope_data.At("RemoteStatelessTapper").At("target");
  EXPECT_EQ(written.At("OriginalScene").Text(), "Place");
  EXPECT_EQ(written.At("SceneID").Integer(), 7);
  test::ClearScene();
}

}  // namespace
}  // namespace kivo::bake
