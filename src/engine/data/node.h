#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/list.h"

namespace kivo {

/// A value of a data file (nothing, a text, a list or an ordered map) that remembers where it was written.
/// Every reader raises with the file and the line when the value is not what it asks for.
class Node {
 public:
  enum class Kind : unsigned char { Null, Scalar, Sequence, Map };
  struct Entry;

  Node();
  Node(const Node&);
  Node(Node&&) noexcept;
  Node& operator=(const Node&);
  Node& operator=(Node&&) noexcept;
  ~Node();

  static Node FromText(std::string text);
  static Node FromNumber(double number);
  static Node FromNumber(float number);
  static Node FromInteger(long long number);
  static Node FromBool(bool value);
  static Node MakeList();
  static Node MakeList(List<Node> items);
  static Node MakeMap();

  static Node ParseYaml(std::string_view text, std::string_view file_name);
  static Node ReadYaml(const std::filesystem::path& file);

  /// The compact form that the bake writes into the package.
  std::string Pack() const;
  static Node Unpack(std::string_view bytes);

  /// One line. Scalars that were not quoted and read as numbers or booleans come out as such.
  std::string ToJson() const;

  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsScalar() const { return kind_ == Kind::Scalar; }
  bool IsList() const { return kind_ == Kind::Sequence; }
  bool IsMap() const { return kind_ == Kind::Map; }
  bool IsQuoted() const { return quoted_; }

  const std::string& Text() const;
  double Number() const;
  float Float() const { return static_cast<float>(Number()); }
  long long Integer() const;
  int Int() const { return static_cast<int>(Integer()); }
  bool Bool() const;

  /// Nothing counts as an empty list or map.
  const List<Node>& Items() const;
  List<Node>& Items();
  const List<Entry>& Entries() const;
  List<Entry>& Entries();

  /// Null when absent.
  const Node* Find(std::string_view key) const;
  Node* Find(std::string_view key);
  /// Raises when absent.
  const Node& At(std::string_view key) const;
  Node& Set(std::string_view key, Node value);
  void Remove(std::string_view key);
  /// Raises, naming the nearest valid key, when the map has any other.
  void AllowOnly(const List<std::string>& keys) const;

  /// "file:line"
  std::string Where() const;
  Node& LocatedAt(const Node& other);
  [[noreturn]] void Fail(std::string_view message) const;

 private:
  friend class NodeCodec;
  friend class YamlReader;

  static const std::string* InternFileName(std::string_view name);
  void Expect(Kind kind, const char* what) const;

  Kind kind_ = Kind::Null;
  bool quoted_ = false;
  int line_ = 0;
  const std::string* file_ = nullptr;
  std::string text_;
  List<Node> items_;
  List<Entry> entries_;
};

/// One key of a map and its value, in the order they were written.
struct Node::Entry {
  std::string Key;
  Node Value;
};

}  // namespace kivo
