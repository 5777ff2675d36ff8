// The players' motions, on every clip of their controllers.

#include <gmock/gmock.h>

#include <set>

#include "actionstates/controller/player_clips.h"
#include "actionstates/player_controller.h"
#include "actionstates/poses/motion.h"
#include "actors/avatar/avatar_factory.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/pose.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "gamedata/shop_datas.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

namespace soccer {
namespace {

using engine::AnimatorState;
using engine::Clip;
using engine::Joint;
using engine::Pose;
using engine::Skeleton;

constexpr std::string_view kShop = "NotToBundle/UI/Animator/ShopAnimatorController";
constexpr std::string_view kPreview = "AssetToBundle/Animator/CaculateAnimator";
constexpr std::string_view kPortrait = "NotToBundle/UI/Animator/PoseAnimatorController";
constexpr float kBallRadius = 0.15f;

// Computes the pose at a chosen moment of a clip directly, without playing up to it. `skeleton`
// mirrors the bones of a spawned body, `Sample` fills a pose for it and places the body, and
// `Point` and `Gap` measure the result in world space.
class Poses : public testing::Test {
 protected:
  Poses() {
    EasyDataManager::Instance().dataManager.Load();
    // The bones are read before a controller is set, while the body still has the pose it was
    // spawned with.
    AddBones(*body, Skeleton::kNoBone);
    Use(kMatchAnimatorControllerPath);
  }

  // Goes depth first and adds one entry to `bones` and one joint to `skeleton` for each child
  // before going below it, so both use the same index. The gallery relies on this when it copies a
  // pose. The body itself is no joint; its children are the roots.
  void AddBones(const Object& object, int parent) {
    for (const auto& child : object.ChildList()) {
      const Joint rest{child->LocalPosition(), child->LocalRotation()};
      bones.emplace_back(child.get());
      AddBones(*child, skeleton.Add(child->Name(), parent, rest));
    }
  }

  void Use(std::string_view controller) {
    animator->SetController(engine::LoadAnimatorController(controller));
  }
  const std::vector<AnimatorState>& States() const {
    return animator->Controller()->Graph().states;
  }
  // The controller in use must have a state of this name; the lookup does not check.
  const AnimatorState& State(std::string_view name) const {
    return *std::ranges::find(States(), name, &AnimatorState::name);
  }

  // The pose at a time of a clip, with the body where the root motion has taken it.
  Pose Sample(const AnimatorState& state, int variant, float time) {
    const Clip& clip = state.clips.at(variant);
    // The pose gets the animator as well as the time. For a looping clip the animator is therefore
    // put at the same point of the cycle, and the tick of 0 applies that without moving on.
    if (clip.loops) {
      animator->Play(state.name, time / clip.length);
      animator->Tick(0);
    }
    // Place and heading are set outright from the clip's tracks and not added up, so samples can
    // be taken in any order.
    body->SetPosition(clip.travel.At(time));
    body->SetRotation(AngleAxis(clip.turn.At(time), kUp));
    Pose pose(skeleton);
    animator->Controller()->Graph().pose->Sample({*animator, state, clip, variant, time}, pose);
    return pose;
  }

  int Bone(const std::string& name) const { return skeleton.Find("Bip001 " + name); }
  // `on` is an offset in the bone's own space. The pose takes it to the body's space, and the
  // body's transform, scale included, to the world.
  Vec3 Point(const Pose& pose, const std::string& bone, Vec3 on = kZero) const {
    return body->TransformPoint((pose.Model(Bone(bone)) * Joint{on}).position);
  }

  // How far the nearer of a pair, or a single part, is from the centre of the ball.
  float Gap(const Pose& pose, const std::string& part, Vec3 ball) const {
    // The offsets move the measured point from the joint towards the surface that plays the ball.
    // Hands and calves are measured at the joint itself.
    if (part == "Head") return Distance(Point(pose, part, {0, 0.33f, 0.2f}), ball);
    if (part == "Spine2") return Distance(Point(pose, part, {0, 0.05f, 0.14f}), ball);
    const Vec3 on = part == "Foot" ? Vec3(0, -0.03f, 0.1f) : kZero;
    return std::min(Distance(Point(pose, "L " + part, on), ball),
                    Distance(Point(pose, "R " + part, on), ball));
  }

