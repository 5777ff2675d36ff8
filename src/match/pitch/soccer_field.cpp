/*
 * Sets up the pitch when it is created, then switches its nets and cameras for the match. Creation
 * works out how far a ball must go to be out, then lays a grid of points, measures each to both
 * goals and builds the tree that nearest-point lookups search. The nets share flags: the choice
 * between still and moving cloth, made from the frame rate, decides what enabling the nets does,
 * so it has to come first. The camera methods switch whole camera objects, or send the main view
 * to a texture for the television picture.
 */
#include "match/pitch/soccer_field.h"

#include "actors/actor_controller_ex.h"
#include "ball/match_ball.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "foundation/layers.h"
#include "foundation/tools/captures.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "match/match_cues.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

// The grid, in metres.
constexpr float kColumnGap = 2;
constexpr float kRowGap = 1.6f;
constexpr float kGridMargin = 2;  // both sides together

constexpr int kSlowestForCloth = 31;  // frames a second
constexpr int kSlowestForGoodPicture = 41;
constexpr int kGoodQuality = 2;

// A target sends the view to a texture with its image effects on; null gives it back to the screen
// and turns them off.
void ShowTelevision(engine::Camera& view, Shared<engine::RenderTarget> target) {
  view.target = target;
  for (const auto& effect : view.GetObject().GetComponents<engine::ImageEffect>()) {
    effect->SetEnabled(bool(target));
  }
}

}  // namespace

ENGINE_COMPONENT(SoccerField);

SoccerField& SoccerField::Instance() { return *Existing(); }
Ref<SoccerField> SoccerField::Existing() { return engine::InstanceSlot<SoccerField>(); }

void SoccerField::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, f_fieldLength, f_fieldWidth, f_goalWidth, f_goalHight, f_forbiddenAreaX,
                f_forbiddenAreaZ, f_billBoardX, f_billBoardZ, goalGate_Left, goalGate_Right,
                goLeftCollider, goRightCollider, origNet, alphaNet, gameMainCamera, freeKickCamera,
                getCupCamera, ballCamera, tvMat);
  ENGINE_OPTIONAL_FIELDS(fields, goPitch);
}

// The measures and both goals must be set by now. The out limits are worked out once here, so a
// later change of the field's size does not move them.
void SoccerField::OnCreate() {
  engine::InstanceSlot<SoccerField>() = this;
  tvTex = MakeShared<engine::RenderTarget>(640, 320);
  f_outSideX = f_fieldLength * 0.5f + ConstValue::Instance().f_radiusBall;
  f_outSideZ = f_fieldWidth * 0.5f + ConstValue::Instance().f_radiusBall;
  // Shards of ice are only for show.
  for (const Layer layer : {Layer::Ball, Layer::Player, Layer::Debris}) {
    engine::IgnoreLayerCollision(LayerNumber(Layer::Debris), LayerNumber(layer));
  }
  InitPosPoint();
}

void SoccerField::InitPosPoint() {
  // Odd counts, so that a point lies on the centre spot.
  const int columns = ToInt((f_fieldLength - kGridMargin) / kColumnGap) | 1;
  const int rows = ToInt((f_fieldWidth - kGridMargin) / kRowGap) | 1;
  // On a pitch of 51.5 by 26, 49.5 / 2 gives 25 columns and 24 / 1.6 gives 15 rows, so x runs from
  // -24 to 24 and z from -11.2 to 11.2.
  const auto place = [&](int column, int row) {
    return Vec3(kColumnGap * (column - columns / 2), 0, kRowGap * (row - rows / 2));
  };

  const Ref<Object> group = Object::Create("PosPointGroup", GetObject());
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const Ref<Object> object = Object::Create(fmt::format("x:{}_ z:{}", column, row), group);
      object->SetPosition(place(column, row));
      const Ref<PosPoint> point = object->AddComponent<PosPoint>();
      point->f_distanceToLeftGoal = Distance(point->Position(), goalGate_Left->Position());
      point->f_distanceToRightGoal = Distance(point->Position(), goalGate_Right->Position());
      listPosPoint.push_back(point);
    }
  }
  posPointTree =
      CaculateBinaryTree::InitBinary(listPosPoint, true, place(0, 0), place(columns - 1, rows - 1));
  // Linking needs a pass of its own, because each point is handed the finished tree.
  for (const Ref<PosPoint>& point : listPosPoint) point->GetLinkPoint(kColumnGap, *posPointTree);
}

// A ball whose centre is exactly at the limit is still in.
bool SoccerField::CheckOutSide(Vec3 position) const {
  return std::abs(position.x) > f_outSideX || std::abs(position.z) > f_outSideZ;
}

Ref<PosPoint> SoccerField::GetClostPosPoint(Vec3 position) const {
  return CaculateBinaryTree::GetInClosetPosPoint(position, *posPointTree);
}

