/*
 * Turns analytics properties into JSON text by visiting each variant value, using an ordered JSON
 * object so that keys keep their order.
 */
#include "analytics/growtool/analytics_value.h"
#include "engine/base/json_text.h"

#include <nlohmann/json.hpp>

namespace kivo::KivoGrowTool {

std::string ToCompactJson(const EventProperties& properties) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : properties) {
    std::visit([&](const auto& v) { json[key] = v; }, value);
  }
  return JsonText(json);
}

}  // namespace kivo::KivoGrowTool
