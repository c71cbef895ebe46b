#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/base/list.h"
#include "engine/base/ordered_map.h"

namespace kivo::KivoGrowTool {

/// One value of an analytics property, a device fact or a remote setting.
using AnalyticsValue = std::variant<std::string, int64_t, double, bool, List<std::string>>;

/// Properties in the order they were set.
using EventProperties = OrderedMap<std::string, AnalyticsValue>;

/// As one compact JSON object, keys in order.
std::string ToCompactJson(const EventProperties& properties);

}  // namespace kivo::KivoGrowTool
