/*
 * Drives the scene, template and tween code through small simulated runs and checks what comes
 * out. Each test, or each table case, builds its own TestRuntime, which supplies the clock, scene,
 * resources and random numbers that the engine calls below it use, so the runtime has to be
 * constructed before anything else. Recorder components write their lifecycle hooks and sequence
 * steps into a shared per-runtime list. Tests advance time by whole frames or seconds, then drain
 * that list and compare it in order, so a check sees just what happened since the previous drain.
 */
#include "engine/scene/scene.h"

#include <gmock/gmock.h>

#include "engine/core/resources.h"
#include "engine/scene/template.h"
#include "engine/scene/tween.h"
#include "support/test_runtime.h"

namespace engine {
namespace {

using soccer::test::TestRuntime;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// One list per runtime: a second runtime created inside the first starts with an empty one, as
// TwoRuntimesShareNothing checks.
PerRuntime<std::vector<std::string>> calls;

class Recorder : public Component {
 public:
  // A nested record, so that a template can bind through a path such as rows[0].label as well as
  // through a Field element.
  struct Row {
    void DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, weight, label); }
    int weight = 0;
    Ref<Object> label;
  };

  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, order, speed, rows, posts);
    // Optional, so a template may leave partner unbound; the object named other in Goal.xml does.
    // A plain Ref field such as Needy's target makes the load fail instead.
    ENGINE_OPTIONAL_FIELDS(fields, partner);
  }
  // Read from a field so that a test or a template can set it. Lower values start and update
  // first.
  int UpdateOrder() const override { return order; }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  // The text is taken by value because the coroutine frame then owns a copy. A reference to the
  // caller's temporary would dangle once co_await suspends.
  Sequence NoteAfter(float seconds, std::string what) {
    co_await Seconds(seconds);
    Note(what);
  }
  // The waits run one after the other, so the notes fall 0.5 and 1 second after the start.
  Sequence NoteTwice() {
    Sequence first = NoteAfter(0.5f, "first");
    co_await first;
    Sequence second = NoteAfter(0.5f, "second");
    co_await second;
  }
  // Runs on after destroying its own object: the code up to the next co_await must still execute
  // and read the object's name, but the sequence must not be resumed after it.
  Sequence DestroySelfAndGoOn() {
    DestroyNow(GetObject());
    Note("still running");
    co_await NextFrame();
    Note("never");
  }
  void Note(const std::string& what) { calls->push_back(GetObject().Name() + ' ' + what); }

  int order = 0;
  float speed = 0;
  std::vector<Row> rows;
  std::vector<Ref<Object>> posts;
  Ref<Recorder> partner;
};
// Lets templates name the class in a component attribute. Loud and Showy do without it, since they
// are added only from C++.
ENGINE_COMPONENT(Recorder);

class Needy : public Component {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, target); }
  Ref<Recorder> target;
};
ENGINE_COMPONENT(Needy);

Ref<Recorder> NewRecorder(std::string name, Ref<Object> parent = nullptr) {
  return Object::Create(std::move(name), parent)->AddComponent<Recorder>();
}

// Leaves the list empty, so consecutive checks don't see the same call twice.
std::vector<std::string> TakeCalls() { return std::exchange(*calls, {}); }

// For tests that run many frames, where the per-frame update entries would bury the rest. It
// matches on the ending, so a custom note ending in "update" would vanish too.
std::vector<std::string> TakeCallsButUpdates() {
  std::vector<std::string> taken = TakeCalls();
  std::erase_if(taken, [](const std::string& call) { return call.ends_with("update"); });
  return taken;
}

TEST(Scene, HooksWaitForTheFirstShowingAndRunInOrder) {
  TestRuntime runtime;
  const Ref<Object> parent = Object::Create("parent");
  // Hidden before the recorders are added, so that none of their hooks may run yet.
  parent->SetActive(false);
  // The one created first gets the higher order, which makes creation order and update order
  // disagree. Create and enable then follow creation order, start and update follow order.
  const Ref<Recorder> late = NewRecorder("late", parent), early = NewRecorder("early", parent);
  early->order = -1;
  runtime.RunFrames(1);
  EXPECT_THAT(TakeCalls(), IsEmpty());

  parent->SetActive(true);
  EXPECT_THAT(TakeCalls(),
              ElementsAre("late create", "late enable", "early create", "early enable"));
  runtime.RunFrames(1);
  EXPECT_THAT(TakeCalls(), ElementsAre("early start", "late start", "early update", "late update"));

  Destroy(parent);
  // Destroy only takes effect during the next frame, unlike DestroyNow, so the reference still
  // holds here.
  EXPECT_TRUE(late);
  runtime.RunFrames(1);
  EXPECT_THAT(TakeCallsButUpdates(),
              ElementsAre("late disable", "late destroy", "early disable", "early destroy"));
  EXPECT_FALSE(late);
  // Going through an emptied reference throws instead of touching the dead component.
  EXPECT_THROW(late->Note(""), EmptyReference);
}

