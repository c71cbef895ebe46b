#include "core/objects/kivo_component.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(KivoComponent, Enabled);

void KivoComponent::Awake(const Ref<ComponentContainer>& owner) {
  // Loading does this for authored members only.
  if (!GetLife().owner) ShareLifetimeOf(*owner);
  MyTransform = owner->GetObject();
  for (int i = 0; i < SubComponents.Count(); ++i) SubComponents[i]->Awake(owner);
}

std::string UntappableSwitch(const KivoComponent& part, const ComponentContainer& owner) {
  if (!part.Enabled || owner.HearsTaps()) return {};
  return fmt::format("this switch hears no tap, since {} has no touch parser: add a TouchInputParser beside it",
                     owner.GetObject()->Path());
}

}  // namespace kivo
