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

namespace {

/// Whether another component of the template or scene refers to the owner's object, which may then switch it.
bool NamedByAnother(const ComponentContainer& owner) {
  const std::string path = fmt::format("\"{}\"", owner.GetObject()->Path());
  for (const Ref<Component>& other : owner.GetObject()->Root()->GetComponentsInChildren<Component>(Inactive::Include)) {
    if (other.Get() != &owner && Contains(DumpFields(*other).ToJson(), path)) return true;
  }
  return false;
}

}  // namespace

std::string UntappableSwitch(const KivoComponent& part, const ComponentContainer& owner) {
  // A part of a bigger thing may be switched by the whole.
  if (!part.Enabled || !owner.DepthSorting.IsBase() || owner.HearsTaps() || NamedByAnother(owner)) return {};
  return fmt::format("this switch hears no tap, since {} has no touch parser: add a TouchInputParser beside it",
                     owner.GetObject()->Path());
}

}  // namespace kivo
