/*
 * Keeps a catalogue from each path without its extension to an entry that holds the files there
 * and whatever was loaded from them. The first use of the catalogue walks the folder, and loads,
 * listings and calls of Provide() then work on its entries until Rescan() drops it. A load takes a
 * provided object first, then a file whose format makes the wanted class, then the object that
 * composed data describes. The scenes are apart from this: they are read from their own folder
 * when they run.
 */
#include "engine/data/resources.h"

#include <fstream>
#include <map>
#include <optional>

#include "engine/base/strings.h"
#include "engine/data/class_info.h"
#include "engine/data/loader.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/storage/paths.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDataExtension = ".data";

struct Format {
  std::type_index type;
  std::string extension;
  Ref<Asset> (*read)(const fs::path&);
};

/// All that lies under one path. One file may give several assets: a picture is a texture and a sprite.
struct Entry {
  /// The extension of each of its files, which is the catalogue's folder with the entry's path and the extension:
  /// short text for each of the thousands of files, rather than its whole path.
  List<std::string> extensions;
  std::optional<Node> data;
  // Either the object loaded from data or the one given to Provide(); `provided` tells the two
  // apart.
  Ref<Object> described;
  bool provided = false;
  std::map<std::type_index, Ref<Asset>> decoded;
};

using Catalogue = std::map<std::string, Entry, std::less<>>;
// Without a value until the first use and after Rescan(), which is what makes Entries() walk the
// folder.
[[clang::no_destroy]] std::optional<Catalogue> catalogue;
/// Where the catalogue's files lie.
[[clang::no_destroy]] fs::path catalogue_folder;

// A local static is made on the first call, so AssetFormat objects at file scope can register in
// whatever order their files are initialised.
List<Format>& Formats() {
  static List<Format> formats;
  return formats;
}

Catalogue& Entries() {
  if (catalogue) return *catalogue;
  catalogue.emplace();
  catalogue_folder = Resources::Folder();
  // With an error code, a folder that cannot be opened gives an empty walk instead of an
  // exception, and so an empty catalogue.
  std::error_code missing;
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(catalogue_folder, missing)) {
    if (!file.is_regular_file()) continue;
    fs::path relative = file.path().lexically_relative(catalogue_folder);
    // Taken before replace_extension() strips it from `relative`. "ui/icon.png" and "ui/icon.data"
    // both land in the entry "ui/icon", with two extensions.
    std::string extension = relative.extension().string();
    (*catalogue)[relative.replace_extension().string()].extensions.Add(std::move(extension));
  }
  return *catalogue;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) Raise("Cannot read {}", file.string());
  std::string bytes(fs::file_size(file), '\0');
  stream.read(bytes.data(), std::ssize(bytes));
  return bytes;
}

// Joins text, as replace_extension() would cut a path such as "a.b" to "a". Entries() must have
// run before, since it sets the folder.
fs::path FileOf(std::string_view path, std::string_view extension) {
  return catalogue_folder / (std::string(path) + std::string(extension));
}

std::optional<fs::path> FileWith(std::string_view path, const Entry& entry, std::string_view extension) {
  if (std::ranges::find(entry.extensions, extension) == entry.extensions.end()) return std::nullopt;
  return FileOf(path, extension);
}

bool DescribesAsset(const Node& data) {
  return std::ranges::any_of(data.Entries(), [](const Node::Entry& entry) {
    const ClassInfo* info = ClassInfo::Find(entry.Key);
    return info && info->kind == ClassInfo::Kind::Asset;
  });
}

// Stores the object as soon as the loader announces it, so a request for the same path during the
// rest of the load gets that object. A failed load clears it again, and the next request starts
// anew.
Ref<Object> LoadDescribed(const std::string& path, Entry& entry, const Node& data) {
  const auto announce = [&](const Ref<Object>& object) { entry.described = object; };
  try {
    if (DescribesAsset(data)) return Loader::LoadAsset(data, path, announce);
    return Loader::LoadTemplate(data, path, announce);
  } catch (...) {
    entry.described = nullptr;
    throw;
  }
}

const PhaseHook kListScenes(Phase::Launch, &Resources::ListScenes, -1000);

}  // namespace

