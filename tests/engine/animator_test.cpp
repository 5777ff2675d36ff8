/*
 * Drives an Animator with small graphs built in code and checks which states it passes through,
 * what it tells the behaviours, and how it moves the body. The fixture's graph is filled in first,
 * Start then builds the controller from it, and After steps frames and names the current state.
 * Witness objects on the states and machines write their calls to one shared log, so the order of
 * entering and leaving can be compared as a list. The last tests build poses on a bare skeleton
 * without an animator.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose.h"
#include "engine/animation/posed_for_drawing.h"
#include "engine/core/resources.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "support/test_runtime.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using enum ParameterType;

// Writes the actual position into the failure message and allows a millimetre of rounding.
MATCHER_P(IsNear, expected, "") {
  *result_listener << "at " << arg.x << " " << arg.y << " " << arg.z;
  return Distance(arg, expected) < 1e-3f;
}

// Writes down what it is told, and applies root motion.
class Witness : public StateBehaviour {
 public:
  // Keeps a reference, so the log must outlive the animator's behaviours.
  explicit Witness(std::vector<std::string>& log) : log_(log) {}
  void OnEnter(Animator&, const StateInfo& state) override {
    log_.push_back(fmt::format("+{}", state.name));
  }
  void OnExit(Animator&, const StateInfo& state) override {
    log_.push_back(fmt::format("-{}", state.name));
  }
  void OnMachineEnter(Animator& animator, std::int32_t) override {
    log_.push_back("+machine");
    // Chooses the machine's route from inside its entry. The route on Kind == 2 can win only if
    // the machine is entered before it chooses.
    animator.SetInteger("Kind", 2);
  }
  void OnMachineExit(Animator&, std::int32_t) override { log_.push_back("-machine"); }
  // The animator reports the motion of the frame as deltas, and this handler puts it on the body.
  void OnRootMotion(Animator& animator, const StateInfo&) override {
    Object& body = animator.GetObject();
    body.SetPosition(body.Position() + animator.DeltaPosition());
    body.Rotate({0, animator.DeltaYaw(), 0});
  }

 private:
  std::vector<std::string>& log_;
};

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    // The fourth value of Reset marks a trigger that overrules others. Rate starts at 1, so a
    // state scaled by it runs at normal speed until a test changes it.
    graph.parameters = {{"Go", kTrigger},  {"Other", kTrigger}, {"Reset", kTrigger, 0, true},
                        {"Moving", kBool}, {"Kind", kInteger},  {"Rate", kFloat, 1}};
    // Add hands out references into this vector, and tests hold on to them while adding more. The
    // reserve keeps them valid for up to eight states, Idle included.
    graph.states.reserve(8);
    Add("Idle").clips[0].loops = true;
  }

  // A state with one clip of 30 frames.
  AnimatorState& Add(const std::string& name, std::vector<Route> routes = {}) {
    AnimatorState& state = graph.states.emplace_back();
    state.name = name;
    state.behaviours = {Witnessed()};
    // Half a second is 30 frames at the runtime's default step, which the frame counts in the
    // tests rely on.
    state.clips[0].length = 0.5f;
    state.routes = std::move(routes);
    return state;
  }
  BehaviourFactory Witnessed() {
    return [this] { return std::make_unique<Witness>(log); };
  }

  // Call it once the graph is complete, since the controller is built here. The first frame enters
  // Idle, and clearing the log afterwards makes a test's log begin with leaving it.
  void Start() {
    animator->SetController(MakeShared<const AnimatorController>(graph));
    runtime.RunFrames(1);
    log.clear();
  }
  // With 0 frames it only reads the state, which shows that setting a parameter changes nothing
  // before the next tick.
  std::string_view After(int frames) {
    runtime.RunFrames(frames);
    return animator->CurrentState().name;
  }

  // Declared first, so the runtime exists before the objects below are created and outlives them.
  soccer::test::TestRuntime runtime;
  std::vector<std::string> log;
  AnimatorGraph graph;
  Ref<Object> body = Object::Create("Body");
  Ref<Animator> animator = body->AddComponent<Animator>();
};

TEST_F(AnimatorTest, TakesOneRouteATickAndNeverAtOnce) {
  graph.states[0].routes = {{"Moving", "A"}};
  Add("A", {{"Moving", "B"}});
  Add("B", {{"end", "Idle"}});
  Start();
  animator->SetBool("Moving", true);
  EXPECT_EQ(After(0), "Idle");
  EXPECT_EQ(After(1), "A");
  // Moving was true all along, yet A is kept for a frame, because a tick takes a single route.
  EXPECT_EQ(After(1), "B");
  // The frame that entered B was its first, so these 29 bring it to 30 of 30, a normalized time of
  // 1. The route on end is taken only on the tick after that.
  EXPECT_EQ(After(29), "B") << "the last frame of a clip is shown";
  EXPECT_FLOAT_EQ(animator->CurrentState().normalized_time, 1);
  EXPECT_EQ(After(1), "Idle");
}

TEST_F(AnimatorTest, AMachineIsEnteredBeforeItChoosesAndAfterTheOldStateIsLeft) {
  Add("One").machine = "Kicks";
  Add("Two", {{"end", "Idle"}}).machine = "Kicks";
  // The empty condition is the machine's fallback. It would lead to One if Kind had not been set
  // on entry.
  graph.machines = {{"Kicks", {Witnessed()}, {{"Kind == 2", "Two"}, {"", "One"}}}};
  graph.from_any_state = {{"Go", "Kicks"}};
  Start();
  animator->SetTrigger("Go");
  After(1);
  animator->SetTrigger("Go");
  // The first of these frames leaves Two and the machine and enters both again. The thirtieth ends
  // the clip, and the last one goes to Idle.
  After(31);
  EXPECT_THAT(log, ElementsAre("-Idle", "+machine", "+Two", "-Two", "-machine", "+machine", "+Two",
                               "-Two", "-machine", "+Idle"));
}

TEST_F(AnimatorTest, TriggersLatchUntilARouteTakesThemByPriority) {
  Add("Busy", {{"end", "Idle"}}).tags = {"busy"};
  Add("Done");
  graph.from_any_state = {{"Other", "Busy"}, {"Go and not @busy", "Done"}};
  Start();
  animator->SetTrigger("Go");
  animator->SetTrigger("Other");
  // Triggers already raised survive this: Go is still up 30 frames later.
  animator->ResetParameters();
  // Both triggers are up, and the route listed first wins. Go cannot be taken meanwhile, because
  // its route excludes states tagged busy.
  EXPECT_EQ(After(30), "Busy");
  EXPECT_TRUE(animator->GetBool("Go"));
  // One tick goes to Idle at the end of the clip. The next takes Go, which lowers the trigger.
  EXPECT_EQ(After(2), "Done");
  EXPECT_FALSE(animator->GetBool("Go"));
}

TEST_F(AnimatorTest, OverrulingTriggersAndPlayDropWhatWasPending) {
  Add("Action");
  Add("Pose");
  graph.from_any_state = {{"Reset", "Idle"}, {"Go", "Action"}};
  Start();
  animator->SetTrigger("Go");
  animator->SetTrigger("Reset");
  After(5);
  // Action is missing although its trigger was raised first. Reset discarded it instead of leaving
  // it for a later tick.
  EXPECT_THAT(log, ElementsAre("-Idle", "+Idle"));

  animator->SetTrigger("Go");
  EXPECT_TRUE(animator->Play(HashName("Pose"), 0.5f));
  EXPECT_EQ(After(3), "Pose");
  // Started at 0.5, three frames of 30 add 0.1.
  EXPECT_NEAR(animator->CurrentState().normalized_time, 0.6f, 1e-4f);
  EXPECT_FALSE(animator->Play(HashName("Nowhere")));
}

TEST_F(AnimatorTest, TheVariantIsLatchedAndOnlyTheStatesOwnParameterScalesIt) {
  AnimatorState& kick = Add("Kick", {{"end", "Idle"}});
  kick.clips[7].length = 1;
  // Read as the state is entered and then kept, so setting Kind to 0 during the kick does not
  // switch clips.
  kick.variant = [](const Animator& it) { return it.GetInteger("Kind"); };
  kick.speed = "Rate";
  graph.from_any_state = {{"Go", "Kick"}};
  Start();
  animator->SetTrigger("Go");
  animator->SetInteger("Kind", 7);
  animator->SetFloat("Rate", 3);
  After(1);
  animator->SetInteger("Kind", 0);
  // Twenty frames at three times the speed make exactly 1 s, the length of clip 7, so its last
  // frame is showing. The half-second clip 0 would have been over by now.
  EXPECT_EQ(After(19), "Kick");
  EXPECT_EQ(animator->CurrentState().variant, 7);
  EXPECT_EQ(After(75), "Idle");
  // Idle does not name Rate as its speed, so 75 frames are 2.5 cycles, although Rate is still 3.
  EXPECT_NEAR(animator->CurrentState().normalized_time, 2.5f, 1e-3f);

  animator->SetTrigger("Go");
  animator->SetInteger("Kind", 99);
  EXPECT_EQ(After(11), "Idle") << "a missing variant must not trap the animator";
  // The state is given up and the fault names both it and the variant that has no clip.
  EXPECT_THAT(runtime.TakeFaults(), ElementsAre(HasSubstr("Kick 99")));
}

TEST_F(AnimatorTest, RootMotionIsMeasuredFromTheEntryAtAnyFrameRateAndScale) {
  Clip& turn = Add("Turn").clips[0];
  // The path is 1 m to the right and 2 m ahead as the body stood on entry. The turn, finished
  // after 0.2 s, must not bend it.
  turn.travel = {{0, kZero}, {0.5f, {1, 0, 2}}};
  turn.turn = {{0, 0}, {0.2f, 135}};
  Start();
  // The scale must not stretch the path: at 1.1 the body would end at x = 7.2.
  body->SetLocalScale(Vec3(1.1f));
  // Half a second is no whole number of 0.09 s frames, so the clip's end falls inside one.
  for (const double frame : {1.0 / 144, 1.0 / 60, 0.09}) {
    body->SetPosition({5, 0, 5});
    body->SetEulerAngles({0, 90, 0});
    animator->Play("Turn");
    runtime.Run(0.7, frame);
    // Facing +x, 2 m ahead adds to x and 1 m to the right takes from z, so (5, 5) becomes (7, 4).
    // The heading is 90 + 135 = 225.
    EXPECT_THAT(body->Position(), IsNear(Vec3(7, 0, 4))) << frame;
    EXPECT_NEAR(body->EulerAngles().y, 225, 0.01f) << frame;
  }
}

TEST_F(AnimatorTest, ALoopFiresEachCycleWithItsSocketInPlaceAndWaitsAtTheEndToLeave) {
  const Ref<Object> hand = Object::Create("Hand", body);
  hand->SetLocalPosition({0.3f, 1, 0});
  // A turned hand and a scaled body would put the socket in the wrong place if the track's
  // position were simply used as a local one.
  hand->SetLocalEulerAngles({20, 70, 0});
  const Ref<Object> socket = Object::Create("Touch", hand);
  body->SetLocalScale(Vec3(0.9f));
  graph.sockets = {"Touch"};
  Clip& run = Add("Run", {{"not Moving and end", "Idle"}}).clips[0];
  run.loops = true;
  run.travel = {{0, kZero}, {0.5f, {0, 0, 2}}};
  run.sockets = {{{{0, {0, 0, 2.5f}}}, SocketTrack::Space::kGround}};
  run.events = {{0, "Touch", 30}};
  Start();
  std::vector<Vec3> touches;
  animator->clip_event.Add(body, [&](const ClipEvent&) { touches.push_back(socket->Position()); });

  animator->SetBool("Moving", true);
  animator->Play("Run");
  // 17 frames of 0.07 s make 1.19 s, so the clip has begun at 0, 0.5 and 1 s, and one frame may
  // contain both an end and a beginning.
  runtime.RunFrames(17, 0.07);
  animator->SetBool("Moving", false);
  runtime.RunFrames(10, 0.07);
  // Each cycle starts 2 m further on, so the touches do too.
  EXPECT_THAT(touches, ElementsAre(IsNear(Vec3(0, 0, 2.5f)), IsNear(Vec3(0, 0, 4.5f)),
                                   IsNear(Vec3(0, 0, 6.5f))));
  EXPECT_EQ(After(0), "Idle");
  // Moving ends during the third cycle, which is still played out: three times 2 m, with no fourth
  // touch.
  EXPECT_THAT(body->Position(), IsNear(Vec3(0, 0, 6)));
}

TEST_F(AnimatorTest, HidingStartsAfreshButKeepsWhatIsSetAfterwards) {
  Add("Cheer");
  Add("Wall");
  graph.from_any_state = {{"Go", "Wall"}};
  Start();
  animator->Play("Cheer");
  animator->SetBool("Moving", true);
  After(1);
  body->SetActive(false);
  // Raised while the body is hidden. The fresh start clears Moving, set earlier, but must keep
  // this for the next showing.
  animator->SetTrigger("Go");
  After(3);
  body->SetActive(true);
  After(1);
  EXPECT_THAT(log, ElementsAre("-Idle", "+Cheer", "-Cheer", "+Idle", "-Idle", "+Wall"));
  EXPECT_FALSE(animator->GetBool("Moving"));
}

TEST_F(AnimatorTest, UnsoundGraphsAreRefused) {
  const std::pair<Route, const char*> cases[] = {
      {{"Gone", "Idle"}, "unknown parameter"}, {{"Go", "Nowhere"}, "unknown 'Nowhere'"},
      {{"Kind", "Idle"}, "cannot read"},       {{"Kind = 1", "Idle"}, "cannot read"},
      {{"Go and", "Idle"}, "cannot read"},     {{"@odd", "Idle"}, "no state has the tag"},
  };
  // The checks run in the constructor, so no animator is needed to see a graph refused.
  const auto build = [this] { AnimatorController controller(graph); };
  for (const auto& [route, fault] : cases) {
    graph.from_any_state = {route};
    EXPECT_THAT(build, ThrowsMessage<std::invalid_argument>(HasSubstr(fault)));
  }
  // Cleared so that the last bad route does not hide the faults of the machines below.
  graph.from_any_state = {};
  graph.machines = {{"M", {}, {{"Go", "Idle"}}}};
  EXPECT_THAT(build, ThrowsMessage<std::invalid_argument>(HasSubstr("may fail to choose")));
  // An empty condition always chooses, but here it chooses the machine itself and would never
  // arrive at a state.
  graph.machines = {{"M", {}, {{"", "M"}}}};
  EXPECT_THAT(build, ThrowsMessage<std::invalid_argument>(HasSubstr("circle")));
}

TEST_F(AnimatorTest, AControllerFileDrivesATemplatesObjects) {
  Resources::Instance().AddFile("Test/Pop.xml", R"(<AnimatorController>
      <Parameter name="Show" type="bool"/>
      <State name="Rest"> <Route when="Show" to="Pop"/> </State>
      <State name="Pop">
        <Track target="Icon" property="scale" keys="0: 1, 0.5: 3"/>
        <Track target="Icon" property="offset" keys="0: 0, 0.5: 0 8 0"/>
        <Route when="not Show" to="Rest"/>
      </State>
    </AnimatorController>)");
  Resources::Instance().AddFile("Test/Notice.xml", R"(
      <Object component="Animator" controller="Test/Pop"> <Object name="Icon" at="1 2 0"/> </Object>)");
  const Ref<Object> notice = Spawn("Test/Notice");
  const Ref<Object> icon = notice->Find("Icon");
  notice->GetComponent<Animator>()->SetBool("Show", true);
  runtime.RunFrames(15);
  // 15 frames are halfway to the key at 0.5 s: the scale is between 1 and 3, and the offset of 4
  // is added to the icon's own height of 2.
  EXPECT_THAT(icon->LocalScale(), IsNear(Vec3(2)));
  EXPECT_THAT(icon->LocalPosition(), IsNear(Vec3(1, 6, 0)));
  notice->GetComponent<Animator>()->SetBool("Show", false);
  runtime.RunFrames(1);
  // Rest has no tracks, so the icon must return to its place in the template and not keep the last
  // offset.
  EXPECT_THAT(icon->LocalPosition(), IsNear(Vec3(1, 2, 0)));

  // The line breaks count: the unknown behaviour stands on the third line, which the message must
  // name.
  Resources::Instance().AddFile("Test/Bad.xml",
                                "<A>\n<State name='S'>\n<Behaviour type='X'/></State></A>");
  EXPECT_THAT([] { LoadAnimatorController("Test/Bad"); },
              ThrowsMessage<TemplateError>(HasSubstr("Test/Bad.xml:3: unknown Behaviour")));
}

// Poses

// Raises the arm sideways by 90 degrees in the state "Wave".
class Wave : public PoseSource {
  void Sample(const PoseRequest& request, Pose& pose) const override {
    if (request.state.name == "Wave") {
      pose.Bend(pose.GetSkeleton().Find("Bone R Arm"), AngleAxis(90, kForward));
    }
  }
};

TEST_F(AnimatorTest, PosesExistOnlyWhileDrawingAndFadeIn) {
  const Ref<Object> arm = Object::Create("Bone R Arm", body);
  arm->SetLocalEulerAngles({10, 20, 30});
  const Ref<Object> hand = Object::Create("Bone R Hand", arm);
  hand->SetPosition({0, -1, 0});
  const Ref<Object> socket = Object::Create("Bone Socket", hand);
  graph.bone_prefix = "Bone";
  graph.sockets = {"Bone Socket"};
  graph.pose = std::make_shared<Wave>();
  Add("Wave").clips[0].sockets = {{{{0, {0, 0.15f, 0.45f}}}}};
  Start();
  const auto drawn_hand = [&] {
    // Two at once show that nesting is allowed and does not apply the pose twice.
    const PosedForDrawing outer, inner;
    return hand->Position();
  };
  EXPECT_THAT(drawn_hand(), IsNear(Vec3(0, -1, 0)));

  animator->Play("Wave");
  After(2);
  // The hand hangs 1 m below the shoulder, so a full wave moves it 1 m sideways. Two frames in,
  // the distance must lie in between.
  const float share = std::abs(drawn_hand().x);
  EXPECT_TRUE(share > 0.1f && share < 0.9f) << share;

  After(6);
  const Vec3 socket_at_rest = socket->Position();
  {
    const PosedForDrawing posed;
    EXPECT_THAT(hand->Position(), IsNear(AngleAxis(90, kForward) * -kUp));
    EXPECT_THAT(socket->Position(), IsNear(Vec3(0, 0.15f, 0.45f)));
  }
  // Exact equality: afterwards the transforms must be as they were, without rounding left over
  // from the pose.
  EXPECT_EQ(socket->Position(), socket_at_rest);
  EXPECT_THAT(hand->Position(), IsNear(Vec3(0, -1, 0)));
}

class PoseTest : public testing::Test {
 protected:
  // The two legs' own axes differ, as they do in a model file.
  int AddLeg(const std::string& side, float x, Quat axes) {
    // Downwards as seen in the leg's own axes, so each leg hangs straight whatever those axes are.
    const Vec3 down = Inverse(axes) * Vec3(0, -0.5f, 0);
    const int thigh = skeleton.Add("B " + side + " Thigh", hips, {{x, 0, 0}, axes});
    // The calf is an argument and so is added before the foot. The knee therefore has the index
    // just below the foot's, which the test of Reach uses.
    return skeleton.Add("B " + side + " Foot", skeleton.Add("B " + side + " Calf", thigh, {down}),
                        {down});
  }

  Skeleton skeleton;
  int hips = skeleton.Add("B Hips", Skeleton::kNoBone, {{0, 1, 0}});
  int head = skeleton.Add("B Head", hips, {{0, 0.6f, 0}, Euler(0, 0, 90)});
  int left_foot = AddLeg("L", -0.1f, Euler(30, 200, 0));
  int right_foot = AddLeg("R", 0.1f, Euler(0, 40, 75));
  // Last, because it is made from the skeleton once all the bones above have been added.
  Pose pose{skeleton};
};

TEST_F(PoseTest, ALegReachesItsTargetWithTheKneeForwardOrStretchesTowardsIt) {
  pose.Reach(right_foot, {0.1f, 0.4f, 0}, kForward);
  EXPECT_THAT(pose.Model(right_foot).position, IsNear(Vec3(0.1f, 0.4f, 0)));
  // The hip is 0.6 m above the target and both bones measure 0.5 m. The knee is 0.3 m down and
  // sqrt(0.25 - 0.09) = 0.4 m forward.
  EXPECT_THAT(pose.Model(right_foot - 1).position, IsNear(Vec3(0.1f, 0.7f, 0.4f)));
  pose.Reach(right_foot, {0.1f, 1, 5}, kUp);
  // The target is 5 m off and the leg is 1 m long, so it points there at full stretch.
  EXPECT_THAT(pose.Model(right_foot).position, IsNear(Vec3(0.1f, 1, 1)));
}

TEST_F(PoseTest, MirroringGivesTheKickToTheOtherLeg) {
  pose.Local(hips).position.x = 0.2f;
  pose.Reach(right_foot, {0.6f, 0.5f, 0.5f}, kForward);
  pose.Mirror();
  EXPECT_THAT(pose.Model(left_foot).position, IsNear(Vec3(-0.6f, 0.5f, 0.5f)));
  // The left foot stood at x = -0.1 + 0.2 = 0.1 under the shifted hips, and its mirror image now
  // belongs to the right leg.
  EXPECT_THAT(pose.Model(right_foot).position, IsNear(Vec3(-0.1f, 0, 0)));
  // Mirroring must turn the bones and not change their lengths.
  EXPECT_THAT(pose.Local(left_foot).position, IsNear(skeleton.Bones()[left_foot].rest.position));
}

TEST_F(PoseTest, TheHeadTurnsByItsWeightAndNotToWhatIsBehind) {
  const auto facing = [&](Vec3 point, float weight) {
    Pose looking(skeleton);
    looking.LookAt(Skeleton::kNoBone, head, point, {.overall = weight});
    // The head's rest pose is rolled by 90 degrees. Taking that out leaves the direction of the
    // face.
    return looking.Model(head).rotation * Inverse(Euler(0, 0, 90)) * kForward;
  };
  // The head is 1.6 m up, so this point lies 1 m below it.
  EXPECT_THAT(facing({3, 0.6f, 3}, 1), IsNear(Normalized(Vec3(3, -1, 3))));
  // The point is 45 degrees to the side, and half the weight turns the head half as far.
  EXPECT_NEAR(YawOf(facing({3, 1.6f, 3}, 0.5f)), 22.5f, 0.01f);
  EXPECT_THAT(facing({0, 1.6f, -3}, 1), IsNear(kForward));
}

}  // namespace
}  // namespace engine
