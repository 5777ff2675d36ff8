// Scenes that show the geometry of flight, interception and aiming.
#include <cmath>

#include "ball/ball_move_line.h"
#include "devscenes/dev_tools.h"
#include "foundation/assets/assets_factory.h"
#include "foundation/tools/vectors.h"
#include "match/pitch/pos_point.h"
#include "match/pitch/soccer_field.h"
#include "match/tools/geometry.h"
#include "match/tools/kicks.h"
#include "match/tools/scene_tools.h"

namespace soccer {
namespace {

namespace colors = engine::colors;

constexpr float kForGood = 0;

void Mark(Vec3 place, Color color, float seconds, const std::string& name = "") {
  GameCommonTool::ShowTestPoint(place, color, seconds, name, 0.2f);
}

// Where a running player meets a ball that keeps its speed.
class ZTestManager2 : public PanelComponent {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, go_Ball, go_player, go_hitPoint, ve3_OrigVelocityBall, f_speedPlayer);
  }

  // Remembers both starting places, which Reset needs to put the ball and the player back.
  void OnStart() override {
    vec3_origBall = go_Ball->Position();
    vec3_origPlayer = go_player->Position();
  }

  void OnPanel(Panel& panel) override {
    if (panel.Button({0, 0, 200, 200}, "start")) Launch();
    if (panel.Button({210, 0, 200, 200}, "reset")) Reset();
    panel.Label({500, 0, 200, 200}, fmt::format("{:.2f}  ", Time().Now()));
  }

  void OnUpdate() override {
    // Runs from the first frame on, but nothing moves until Launch sets the velocities, which
    // start out zero.
    MoveBy(*go_Ball, ve3_currentVelocityBall * Time().Delta());
    RunPlayer();
  }

 protected:
  virtual void Launch() {
    ve3_currentVelocityBall = ve3_OrigVelocityBall;
    // Solving once is enough here, since the ball keeps its velocity and the player his direction.
    Intercept(ve3_currentVelocityBall);
  }

  virtual void Reset() {
    go_Ball->SetPosition(vec3_origBall);
    go_player->SetPosition(vec3_origPlayer);
    // Both vectors must be cleared, or OnUpdate would carry the ball and the player off again from
    // their starting places.
    vec3_playerDirectionMove = ve3_currentVelocityBall = kZero;
  }

  void RunPlayer() {
    MoveBy(*go_player, vec3_playerDirectionMove * f_speedPlayer * Time().Delta());
  }

  // Solves for the time at which the player, running straight at his own speed, is as far from his
  // start as the ball's path then is. Closing is the part of the ball's velocity directed at the
  // player. With a gap of 10, the ball coming straight at 6 and the player running at 4, spare is
  // 36 + 16 - 36 = 16, run is 4, and the times are 10 / 10 = 1 and 10 / 2 = 5.
  void Intercept(Vec3 velocity) {
    const Vec3 ball = go_Ball->Position(), player = go_player->Position();
    const float closing = Dot(velocity, Normalized(player - ball));
    const float spare = Square(closing) + Square(f_speedPlayer) - SqrLength(velocity);
    // A negative value has no real root: the ball is too fast and too far off the player's line to
    // be met. Leaving here keeps the square root valid and the player's direction as it was.
    if (spare < 0) return LogError("不能碰到");

    const float run = std::sqrt(spare), gap = Distance(ball, player);
    const float times[] = {gap / (closing + run), gap / (closing - run)};
    LogError(
        "speedBallProject:  {}tmp:  {}   speedPlayer1:{}  speedPlayer2:  {}  time1:{}   time2: {}",
        closing, spare, run, -run, times[0], times[1]);
    for (int i = 0; i < 2; ++i) {
      // A negative time lies in the past, as the second one does whenever the player is faster
      // than the ball. A zero divisor, possible when their speeds are equal, gives an infinite
      // time, which is dropped too.
      if (!(times[i] > 0 && std::isfinite(times[i]))) continue;
      const Vec3 hit = ball + velocity * times[i];
      go_hitPoint->SetPosition(hit);
      vec3_playerDirectionMove = Normalized(hit - player);
      // The distance divided by the player's speed is his own running time, which should agree
      // with the time at which the ball gets there.
      LogError("预测碰撞点{}：  {}  moveTime:{}", i + 1, Shown(hit),
               Distance(hit, player) / f_speedPlayer);
    }
  }

