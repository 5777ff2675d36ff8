/*
 * Plays a magic shot frame by frame in a real scene, takes a picture, and checks that the ball's
 * shadow follows it along the ground while the landing sign stays visible.
 */
#include "ball/ball_visuals.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

namespace soccer {
namespace {

TEST(BallVisuals, TheShadowStaysOnTheGrassUnderAMagicShot) {
  test::TestRuntime runtime;
  test::AttachPictures();
  engine::Spawn("Stadiums/TownGround");
  const Ref<Object> eye = Object::Create("Eye");
  eye->AddComponent<engine::Camera>();
  eye->SetPosition({0, 3, -5});
  eye->LookAt({0, 0.5f, 0});

  const Ref<Object> ball = engine::Spawn("NotToBundle/Prefabs/BallEffect");
  ball->SetPosition({-4, 1, 0});
  ball->SetActive(true);
  ball->GetComponent<BallEffect>()->SetEnablePartical(0, false);
  ball->GetComponent<BallEffect>()->SetEnablePartical(1, true);
  ball->GetComponent<BallEffect>()->SetEnablePartical(2, true);
  const Ref<Object> shadow = engine::Spawn("NotToBundle/Prefabs/BallShadow");
  shadow->GetComponent<BallShadow>()->SetBall(ball);
  const Ref<Object> sign = engine::Spawn("NotToBundle/Prefabs/BallSign");
  sign->GetComponent<BallSign>()->ShowBallSign({3, 0.15f, 0}, 0);

  // Moves the ball 0.2 m before each frame, so that its effects and the shadow see a path and not
  // a jump. After 25 frames it is at -4 + 25/5 = 1, where the shadow must be, just below ground
  // level whatever the ball's height.
  for (int frame = 1; frame <= 25; ++frame) {
    ball->SetPosition({-4 + frame / 5.f, 1, 0});
    runtime.RunFrames(1);
  }
  test::TakePicture("ball/magic_shot");
  EXPECT_EQ(shadow->Position(), Vec3(1, -0.01f, 0));
  EXPECT_TRUE(sign->Active());
}

}  // namespace
}  // namespace soccer