TEST(Scene, ASequenceEndsWithItsOwnerOrWhenItIsHidden) {
  TestRuntime runtime;
  const Ref<Recorder> kept = NewRecorder("kept"), dying = NewRecorder("dying"),
                      hidden = NewRecorder("hidden"), suicidal = NewRecorder("suicidal");
  runtime.RunFrames(1);
  for (const Ref<Recorder>& each : {kept, dying, hidden}) each->Start(each->NoteTwice());
  // Hiding the object ends its sequence but not this delayed call, which is why "hidden called" is
  // still expected at 0.9 seconds, before "kept second" at 1.
  hidden->CallAfter(0.9f, [hidden] { hidden->Note("called"); });
  runtime.RunFrames(29);
  // Drops everything up to frame 29. A half-second wait ends on frame 30, so a note that came
  // early would be discarded here and missed below.
  TakeCalls();
  runtime.RunFrames(1);
  EXPECT_THAT(TakeCallsButUpdates(), ElementsAre("kept first", "dying first", "hidden first"));

  DestroyNow(dying->GetObject());
  hidden->GetObject().SetActive(false);
  suicidal->Start(suicidal->DestroySelfAndGoOn());
  // Start runs the sequence at once up to its first wait, so the note is there before any frame
  // has passed.
  EXPECT_EQ(TakeCalls().back(), "suicidal still running");
  runtime.Run(1);
  EXPECT_THAT(TakeCallsButUpdates(), ElementsAre("hidden called", "kept second"));
}

TEST(Scene, AHandlerMayReplaceItselfOrDestroyItsEvent) {
  TestRuntime runtime;
  auto event = std::make_unique<Event<int>>();
  std::vector<int> heard;
  const Ref<Object> owner = Object::Create("owner"), gone = Object::Create("gone");
  event->Add(gone, [&](int) { heard.push_back(-1); });
  // The captured string shows whether the running handler outlives its own replacement: mine is
  // read after Set has swapped the handler out, giving 1 + 100 = 101.
  event->Add(owner, [&, mine = std::string(100, 'x')](int value) {
    event->Set(owner, [&](int next) {
      // Destroys the event while it is still calling this handler; the push after it must work and
      // gives 2 * 10 = 20.
      event.reset();
      heard.push_back(next * 10);
    });
    heard.push_back(value + static_cast<int>(mine.size()));
  });
  // A handler goes with its owner, so -1 is never heard.
  DestroyNow(gone);
  (*event)(1);
  (*event)(2);
  EXPECT_THAT(heard, ElementsAre(101, 20));
}

TEST(Scene, AFailureIsCountedAndTheFrameGoesOn) {
  TestRuntime runtime;
  const Ref<Recorder> recorder = NewRecorder("a");
  // partner is empty, so this throws inside the frame. The second callback, due in the same frame,
  // must still run, and the failure is kept as a fault.
  recorder->CallAfter(0, [recorder] { recorder->partner->Note("unreachable"); });
  recorder->CallAfter(0, [recorder] { recorder->Note("next"); });
  runtime.RunFrames(1);
  EXPECT_EQ(TakeCalls().back(), "a next");
  EXPECT_THAT(runtime.TakeFaults(), ElementsAre(HasSubstr("empty reference")));
}

TEST(Scene, TwoRuntimesShareNothing) {
  TestRuntime first(7);
  NewRecorder("a");
  Time().SetScale(0);
  // The first draw from seed 7. The second runtime has the same seed, so its first draw must
  // match; an extra draw on either side would break the comparison.
  const uint32_t draw = GameRandom().Next();
  {
    TestRuntime second(7);
    EXPECT_THAT(*calls, IsEmpty());
    EXPECT_FALSE(Object::FindInScene("a"));
    EXPECT_EQ(Time().Scale(), 1);
    EXPECT_EQ(GameRandom().Next(), draw);
  }
  // With the inner runtime gone, the outer one is current again and its scene is intact.
  EXPECT_TRUE(Object::FindInScene("a"));
}

TEST(Scene, ReparentingKeepsWorldOrLocalPlacement) {
  TestRuntime runtime;
  const Ref<Object> parent = Object::Create("parent"), child = Object::Create("child");
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale(Vec3(2));
  child->SetPosition({14, 0, 0});
  child->SetParent(parent, Keep::kWorld);
  // The child is 4 along world x from the parent. Undoing the 90 degree yaw turns that into local
  // z, and undoing the scale of 2 leaves 2. Its unrotated world facing becomes -90, read back as
  // 270.
  EXPECT_LT(Distance(child->LocalPosition(), {0, 0, 2}), 1e-5f);
  EXPECT_NEAR(child->LocalEulerAngles().y, 270, 1e-3f);
  // Keeping the local values instead lets the child jump: the local 0, 0, 2 is now its world
  // position.
  child->SetParent(nullptr, Keep::kLocal);
  EXPECT_LT(Distance(child->Position(), {0, 0, 2}), 1e-5f);
}

