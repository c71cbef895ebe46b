/*
 * Implements the value tree that data files are read into. Scalars are kept as text and converted
 * when a reader asks, so a wrong type is reported at the point of use. Readers go through Expect,
 * which lets null pass as an empty value, and failures end in Fail, which puts the node's file and
 * line before the message. Maps are lists of entries searched in order, so they keep the order in
 * which keys were written.
 */
#include "engine/data/node.h"

#include <cmath>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/base/strings.h"
#include "engine/data/field_pairs.h"

namespace kivo {
namespace {

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char letter : text) {
    if (letter == '"' || letter == '\\') json += '\\';
    json += static_cast<unsigned char>(letter) < ' ' ? fmt::format("\\u{:04x}", letter) : std::string(1, letter);
  }
  return json + '"';
}

}  // namespace

Node::Node() = default;
Node::Node(const Node&) = default;
Node::Node(Node&&) noexcept = default;
Node& Node::operator=(const Node&) = default;
Node& Node::operator=(Node&&) noexcept = default;
Node::~Node() = default;

Node Node::FromText(std::string text) {
  Node node;
  node.kind_ = Kind::Scalar;
  // Marks the text as meant literally, so "12" stays a string in ToJson. The number and boolean
  // makers reuse this function and clear the flag.
  node.quoted_ = true;
  node.text_ = std::move(text);
  return node;
}

Node Node::FromNumber(double number) {
  Node node = FromText(fmt::to_string(number));
  node.quoted_ = false;
  return node;
}

// Goes through the shortest decimal text, so 0.1f is stored as 0.1 and not as the longer digits of
// its value widened to double.
Node Node::FromNumber(float number) { return FromNumber(*ParseNumber(fmt::to_string(number))); }

Node Node::FromInteger(long long number) {
  Node node = FromText(fmt::to_string(number));
  node.quoted_ = false;
  return node;
}

Node Node::FromBool(bool value) {
  Node node = FromText(value ? "true" : "false");
  node.quoted_ = false;
  return node;
}

Node Node::MakeList() { return MakeList({}); }

Node Node::MakeList(List<Node> items) {
  Node node;
  node.kind_ = Kind::Sequence;
  node.items_ = std::move(items);
  return node;
}

Node Node::MakeMap() {
  Node node;
  node.kind_ = Kind::Map;
  return node;
}

std::string Node::ToJson() const {
  List<std::string> pieces;
  switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Scalar:
      if (quoted_) return JsonString(text_);
      if (text_ == "true" || text_ == "false") return text_;
      // JSON has no infinity or NaN, so those fall through and are written as strings.
      if (const auto number = ParseNumber(text_); number && std::isfinite(*number)) return fmt::to_string(*number);
      return JsonString(text_);
    case Kind::Sequence:
      for (const Node& item : items_) pieces.Add(item.ToJson());
      return "[" + Join(pieces, ", ") + "]";
    case Kind::Map:
      for (const auto& [key, value] : entries_) pieces.Add(JsonString(key) + ": " + value.ToJson());
      return "{" + Join(pieces, ", ") + "}";
  }
  return "";
}

void Node::Expect(Kind kind, const char* what) const {
  // Null is accepted for any kind. The precision cuts the quoted value to 60 characters, so a
  // large map does not flood the message.
  if (kind_ != kind && kind_ != Kind::Null) Fail(fmt::format("expected {}, found {:.60}", what, ToJson()));
}

const std::string& Node::Text() const {
  Expect(Kind::Scalar, "a single value");
  return text_;
}

double Node::Number() const {
  const auto number = ParseNumber(Text());
  if (!number) Fail(fmt::format("expected a number, found '{}'", text_));
  return *number;
}

long long Node::Integer() const {
  const auto number = ParseInteger(Text());
  if (!number) Fail(fmt::format("expected a whole number, found '{}'", text_));
  return *number;
}

bool Node::Bool() const {
  // Text() checks the kind before text_ is used directly. Null passes that check with an empty
  // text and is then refused here.
  if (Text() != "true" && text_ != "false") Fail(fmt::format("expected true or false, found '{}'", text_));
  return text_ == "true";
}

const List<Node>& Node::Items() const {
  Expect(Kind::Sequence, "a list");
  return items_;
}

List<Node>& Node::Items() {
  Expect(Kind::Sequence, "a list");
  // Null becomes a real list as soon as a writable one is asked for; otherwise items added to it
  // would belong to a node that still reads as null.
  kind_ = Kind::Sequence;
  return items_;
}

const List<Node::Entry>& Node::Entries() const {
  Expect(Kind::Map, "a map");
  return entries_;
}

List<Node::Entry>& Node::Entries() {
  Expect(Kind::Map, "a map");
  kind_ = Kind::Map;
  return entries_;
}

const Node* Node::Find(std::string_view key) const {
  for (const Entry& entry : Entries()) {
    if (entry.Key == key) return &entry.Value;
  }
  return nullptr;
}

// as_const selects the reading overload, so a mere look-up does not turn a null node into a map.
Node* Node::Find(std::string_view key) { return const_cast<Node*>(std::as_const(*this).Find(key)); }

const Node& Node::At(std::string_view key) const {
  const Node* value = Find(key);
  if (!value) Fail(fmt::format("'{}' is missing", key));
  return *value;
}

Node& Node::Set(std::string_view key, Node value) {
  // Replacing a value keeps the key's place in the order, while a new key goes to the end. The
  // returned reference holds until the entries next change.
  if (Node* old = Find(key)) return *old = std::move(value);
  return Entries().emplace_back(std::string(key), std::move(value)).Value;
}

void Node::Remove(std::string_view key) {
  Entries().RemoveIf([key](const Entry& entry) { return entry.Key == key; });
}

void Node::AllowOnly(const List<std::string>& keys) const {
  for (const auto& [key, value] : Entries()) {
    if (!keys.Contains(key)) value.Fail(fmt::format("unknown key '{}'{}", key, SuggestNearest(key, keys)));
  }
}

std::string Node::Where() const { return fmt::format("{}:{}", file_ ? *file_ : "(generated)", line_); }

Node& Node::LocatedAt(const Node& other) {
  // Copies the position only; kind and contents stay as they are.
  CopyInto(*this, other, std::tuple{&Node::file_, &Node::line_});
  return *this;
}

void Node::Fail(std::string_view message) const { throw Exception(fmt::format("{}: {}", Where(), message)); }

const std::string* Node::InternFileName(std::string_view name) {
  static std::mutex lock;
  // Elements of a std::set do not move, so nodes can hold bare pointers to them. Names are not
  // removed, and no_destroy keeps them valid for nodes that live on during shutdown.
  [[clang::no_destroy]] static std::set<std::string> names;
  const std::lock_guard guard(lock);
  return &*names.emplace(name).first;
}

}  // namespace kivo