  Ref<Object> go_Ball, go_player, go_hitPoint;
  Vec3 ve3_OrigVelocityBall;
  float f_speedPlayer = 0;
  Vec3 ve3_currentVelocityBall, vec3_playerDirectionMove;
  Vec3 vec3_origBall, vec3_origPlayer;
};
ENGINE_COMPONENT(ZTestManager2);

// The same with a ball that changes speed, so the player aims afresh in every frame.
class ZTestManager : public ZTestManager2 {
 public:
  void DescribeFields(FieldList& fields) override {
    ZTestManager2::DescribeFields(fields);
    ENGINE_FIELDS(fields, f_addBallSpeed);
  }

  void OnUpdate() override {
    if (!isStartMove) return;
    // Aims by the ball's present speed as if it would last, before the ball moves in this frame.
    // The error this leaves is made good by solving again in the next frame.
    Intercept(vec3_ballDirectionMove * f_currentSpeedBall);
    // Below this speed the ball is left where it is, so a negative acceleration can't send it
    // rolling backwards. The player still runs.
    if (f_currentSpeedBall > 0.05f) {
      const float dt = Time().Delta();
      // The way covered under constant acceleration, which needs the speed from before the update
      // below. At speed 10, acceleration -2 and a frame of 0.1 seconds, the ball moves 1 - 0.01 =
      // 0.99, and its speed then becomes 9.8.
      MoveBy(*go_Ball,
             vec3_ballDirectionMove * (dt * f_currentSpeedBall + f_addBallSpeed * 0.5f * dt * dt));
      f_currentSpeedBall += f_addBallSpeed * dt;
    }
    RunPlayer();
    LogError("{}  {}", Shown(vec3_playerDirectionMove), f_speedPlayer);
  }

 private:
  // Keeps direction and speed apart, because the acceleration changes only the speed. It doesn't
  // solve for the meeting point itself; OnUpdate does so in each frame once isStartMove is set.
  void Launch() override {
    vec3_ballDirectionMove = Normalized(ve3_OrigVelocityBall);
    f_currentSpeedBall = Length(ve3_OrigVelocityBall);
    isStartMove = true;
  }

  void Reset() override {
    ZTestManager2::Reset();
    isStartMove = false;
    f_currentSpeedBall = 0;
  }

  float f_addBallSpeed = 0, f_currentSpeedBall = 0;
  Vec3 vec3_ballDirectionMove;
  bool isStartMove = false;
};
ENGINE_COMPONENT(ZTestManager);

// The circle on which a curved kick from here reaches the target.
class ZTestCurveBallLine : public PanelComponent {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, ts_target, isRightDirection, f_moveTime);
  }

  void OnPanel(Panel& panel) override {
    if (panel.Button({100, 100, 100, 100}, "   generate")) Generate();
    // Kept beside the other for reading the result off a moving ball, which nothing does yet.
    panel.Button({100, 200, 100, 100}, "   get");
  }

 private:
  // Works on the flat, from the chord between launch point and target. The radius is a fixed share
  // of the chord, so the arc's angle is the same for any distance: 2 * asin(0.5 / 0.98), or about
  // 61.4 degrees. The target must not lie straight above or below the launch point, as the chord
  // would then have no length.
  void Generate() {
    const Vec3 launchPoint = GetObject().Position();
    const Vec3 chord = Flat(ts_target->Position() - launchPoint);
    const float side = isRightDirection ? 1 : -1;
    const float radius = 0.98f * Length(chord);
    const float angle = 2 * std::asin(0.5f * Length(chord) / radius) * kRadToDeg;
    // The starting direction of an arc differs from its chord by half the arc's angle. The ball
    // therefore sets off about 30.7 degrees to one side and bends back to the target, with the
    // centre at a right angle to this heading.
    const Vec3 heading = Turned(Normalized(chord), -side * angle / 2);
    const Vec3 centre = Flat(launchPoint) + Turned(heading, side * 90) * radius;
    Mark(centre, colors::kYellow, 30);
    // The angle divided by the move time is the turning speed that brings the ball to the target
    // in exactly that time.
    LogError("  角度:{}  半径长: {} 半径点: {}  角速度: {}moveDirection:  {}", angle, radius,
             Shown(centre), angle / f_moveTime, Shown(heading));

    // Points from the centre away from the chord, towards the middle of the arc. As the whole
    // circle is marked, at every second degree, the starting spoke doesn't change what is seen.
    const Vec3 spoke = Turned(Normalized(chord), -side * 90) * radius;
    for (float turn = 0; turn < 360; turn += 2)
      Mark(centre + Turned(spoke, turn), colors::kRed, 40);
  }

  Ref<Object> ts_target;
  bool isRightDirection = false;
  float f_moveTime = 1;
};
ENGINE_COMPONENT(ZTestCurveBallLine);

