/*
 * Turns an object of a data file into plain data, with its parameters, formulas, conditions and
 * repetitions worked out. Evaluate() starts at the outermost object, and each child gets a scope
 * that points to its parent's, so names are looked up from the inside out. A parameter is worked
 * out anew at each use, in the scope that wrote it. Scopes only point to their parameters, art and
 * outer scopes, all of which must outlive them.
 */
#include "engine/data/scope.h"

#include "engine/base/strings.h"
#include "engine/data/field_type.h"
#include "engine/data/formula.h"

namespace kivo {
namespace {

// Object() and AddChildren() act on these themselves, so they are not copied as fields.
const List<std::string> kConsumedKeys = {"with", "if", "for", "stand", "children"};

// Dots alone, or dots followed by one of the three signs: "..", "./a" and ".:b" are relative, ".5"
// and "..a" are not.
bool IsRelativePath(std::string_view text) {
  const std::size_t end = text.find_first_not_of('.');
  return text.starts_with('.') && (end == text.npos || Contains("/#:", text.substr(end, 1)));
}

// Rewrites the relative paths at any depth inside a value, and leaves other text as it is.
Node Deeper(Node value, int levels) {
  if (levels == 0) return value;
  if (value.IsScalar() && IsRelativePath(value.Text())) {
    return Node::FromText(ClimbingPath(value.Text(), levels)).LocatedAt(value);
  }
  if (value.IsList()) {
    for (Node& item : value.Items()) item = Deeper(std::move(item), levels);
  } else if (value.IsMap()) {
    for (auto& [key, field] : value.Entries()) field = Deeper(std::move(field), levels);
  }
  return value;
}

}  // namespace

std::string ClimbingPath(std::string path, int levels) {
  // The first level turns "./a" into "../a", the second turns that into "../../a".
  for (; levels > 0; --levels) path = (path.starts_with("..") ? "../" : ".") + path;
  return path;
}

Node Scope::Evaluate(const Node& object, const ArtFacts& art) {
  return Scope(nullptr, object.Find("with"), art, 0).Object(object);
}

const Node* Scope::FindArt(std::string_view name) const {
  const auto found = art_.find(name);
  return found == art_.end() ? nullptr : &found->second;
}

const Node& Scope::Art(const std::string& name, const Node& asker) const {
  if (const Node* facts = FindArt(name)) return *facts;
  List<std::string> names;
  for (const auto& [other, facts] : art_) names.Add(other);
  asker.Fail(fmt::format("there is no art '{}'{}", name, SuggestNearest(name, names)));
}

Node Scope::Parameter(const std::string& name, const Node& asker) const {
  for (const Scope* scope = this; scope; scope = scope->outer_) {
    const Node* written = scope->parameters_ ? scope->parameters_->Find(name) : nullptr;
    // A name already being worked out in this scope is skipped here. With "Big $label" as `label`
    // inside and "Go" outside, the inner text finds the outer one and gives "Big Go".
    if (!written || !scope->evaluating_.AddOnce(name)) continue;
    Node value = scope->Value(*written).value_or(Node());
    scope->evaluating_.pop_back();
    // A path was written relative to the object that holds the parameter. Asked for two levels
    // below, "." becomes "../..".
    return Deeper(std::move(value), depth_ - scope->depth_);
  }
  asker.Fail(fmt::format("the parameter '{}' is not set", name));
}

Node Scope::Object(const Node& source) const {
  Node object = Node::MakeMap().LocatedAt(source);
  for (const auto& [key, written] : source.Entries()) {
    if (kConsumedKeys.Contains(key)) continue;
    if (std::optional<Node> value = Value(written)) object.Set(key, std::move(*value));
  }
  // Comes after the fields, since it needs the worked out scale, and its result takes the place of
  // "at". With a bottom of -0.5, a scale of 2 and a stand at height 0, y becomes 1, which puts the
  // bottom at 0.
  if (const Node* stand = source.Find("stand")) {
    Vector3 at, scale = Vector3::One();
    FromNode(Value(*stand).value_or(Node()), at);
    if (const Node* written = object.Find("scale")) FromNode(*written, scale);
    at.y -= EvaluateFormula("bounds.bottom", *this, *stand).Float() * scale.y;
    object.Set("at", ToNode(at));
  }
  if (const Node* children = source.Find("children")) {
    Node& made = object.Set("children", Node::MakeList());
    for (const Node& child : children->Items()) AddChildren(child, made);
  }
  return object;
}

void Scope::AddChildren(const Node& source, Node& children) const {
  const auto add = [&](const Scope& outer) {
    const Scope scope(&outer, source.Find("with"), art_, depth_ + 1);
    const Node* condition = source.Find("if");
    // Tested in the child's own scope, so the condition can use the child's "with".
    if (condition && !IsTruthy(scope.Value(*condition).value_or(Node()))) return false;
    try {
      children.Items().Add(scope.Object(source));
    } catch (const Exception& fault) {
      // Each level adds its line as the exception passes, so the message lists the objects from
      // the innermost outwards.
      Raise("{}\n  in {} ({})", fault.what(), source.At("name").Text(), source.Where());
    }
    return true;
  };
  const Node* repeat = source.Find("for");
  if (!repeat) return void(add(*this));

  // The count or list may use the child's own "with". The depth is not raised, as `add` does that
  // for the child itself.
  const Node over = Scope(this, source.Find("with"), art_, depth_).Value(*repeat).value_or(Node());
  for (int i = 0; i < (over.IsScalar() ? over.Int() : over.Items().Count()); ++i) {
    Node round = Node::MakeMap();
    round.Set("index", Node::FromInteger(i));
    round.Set("it", over.IsScalar() ? Node::FromInteger(i) : over.Items()[i]);
    // The round's scope lies between this one and the child's, so "index" and "it" reach the
    // child's "with" and all below it. A skipped round must not go on, or an earlier child would
    // be renamed.
    if (!add(Scope(this, &round, art_, depth_)) || Contains(source.At("name").Text(), "$")) continue;
    // "Star" over 3 rounds gives Star0, Star1 and Star2; a round that drops out leaves a gap in
    // the numbers.
    children.Items().back().Set("name", Node::FromText(fmt::format("{}{}", source.At("name").Text(), i)));
  }
}

std::optional<Node> Scope::Value(const Node& source) const {
  // A null that is written out is kept, while a scalar that works out to null drops its field or
  // item.
  if (source.IsNull()) return source;
  if (source.IsScalar()) {
    Node value = Text(source);
    return value.IsNull() ? std::nullopt : std::optional(std::move(value));
  }
  if (source.IsList()) {
    Node list = Node::MakeList().LocatedAt(source);
    for (const Node& item : source.Items()) {
      if (std::optional<Node> value = Value(item)) list.Items().Add(std::move(*value));
    }
    return list;
  }
  const Node* condition = source.Find("if");
  // Tested first, so nothing else in a map that drops out is worked out.
  if (condition && !IsTruthy(Value(*condition).value_or(Node()))) return std::nullopt;
  Node map = Node::MakeMap().LocatedAt(source);
  for (const auto& [key, written] : source.Entries()) {
    if (key == "if") continue;
    if (std::optional<Node> value = Value(written)) map.Set(key, std::move(*value));
  }
  return map;
}

Node Scope::Text(const Node& source) const {
  const std::string& text = source.Text();
  if (text.size() > 1 && text[0] == '=') return EvaluateFormula(text.substr(1), *this, source).LocatedAt(source);
  if (!Contains(text, "$")) return source;

  std::string result;
  for (std::size_t at = 0; at < text.size();) {
    const bool braced = text.compare(at, 2, "${") == 0;
    const std::size_t begin = at + (braced ? 2 : 1);
    // A dollar without a letter after it stays as text, as in "$5". At the end of the text this
    // reads the terminating null character, which is no letter.
    if (text[at] != '$' || !std::isalpha(static_cast<unsigned char>(text[begin]))) {
      result += text[at++];
      continue;
    }
    std::size_t end = begin;
    while (IsNameCharacter(text[end])) ++end;
    const Node value = Parameter(text.substr(begin, end - begin), source);
    end += braced ? 1 : 0;
    // A text that is one parameter and nothing else gives its value as it is, so numbers, lists
    // and maps keep their kind. "${size}px" with a size of 12 gives the text "12px". One null
    // parameter makes the whole text null.
    if (value.IsNull() || (at == 0 && end >= text.size())) return value;
    result += value.Text();
    at = end;
  }
  return Node::FromText(result).LocatedAt(source);
}

}  // namespace kivo
