#pragma once

#include "core/util/b_tree.h"
#include "core/util/quick_list.h"
#include "world/depth/depth_sort.h"

namespace kivo {

using DepthQueue = LinkedLists::QuickList<Ref<DepthSort>>;
using DepthOrder = LinkedLists::BTree<Ref<DepthSort>>;

/// The scene's free-standing bases, nearest the viewer first.
DepthOrder& BaseDepthHandlers();

/// A sorter's entries in the order of bases and in the handler's queues, which it leaves when it goes.
struct DepthSort::Nodes {
  explicit Nodes(const Ref<DepthSort>& sorter)
      : baseNode(sorter),
        sortNode(sorter),
        attachNode(sorter),
        detachNode(sorter),
        attachLaterNode(sorter),
        thicknessNode(sorter) {}
  ~Nodes() {
    if (baseNode.CurrentBTree) baseNode.CurrentBTree->Remove(baseNode);
    for (DepthQueue::Node* node : {&sortNode, &attachNode, &detachNode, &attachLaterNode, &thicknessNode}) {
      if (node->CurrentList) node->CurrentList->Remove(*node);
    }
  }

  DepthOrder::Node baseNode;
  DepthQueue::Node sortNode, attachNode, detachNode, attachLaterNode, thicknessNode;
};

}  // namespace kivo
