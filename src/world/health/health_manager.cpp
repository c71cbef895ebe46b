/*
 * Registers the seven skin colours as data of the component, from which AllDiseases fills its
 * list.
 */
#include "world/health/health_manager.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(HealthManager, Component, SkinColor_Disease1, SkinColor_Disease2, SkinColor_Disease3,
                   SkinColor_Disease4, SkinColor_Disease5, SkinColor_Disease6, SkinColor_Disease7);

}  // namespace kivo