AssetFormat::AssetFormat(const std::type_info& type, std::string extension, Ref<Asset> (*read)(const fs::path&)) {
  Formats().Add({type, std::move(extension), read});
}

// `wanted` is compared exactly with the formats' classes: a base class of one matches no format
// and falls through to the described object.
Ref<Object> Resources::LoadAny(std::string_view path, const std::type_info& wanted) {
  const auto found = Entries().find(path);
  if (found == Entries().end()) return nullptr;
  Entry& entry = found->second;
  if (entry.provided) return entry.described;

  for (const Format& format : Formats()) {
    if (format.type != wanted) continue;
    const std::optional<fs::path> file = FileWith(found->first, entry, format.extension);
    if (!file) continue;
    Ref<Asset>& asset = entry.decoded[format.type];
    // A reader that gives null leaves the slot null, so the next request reads the file again;
    // this one returns null without trying the description.
    if (!asset && (asset = format.read(*file))) {
      asset->SetName(file->stem().string());
      asset->SetResourcePath(found->first);
    }
    return asset;
  }
  if (entry.described) return entry.described;
  if (entry.data) return LoadDescribed(found->first, entry, *entry.data);
  const std::optional<fs::path> file = FileWith(found->first, entry, kDataExtension);
  return file ? LoadDescribed(found->first, entry, Node::Unpack(ReadWhole(*file))) : nullptr;
}

// An entry that exists only through Provide() has no extensions and gives none.
std::optional<std::string> Resources::ReadBytes(std::string_view path) {
  const auto found = Entries().find(path);
  if (found == Entries().end() || found->second.extensions.empty()) return std::nullopt;
  return ReadWhole(FileOf(found->first, found->second.extensions[0]));
}

std::optional<Node> Resources::Description(std::string_view path) {
  const auto found = Entries().find(path);
  if (found == Entries().end()) return std::nullopt;
  if (found->second.data) return found->second.data;
  const std::optional<fs::path> file = FileWith(found->first, found->second, kDataExtension);
  if (!file) return std::nullopt;
  return Node::Unpack(ReadWhole(*file));
}

List<std::string> Resources::AllPaths(std::string_view folder) {
  // The slash keeps "ui2/icon" out of the folder "ui". An empty folder leaves the prefix empty,
  // which every path starts with.
  const std::string prefix = folder.empty() || folder.ends_with('/') ? std::string(folder) : std::string(folder) + "/";
  List<std::string> paths;
  for (auto at = Entries().lower_bound(prefix); at != Entries().end() && at->first.starts_with(prefix); ++at) {
    paths.Add(at->first);
  }
  return paths;
}

void Resources::Provide(std::string path, const Ref<Object>& resource) {
  // Replaces the whole entry, extensions too, so the files at this path stay hidden until
  // Rescan().
  Entries()[std::move(path)] = {.described = resource, .provided = true};
}

void Resources::Provide(std::string path, Node data) {
  Entry& entry = Entries()[std::move(path)];
  // The extensions are kept so that a picture at this path still decodes, while objects loaded
  // from the former data are dropped. The new entry is complete before it is assigned, so it can
  // copy from the one it replaces.
  entry = {.extensions = entry.extensions, .data = std::move(data)};
}

void Resources::UnloadUnused() {
  // One reference is the asset's own and one is ours.
  for (auto& [path, entry] : Entries()) {
    // A count of 3 means that someone else holds the asset, and it stays. Described objects are
    // not touched.
    std::erase_if(entry.decoded,
                  [](const auto& pair) { return !pair.second || pair.second.Identity()->references <= 2; });
  }
}

// Provided resources are forgotten as well, and must be provided again.
void Resources::Rescan() { catalogue.reset(); }

fs::path Resources::Folder() { return Paths::Content() / "resources"; }

void Resources::ListScenes() {
  const fs::path folder = Paths::Content() / "scenes";
  if (!fs::exists(folder / "build_list.txt")) return;
  for (const std::string& path : Split(Trim(ReadWhole(folder / "build_list.txt")), '\n')) {
    const fs::path file = folder / (path + std::string(kDataExtension));
    // The file is read each time the callback runs, not while listing, so the path is captured by
    // value.
    Scenes::AddToBuildList(path, [file] { Loader::LoadRoots(Node::Unpack(ReadWhole(file))); });
  }
}

}  // namespace kivo
