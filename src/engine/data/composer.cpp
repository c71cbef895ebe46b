/*
 * Turns YAML sources into finished object descriptions by merging each with what it inherits.
 * AddFolder and Add collect the sources by path; Compose then has Inherited and Inherit resolve
 * `from` recursively and hands the merged node to Scope::Evaluate. Expressions are thus evaluated
 * after all merging, so an override can change what an inherited expression sees. Merged results
 * are kept in `inherited_` by path, so sources should be in place before the first Compose.
 */
#include "engine/data/composer.h"

#include "engine/base/strings.h"
#include "engine/data/scope.h"

namespace kivo {
namespace {

/// Their YAML files describe media, not objects.
const List<std::string> kMediaFolders = {"art", "movies", "raster", "sounds", "texts"};

// Only the bare word counts; a quoted "remove" remains ordinary text.
bool IsWord(const Node& node, std::string_view word) {
  return node.IsScalar() && !node.IsQuoted() && node.Text() == word;
}

bool IsTrue(const Node* flag) { return flag && flag->Bool(); }

/// "CoffeeMug" for "items/coffee_mug".
std::string NameFromPath(std::string_view path) {
  std::string name;
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is used.
  for (const std::string& word : Split(path.substr(path.rfind('/') + 1), '_')) {
    if (!word.empty()) name += ToUpper(word.substr(0, 1)) + word.substr(1);
  }
  return name;
}

List<Node> Bases(const Node& source) {
  const Node* from = source.Find("from");
  if (!from) return {};
  return from->IsList() ? from->Items() : List<Node>{*from};
}

/// Maps merge key by key; all else is replaced.
void MergeInto(Node& base, const Node& over) {
  // {a: 1, b: {c: 2, d: 3}} overlaid with {b: {c: 5}} gives {a: 1, b: {c: 5, d: 3}}. A list is
  // replaced as a whole, never joined.
  if (!base.IsMap() || !over.IsMap()) {
    base = over;
    return;
  }
  base.LocatedAt(over);
  for (const auto& [key, value] : over.Entries()) {
    Node* const inherited = base.Find(key);
    if (IsWord(value, "remove")) {
      base.Remove(key);
    } else if (inherited) {
      MergeInto(*inherited, value);
    } else {
      base.Set(key, value);
    }
  }
}

/// "^" stands for the root of the file, which is `depth` objects up.
Node WithRootPaths(Node value, int depth) {
  // "^/Door" is passed on as "./Door" together with the depth, and a lone "^" as ".". Lists and
  // maps are searched to any depth.
  if (value.IsScalar() && value.Text().starts_with('^')) {
    return Node::FromText(ClimbingPath("." + value.Text().substr(1), depth)).LocatedAt(value);
  }
  if (value.IsList()) {
    for (Node& item : value.Items()) item = WithRootPaths(std::move(item), depth);
  } else if (value.IsMap()) {
    for (auto& [key, field] : value.Entries()) field = WithRootPaths(std::move(field), depth);
  }
  return value;
}

bool Mentions(const Node& node, const std::string& parameter) {
  // Only text with a "$" or "=" can use a parameter. The name is matched as a substring, so "size"
  // also counts as mentioned in "=resize".
  if (node.IsScalar()) return node.Text().find_first_of("$=") != std::string::npos && Contains(node.Text(), parameter);
  if (node.IsList())
    return std::ranges::any_of(node.Items(), [&](const Node& item) { return Mentions(item, parameter); });
  return std::ranges::any_of(node.Entries(),
                             [&](const Node::Entry& entry) { return Mentions(entry.Value, parameter); });
}

// An existing value is returned untouched; `empty` is used only where the key is missing.
Node& Member(Node& map, std::string_view key, Node empty) {
  Node* const found = map.Find(key);
  return found ? *found : map.Set(key, std::move(empty));
}

// Makes the `children` list if there is none, even when no child is found. MergeObjects and
// InheritChild rely on this when they use Find("children") without a null test. The result points
// into that list, so adding or removing children can invalidate it.
Node* FindChild(Node& parent, std::string_view name) {
  for (Node& child : Member(parent, "children", Node::MakeList()).Items()) {
    if (child.At("name").Text() == name) return &child;
  }
  return nullptr;
}

/// Lays one inherited object over another, as for several bases.
void MergeObjects(Node& base, const Node& over) {
  // Children are matched by name and merged in turn, so two bases that both have a "Lid" give one
  // "Lid" with the keys of both. Where they disagree, `over` wins.
  for (const auto& [key, value] : over.Entries()) {
    if (key != "children") {
      MergeInto(Member(base, key, {}), value);
      continue;
    }
    for (const Node& child : value.Items()) {
      Node* const namesake = FindChild(base, child.At("name").Text());
      namesake ? MergeObjects(*namesake, child) : base.Find("children")->Items().Add(child);
    }
  }
}

void SetParameters(Node& object, const Node& parameters, const Node& source) {
  Node& known = Member(object, "with", Node::MakeMap());
  for (const auto& [name, value] : parameters.Entries()) {
    // Catches mistyped parameters. A name passes if it is already known, if the source has no base
    // and so introduces its own, if it is `art` or `key`, or if the object or the source mentions
    // it.
    if (!known.Find(name) && source.Find("from") && name != "art" && name != "key" && !Mentions(object, name) &&
        !Mentions(source, name)) {
      List<std::string> names;
      for (const Node::Entry& entry : known.Entries()) names.Add(entry.Key);
      value.Fail(fmt::format("nothing uses the parameter '{}'{}", name, SuggestNearest(name, names)));
    }
    // Replaces the old value whole, even if both are maps.
    known.Set(name, value);
  }
}

}  // namespace

Composer::Composer(const Node& art) {
  for (const auto& [name, facts] : art.Entries()) art_.emplace(name, facts);
}

void Composer::AddFolder(const std::filesystem::path& content,
                         const std::function<void(const std::exception&)>& report) {
  for (const auto& file : std::filesystem::recursive_directory_iterator(content)) {
    // A name with a second extension, such as "mug.old.yaml", is skipped too.
    if (file.path().extension() != ".yaml" || file.path().stem().has_extension()) continue;
    std::filesystem::path path = file.path().lexically_relative(content).replace_extension();
    if (kMediaFolders.Contains(path.begin()->string())) continue;
    // "resources/items/mug.yaml" is thus known as "items/mug", just like "items/mug.yaml"; having
    // both is an error in Add.
    if (*path.begin() == "resources") path = path.lexically_relative("resources");
    // A faulty file is reported and the rest are still read.
    try {
      Add(path.string(), Node::ReadYaml(file.path()));
    } catch (const std::exception& fault) {
      report(fault);
    }
  }
}

void Composer::Add(const std::string& path, Node source) {
  if (sources_.contains(path)) source.Fail(fmt::format("'{}' is also at {}", path, sources_.at(path).Where()));
  if (!source.Find("each")) {
    if (!source.Find("name")) source.Set("name", Node::FromText(NameFromPath(path)));
    sources_.emplace(path, std::move(source));
    return;
  }
  // The copy must be taken before the key is removed. Without the removal each entry would carry
  // `each` again and expand without end.
  const Node each = source.At("each");
  source.Remove("each");
  for (const auto& [key, own] : each.Entries()) {
    Node entry = source;
    // An entry may be a bare key with no changes of its own; merging its null would wipe out the
    // shared part.
    if (!own.IsNull()) MergeInto(entry, own);
    // What an entry removes may come from its bases, which are not merged in yet.
    for (const auto& [own_key, value] : own.Entries()) {
      if (IsWord(value, "remove")) entry.Set(own_key, value);
    }
    // With `each` holding "red" and "blue", "items/mug" becomes "items/mug/red" and
    // "items/mug/blue", each with its own `key` parameter. Without a shared name they are called
    // "Red" and "Blue".
    Member(entry, "with", Node::MakeMap()).Set("key", Node::FromText(key));
    Add(path + "/" + key, std::move(entry));
  }
}

// Whole path parts are compared: "items/base/mug" is abstract, "items/baseball" is not.
bool Composer::IsAbstract(std::string_view path) {
  const List<std::string> folders = Split(path, '/');
  return folders.Contains("base") || folders.Contains("traits");
}

List<std::string> Composer::Paths() const {
  List<std::string> paths;
  for (const auto& [path, source] : sources_) {
    if (!IsAbstract(path)) paths.Add(path);
  }
  return paths;
}

Node Composer::Compose(const std::string& path) { return Scope::Evaluate(Inherited(Node::FromText(path)), art_); }

// A source given directly has no path, so its own result is not kept, though those of its bases
// are.
Node Composer::Compose(const Node& source) { return Scope::Evaluate(Inherit(source, Node::MakeMap(), 0, true), art_); }

const Node& Composer::Inherited(const Node& from) {
  const std::string& path = from.Text();
  if (const auto done = inherited_.find(path); done != inherited_.end()) {
    // A null entry marks a path still being worked on. If a comes from b and b from a, the second
    // visit to a ends here.
    if (done->second.IsNull()) from.Fail(fmt::format("'{}' is made from itself", path));
    return done->second;
  }
  const auto source = sources_.find(path);
  if (source == sources_.end()) {
    List<std::string> paths;
    for (const auto& [other, unused] : sources_) paths.Add(other);
    from.Fail(fmt::format("there is no '{}'{}", path, SuggestNearest(path, paths)));
  }
  // Puts in the null marker before the bases are resolved.
  Node& result = inherited_[path];
  try {
    return result = Inherit(source->second, Node::MakeMap(), 0, true);
  } catch (...) {
    // A marker left behind would make the next attempt claim that the path is made from itself.
    inherited_.erase(path);
    throw;
  }
}

Node Composer::Inherit(const Node& source, Node object, int depth, bool is_root) {
  const List<Node> bases = Bases(source);
  // Later bases are laid over earlier ones, and the source's own entries over them all.
  for (const Node& base : bases) MergeObjects(object, Inherited(base));
  // A nested object remembers its first base as `template`, unless that one is abstract.
  if (!is_root && !bases.empty() && !IsAbstract(bases[0].Text())) object.Set("template", bases[0]);
  object.LocatedAt(source);

  for (const auto& [key, written] : source.Entries()) {
    if (key == "from" || key == "children") continue;
    const Node value = WithRootPaths(written, depth);
    if (key == "with") {
      SetParameters(object, value, source);
    } else if (key == "art") {
      Member(object, "with", Node::MakeMap()).Set("art", value);
    } else if (IsWord(value, "remove")) {
      object.Remove(key);
    } else if (!value.IsNull() || !object.Find(key)) {
      MergeInto(Member(object, key, {}), value);
    }
  }
  // This drops an inherited `stand` as well as one written beside `at`.
  if (source.Find("at")) object.Remove("stand");

  const Node* children = source.Find("children");
  if (!children) return object;
  // Names are unique only within this one list; a name that matches an inherited child refers to
  // that child.
  List<std::string> names;
  for (Node child : children->Items()) {
    if (!child.Find("name")) {
      if (!child.Find("from")) child.Fail("an object needs a name");
      child.Set("name", Node::FromText(NameFromPath(Bases(child)[0].Text())));
    }
    const std::string& name = child.At("name").Text();
    if (!names.AddOnce(name)) child.Fail(fmt::format("there already is a '{}' here", name));
    InheritChild(child, object, depth + 1);
  }
  return object;
}

void Composer::InheritChild(const Node& source, Node& parent, int depth) {
  const std::string& name = source.At("name").Text();
  // "Lid/Knob" goes on as "Knob" within "Lid". The depth grows by one per step, so "^" still
  // climbs to the root from there. The steps must already exist.
  if (const std::size_t slash = name.find('/'); slash != name.npos) {
    Node* const step = FindChild(parent, name.substr(0, slash));
    if (!step) source.Fail(fmt::format("there is no '{}' here", name.substr(0, slash)));
    Node deeper = source;
    deeper.Set("name", Node::FromText(name.substr(slash + 1)));
    return InheritChild(deeper, *step, depth + 1);
  }
  // Without `from`, the source amends the inherited child. With `from`, it is built afresh but
  // keeps the child's place in the list.
  Node* const inherited = FindChild(parent, name);
  List<Node>& siblings = parent.Find("children")->Items();
  if (IsTrue(source.Find("remove"))) {
    if (!inherited) source.Fail(fmt::format("there is no '{}' to remove", name));
    // `inherited` points into `siblings`, so the difference of the pointers is its index.
    siblings.RemoveAt(static_cast<int>(inherited - siblings.data()));
  } else if (inherited) {
    *inherited = Inherit(source, source.Find("from") ? Node::MakeMap() : *inherited, depth, false);
  } else {
    siblings.Add(Inherit(source, Node::MakeMap(), depth, false));
  }
}

}  // namespace kivo
