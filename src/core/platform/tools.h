#pragma once

#include <ctime>
#include <string>

namespace kivo {

/// The date, and which build this is.
class Tools {
 public:
  static double UnixTimestamp();
  static std::tm UnixTimeStampToLocalDateTime(double seconds);

  static void SetCachedCommitID();
  /// The build's version code.
  static const std::string& CommitID();

 private:
  static inline std::string cached_commit_id_;
};

/// How a phone's build was packaged.
struct AndroidConfiguration {
  static bool UsesExpansionFile();
};

/// Sorts a screen by its density, as a phone's resources are sorted.
struct DisplayMetricsUtil {
  enum class ResolutionType { ldpi, mdpi, hdpi, xhdpi };

  static constexpr float DEFAULT_DPI = 160;

  static ResolutionType GetResolutionType();
};

}  // namespace kivo
