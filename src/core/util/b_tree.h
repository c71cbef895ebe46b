#pragma once

#include <functional>

#include "engine/base/log.h"

namespace kivo::inline LinkedLists {

template <class T>
class BTree;

/// Owned by the caller, who removes it from its tree before it goes.
template <class T>
struct BTreeNode {
  explicit BTreeNode(T value = {}) : value(std::move(value)) {}
  BTreeNode(const BTreeNode&) = delete;

  void Clear() {
    CurrentBTree = nullptr;
    LeftNode = RightNode = ParentNode = nullptr;
  }

  T value;
  /// The key, as it was when the node was added.
  float size = 0;
  BTree<T>* CurrentBTree = nullptr;
  BTreeNode* LeftNode = nullptr;
  BTreeNode* RightNode = nullptr;
  BTreeNode* ParentNode = nullptr;
};

/// An unbalanced sorted tree that allocates nothing. Of equal keys, the one added first comes first.
template <class T>
class BTree {
 public:
  using Node = BTreeNode<T>;

  explicit BTree(std::function<float(const T&)> getSortValue) : getSortValue(std::move(getSortValue)) {}

  /// Has key 0 and no value; all real nodes hang below it.
  Node& Root() { return rootNode; }
  int Count() const { return count; }
  bool Contains(const Node& node) const { return node.CurrentBTree == this; }

  void Add(Node& node) {
    if (Contains(node)) return;
    if (node.CurrentBTree) return Log::Error("Try to ADD BTreeNode thats ALREADY in an other List");
    node.CurrentBTree = this;
    node.size = getSortValue(node.value);
    Node* parent = &rootNode;
    while (Node* child = SlotFor(node, *parent)) parent = child;
    SlotFor(node, *parent) = &node;
    node.ParentNode = parent;
    ++count;
  }

  void Remove(Node& node) {
    if (!node.CurrentBTree) return;
    if (!Contains(node)) return Log::Error("Try to REMOVE BTreeNode thats NOT in THIS List");
    if (node.LeftNode && node.RightNode) {
      Node* next = node.RightNode;
      while (next->LeftNode) next = next->LeftNode;
      Replace(*next, next->RightNode);
      next->LeftNode = node.LeftNode;
      next->RightNode = node.RightNode;
      next->LeftNode->ParentNode = next;
      if (next->RightNode) next->RightNode->ParentNode = next;
      Replace(node, next);
    } else {
      Replace(node, node.LeftNode ? node.LeftNode : node.RightNode);
    }
    node.Clear();
    --count;
  }

  /// Moves the node to where its key now belongs; false when it is not in this tree.
  bool Sort(Node& node) {
    if (!Contains(node)) return false;
    Remove(node);
    Add(node);
    return true;
  }

  void Clear() {
    ClearFrom(&rootNode);
    count = 0;
  }

  /// Calls `visit(value)` by ascending key.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    Walk(rootNode.LeftNode, visit);
    Walk(rootNode.RightNode, visit);
  }

 private:
  static Node*& SlotFor(const Node& node, Node& parent) {
    return node.size < parent.size ? parent.LeftNode : parent.RightNode;
  }
  static void Replace(const Node& node, Node* with) {
    Node& parent = *node.ParentNode;
    (parent.LeftNode == &node ? parent.LeftNode : parent.RightNode) = with;
    if (with) with->ParentNode = &parent;
  }
  static void ClearFrom(Node* node) {
    if (!node) return;
    ClearFrom(node->RightNode);
    ClearFrom(node->LeftNode);
    node->Clear();
  }
  template <class Visit>
  static void Walk(const Node* node, Visit& visit) {
    for (; node; node = node->RightNode) {
      Walk(node->LeftNode, visit);
      visit(node->value);
    }
  }

  std::function<float(const T&)> getSortValue;
  int count = 0;
  Node rootNode;
};

}  // namespace kivo::inline LinkedLists
