#pragma once

#include <memory>
#include <vector>

#include "foundation/vocabulary.h"
#include "match/pitch/cameras.h"
#include "match/pitch/goal_gate.h"
#include "match/pitch/pos_point.h"

namespace engine {
class Material;
class RenderTarget;
}  // namespace engine

namespace soccer {

// The pitch: its measures, goals, nets and cameras, and the AI's grid. x runs from goal to goal and
// the centre spot is the origin.
class SoccerField : public Component {
 public:
  // Throws when no pitch is loaded.
  static SoccerField& Instance();
  static Ref<SoccerField> Existing();

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  // Whether a ball at that point is wholly over a line.
  bool CheckOutSide(Vec3 position) const;
  Ref<PosPoint> GetClostPosPoint(Vec3 position) const;
  // The goal in the half that holds `x`.
  Ref<GoalGate> GoalAt(float x) const { return x < 0 ? goalGate_Left : goalGate_Right; }

  // Places both sides, the ball and `MatchManager::playerConnerKick` for a corner.
  void SetCornerKickPos(bool isRedTeamCornerKick, bool isBallLeftSideInDefenceGoal);

  // Chooses still or moving nets, and the picture's quality, by the frame rate so far.
  void SetIsUseVormNetCollider();
  // Whether the nets stop the ball. Colliders do that with either kind of net, so that the frame
  // rate never changes a result.
  void SetIsEnableNet(bool isEnable);
  void SetNetVormCollider(bool isEnable);
  // Whether the ball moves the cloth. Each switching-on is good for one sound.
  void SetEnableClothSolver(bool isEnable);
  bool IsClothSolverEnabled() const { return isClothSolverEnabled_; }
  // The nets report the ball's touches here.
  void Solver_OnCollision();
  // Makes the net at that end see-through, or solid again.
  void SetNetAlpha(float x, bool isAlpha);

  // The television view that opens a match. `isHidePitch` is whether `goPitch` shows.
  void SetEnableBallCamera(bool isEnable, bool isHidePitch);
  void ShowFreeKickCamera(bool isOffence, Vec3 ballPos, Ref<AIPlayerBase> goalKeeper);
  void ShowGetCupCamera(bool isShow);

  float f_fieldLength = 51.5f;
  float f_fieldWidth = 26;
  float f_goalWidth = 3;  // from the middle to a post
  float f_goalHight = 2.5f;
  float f_forbiddenAreaX = 17.4f;  // the penalty area begins at this |x|
  float f_forbiddenAreaZ = 8.2f;
  float f_billBoardX = 35.94f;
  float f_billBoardZ = 14.6f;
  float f_outSideX = 0, f_outSideZ = 0;  // a ball's centre is out beyond these

  Ref<GoalGate> goalGate_Left, goalGate_Right;  // at -x and +x
  Ref<Object> goLeftCollider, goRightCollider;
  bool isUseVormNetCollider = false;  // the cloth stands still
  bool isAddNetsAudioEvent = false;   // the ball's next touch of the cloth is heard
  Shared<engine::Material> origNet, alphaNet;

  Ref<FollowCamera> gameMainCamera;
  Ref<FreeKickCamera> freeKickCamera;
  Ref<GetCupMainCamera> getCupCamera;
  Ref<Object> ballCamera;
  Shared<engine::RenderTarget> tvTex;
  Shared<engine::Material> tvMat;  // the stadium's big screen
  Ref<Object> goPitch;             // dressing for the intro and the ceremony; optional

  std::vector<Ref<PosPoint>> listPosPoint;  // column by column, from -x and -z
  std::unique_ptr<BinaryTreeNode> posPointTree;

 private:
  void InitPosPoint();

  bool isClothSolverEnabled_ = false;
};

}  // namespace soccer
