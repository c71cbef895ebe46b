#include "core/objects/kivo_component.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(KivoComponent);

void KivoComponent::Awake(const Ref<ComponentContainer>& owner) {
  // Loading does this for authored members only.
  if (!GetLife().owner) ShareLifetimeOf(*owner);
  MyTransform = owner->GetObject();
  for (int i = 0; i < SubComponents.Count(); ++i) SubComponents[i]->Awake(owner);
}

}  // namespace kivo
