/*
 * Sorts the grid's points into a tree of cells and uses it to link each point to its neighbours.
 * The tree is built by cutting the points in two until a cell has one place left, and a lookup
 * walks down by comparing one coordinate at each cut. Linking looks a step away in every
 * direction, so the tree must hold the whole grid first.
 */
#include "match/pitch/pos_point.h"

#include <algorithm>

namespace soccer {
namespace {

using Points = std::vector<Ref<PosPoint>>;

int AxisOf(bool isHorizon) { return isHorizon ? 0 : 2; }

// The least and the greatest coordinate of the points on an axis.
std::pair<float, float> Span(const Points& points, int axis) {
  // The list must not be empty, since it would have no least or greatest point.
  const auto along = [axis](const Ref<PosPoint>& point) { return point->Position()[axis]; };
  const auto [least, greatest] = std::ranges::minmax(points, {}, along);
  return {along(least), along(greatest)};
}

bool CanSplit(const Points& points, bool isHorizon) {
  const auto [least, greatest] = Span(points, AxisOf(isHorizon));
  return least < greatest;
}

}  // namespace

std::unique_ptr<BinaryTreeNode> CaculateBinaryTree::InitBinary(const Points& points, bool isHorizon,
                                                               Vec3 min, Vec3 max) {
  auto node = std::make_unique<BinaryTreeNode>();
  // Points in one line across this axis cannot be cut on it, so the other is tried. If that fails
  // as well, they all share one place and the first stands for them.
  if (!CanSplit(points, isHorizon)) isHorizon = !isHorizon;
  if (!CanSplit(points, isHorizon)) {
    node->posPoint = points.at(0);
    return node;
  }

  const int axis = AxisOf(isHorizon);
  node->isHorrizon = isHorizon;
  node->middle = (min[axis] + max[axis]) * 0.5f;
  // A point on the cut goes to both halves, so that it is found from either side.
  constexpr float kOnTheCut = 1e-3f;
  Points low, high;
  for (const Ref<PosPoint>& point : points) {
    const float beyond = point->Position()[axis] - node->middle;
    if (beyond <= kOnTheCut) low.push_back(point);
    if (beyond >= -kOnTheCut) high.push_back(point);
  }

  // The halves shrink to their own points, so that the next cut falls midway between them: points
  // at 0, 1, 2 and 3 are cut at 1.5, and the low half then ends at 1 and is cut at 0.5.
  Vec3 lowMax = max, highMin = min;
  lowMax[axis] = Span(low, axis).second;
  highMin[axis] = Span(high, axis).first;
  node->leftNode = InitBinary(low, !isHorizon, min, lowMax);
  node->rightNode = InitBinary(high, !isHorizon, highMin, max);
  return node;
}

Ref<PosPoint> CaculateBinaryTree::GetInClosetPosPoint(Vec3 position, const BinaryTreeNode& tree) {
  const BinaryTreeNode* node = &tree;
  // Both children are set together, so the left one alone tells a cut from a leaf. A position
  // outside the grid still ends in a cell at its edge.
  while (node->leftNode) {
    const bool isLow = position[AxisOf(node->isHorrizon)] <= node->middle;
    node = isLow ? node->leftNode.get() : node->rightNode.get();
  }
  return node->posPoint;
}

void PosPoint::GetLinkPoint(float delta, const BinaryTreeNode& tree) {
  const auto towards = [&](float x, float z) -> Ref<PosPoint> {
    const auto found =
        CaculateBinaryTree::GetInClosetPosPoint(Position() + Vec3(x, 0, z) * delta, tree);
    // A look past the edge finds this point again, which means that there is no neighbour on that
    // side.
    return found == this ? nullptr : found;
  };
  // Along an edge a diagonal look finds one of the two straight neighbours again.
  const auto diagonal = [&](float x, float z) -> Ref<PosPoint> {
    const Ref<PosPoint> found = towards(x, z);
    return found == towards(x, 0) || found == towards(0, z) ? nullptr : found;
  };
  LeftLinkPP = towards(-1, 0);
  RightLinkPP = towards(1, 0);
  upLinkPP = towards(0, 1);
  downLinkPP = towards(0, -1);
  LeftUpLinkPP = diagonal(-1, 1);
  RightUpLinkPP = diagonal(1, 1);
  LeftDownLinkpp = diagonal(-1, -1);
  RightDownLinkpp = diagonal(1, -1);
}

}  // namespace soccer
