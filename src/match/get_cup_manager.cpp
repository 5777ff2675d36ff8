/*
 * Stages the cup ceremony on a podium that is spawned on first use and then reused. A call ends
 * the match state, switches the camera, shows the winner's name and badge, puts out the cup and
 * triggers the animations of both teams. The players are then moved onto fixed points, once
 * immediately and once more after a short wait. The particles stay stopped until they are started
 * by a separate call.
 */
#include "match/get_cup_manager.h"

#include "actionstates/anim_param_key.h"
#include "actors/actor_controller_ex.h"
#include "actors/hud/hud_player_cursor.h"
#include "ai/ai_player_base.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/render/particles.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "gamedata/match_datas.h"
#include "match/match_cues.h"
#include "match/match_dialogs.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"

namespace soccer {
namespace {

namespace Param = ZOR_AnimParamKey;

constexpr int kCheerVariants = 3;
// The action that the ceremony cuts short may still move a player in its last moments.
constexpr float kSettleTime = 0.3f;

// The child takes over the parent's place and direction; its own scale is left alone.
void Attach(Object& child, Ref<Object> parent) {
  child.SetParent(parent, Keep::kLocal);
  child.SetLocalPosition(kZero);
  child.SetLocalRotation(kNoRotation);
}

void PlaceSide(const ActorList& side, const std::vector<Ref<Object>>& points) {
  // The shorter list sets the limit: with 11 players and 5 points, the first five are placed and
  // the others stay where they are.
  for (size_t i = 0; i < std::min(side.size(), points.size()); ++i) {
    // The move target gets the same position and direction as the player, so that the two agree.
    side[i]->SetMoveTsTargetPos(points[i]->Position(), points[i]->Forward());
    Attach(side[i]->GetObject(), points[i]);
    side[i]->playerCursor->SetActive(false);
  }
}

}  // namespace

ENGINE_COMPONENT(GetCupManager);

// Does not spawn a podium, so the result can be empty.
Ref<GetCupManager> GetCupManager::Existing() { return engine::InstanceSlot<GetCupManager>(); }

void GetCupManager::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, tsWinPlayerPoint, tsLosePlayerPoint, tsCupPoint, text_winTeamName,
                image_winTeamIcon, particle1, particle2);
}

void GetCupManager::ShowGetCupManager(int cupID, bool isRedTeamGetCup) {
  Ref<GetCupManager>& podium = engine::InstanceSlot<GetCupManager>();
  if (!podium)
    podium = SpawnInMatch("NotToBundle/Prefabs/GetCupGround")->GetComponent<GetCupManager>();
  podium->StartShowGetCup(cupID, isRedTeamGetCup);
}

void GetCupManager::StartShowGetCup(int cupID, bool isRedTeamGetCup) {
  MatchManager& match = MatchManager::Instance();
  SoccerField& field = SoccerField::Instance();
  match.SetMatchState(ENUM_MATCH_STATE::finishMatch);
  match.SetActiveController(false);
  field.ShowGetCupCamera(true);
  if (field.goPitch) field.goPitch->SetActive(true);
  StopParticle();
  ShowWinner(isRedTeamGetCup);
  SetOutCup(cupID);

  // These are references into the match, but the delayed call below captures copies, so it places
  // the same players even if the match's lists change meanwhile.
  const ActorList& winners = match.PlayersOf(isRedTeamGetCup);
  const ActorList& losers = match.PlayersOf(!isRedTeamGetCup);
  for (size_t i = 0; i < winners.size(); ++i) {
    // The goalkeeper holds the cup and the others share three cheers by index. With the keeper at
    // 0, the next three players get 1, 2 and 0.
    const bool liftsCup = winners[i]->aiPlayer->IsGoalKeeper();
    winners[i]->animator->SetTrigger(liftsCup ? Param::GetCupHold : Param::GetCupCaculate);
    if (!liftsCup) winners[i]->SetActionType(i % kCheerVariants);
  }
  for (size_t i = 0; i < losers.size(); ++i) {
    losers[i]->animator->SetTrigger(Param::GetCupCongratulation);
    // The id is mixed in, so the losers' variants do not simply follow their order: index 1 with
    // id 10 gives 11 % 3 = 2.
    losers[i]->SetActionType((i + static_cast<uint32_t>(losers[i]->playerID)) % kCheerVariants);
  }
  PlaceTeams(winners, losers);
  CallAfter(kSettleTime, [this, winners, losers] { PlaceTeams(winners, losers); });
}

void GetCupManager::ShowWinner(bool isRedTeam) {
  for (const Shared<UserTeamInfo>& team : MatchDatas::Instance().listUserPlayerInfo) {
    // If no team is on the winning side, the name and badge stay as they were.
    if (team->isRedTeam != isRedTeam) continue;
    text_winTeamName->SetText(team->name);
    ShowTeamBadge(image_winTeamIcon, team->icon, team->iconFrame);
  }
}

void GetCupManager::SetOutCup(int cupID) {
  // Cups 2 and 3 have prefabs of their own and any other id, such as 7, gets Cup1. A cup that is
  // already there is kept.
  if (!goCup) {
    goCup = SpawnInMatch(
        fmt::format("NotToBundle/Prefabs/Cup{}", cupID == 2 || cupID == 3 ? cupID : 1));
  }
  Attach(*goCup, tsCupPoint);
  // The ball is hung under the cup and hidden, which takes it away from its former parent.
  Object& ball = MatchManager::Instance().ballBase->GetObject();
  Attach(ball, goCup);
  ball.SetActive(false);
}

// Can be repeated without harm to the result, since attaching a player again resets the same local
// position and rotation.
void GetCupManager::PlaceTeams(const ActorList& winners, const ActorList& losers) {
  PlaceSide(winners, tsWinPlayerPoint);
  PlaceSide(losers, tsLosePlayerPoint);
}

void GetCupManager::ShowParticle() {
  particle1->Play();
  particle2->Play();
}

void GetCupManager::StopParticle() {
  particle1->Stop();
  particle2->Stop();
}

}  // namespace soccer
