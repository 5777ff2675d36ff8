#include "ui/team/players/skill_movie.h"

#include "actionstates/player_controller.h"
#include "actors/avatar/avatar_factory.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/input/input.h"
#include "foundation/tools/menu_tools.h"
#include "foundation/tools/scene_objects.h"
#include "gamedata/shop_datas.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr float kFilmSeconds = 7;
constexpr int kStarTeam = 1;  // the bot team whose players act

// The keys are x, y and the time.
Vec2 PointAt(const std::vector<Vec3>& keys, float time) {
  for (size_t i = 1; i < keys.size(); ++i) {
    const Vec3 from = keys[i - 1], to = keys[i];
    if (time < to.z) return Vec2(from + (to - from) * Clamp01((time - from.z) / (to.z - from.z)));
  }
  return Vec2(keys.back());
}

// The match's idle state and one move of it, without the rules that go with them.
Shared<const engine::AnimatorController> ControllerFor(const std::string& move, int variant) {
  engine::AnimatorGraph graph = MatchAnimatorGraph();
  graph.machines.clear();
  graph.from_any_state.clear();
  std::erase_if(graph.states,
                [&](const auto& state) { return state.name != "Idle" && state.name != move; });
  for (engine::AnimatorState& state : graph.states) {
    engine::AnimatorState plain{.name = state.name, .clips = std::move(state.clips)};
    if (state.name == move) {
      plain.variant = [variant](const engine::Animator&) { return variant; };
      if (!plain.clips.at(variant).loops) plain.routes = {{"end", "Idle"}};
    }
    state = std::move(plain);
  }
  return MakeShared<const engine::AnimatorController>(std::move(graph));
}

// The scene "Movie/" + a skill's id: a player makes one move with the ball, over and over.
class SkillFilm : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, actor, ball, move, variant, cue, keeper, actorPath, ballPath);
  }

  void OnStart() override {
    const PlayerList cast = ShopDatas::GetBotPlayer(kStarTeam, 6)->players;
    const auto part = std::ranges::find_if(
        cast, [&](const SharedPlayer& p) { return (p->position() == protobuf::GK) == keeper; });
    const protobuf::SOCCER_PLAERR_INFO& star = **part;
    AvatarFactory::CreateCharacterAsyn(
        ShopDatas::GetEquipments(star), star.skincolor(),
        GameCommonTool::GetCharacterTexturePixels(), star.playernumber(),
        [film = Ref(this)](Ref<Object> model) { film ? film->Cast(model) : Destroy(model); },
        actor->Layer());
  }

  void OnUpdate() override {
    const float before = time_;
    if (animator_) time_ = std::fmod(time_ + Time().Delta(), ballPath.back().z);
    if (before <= cue && time_ > cue) animator_->Play(engine::HashName(move));
    RectOf(actor)->SetAnchoredPosition(PointAt(actorPath, time_));
    const Vec2 at = PointAt(ballPath, time_);
    RectOf(ball)->SetAnchoredPosition(at);
    ball->SetLocalRotation(Euler(0, 0, -2 * at.x));
  }

  Ref<Object> actor, ball;
  std::string move;  // a state of the match's animator, and the id of its table row
  int variant = 0;
  float cue = 0;  // when it starts
  bool keeper = false;
  std::vector<Vec3> actorPath, ballPath;  // the ball's last key ends the take

 private:
  void Cast(Ref<Object> model) {
    CommonTool::AddGameObjectAtParent(actor, model);
    animator_ = model->GetOrAddComponent<engine::Animator>();
    animator_->SetController(ControllerFor(move, variant));
  }

  Ref<engine::Animator> animator_;
  float time_ = 0;
};

}  // namespace

ENGINE_COMPONENT(SkillFilm);
ENGINE_COMPONENT(DialogPopSkillAnimItem);

void DialogPopSkillAnimItem::ShowSkillAnimKey(std::string_view key) {
  VormDebug::LogError("ShowSkillAnimKey{}", key);
  for (const auto& [id, skill] : ShopDatas::DictSkillPack()) {
    if (key != std::to_string(id)) continue;
    ZOR_UIManager::ShowWindow("NotToBundle/UI/Pop/PopSkillAnim", id, Enum_WindowType::PopWindow);
  }
}

void DialogPopSkillAnimItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, stage, textTitle);
}

void DialogPopSkillAnimItem::InitWindow(const WindowArg& param) {
  const int id = param.As<int>();
  textTitle->SetKey(ShopDatas::DictSkillPack().at(id).skillName);
  engine::DestroyChildrenNow(stage);
  engine::Spawn(fmt::format("Movie/{}", id), stage);
  age_ = 0;
}

void DialogPopSkillAnimItem::OnUpdate() {
  const engine::Input& input = engine::Input::Instance();
  // Not the press that started it. It ends late in the frame, so that the press which ends it does
  // nothing else.
  const bool dismissed = age_ > 0.1f && (input.AnyPressed() || !input.Touches().empty());
  age_ += Time().UnscaledDelta();
  if (dismissed || age_ > kFilmSeconds) engine::TweenDelay(this, 0, [this] { DestoryItSelfNow(); });
}

}  // namespace soccer
