#include "engine/physics/cloth.h"

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kStep = 1.f / 60;
constexpr int kMostStepsAFrame = 3;
constexpr float kSwingTime = 3;  // seconds from the last touch until it hangs still
// Pulls each point back to where it was hung, in place of gravity and the net's tension.
constexpr float kRestoringRate = 40;  // per second squared
// The ball is smaller than a mesh of the net, so it pushes with a halo.
constexpr float kBallHalo = 0.2f;   // metres
constexpr float kDeepestBulge = 1;  // metres

}  // namespace

struct Cloth::State {
  // Moves the points out of the ball's way; returns whether any was in it. They give way square to
  // the sheet: pushed straight away from the ball's centre, they would let a fast one slip through.
  bool YieldTo(const Ball& ball) {
    bool touched = false;
    const float reach = ball.radius + kBallHalo;
    for (int i = 0; i < body->m_nodes.size(); ++i) {
      btSoftBody::Node& node = body->m_nodes[i];
      const Vec3 offset = ball.centre - hung[i];
      const float depth = Dot(offset, away[i]);
      const float spare = Square(reach) - (SqrLength(offset) - Square(depth));
      if (node.m_im == 0 || spare <= 0 || depth > kDeepestBulge) continue;
      const float lacking = depth + std::sqrt(spare) - Dot(FromBullet(node.m_x) - hung[i], away[i]);
      if (lacking <= 0) continue;
      node.m_x += ToBullet(away[i] * lacking);
      touched = true;
    }
    if (!touched) TurnAwayFrom(ball);
    return touched;
  }

  void TurnAwayFrom(const Ball& ball) {
    for (size_t i = 0; i < away.size(); ++i) away[i] *= -Sign(Dot(ball.centre - hung[i], away[i]));
  }

  void Advance() {
    for (int i = 0; i < body->m_nodes.size(); ++i) {
      btSoftBody::Node& node = body->m_nodes[i];
      if (node.m_im > 0) node.m_v += (ToBullet(hung[i]) - node.m_x) * kRestoringRate * kStep;
    }
    world.stepSimulation(kStep, 0);
  }

  btSoftBodyRigidBodyCollisionConfiguration configuration{[] {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = 4;
    return info;
  }()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::unique_ptr<btSoftBody> body;
  std::vector<Vec3> hung;
  // Square to the sheet at each point, on the side that the ball is not.
  std::vector<Vec3> away;
  std::vector<Vec3> points;
  bool has_seen_ball = false;
  float swing_left = 0;
  float time_owed = 0;
};

Cloth::Cloth(std::span<const Vec3> points, int columns, std::span<const int> pinned)
    : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.hung.assign(points.begin(), points.end());
  state.points = state.hung;
  state.world.getWorldInfo().m_gravity.setZero();

  const int count = static_cast<int>(points.size());
  std::vector<btVector3> positions;
  for (const Vec3& point : points) positions.push_back(ToBullet(point));
  std::vector<btScalar> masses(count, 1);
  for (const int index : pinned) masses.at(index) = 0;
  state.body = std::make_unique<btSoftBody>(&state.world.getWorldInfo(), count, positions.data(),
                                            masses.data());
  state.body->m_materials[0]->m_kLST = 0.4f;
  state.body->m_cfg.kDP = 0.05f;
  state.body->m_cfg.piterations = 2;
  state.body->m_cfg.collisions = 0;
  state.body->setActivationState(DISABLE_DEACTIVATION);
  const auto link = [&](int a, int b) {
    if (b < count && masses[a] + masses[b] > 0) state.body->appendLink(a, b);
  };
  for (int i = 0; i < count; ++i) {
    if ((i + 1) % columns != 0) link(i, i + 1);
    link(i, i + columns);
    const Vec3 across = points[(i + 1) % columns != 0 ? i + 1 : i - 1] - points[i];
    const Vec3 down = points[i + columns < count ? i + columns : i - columns] - points[i];
    state.away.push_back(Normalized(Cross(across, down)));
  }
  state.world.addSoftBody(state.body.get());
}

Cloth::~Cloth() { state_->world.removeSoftBody(state_->body.get()); }

bool Cloth::Step(float seconds, const Ball& ball) {
  State& state = *state_;
  if (!std::exchange(state.has_seen_ball, true)) state.TurnAwayFrom(ball);
  const bool touched = state.YieldTo(ball);
  if (touched) state.swing_left = kSwingTime;
  if (Settled()) return false;

  state.swing_left -= seconds;
  state.time_owed = std::min(state.time_owed + seconds, kMostStepsAFrame * kStep);
  for (; state.time_owed >= kStep; state.time_owed -= kStep) state.Advance();
  state.YieldTo(ball);
  for (int i = 0; i < state.body->m_nodes.size(); ++i) {
    state.points[i] = FromBullet(state.body->m_nodes[i].m_x);
  }
  return touched;
}

void Cloth::Push(Vec3 centre, float radius, Vec3 velocity) {
  state_->swing_left = kSwingTime;
  for (int i = 0; i < state_->body->m_nodes.size(); ++i) {
    btSoftBody::Node& node = state_->body->m_nodes[i];
    const float share = 1 - Distance(FromBullet(node.m_x), centre) / radius;
    if (node.m_im > 0 && share > 0) node.m_v += ToBullet(velocity * share);
  }
}

bool Cloth::Settled() const { return state_->swing_left <= 0; }

const std::vector<Vec3>& Cloth::Points() const { return state_->points; }

}  // namespace engine