// The flight model's plan for one curved kick.
class ZTestCurve : public PanelComponent {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, speed, curveBallType, curveRadium, tsPoint1, tsPoint2, isShowBallLine);
  }

  void OnStart() override {
    BallMoveLine line;
    // The order counts: the rules and the launch data must be in the line before the flight is
    // planned, and only then are the hops and the stop point below read.
    line.InitTempDatas(FlightRules{});
    line.InitForLaunch({.position = tsPoint1->Position(),
                        .velocity = speed,
                        .curve = curveBallType,
                        .curveRadius = curveRadium});
    line.PlanFlight(protobuf::idleEX);

    const BallJumpInfo& plan = *line.ballJumpInfo;
    const float time = plan.listJumpElement.at(0).onGroundPointInfo.f_timeBallToPoint;
    // The turning speed times the time to the first landing gives the degrees swept in the first
    // hop. A landing after 1.5 seconds at 40 degrees a second makes 60, and so 60 dots in MarkArc.
    const float degrees = time * line.f_speedAngleCurveBall;
    LogError("f_eulerStartToEnd: {}  moveDistance: {}time:  {}   {}", line.f_eulerStartToEnd,
             degrees, time, time);
    if (isShowBallLine) MarkArc(line, ToInt(degrees));
    for (const BallJumpElementInfo& hop : plan.listJumpElement) {
      for (const auto& point : {hop.launchPointInfo, hop.hightPointInfo, hop.onGroundPointInfo}) {
        Mark(point.vec3BallPos, colors::kWhite, kForGood);
      }
    }
    Mark(plan.vec3_stopPoint, colors::kBlack, kForGood, "stop");
  }

  void OnPanel(Panel& panel) override {
    if (!panel.Button({200, 200, 200, 200}, "  ")) return;
    const Vec3 from = tsPoint1->Forward(), to = tsPoint2->Forward();
    // Parallel or opposite directions have a zero cross product, which can't be normalised into an
    // axis, so the point's own up direction stands in.
    const Vec3 axis = Near(Cross(from, to), kZero) ? tsPoint1->Up() : Cross(from, to);
    LogError(Shown(engine::EulerAngles(AngleAxis(Angle(from, to), Normalized(axis)))));
  }

 private:
  // Sets one dot for each degree turned. With no turning speed the caller's count of degrees is
  // zero, so the loop, which divides by that speed, doesn't run.
  void MarkArc(const BallMoveLine& line, int degrees) const {
    const float side = curveBallType == protobuf::curveRight ? 1 : -1;
    for (int i = 0; i < degrees; ++i) {
      const Vec3 spoke = Turned(line.vec3_OrigOutRadiumDirection, side * i) * line.f_curveRadium;
      // Dividing the degrees by the turning speed gives the moment the ball gets there: degree 20
      // at 40 a second is 0.5 seconds. The height is then read for that moment.
      const float height = line.GetPosY(i / line.f_speedAngleCurveBall, line.f_timeToHight,
                                        line.f_heightY, line.launchPoint.y, speed.y);
      Mark(WithY(line.vec3_curveRadium + spoke, height), colors::kWhite, kForGood);
    }
  }

  Vec3 speed;
  protobuf::Enum_CurveBallType curveBallType = protobuf::curveLeft;
  float curveRadium = 10;
  Ref<Object> tsPoint1, tsPoint2;
  bool isShowBallLine = true;
};
ENGINE_COMPONENT(ZTestCurve);

class TestSphereBy3Point : public Component {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, point1, point2, point3); }

  // Marks the circle of the computed radius about the centre, one dot to a degree, so it can be
  // seen whether the ring passes through the three points.
  void OnStart() override {
    const auto [centre, radius] = GameCommonTool::GetSphereDataBy3Point(
        point1->Position(), point2->Position(), point3->Position());
    for (float turn = 0; turn < 360; ++turn) {
      Mark(centre + Turned(kForward, turn) * radius, colors::kYellow, 4);
    }
    Mark(centre, colors::kYellow, 4);
  }

 private:
  Ref<Object> point1, point2, point3;
};
ENGINE_COMPONENT(TestSphereBy3Point);

