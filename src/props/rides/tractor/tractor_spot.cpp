#include "props/rides/tractor/tractor_spot.h"

#include "core/audio/audio_manager.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_field.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "props/machines/farming/crop_collector.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(TractorSpot, Magnet, OwnerTouchParser);

namespace {

/// A tool hitched while the scene is still loading is put back where it was, without dust or sound.
constexpr float kQuietAfterLoad = 1;
/// The dust puff shows in front of the tool.
constexpr float kPuffAhead = 2;

enum class ToolKind { None, Harvester, Sower, Plow };

ToolKind KindOf(const Ref<ComponentContainer>& tool) {
  std::string name = tool->GetObject()->Name();
  constexpr std::string_view kTractor = "Tractor";
  for (size_t at = name.find(kTractor); at != std::string::npos; at = name.find(kTractor)) {
    name.erase(at, kTractor.size());
  }
  if (Contains(name, "Harvester")) return ToolKind::Harvester;
  if (Contains(name, "Sower")) return ToolKind::Sower;
  if (Contains(name, "Plow")) return ToolKind::Plow;
  return ToolKind::None;
}

/// Hold and move go to one handler of the tool, release and forced release to another.
template <class Tool>
void Connect(Subscriptions& touches, const ComponentContainer* tool, TouchInputParser& tractor, Tool* worked,
             void (Tool::*hold)(), void (Tool::*release)()) {
  if (!worked) return;
  touches.For(tool, tractor.OnHold, worked, hold);
  touches.For(tool, tractor.OnMove, worked, hold);
  touches.For(tool, tractor.OnRelease, worked, release);
  touches.For(tool, tractor.OnForceRelease, worked, release);
}

}  // namespace

void TractorSpot::OnEnable() {
  // Before the magnet's own handlers, so that these run first.
  Subscribed.To(DepthSorting.OnAttachPost, this, &TractorSpot::OnConnectedTool);
  Subscribed.To(DepthSorting.OnDetachPost, this, &TractorSpot::OnDisconnectedTool);
  Magnet::OnEnable();
}

void TractorSpot::OnConnectedTool(Ref<ComponentContainer> tool) {
  if (!tool) return;
  ForwardTouches(tool);
  const Ref<Item> item = tool.As<Item>();
  if (item) item->Attachable.SafeAnimate(ItemAnimator::StateEnum::Held);
  if (Time::SinceSceneLoad() <= kQuietAfterLoad) return;
  const Ref<ResourcePackageField> field = ResourcePackageField::Instance();
  if (!field) return;
  if (field->Pfx_RustyPoof) {
    const Vector3 at = tool->GetObject()->Position();
    Instantiate(field->Pfx_RustyPoof, Vector3(at.x, at.y, at.z - kPuffAhead), Quaternion());
  }
  if (field->Sfx_AttachTractor) AudioManager::Play(AudioParams::Create(field->Sfx_AttachTractor));
}

void TractorSpot::OnDisconnectedTool(Ref<ComponentContainer> tool) {
  if (tool) toolTouches_.End(tool.Get());
}

// Not the tool's own touch passes: the harvester's collector hears the tractor whatever the tool's remote touch flag,
// and a forced release too; the sower and the plough run their tool passes, which sow and dig.
void TractorSpot::ForwardTouches(const Ref<ComponentContainer>& tool) {
  if (!OwnerTouchParser) return;
  TouchInputParser& tractor = *OwnerTouchParser;
  switch (KindOf(tool)) {
    case ToolKind::Harvester: {
      const Ref<CropCollector> collector = tool->GetObject()->GetComponentInChildren<CropCollector>();
      Connect(toolTouches_, tool.Get(), tractor, collector.Get(), &CropCollector::OnHold, &CropCollector::OnRelease);
      break;
    }
    case ToolKind::Sower:
    case ToolKind::Plow:
      Connect(toolTouches_, tool.Get(), tractor, tool.As<Item>().Get(), &Item::DoToolOnHold, &Item::DoToolOnRelease);
      break;
    case ToolKind::None: break;
  }
}

}  // namespace kivo
