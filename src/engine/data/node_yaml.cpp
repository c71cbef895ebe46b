/*
 * Reads the first document of a YAML text into a node tree by pulling libyaml events one at a
 * time. event_ holds the current event, and Next frees it before fetching another, so texts are
 * copied out first. ReadValue starts with event_ on the first event of a value and leaves it on
 * the last, calling itself for lists and through ReadEntry for maps.
 */
#include <yaml.h>

#include <fstream>
#include <map>

#include "engine/data/node.h"

namespace kivo {

/// Builds nodes from libyaml's events.
class YamlReader {
 public:
  YamlReader(std::string_view text, std::string_view file_name) : file_(Node::InternFileName(file_name)) {
    yaml_parser_initialize(&parser_);
    // libyaml reads from this buffer without copying it, so the text must outlive the reader. An
    // empty view may hold a null pointer, which libyaml does not accept.
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data()),
                                 text.size());
  }
  YamlReader(const YamlReader&) = delete;
  ~YamlReader() {
    yaml_event_delete(&event_);
    yaml_parser_delete(&parser_);
  }

  Node ReadDocument() {
    // Skips to the first event of the content. An empty text arrives at the end of the stream
    // instead, which ReadValue turns into null.
    while (Next() == YAML_STREAM_START_EVENT || event_.type == YAML_DOCUMENT_START_EVENT) {
    }
    return ReadValue();
  }

 private:
  static std::string Text(const yaml_char_t* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

  yaml_event_type_t Next() {
    yaml_event_delete(&event_);
    if (!yaml_parser_parse(&parser_, &event_)) Located(parser_.problem_mark).Fail(parser_.problem);
    return event_.type;
  }

  Node Located(const yaml_mark_t& mark) const {
    Node node;
    node.file_ = file_;
    // libyaml counts lines from 0, messages from 1.
    node.line_ = static_cast<int>(mark.line) + 1;
    return node;
  }

  Node ReadValue() {
    Node node = Located(event_.start_mark);
    std::string anchor;
    switch (event_.type) {
      case YAML_ALIAS_EVENT: {
        const auto found = anchors_.find(Text(event_.data.alias.anchor));
        if (found == anchors_.end()) node.Fail("unknown anchor");
        // Returns a copy, with the anchored value's own positions inside it.
        return found->second;
      }
      case YAML_SCALAR_EVENT:
        anchor = Text(event_.data.scalar.anchor);
        node.text_ = Text(event_.data.scalar.value);
        node.quoted_ = event_.data.scalar.style != YAML_PLAIN_SCALAR_STYLE;
        // A plain ~, null or nothing at all stays a null node, while the same texts in quotes are
        // scalars, even the empty one.
        if (!node.quoted_ && (node.text_ == "~" || node.text_ == "null")) node.text_.clear();
        if (node.quoted_ || !node.text_.empty()) node.kind_ = Node::Kind::Scalar;
        break;
      case YAML_SEQUENCE_START_EVENT:
        anchor = Text(event_.data.sequence_start.anchor);
        node.kind_ = Node::Kind::Sequence;
        while (Next() != YAML_SEQUENCE_END_EVENT) node.items_.Add(ReadValue());
        break;
      case YAML_MAPPING_START_EVENT:
        anchor = Text(event_.data.mapping_start.anchor);
        node.kind_ = Node::Kind::Map;
        while (Next() != YAML_MAPPING_END_EVENT) ReadEntry(node);
        break;
      default: break;
    }
    // Stored once the value is complete, so an alias inside it cannot refer to the value being
    // read.
    if (!anchor.empty()) anchors_[anchor] = node;
    return node;
  }

  void ReadEntry(Node& map) {
    const Node key = ReadValue();
    // Refused here because Find would return just the first of two equal keys.
    if (map.Find(key.Text())) key.Fail(fmt::format("'{}' stands here twice", key.Text()));
    Next();
    // The value takes the key's position, so an error about a list that begins on the next line,
    // or about an alias, points at the key.
    map.entries_.Add({key.Text(), std::move(ReadValue().LocatedAt(key))});
  }

  const std::string* file_;
  yaml_parser_t parser_{};
  yaml_event_t event_{};
  std::map<std::string, Node> anchors_;
};

Node Node::ParseYaml(std::string_view text, std::string_view file_name) {
  return YamlReader(text, file_name).ReadDocument();
}

Node Node::ReadYaml(const std::filesystem::path& file) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream stream(file, std::ios::binary);
  if (!stream) Raise("Cannot read {}", file.string());
  return ParseYaml(std::string(std::istreambuf_iterator<char>(stream), {}), file.string());
}

}  // namespace kivo
