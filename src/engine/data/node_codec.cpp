#include <unordered_map>

#include "engine/data/node.h"

namespace kivo {

/// The packed form: variable-length numbers, and each distinct text once, where it is first used.
class NodeCodec {
 public:
  static std::string Pack(const Node& node) {
    NodeCodec codec;
    codec.Write(node);
    return std::move(codec.output_);
  }

  static Node Unpack(std::string_view bytes) {
    NodeCodec codec;
    codec.input_ = bytes;
    return codec.Read();
  }

 private:
  static constexpr unsigned kMore = 0x80;

  void WriteNumber(std::size_t number) {
    for (; number >= kMore; number /= kMore) output_ += static_cast<char>(number % kMore + kMore);
    output_ += static_cast<char>(number);
  }

  void WriteText(std::string_view text) {
    const auto [entry, added] = written_.emplace(text, written_.size());
    WriteNumber(entry->second);
    if (!added) return;
    WriteNumber(text.size());
    output_ += text;
  }

  void Write(const Node& node) {
    WriteNumber(static_cast<std::size_t>(node.kind_) * 2 + node.quoted_);
    WriteText(node.file_ ? std::string_view(*node.file_) : "");
    WriteNumber(node.line_);
    if (node.IsScalar()) WriteText(node.text_);
    if (node.IsList() || node.IsMap()) WriteNumber(node.items_.size() + node.entries_.size());
    for (const Node& item : node.items_) Write(item);
    for (const auto& [key, value] : node.entries_) {
      WriteText(key);
      Write(value);
    }
  }

  std::string_view Take(std::size_t count) {
    if (count > input_.size()) Raise("The packed data ends too early");
    const std::string_view taken = input_.substr(0, count);
    input_.remove_prefix(count);
    return taken;
  }

  std::size_t ReadNumber() {
    std::size_t number = 0;
    for (std::size_t weight = 1;; weight *= kMore) {
      const auto byte = static_cast<unsigned char>(Take(1)[0]);
      number += byte % kMore * weight;
      if (byte < kMore) return number;
    }
  }

  std::string_view ReadText() {
    const std::size_t index = ReadNumber();
    if (index == read_.size()) read_.Add(Take(ReadNumber()));
    return read_[static_cast<long long>(index)];
  }

  Node Read() {
    Node node;
    const std::size_t header = ReadNumber();
    node.kind_ = static_cast<Node::Kind>(header / 2 % 4);
    node.quoted_ = header % 2 != 0;
    const std::string_view file = ReadText();
    if (!last_file_ || *last_file_ != file) last_file_ = Node::InternFileName(file);
    node.file_ = last_file_;
    node.line_ = static_cast<int>(ReadNumber());
    if (node.IsScalar()) node.text_ = ReadText();
    if (!node.IsList() && !node.IsMap()) return node;
    for (std::size_t left = ReadNumber(); left > 0; --left) {
      if (node.IsList()) {
        node.items_.Add(Read());
      } else {
        node.entries_.Add({std::string(ReadText()), Read()});
      }
    }
    return node;
  }

  std::string output_;
  std::unordered_map<std::string_view, std::size_t> written_;
  std::string_view input_;
  List<std::string_view> read_;
  const std::string* last_file_ = nullptr;
};

std::string Node::Pack() const { return NodeCodec::Pack(*this); }

Node Node::Unpack(std::string_view bytes) { return NodeCodec::Unpack(bytes); }

}  // namespace kivo