// Goes round in a circle by adding a sideways speed in every frame.
class ZRadiumMoveTest : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, f_forwardSpeed, f_centripetalSpeed, vec3_OrigMoveForward, isLeft);
  }

  void OnStart() override { vec3_currentMoveDirection = vec3_OrigMoveForward; }

  void OnUpdate() override {
    // The sideways part turns the heading a little in each frame. With a forward speed of 10 and a
    // sideways speed of 1, that is about 5.7 degrees, or some 63 frames to a full circle, and the
    // object moves at about 10.05, slightly more than the forward speed.
    const Vec3 velocity = vec3_currentMoveDirection * f_forwardSpeed +
                          Turned(vec3_currentMoveDirection, isLeft ? -90 : 90) * f_centripetalSpeed;
    MoveBy(GetObject(), velocity * Time().Delta());
    // Only the direction is carried over. Without normalising, the sideways part would add to the
    // speed in frame after frame.
    vec3_currentMoveDirection = Normalized(velocity);
  }

 private:
  float f_forwardSpeed = 0, f_centripetalSpeed = 0;
  Vec3 vec3_OrigMoveForward = kForward, vec3_currentMoveDirection;
  bool isLeft = false;
};
ENGINE_COMPONENT(ZRadiumMoveTest);

// How shots scatter round their target. Space adds one, A many, and C clears.
class shootTargetRandomTest : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, distanceMax, exponent, count, f_deltaY, f_deltaZ);
    ENGINE_OPTIONAL_FIELDS(fields, ts_garget);
  }

  void OnUpdate() override {
    if (Pressed(Key::Space)) Shoot(1);
    if (Pressed(Key::A)) Shoot(count);
    if (Pressed(Key::C)) {
      // The list is emptied as the markers are destroyed, so a later clearing doesn't go over the
      // same ones again.
      for (const Ref<Object>& marker : std::exchange(listGO, {})) Destroy(marker);
    }
  }

 private:
  void Shoot(int shots) {
    // The target object is optional. Without it, the target is offset from this object in y and z,
    // the plane of a goal mouth.
    const Vec3 target =
        ts_garget ? ts_garget->Position() : GetObject().Position() + Vec3(0, f_deltaY, f_deltaZ);
    for (int i = 0; i < shots; ++i) {
      const Vec3 place = GameCommonTool::GetShootTarget(nullptr, target, exponent, distanceMax);
      listGO.push_back(Instantiate(AssetsFactory::Load("NotToBundle/Prefabs/moveTarget"), place,
                                   kNoRotation, &GetObject()));
      listGO.back()->SetLocalScale(Vec3(0.1f));
    }
  }

  float distanceMax = 3, exponent = 5;
  int count = 1000;
  float f_deltaY = 0, f_deltaZ = 0;
  Ref<Object> ts_garget;
  std::vector<Ref<Object>> listGO;
};
ENGINE_COMPONENT(shootTargetRandomTest);

// Walks over the pitch with W, A, S and D; T swells the nearest point of the AI's grid.
class ZboxTest : public Component {
 public:
  void OnUpdate() override {
    const auto held = [](Key key) { return engine::Input::Instance().Held(key) ? 1.f : 0.f; };
    // Opposite keys cancel each other out, as each contributes 1 or 0.
    const Vec3 way(held(Key::D) - held(Key::A), 0, held(Key::W) - held(Key::S));
    MoveBy(GetObject(), way * 3.f * Time().Delta());
    if (!Pressed(Key::T)) return;

    // The last point is put back to normal size before the search. If the same point is nearest
    // again, it goes from 1 to 2 once more and not on to 4. Before the first press there is none
    // to restore.
    if (currentPosPoint) currentPosPoint->GetObject().SetLocalScale(kOne);
    currentPosPoint = SoccerField::Instance().GetClostPosPoint(GetObject().Position());
    Object& point = currentPosPoint->GetObject();
    point.SetLocalScale(point.LocalScale() * 2.f);
    LogError("{}   {}", point.Name(), Shown(point.Position()));
  }

 private:
  Ref<PosPoint> currentPosPoint;
};
ENGINE_COMPONENT(ZboxTest);

}  // namespace
}  // namespace soccer
