/*
 * Builds small scenes and resources for tests out of YAML text and runs frames on them. The text
 * is parsed, composed and then either loaded into the scene at once or provided under a path for a
 * later load. Composing uses the real content only when the text refers to it.
 */
#include "support/scene_fixture.h"

#include "engine/data/composer.h"
#include "engine/data/loader.h"
#include "engine/data/resources.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "support/folders.h"

namespace kivo::test {
namespace {

Composer& ContentComposer() {
  // Built at the first use and then shared, so a test process reads the content folder at most
  // once. Without an art facts file it starts from an empty node.
  static Composer composer = [] {
    const std::optional<std::string> art = Files::Read(Paths::Content() / "art_facts.data");
    Composer made(art ? Node::Unpack(*art) : Node());
    made.AddFolder(SourceFolder() / "content", Log::Exception);
    return made;
  }();
  return composer;
}

Node ComposeNode(const Node& source) {
  // Reading the content takes a moment, which most fixtures can spare.
  const std::string text = source.ToJson();
  const bool needs_content = text.find("\"from\"") != text.npos || text.find("\"art\"") != text.npos;
  return needs_content ? ContentComposer().Compose(source) : Composer().Compose(source);
}

}  // namespace

Node Compose(std::string_view yaml) { return ComposeNode(Node::ParseYaml(yaml, "fixture")); }

Ref<GameObject> AddObjects(std::string_view yaml) {
  const Node objects = Node::ParseYaml(yaml, "fixture");
  Node scene = Node::MakeMap();
  // A single object is wrapped into a list, so callers may pass either form. Only the first object
  // is returned.
  scene.Set("children", objects.IsList() ? objects : Node::MakeList({objects}));
  return Loader::AddToScene(ComposeNode(scene))[0];
}

void AddResource(const std::string& path, std::string_view yaml) {
  Node data = Compose(yaml);
  // A resource without a name takes the last part of its path: "test/lamp" becomes "lamp". Without
  // a slash, npos + 1 wraps to 0 and the whole path is used.
  if (!data.Find("name")) data.Set("name", Node::FromText(path.substr(path.rfind('/') + 1)));
  Resources::Provide(path, std::move(data));
}

void AddTestProduct(std::string_view scenes) {
  AddResource("PlatformSettingsMultiplexer", fmt::format(R"(
PlatformSettingsMultiplexer: {{settingsTemplates: [./None, ./GooglePlay]}}
children:
  - {{name: None, PlatformSettingsPrefab: {{Platform: None}}}}
  - name: GooglePlay
    PlatformSettingsPrefab: {{Platform: GooglePlay}}
    GooglePlayProductInfo:
      ConfigurationId: testworld
      DisplayName: Kivo Test
      Identifier: com.kivovorn.dollhouse
      VersionCode: 77
      Scenes: [{}]
)",
                                                         scenes));
  AddResource("Data/Scenes/scene_metadata_hub", "PlaysetSceneMetadataHub: {}");
}

Ref<GameObject> ObjectAt(std::string_view path) {
  const std::size_t slash = path.find('/');
  for (const Ref<GameObject>& root : Scenes::Roots()) {
    if (root->Name() != path.substr(0, slash)) continue;
    // A root with the right name but without the child does not end the search, as another root
    // may share its name.
    if (const Ref<GameObject> found = slash == path.npos ? root : root->Find(path.substr(slash + 1))) return found;
  }
  Raise("There is no object '{}'", path);
}

void ClearScene() {
  // Walks over a copy of the list, since destroying objects may change the roots. The step
  // afterwards lets the destruction take effect.
  for (const Ref<GameObject>& root : List<Ref<GameObject>>(Scenes::Roots())) Destroy(root);
  Application::Step();
}

void Step(int frames) {
  for (int i = 0; i < frames; ++i) Application::Step();
}

void StepSeconds(float seconds) { Step(RoundToInt(seconds / Time::kStep)); }

}  // namespace kivo::test
