/*
 * Creates and drives the ball's extras: a ground shadow, a landing marker and a particle ball that
 * replaces the normal mesh. The Init methods must run before the objects they create are used.
 */
#include "ball/ball_visuals.h"

#include "ball/ball_base.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "foundation/assets/assets_factory.h"
#include "gamedata/global_game_settings.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

// Fixed, so the blob stays on the ground however high the ball flies.
constexpr float kShadowHeight = -0.01f;
constexpr int kRealShadowQuality = 4;

Ref<Object> Create(std::string_view path, Ref<Object> parent) {
  return Instantiate(AssetsFactory::Load(path), parent);
}

}  // namespace

ENGINE_COMPONENT(BallShadow);
ENGINE_COMPONENT(BallSign);
ENGINE_COMPONENT(BallEffect);

// Runs in the late update, so that it picks up movement made in the ordinary update of the same
// frame.
void BallShadow::OnLateUpdate() {
  if (tsball) GetObject().SetPosition(WithY(tsball->Position(), kShadowHeight));
}

void BallSign::ShowBallSign(Vec3 position, float hideTime) {
  GetObject().SetActive(true);
  GetObject().SetPosition(position);
  f_hideTime = hideTime;
}

void BallSign::OnUpdate() {
  // The time is a moment on the match clock, not a duration.
  if (f_hideTime != 0 && MatchManager::Instance().Now() > f_hideTime) GetObject().SetActive(false);
}

void BallEffect::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, go_Particle); }

void BallEffect::SetEnablePartical(int id, bool enable) {
  if (id >= 0 && id < std::ssize(go_Particle)) go_Particle.at(id)->SetActive(enable);
}

void BallBase::InitBallShadow() {
  ballShadow = Create("NotToBundle/Prefabs/BallShadow", MatchManager::Instance().Root())
                   ->GetComponent<BallShadow>();
  ballShadow->SetBall(m_transform);
}

void BallBase::InitBallSign() {
  ballSign = Create("NotToBundle/Prefabs/BallSign", MatchManager::Instance().Root())
                 ->GetComponent<BallSign>();
}

// Parented to the ball, so it moves along; the shadow and the sign hang from the match root and
// are placed in world space.
void BallBase::InitEffectBall() {
  go_effectBall = Create("NotToBundle/Prefabs/BallEffect", m_transform);
  ballEffect = go_effectBall->GetComponent<BallEffect>();
}

// Switches either cast shadows or the blob, depending on the quality level at the time of the
// call.
void BallBase::SetEnableShadow(bool enable) {
  if (GlobalGameSettings::QualityLevel() == kRealShadowQuality) {
    for (const auto& renderer : m_transform->GetComponentsInChildren<engine::MeshRenderer>()) {
      renderer->cast_shadows = enable;
    }
  } else if (ballShadow) {
    ballShadow->GetObject().SetActive(enable);
  }
}

// The mesh may be absent, but the effect ball must already exist.
void BallBase::ShowEffectBall(bool show) {
  if (go_ballMesh) go_ballMesh->SetActive(!show);
  go_effectBall->SetActive(show);
}

}  // namespace soccer
