/*
 * Packs a node tree into bytes and reads it back. Both directions run the same Fields template,
 * with Packer or Unpacker as the side, so the order of fields cannot drift apart between them.
 * Walk and Children call each other to go down the tree. Each side numbers texts in order of first
 * use, so their tables agree only if both handle texts in the same sequence.
 */
#include <unordered_map>

#include "engine/data/node.h"

namespace kivo {

/// The packed form: variable-length numbers, and each distinct text once, where it is first used. A node's fields are
/// named once, in `Fields`, which packing and unpacking both walk.
class NodeCodec {
 public:
  static std::string Pack(const Node& node) {
    Packer packer;
    packer.Walk(node);
    return std::move(packer.output);
  }

  static Node Unpack(std::string_view bytes) {
    Unpacker unpacker{.input = bytes};
    Node node;
    unpacker.Walk(node);
    return node;
  }

 private:
  static constexpr unsigned kMore = 0x80;

  /// A node's fields in their packed order: its kind and whether it was quoted, as one number; its file; its line; a
  /// scalar's text; and a list's or a map's children, after their count.
  template <class Side, class Packed>
  static void Fields(Side& side, Packed& node) {
    // Must come first: the branches below ask for the kind, which the unpacker learns only from
    // this header.
    side.Header(node.kind_, node.quoted_);
    side.File(node.file_);
    side.Number(node.line_);
    if (node.IsScalar()) side.Text(node.text_);
    if (node.IsList() || node.IsMap()) side.Children(node);
  }

  struct Packer {
    void Walk(const Node& node) { Fields(*this, node); }

    // The lowest bit is the quoted flag: a quoted scalar gives 1 * 2 + 1 = 3, an unquoted map 3 *
    // 2 = 6.
    void Header(Node::Kind kind, bool quoted) { Number(static_cast<std::size_t>(kind) * 2 + quoted); }

    void File(const std::string* file) { Text(file ? std::string_view(*file) : ""); }

    void Number(std::size_t number) {
      // Seven bits go into each byte, lowest first, with the top bit set while more follow. 300
      // becomes 172 (44 + 128) and then 2.
      for (; number >= kMore; number /= kMore) output += static_cast<char>(number % kMore + kMore);
      output += static_cast<char>(number);
    }

    void Text(std::string_view text) {
      // The size before insertion is the next free index. The texts "a", "b", "a" get 0, 1 and 0,
      // and the last is written as its index alone. The keys are views, so the node must stay
      // unchanged while it is packed.
      const auto [entry, added] = written.emplace(text, written.size());
      Number(entry->second);
      if (!added) return;
      Number(text.size());
      output += text;
    }

    void Children(const Node& node) {
      // A list fills only items_ and a map only entries_, so the sum is the count of whichever is
      // in use.
      Number(node.items_.size() + node.entries_.size());
      for (const Node& item : node.items_) Walk(item);
      for (const auto& [key, value] : node.entries_) {
        Text(key);
        Walk(value);
      }
    }

    std::string output;
    std::unordered_map<std::string_view, std::size_t> written;
  };

  struct Unpacker {
    void Walk(Node& node) { Fields(*this, node); }

    void Header(Node::Kind& kind, bool& quoted) {
      const std::size_t header = Number();
      // The remainder keeps the value within the four kinds.
      kind = static_cast<Node::Kind>(header / 2 % 4);
      quoted = header % 2 != 0;
    }

    void File(const std::string*& file) {
      const std::string_view name = Text();
      // Neighbouring nodes mostly share a file, so remembering the last name saves taking the lock
      // and searching the set for each node.
      if (!last_file || *last_file != name) last_file = Node::InternFileName(name);
      file = last_file;
    }

    void Number(int& number) { number = static_cast<int>(Number()); }

    void Text(std::string& text) { text = Text(); }

    void Children(Node& node) {
      // Walk adds only to the new child's own lists, so the reference from emplace_back stays
      // valid while that child is filled.
      for (std::size_t left = Number(); left > 0; --left) {
        if (node.IsList()) {
          Walk(node.items_.emplace_back());
        } else {
          Node::Entry& entry = node.entries_.emplace_back();
          entry.Key = Text();
          Walk(entry.Value);
        }
      }
    }

    std::string_view Take(std::size_t count) {
      if (count > input.size()) Raise("The packed data ends too early");
      const std::string_view taken = input.substr(0, count);
      input.remove_prefix(count);
      return taken;
    }

    std::size_t Number() {
      std::size_t number = 0;
      for (std::size_t weight = 1;; weight *= kMore) {
        const auto byte = static_cast<unsigned char>(Take(1)[0]);
        // Undoes the packing: 172 adds 44 * 1, then 2 adds 2 * 128, which gives 300.
        number += byte % kMore * weight;
        if (byte < kMore) return number;
      }
    }

    std::string_view Text() {
      const std::size_t index = Number();
      // An index equal to the number of texts read so far announces a new one, whose length and
      // bytes follow. The views point into the input, which must outlive the walk; nodes take
      // copies.
      if (index == read.size()) read.Add(Take(Number()));
      return read[static_cast<long long>(index)];
    }

    std::string_view input;
    List<std::string_view> read;
    const std::string* last_file = nullptr;
  };
};

std::string Node::Pack() const { return NodeCodec::Pack(*this); }

Node Node::Unpack(std::string_view bytes) { return NodeCodec::Unpack(bytes); }

}  // namespace kivo