  test::TestRuntime runtime;
  Ref<Object> body = engine::Spawn(AvatarFactory::kSkeletonPath);
  Ref<engine::Animator> animator = body->GetOrAddComponent<engine::Animator>();
  Skeleton skeleton;
  std::vector<Ref<Object>> bones;
};

TEST_F(Poses, EveryRowMeetsTheBallAtItsContactFrame) {
  const auto expect = [&](const char* state, int id, int frame, const char* part, Vec3 ball) {
    // The ball stays where the row puts it while the body grows or shrinks, so the pose has to
    // make up for longer or shorter limbs.
    for (const float scale : {0.9f, 1.f, 1.1f}) {
      body->SetLocalScale(Vec3(scale));
      // Rows count frames at 60 a second: frame 30 is half a second.
      const Pose pose = Sample(State(state), id, static_cast<float>(frame) / 60);
      EXPECT_LT(Gap(pose, part, ball), 0.2f) << state << " " << id << " at scale " << scale;
    }
  };
  // Rows from 5000 on are looked up here with `at`, which throws for an id that is not listed, so
  // a new restart row needs an entry.
  const std::map<int, const char*> restarts{
      {5000, "KeeperThrow"}, {5002, "ThrowIn"},  {6000, "Punt"},       {6100, "Punt"},
      {6001, "GoalKick"},    {6012, "GoalKick"}, {7001, "CornerKick"}, {7002, "CornerKick"}};
  for (const auto& [key, row] : ShopDatas::DicPassBall()) {
    const char* part = row.ID / 1000 == 5 ? "Hand" : row.touchType > 0 ? "Head" : "Foot";
    // `Gap` measures to the ball's centre, so the height of a pass is raised by the radius, as it
    // is for a gather below. Shots, saves and other stops use their rows as they stand.
    expect(row.ID < 5000 ? "GetPass" : restarts.at(row.ID), row.ID, row.getFrame, part,
           {row.getx, row.gety + kBallRadius, row.getz});
  }
  for (const auto& [key, row] : ShopDatas::DicShootBall()) {
    expect(row.ID == 6000 ? "FreeKickShoot" : "GetShoot", row.ID, row.getFrame,
           row.shotType == 1 ? "Head" : "Foot", {row.getx, row.gety, row.getz});
  }
  for (const auto& [key, row] : ShopDatas::DicStopBall()) {
    const Vec3 ball{row.ballX, row.ballY, row.ballZ};
    if (row.ID >= 5000) {
      expect("KeeperGather", row.ID, row.passFrame, "Hand", ball + kUp * kBallRadius);
    } else {
      // The last digit of the id picks the part: 2300 the foot, 1001 the calf, 1002 the chest.
      // Only 0 to 2 fit the array.
      expect("StopBall", row.ID, row.passFrame, std::array{"Foot", "Calf", "Spine2"}[row.ID % 10],
             ball);
    }
  }
  for (const auto& [key, row] : ShopDatas::DicSaveBall()) {
    expect("KeeperSave", row.ID, row.touchFrame, "Hand", {row.x, row.y, row.z});
  }
}

TEST_F(Poses, NoJointBendsBackwardsAndNothingGoesThroughTheGrass) {
  const auto fault_in = [&](const Pose& pose) -> std::string {
    // Positive when the lower bone is swung to the front of the upper one.
    const auto flex = [&](const std::string& upper, const std::string& lower,
                          const std::string& end) {
      const Vec3 front = body->Rotation() * pose.Model(Bone(upper)).rotation * kForward;
      const Vec3 along = Normalized(Point(pose, lower) - Point(pose, upper));
      // Taking out the share of `front` that runs along the upper bone makes a straight limb score
      // 0, however the bone is turned.
      return Dot(Normalized(Point(pose, end) - Point(pose, lower)),
                 front - along * Dot(front, along));
    };
    for (const std::string& side : {std::string("L "), std::string("R ")}) {
      // Knees may fold only backwards and elbows only forwards, with 0.02 to spare for a straight
      // limb. The comparisons are negated so that a NaN, which fails every comparison, counts as a
      // fault too.
      if (!(flex(side + "Thigh", side + "Calf", side + "Foot") < 0.02f)) return side + "knee";
      if (!(flex(side + "UpperArm", side + "Forearm", side + "Hand") > -0.02f))
        return side + "elbow";
      // One point towards the toes and one near the heel, so a foot that tips either way is
      // noticed.
      for (const Vec3& sole : {Vec3(0, -0.09f, 0.18f), Vec3(0, -0.09f, -0.05f)}) {
        if (Point(pose, side + "Foot", sole).y < -0.02f) return side + "foot in the grass";
      }
      if (Point(pose, side + "Calf").y < -0.02f) return side + "knee in the grass";
    }
    return "";
  };
  for (const std::string_view controller :
       {kShop, kPreview, kPortrait, kMatchAnimatorControllerPath}) {
    Use(controller);
    for (const AnimatorState& state : States()) {
      for (const auto& [variant, clip] : state.clips) {
        // Looks at every second frame, while the failure message gives the time in frames of a
        // sixtieth.
        for (float time = 0; time <= clip.length; time += 1.f / 30) {
          const std::string fault = fault_in(Sample(state, variant, time));
          if (fault.empty()) continue;
          ADD_FAILURE() << state.name << " " << variant << " frame " << time * 60 << ": " << fault;
          // The first bad moment stands for its clip; the search goes on with the next one.
          break;
        }
      }
    }
  }
}

TEST_F(Poses, ACaughtBallStaysInTheKeepersHands) {
  for (const char* name : {"KeeperSave", "KeeperGather"}) {
    for (const auto& [id, clip] : State(name).clips) {
      if (id < 2000) continue;  // a parry
      float widest = 0;
      // Starts at the contact, as the hands need not be near the ball before it. The socket is in
      // the body's space, so it has to go through the body's transform to be compared with the
      // hands.
      for (float time = clip.contact->time; time < clip.length; time += 1.f / 30) {
        const Pose pose = Sample(State(name), id, time);
        const Vec3 ball = body->TransformPoint(clip.SocketAt(player_clips::kHeldSocket, time));
        widest = std::max(widest, Gap(pose, "Hand", ball));
      }
      // The limit is 0.3 from the ball's centre to the nearer hand, at the worst moment of the
      // clip.
      EXPECT_LT(widest, 2 * kBallRadius) << name << " " << id;
    }
  }
}

TEST_F(Poses, ARunnersFootStaysWhereHePutsIt) {
  const struct {
    const char* state;
    int variant;
    float speed;  // that the state adds to the root motion
  } gaits[] = {{"Run", 0, 4}, {"StepByStep", 0, 4}, {"DribbleRun", 2, 0}, {"DribbleRun", 3, 0}};
  for (const auto& [name, variant, speed] : gaits) {
    const AnimatorState& state = State(name);
    const auto foot_at = [&, variant = variant, speed = speed](float share) {
      const float time = state.clips.at(variant).length * share;
      // A clip of Run or StepByStep leaves out the 4 units a second that its state adds. Without
      // them here, a planted foot would seem to slide backwards. The dribbling clips need no such
      // addition, so their speed is 0.
      return Point(Sample(state, variant, time), "R Foot") + kForward * speed * time;
    };
    // From 3 to 20 percent of the cycle the right foot may drift by less than 0.03 over the
    // ground. The next check wants it 0.1 higher at 55 percent than at 10, so a foot that never
    // lifts cannot pass.
    EXPECT_LT(Length(Flat(foot_at(0.2f) - foot_at(0.03f))), 0.03f) << name;
    EXPECT_GT(foot_at(0.55f).y, foot_at(0.1f).y + 0.1f) << name;
  }
}

TEST_F(Poses, TheShopShowsAnItemOffOnceAndThePreviewRepeatsItsCelebration) {
  const auto after = [&](int frames) {
    for (int i = 0; i < frames; ++i) animator->Tick(1.f / 60);
    return animator->CurrentState().name;
  };
  Use(kShop);
  animator->SetInteger("PoseType", protobuf::Equipment::Shoes);
  EXPECT_EQ(after(5), "ShowBoots");
  EXPECT_EQ(after(120), "OnShow");

  Use(kPreview);
  animator->SetInteger("ActionType", 32);
  EXPECT_EQ(after(5), "Celebrate");
  // `ActionType` is set only once: after the pause the celebration has to start again by itself,
  // and with the same variant.
  EXPECT_EQ(after(250), "Breather");
  EXPECT_EQ(after(60), "Celebrate");
  EXPECT_EQ(animator->CurrentState().variant, 32);
}

TEST(MotionFiles, AFaultIsReportedWithItsLine) {
  for (const char* line :
       {"0 elbow 3", "99 head 1", "0 =nowhere", "motion nod 5", "motion b 5 fast"}) {
    const std::string text = std::string("pose stand\nmotion nod 10\n") + line;
    EXPECT_THAT([&] { poses::MotionLibrary().Add("nod.poses", text); },
                testing::ThrowsMessage<std::invalid_argument>(testing::StartsWith("nod.poses:3: ")))
        << line;
  }
}

// The gallery finds the ball by its name, and the camera by its tag. The ball's scale of 0.3 is
// twice `kBallRadius`.
constexpr char kStage[] = R"(
<Object>
  <Camera tag="MainCamera" field-of-view="17" background="#cfe6f5"/>
  <Light rotation="55 220 0" color="0.47 0.44 0.36" sky="0.65 0.68 0.78" shadow-area="16 6 16"/>
  <Mesh mesh="Meshes/Ground" at="0 -0.02 0" scale="20"><Material shader="Lit" _Color="#58a848"/></Mesh>
  <Mesh name="Ball" mesh="Meshes/Sphere" scale="0.3"><Material shader="Lit" _Color="#ffffff"/></Mesh>
</Object>)";

// Of the states that have a clip for each table row, these rows show every motion.
const std::map<std::string, std::set<int>> kRowsToShow{
    {"DribbleStart", {1000}},
    {"DribbleTurn", {90, 180}},
    {"StopBall", {1000, 1001, 1002, 2300}},
    {"KeeperGather", {5100, 5600}},
    {"KeeperSave", {1110, 1350, 2250, 2330, 2440, 2590}},
    {"Pass", {1100, 2300, 4100}},
    {"GetPass", {1130}},
    {"Shoot", {1500, 2100}},
    {"GetShoot", {2110, 2120, 2140}},
    {"DummyShot", {}},
    {"FallDown", {1100, 1300, 1500}},
    {"Block", {10, 21, 30}},
    {"Wall", {0, 1}},
    {"WallJump", {10, 21}},
    {"Dejection", {0, 1000, 1001, 1002, 1003, 1004}},
    {"Celebrate", {0, 1, 2, 4, 8, 16, 32, 300}},
};

TEST_F(Poses, StripsForTheGallery) {
  if (!test::GalleryWanted()) GTEST_SKIP() << "only for the gallery";
  constexpr int kPictures = 12, kWidth = 160, kHeight = 200;
  test::AttachPictures(kWidth, kHeight);
  engine::Resources::Instance().AddFile("Stage.xml", kStage);
  const Ref<Object> stage = engine::Spawn("Stage");
  const Ref<engine::Camera> camera = engine::Camera::Main();
  const Ref<Object> ball = stage->FindDeep("Ball");

  AvatarFactory::Items outfit;
  for (const int id : {0, 101, 1100, 2100, 3001, 5000}) outfit.push_back(ShopDatas::Item(id));
  Ref<Object> model;
  AvatarFactory::CreateCharacterAsyn(outfit, {}, 512, 9, [&](Ref<Object> made) { model = made; });
  // The model is handed over in a callback that may come some frames later, so the runtime runs on
  // before the model is required.
  runtime.RunFrames(10);
  ASSERT_TRUE(model);

  const auto draw = [&](const AnimatorState& state, int variant, float time) {
    const Clip& clip = state.clips.at(variant);
    const Pose pose = Sample(state, variant, time);
    // The pose belongs to the bare skeleton. It is copied to the dressed model bone by bone,
    // matched by name, as the model is a separate object.
    for (int i = 0; i < static_cast<int>(bones.size()); ++i) {
      const Ref<Object> bone = model->FindDeep(bones[i]->Name());
      bone->SetLocalPosition(pose.Local(i).position);
      bone->SetLocalRotation(pose.Local(i).rotation);
    }
    model->SetPosition(body->Position());
    model->SetRotation(body->Rotation());
    const Vec3 held = clip.SocketAt(player_clips::kHeldSocket, time);
    // A held position other than `kAtFeet` means that the clip itself carries the ball at this
    // moment.
    const bool is_carried = held != player_clips::kAtFeet;
    const bool keeps_it =
        clip.SocketAt(player_clips::kHeldSocket, clip.length) == player_clips::kInArms;
    // In a clip with a contact the ball is shown up to that moment, and beyond it only if the clip
    // ends with the ball in his arms. Without a contact it is shown only while carried.
    ball->SetActive(clip.contact ? keeps_it || time <= clip.contact->time : is_carried);
    // Until it is carried, the ball waits at the point of contact, so the strip shows the body
    // moving to meet it.
    ball->SetPosition(clip.contact && !is_carried ? clip.contact->point
                                                  : body->TransformPoint(held));
    const Vec3 chest = Point(pose, "Spine2");
    // The view is never centred lower than 1, so a man on the ground appears low in the picture
    // with the camera still above him.
    const Vec3 focus = WithY(chest, std::max(1.f, chest.y));
    // Motions that stay in place, with neither travel nor a speed of their own, are also seen from
    // the front; the others are seen from the side, where strides show.
    const bool from_front = state.name == "KeeperSave" || state.name == "KeeperTackle" ||
                            state.name == "Celebrate" || state.name == "Dejection" ||
                            (clip.travel.Empty() && state.speed.empty());
    // The two offsets swap x and z, so the distance, and with it the scale of the pictures, is the
    // same for both views.
    camera->GetObject().SetPosition(focus +
                                    (from_front ? Vec3(3, 1.2f, 7.4f) : Vec3(7.4f, 1.2f, 3)));
    camera->GetObject().LookAt(focus);
    return camera->Photograph(kWidth, kHeight)->Pixels();
  };
  for (const std::string_view controller : {kShop, kPortrait, kMatchAnimatorControllerPath}) {
    Use(controller);
    for (const AnimatorState& state : States()) {
      for (const auto& [variant, clip] : state.clips) {
        const auto rows = kRowsToShow.find(state.name);
        // A state that is not in the map shows all its clips, and one with an empty set, such as
        // DummyShot, shows none.
        if (rows != kRowsToShow.end() && !rows->second.contains(variant)) continue;
        // The fifth picture is the contact.
        engine::Track<float> times{{0, 0}, {kPictures, clip.length}};
        // Without a contact the clip's end belongs to picture 12, one past the last, so a loop
        // does not show its first pose twice. With a contact the last picture, 11, is the end
        // itself.
        if (clip.contact) times = {{0, 0}, {4, clip.contact->time}, {kPictures - 1, clip.length}};
        engine::Bitmap strip(kWidth * kPictures, kHeight);
        for (int i = 0; i < kPictures; ++i) {
          strip.Paste(draw(state, variant, times.At(static_cast<float>(i))), i * kWidth, 0);
        }
        test::SaveToGallery(fmt::format("poses/{}_{}", state.name, variant),
                            engine::Texture(strip));
      }
    }
  }
}

}  // namespace
}  // namespace soccer
