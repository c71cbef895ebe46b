#pragma once

#include <string>
#include <string_view>

#include "engine/data/node.h"
#include "engine/scene/component.h"

namespace kivo::test {

/// Works out YAML as the bake would. It may be made `from` anything in content/.
Node Compose(std::string_view yaml);

/// Adds one object, or a list of them, to the open scene. They wake at once and start with the next step.
/// Returns the first.
Ref<GameObject> AddObjects(std::string_view yaml);

/// Makes a template or an asset available under a resource path.
void AddResource(const std::string& path, std::string_view yaml);

/// The product's settings for the test world "testworld", listing `scenes` (e.g. "Start, Locations/Place"), and an
/// empty scene metadata hub.
void AddTestProduct(std::string_view scenes);

/// By its path from the scene's roots, also when inactive. Raises when there is none.
Ref<GameObject> ObjectAt(std::string_view path);

template <class T>
Ref<T> ComponentAt(std::string_view path) {
  return ObjectAt(path)->GetComponent<T>();
}

/// Destroys every object of the open scene, also those that persist across scenes, and steps once, so that the next
/// test of the same process starts from an empty world.
void ClearScene();

void Step(int frames = 1);
void StepSeconds(float seconds);

}  // namespace kivo::test