void SoccerField::SetIsUseVormNetCollider() {
  const MatchManager& match = MatchManager::Instance();
  const int frameRate = match.timeManager.i_averageFPS;
  // At 30 frames a second the cloth stands still and the quality is 0; at 35 the cloth moves but
  // the quality stays 0; from 41 the cloth moves and the quality is 2.
  isUseVormNetCollider = frameRate < kSlowestForCloth;
  match.ballBase->SetEnableShadow(true);
  for (const auto& [id, player] : match.dicPlayerAnimControl) {
    if (player->goShadow) player->goShadow->SetActive(true);
  }
  engine::Screen::Instance().SetQualityLevel(frameRate < kSlowestForGoodPicture ? 0 : kGoodQuality);

  // The ball makes the sound of whatever is tagged as a net; moving cloth makes its own.
  for (const Ref<Object>& net : {goLeftCollider, goRightCollider}) {
    for (const Ref<Object>& part : net->Tree(Hidden::kInclude)) {
      part->SetTag(isUseVormNetCollider ? "Nets" : "");
    }
  }
}

void SoccerField::SetIsEnableNet(bool isEnable) {
  SetNetVormCollider(isEnable);
  if (!isUseVormNetCollider) SetEnableClothSolver(isEnable);
}

void SoccerField::SetNetVormCollider(bool isEnable) {
  goLeftCollider->SetActive(isEnable);
  goRightCollider->SetActive(isEnable);
}

void SoccerField::SetEnableClothSolver(bool isEnable) {
  VormDebug::Log("打开球网：{}", isEnable);
  // A repeated switch-on stops here, so it cannot arm a second sound.
  if (isClothSolverEnabled_ == isEnable) return;
  isClothSolverEnabled_ = isAddNetsAudioEvent = isEnable;
}

void SoccerField::Solver_OnCollision() {
  // Reading the flag also clears it, so further touches stay silent until the cloth is switched
  // off and on again.
  if (!std::exchange(isAddNetsAudioEvent, false)) return;
  const MatchBall& ball = *MatchManager::Instance().ballBase;
  const float x = ball.GetObject().Position().x;
  const float speed = Length(ball.rig_ball->velocity);
  // A ball nearer the centre than the goal's own position sounds like the post, one beyond it like
  // the net. At a speed of 5 the volumes are 0.5 and 0.2; they reach 1 at 10 and 25.
  if (std::abs(x) < std::abs(GoalAt(x)->Position().x)) {
    return PlaySound(ENUM_AUDIO_KEY::球碰门柱1, GetObject(), std::min(speed * 0.1f, 1.f));
  }
  PlaySound(DecorRandom().Range(0, 2) == 0 ? ENUM_AUDIO_KEY::球碰网1 : ENUM_AUDIO_KEY::球碰网2,
            GetObject(), std::min(speed * 0.04f, 1.f));
}

void SoccerField::SetNetAlpha(float x, bool isAlpha) {
  GoalAt(x)->SetNetsMaterial(isAlpha ? alphaNet : origNet);
}

void SoccerField::SetEnableBallCamera(bool isEnable, bool isHidePitch) {
  ballCamera->SetActive(isEnable);
  if (goPitch) goPitch->SetActive(isHidePitch);
  Object& rig = gameMainCamera->GetObject();
  // Hidden views are reset too, so that one switched off since it was last on television does not
  // keep the texture as its target.
  for (const auto& view : rig.GetComponentsInChildren<engine::Camera>(Hidden::kInclude)) {
    ShowTelevision(*view, nullptr);
  }
  const Ref<engine::Camera> view = rig.GetComponentInChildren<engine::Camera>();
  if (!isEnable || !view) return;

  ShowTelevision(*view, tvTex);
  if (tvMat) {
    const Shared<engine::Texture> photo = CommonTool::CapturePhotoFromCamera(view, tvTex);
    photo->KeepOnlyOnTheDevice();  // the big screens only ever draw it
    tvMat->SetMainTexture(photo);
  }
  view->target = tvTex;  // taking the picture gave it back to the screen
}

void SoccerField::ShowFreeKickCamera(bool isOffence, Vec3 ballPos, Ref<AIPlayerBase> goalKeeper) {
  freeKickCamera->GetObject().SetActive(true);
  gameMainCamera->GetObject().SetActive(false);
  freeKickCamera->SetFreeKickCamera(isOffence, ballPos, goalKeeper);
  // When defending, the net at the ball's end turns see-through; when attacking, it is made solid.
  SetNetAlpha(ballPos.x, !isOffence);
}

void SoccerField::ShowGetCupCamera(bool isShow) {
  gameMainCamera->GetObject().SetActive(!isShow);
  getCupCamera->GetObject().SetActive(isShow);
  if (isShow) getCupCamera->ShowGetCupMainCameraAnim();
}

}  // namespace soccer
