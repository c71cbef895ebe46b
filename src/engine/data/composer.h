#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/data/node.h"

namespace kivo {

/// Turns content as authors write it (inheritance, parameters, formulas; see docs/content.md) into what the Loader
/// reads.
class Composer {
 public:
  /// `art` maps each graphic's name to its "bounds", "frames", "marks" and "points".
  explicit Composer(const Node& art = {});

  /// Adds every data file below the content folder. Faults go to `report`.
  void AddFolder(const std::filesystem::path& content, const std::function<void(const std::exception&)>& report);
  /// `path` is the file's, without extension. A file with "each" gives one source for each entry.
  void Add(const std::string& path, Node source);

  /// Those that stand on their own: all but the ones in a folder or file named "base" or "traits".
  List<std::string> Paths() const;
  Node Compose(const std::string& path);
  /// For data that is not in a file.
  Node Compose(const Node& source);

 private:
  static bool IsAbstract(std::string_view path);
  const Node& Inherited(const Node& from);
  Node Inherit(const Node& source, Node object, int depth, bool is_root);
  void InheritChild(const Node& source, Node& parent, int depth);

  std::map<std::string, Node, std::less<>> art_;
  std::map<std::string, Node, std::less<>> sources_;
  /// With their bases merged in, and their formulas still standing. Empty while being made.
  std::map<std::string, Node, std::less<>> inherited_;
};

}  // namespace kivo
