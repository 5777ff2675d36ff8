#pragma once

#include <memory>
#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

struct BinaryTreeNode;

// A point of the grid over which the AI plans its runs. Left is -x and up is +z; a link that would
// leave the grid is empty.
class PosPoint : public Component {
 public:
  Vec3 Position() const { return GetObject().Position(); }
  // Links it to the points that lie `delta` away in the eight directions.
  void GetLinkPoint(float delta, const BinaryTreeNode& tree);

  float f_distanceToLeftGoal = 0;
  float f_distanceToRightGoal = 0;
  Ref<PosPoint> LeftLinkPP, RightLinkPP, upLinkPP, downLinkPP;
  Ref<PosPoint> LeftUpLinkPP, RightUpLinkPP, LeftDownLinkpp, RightDownLinkpp;
};

// A cell of the pitch: either one point's, or cut in two.
struct BinaryTreeNode {
  bool isHorrizon = false;  // cut across x; otherwise across z
  float middle = 0;         // where; a position on the cut belongs to `leftNode`
  std::unique_ptr<BinaryTreeNode> leftNode, rightNode;
  Ref<PosPoint> posPoint;  // leaves only
};

namespace CaculateBinaryTree {

// Halves the cell from `min` to `max`, on alternate axes, until each piece holds one point.
std::unique_ptr<BinaryTreeNode> InitBinary(const std::vector<Ref<PosPoint>>& points, bool isHorizon,
                                           Vec3 min, Vec3 max);
// The point of the cell that holds the position.
Ref<PosPoint> GetInClosetPosPoint(Vec3 position, const BinaryTreeNode& tree);

}  // namespace CaculateBinaryTree
}  // namespace soccer