TEST(Scene, ALoadReplacesAllButWhatIsKept) {
  TestRuntime runtime;
  Resources::Instance().AddFile("Scenes/Next.xml", R"(<Scene><Object name="new"/></Scene>)");
  const Ref<Object> dropped = Object::Create("dropped"), kept = Object::Create("kept");
  kept->KeepAcrossScenes();
  const Shared<SceneLoad> load = Scene::Instance().Load("Next");
  // Load only schedules the change, so the old scene is untouched until frames run.
  EXPECT_TRUE(dropped);
  runtime.RunFrames(2);
  EXPECT_TRUE(load->done);
  EXPECT_THAT(Scene::Instance().Roots(), ElementsAre(kept, Object::FindInScene("new")));
}

// Interfaces behind other bases, so that a cast has to move the pointer.
struct Heard {
  virtual ~Heard() = default;
  int volume = 1;
};
struct Seen {
  virtual ~Seen() = default;
  int size = 2;
};
class Loud : public Component, public Heard {};
// Seen comes before Heard here, so Heard sits at a different offset than in Loud. An offset found
// for one class must not be reused for the other.
class Showy : public Component, public Seen, public Heard {};

TEST(Scene, ComponentsAreFoundByTheirInterfacesAgainAndAgain) {
  TestRuntime runtime;
  const Ref<Object> object = Object::Create("stage");
  object->AddComponent<Recorder>();
  const Ref<Showy> showy = object->AddComponent<Showy>();
  const Ref<Loud> loud = object->AddComponent<Loud>();
  // Repeats the same lookups so that answers remembered from the first round are checked as well,
  // including the failed ones.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(object->FindComponent<Seen>(), static_cast<Seen*>(showy.Get()));
    EXPECT_EQ(object->FindComponent<Heard>(), static_cast<Heard*>(showy.Get()));
    std::vector<Heard*> heard;
    for (const auto& component : object->ComponentList()) {
      if (auto* found = CachedCast<const Heard>(component.get())) {
        heard.push_back(const_cast<Heard*>(found));
      }
    }
    EXPECT_THAT(heard,
                ElementsAre(static_cast<Heard*>(showy.Get()), static_cast<Heard*>(loud.Get())));
    EXPECT_EQ(CachedCast<Seen>(static_cast<Component*>(loud.Get())), nullptr);
    EXPECT_EQ(CachedCast<Seen>(static_cast<Component*>(nullptr)), nullptr);
  }
}

TEST(Template, BindsFieldsAndACloneRefersToItsOwnParts) {
  TestRuntime runtime;
  Resources& files = Resources::Instance();
  files.AddFile("Theme/test.xml",
                R"(<Theme><Style name="test-fast" speed="9" order="2"/></Theme>)");
  files.AddFile(
      "Post.xml",
      R"(<Object tag="$tag"><Param name="tag"/><Object name="top"><Slot/></Object></Object>)");
  files.AddFile("Goal.xml", R"(
    <Object component="Recorder" style="test-fast" order="1" partner="#other">
      <Include src="Post" id="posts[1]" tag="Post" at="0 0 3"><Object name="flag"/></Include>
      <Object id="rows[0].label" name="other" component="Recorder"/>
      <Field name="rows"><Item weight="5"/></Field>
    </Object>)");
  // Goal.xml is found although the name asks for a .prefab. Its own order of 1 beats the style's
  // 2, while speed comes from the style.
  const Ref<Object> clone = Spawn("Goal.prefab");
  const Ref<Recorder> goal = clone->GetComponent<Recorder>();
  EXPECT_EQ(clone->Name(), "Goal(Clone)");
  EXPECT_EQ(goal->speed, 9);
  EXPECT_EQ(goal->order, 1);
  // Binding posts[1] grows the list to two and leaves the first entry empty.
  EXPECT_THAT(goal->posts, ElementsAre(nullptr, clone->Child(0)));
  EXPECT_EQ(goal->posts[1]->Tag(), "Post");
  // The flag given inside the Include lands where Post.xml has its Slot, under top, and inherits
  // the position set by at.
  EXPECT_EQ(goal->posts[1]->Find("top/flag")->Position(), Vec3(0, 0, 3));
  // Row 0 is filled from two places, the id path and the Field element, and neither may wipe out
  // what the other wrote.
  EXPECT_EQ(goal->rows.at(0).weight, 5);
  EXPECT_EQ(goal->rows[0].label, clone->Find("other"));
  EXPECT_EQ(&goal->partner->GetObject(), clone->Find("other").Get());
}

