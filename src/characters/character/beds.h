#pragma once

#include "engine/base/ref.h"

namespace kivo {

class CollisionArea;
class PlaysetObject;

/// Lays a released character or pet into the first bed that `area` touches and that takes it; returns whether one did.
bool TryGoToBed(const Ref<PlaysetObject>& sleeper, const Ref<CollisionArea>& area);

}  // namespace kivo
