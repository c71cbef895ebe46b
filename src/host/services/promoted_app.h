#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kivo {

/// One app of the maker, as the cross-promotion service lists it, under the service's keys in their order. The local
/// services list the game so; the growth tool reads the list and asks the host which of its apps are installed, and
/// the host answers in the same keys.
struct PromotedApp {
  std::string BundleId;
  std::string Name;
  bool Installed = false;
  std::string UrlScheme;
  std::string CompanyName;

  bool operator==(const PromotedApp&) const = default;

  static constexpr std::tuple kKeys{
      std::pair{"bundle_id", &PromotedApp::BundleId}, std::pair{"name", &PromotedApp::Name},
      std::pair{"installed", &PromotedApp::Installed}, std::pair{"url_scheme", &PromotedApp::UrlScheme},
      std::pair{"company_name", &PromotedApp::CompanyName}};

  /// The key of a field.
  template <class Value>
  static constexpr const char* KeyOf(Value PromotedApp::* field) {
    const char* key = nullptr;
    std::apply([&](const auto&... entry) { ((key = Same(entry.second, field) ? entry.first : key), ...); }, kKeys);
    return key;
  }

 private:
  template <class Side, class Field>
  static constexpr bool Same(Side side, Field field) {
    if constexpr (std::is_same_v<Side, Field>) {
      return side == field;
    } else {
      return false;
    }
  }
};

}  // namespace kivo
