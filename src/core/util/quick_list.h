#pragma once

#include <utility>

#include "engine/base/log.h"

namespace kivo::inline LinkedLists {

template <class T>
class QuickList;

/// Owned by the caller, who removes it from its list before it goes.
template <class T>
struct QuickListNode {
  explicit QuickListNode(T value = {}, double size = 0) : value(std::move(value)), size(size) {}
  QuickListNode(const QuickListNode&) = delete;

  QuickList<T>* CurrentList = nullptr;
  QuickListNode* Next = nullptr;
  T value;
  /// The key of SortAdd.
  double size;
};

/// A singly linked list that allocates nothing. Walk it from FirstNode along Next.
template <class T>
class QuickList {
 public:
  using Node = QuickListNode<T>;

  Node* FirstNode = nullptr;
  Node* LastNode = nullptr;

  // These two ignore a node that is in a list already.
  void Add(Node& node) {
    if (!node.CurrentList) InsertAfter(nullptr, node);
  }
  void AddAtEnd(Node& node) {
    if (!node.CurrentList) InsertAfter(LastNode, node);
  }

  /// Keeps the sizes descending; the new node goes before its equals.
  void SortAdd(Node& node) {
    if (node.CurrentList) return Log::Error("Tried to add node to list although it already had a list");
    Node* previous = nullptr;
    for (Node* at = FirstNode; at && !(at->size <= node.size); at = at->Next) previous = at;
    InsertAfter(previous, node);
  }

  void Remove(Node& node) {
    if (node.CurrentList != this) return Log::Error("Tried to remove node from list it wasn't in");
    Node* previous = nullptr;
    for (Node* at = FirstNode; at != &node; at = at->Next) previous = at;
    if (LastNode == &node) LastNode = previous;
    LinkAfter(previous) = std::exchange(node.Next, nullptr);
    node.CurrentList = nullptr;
  }

  void Clear() {
    while (FirstNode) Remove(*FirstNode);
  }

 private:
  Node*& LinkAfter(Node* previous) { return previous ? previous->Next : FirstNode; }
  void InsertAfter(Node* previous, Node& node) {
    node.CurrentList = this;
    node.Next = std::exchange(LinkAfter(previous), &node);
    if (previous == LastNode) LastNode = &node;
  }
};

}  // namespace kivo::inline LinkedLists
