/*
 * Builds the visible net and lets the ball push it about. At creation the mesh is laid out from
 * the cut through the net, and its knots are handed to a cloth in world space. Each late update
 * steps that cloth against the ball, tells the field of a touch, and copies the knots back into
 * the mesh in local space unless the cloth has settled.
 */
#include "match/pitch/goal_net.h"

#include "ball/match_ball.h"
#include "engine/physics/cloth.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/fields.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"

namespace soccer {
namespace {

constexpr int kColumns = 19;
constexpr int kRoofRows = 4;
// The roof and the back share row 4, the rear edge of the roof, so the back runs from there to row
// 12 on the grass.
constexpr int kRows = kRoofRows + 9;
// Larger than the ball, so that it cannot slip between the knots.
constexpr float kBallReach = 0.3f;

}  // namespace

ENGINE_COMPONENT(GoalNet);

GoalNet::GoalNet() = default;
GoalNet::~GoalNet() = default;

void GoalNet::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, width, height, topDepth, footDepth, meshSize);
}

// With the default sizes row 2 lies on the roof at (2.5, 0.65), and row 8, halfway down the back,
// at (1.25, 1.65).
Vec2 GoalNet::Profile(int row) const {
  if (row <= kRoofRows) return {height, topDepth * row / kRoofRows};
  return Lerp(Vec2(height, topDepth), Vec2(0, footDepth),
              static_cast<float>(row - kRoofRows) / (kRows - 1 - kRoofRows));
}

void GoalNet::OnCreate() {
  netRender = GetObject().GetOrAddComponent<engine::MeshRenderer>();
  BuildMesh();
  // Without pictures no cloth is made, and the late update then returns early.
  if (!engine::Screen::Instance().HasPictures()) return;

  std::vector<Vec3> knots;
  std::vector<int> tied;
  for (int i = 0; i < kRows * kColumns; ++i) {
    knots.push_back(GetObject().TransformPoint(netRender->mesh->vertices.at(i).position));
    const int row = i / kColumns, column = i % kColumns;
    const bool isOnFrame = row == 0 || row == kRoofRows || row == kRows - 1;
    if (isOnFrame || column == 0 || column == kColumns - 1) tied.push_back(i);
  }
  cloth_ = std::make_unique<engine::Cloth>(knots, kColumns, tied);
}

// The sheet's knots come first, row after row.
void GoalNet::BuildMesh() {
  const auto mesh = MakeShared<engine::Mesh>();
  float along = 0;
  for (int row = 0; row < kRows; ++row) {
    const Vec2 cut = Profile(row);
    // The texture is laid by the length of the cut, so it keeps its scale where the rows lie
    // farther apart.
    if (row > 0) along += Distance(cut, Profile(row - 1));
    for (int column = 0; column < kColumns; ++column) {
      const float x = width * column / (kColumns - 1) - width / 2;
      mesh->vertices.push_back({.position = {x, cut.x, -cut.y}, .uv = Vec2(x, along) / meshSize});
      if (row == 0 || column == 0) continue;
      const uint32_t knot = row * kColumns + column;
      mesh->AddTriangle(knot, knot - 1, knot - kColumns - 1);
      mesh->AddTriangle(knot, knot - kColumns - 1, knot - kColumns);
    }
  }
  // The sides come after the sheet, so their vertices have indices beyond the last knot and stay
  // still when the knots are copied back.
  for (const float x : {-width / 2, width / 2}) {
    const auto corner = [&](float y, float depth) {
      return engine::Vertex{.position = {x, y, -depth}, .uv = Vec2(depth, y) / meshSize};
    };
    mesh->AddQuad(corner(0, 0), corner(height, 0), corner(height, topDepth), corner(0, footDepth));
  }
  netRender->mesh = mesh;
}

void GoalNet::OnLateUpdate() {
  const Ref<SoccerField> field = SoccerField::Existing();
  const Ref<MatchManager> match = MatchManager::Existing();
  if (!cloth_ || !field || !match || !match->ballBase || Time().Delta() <= 0) return;

  // With the solver off the ball is taken to be far below the pitch, so the cloth is still stepped
  // but nothing pushes it.
  const Vec3 ball =
      field->IsClothSolverEnabled() ? match->ballBase->GetObject().Position() : Vec3(0, -100, 0);
  if (cloth_->Step(Time().Delta(), {ball, kBallReach})) field->Solver_OnCollision();
  if (cloth_->Settled()) return;

  const std::vector<Vec3>& knots = cloth_->Points();
  for (size_t i = 0; i < knots.size(); ++i) {
    netRender->mesh->vertices.at(i).position = GetObject().InverseTransformPoint(knots[i]);
  }
  netRender->mesh->Changed();
}

}  // namespace soccer