TEST(Template, ABrokenOneIsRefusedWithItsFileAndLine) {
  std::string nested;
  for (int i = 0; i < 200'000; ++i) nested += "<Object>";
  // Closing every tag leaves the depth as the only thing wrong with this text.
  for (int i = 0; i < 200'000; ++i) nested += "</Object>";
  const std::pair<std::string, const char*> kCases[] = {
      {R"(<Object component="Nothing"/>)", "unknown component 'Nothing'"},
      {R"(<Object component="Recorder" sped="1"/>)", "no field 'sped'"},
      {R"(<Object component="Recorder" speed="fast"/>)", "not a number"},
      {R"(<Object style="no-such"/>)", "no style 'no-such'"},
      {R"(<Include src="Nowhere"/>)", "no template 'Nowhere'"},
      {R"(<Include src="Broken"/>)", "without end"},
      {R"(<Gadget/>)", "unknown element"},
      {R"(<Object component="Needy"/>)", "nothing binds Needy's target"},
      {R"(<Object component="Needy"><Object id="target"/></Object>)", "lacks the component"},
      {R"(<Object name=></Object>)", ""},
      {nested, "nested too deeply"},
  };
  for (const auto& [line, reason] : kCases) {
    TestRuntime runtime;
    // The case goes on the second line, which is why each message must name Broken.xml:2. An empty
    // reason matches any message, so the malformed attribute is checked for its position alone.
    Resources::Instance().AddFile("Broken.xml", fmt::format("<Object>\n{}\n</Object>", line));
    EXPECT_THAT([] { LoadTemplate("Broken"); },
                testing::ThrowsMessage<TemplateError>(
                    testing::AllOf(HasSubstr("Broken.xml:2: "), HasSubstr(reason))))
        << line.substr(0, 100);
  }
}

TEST(Tween, FollowsItsOptions) {
  struct Case {
    const char* name;
    // Receives the tween just started; the expected values follow from its easing. By default half
    // the time covers 1 - 0.5 * 0.5 = 0.75 of the way, so 17.5. Relative adds 20 to the start,
    // giving 10 + 15 = 25, and From runs from 20 back to 10, giving 12.5.
    std::function<void(Tween)> options;
    // Of a one-second tween from 10 to 20.
    float after_half, after_one_and_half;
  };
  const Case kCases[] = {
      {"out-quadratic", [](Tween) {}, 17.5f, 20},
      {"snapping", [](Tween t) { t.SetEase(Ease::kInCubic).Snapping(); }, 11, 20},
      {"relative", [](Tween t) { t.Relative(); }, 25, 30},
      {"from", [](Tween t) { t.From(); }, 12.5f, 10},
      {"delayed", [](Tween t) { t.SetDelay(1); }, 10, 17.5f},
      {"paused", [](Tween t) { t.Pause(); }, 10, 10},
      {"yoyo", [](Tween t) { t.SetEase(Ease::kInQuad).SetLoops(2, LoopMode::kYoyo); }, 12.5f,
       12.5f},
      {"frozen", [](Tween) { Time().SetScale(0); }, 10, 10},
      {"unscaled", [](Tween t) { t.Unscaled(), Time().SetScale(0); }, 17.5f, 20},
  };
  for (const Case& each : kCases) {
    TestRuntime runtime;
    const Ref<Object> object = Object::Create("object");
    object->SetPosition({10, 0, 0});
    each.options(TweenPosition(object, Axis::kX, 20, 1));
    runtime.Run(0.5);
    EXPECT_NEAR(object->Position().x, each.after_half, 0.01f) << each.name;
    runtime.Run(1);
    EXPECT_NEAR(object->Position().x, each.after_one_and_half, 0.01f) << each.name;
  }
}

TEST(Tween, OneStartedByACallbackWaitsAFrameAndEndsWithItsOwner) {
  TestRuntime runtime;
  const Ref<Object> object = Object::Create("object");
  bool finished = false;
  // A tween of zero length completes in the first frame. The one its callback starts must not
  // advance in that same frame, so the scale is still exactly 0.3 there.
  TweenScale(object, Vec3(0.3f), 0).OnComplete([&] {
    TweenScale(object, kOne, 1).OnComplete([&] { finished = true; });
  });
  runtime.RunFrames(1);
  EXPECT_EQ(object->LocalScale(), Vec3(0.3f));
  runtime.RunFrames(1);
  EXPECT_GT(object->LocalScale().x, 0.3f);
  DestroyNow(object);
  // Longer than the second tween's one second, so its callback would have run by now had the tween
  // survived its object.
  runtime.Run(2);
  EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace engine
