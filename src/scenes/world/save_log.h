#pragma once

#include "engine/base/error.h"
#include "engine/base/log.h"

namespace kivo {

inline std::string SaveLogPrefix() { return "<color=#FF00FF>SaveSystem: </color>"; }

/// The message of an exception, then its trace.
inline std::string DescribeForLog(const std::exception& error) {
  const auto* traced = dynamic_cast<const Exception*>(&error);
  return fmt::format("{}\n{}", error.what(), traced ? traced->Trace() : "");
}

/// A report about one failure must not end in another.
template <class Lookup>
std::string PrefabPathForLog(Lookup lookup, std::string_view subject) {
  try {
    return lookup();
  } catch (const std::exception&) {
    Log::Info("Could not find prefab path for: {}", subject);
    return "UNAVAILABLE";
  }
}

}  // namespace kivo
