// From the final whistle to the settlement.

#include "ai/ai_team_base.h"
#include "engine/render/camera.h"
#include "foundation/analytics.h"
#include "foundation/tools/captures.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/seasons/league_data.h"
#include "gamedata/seasons/main_view_champions_league_data.h"
#include "gamedata/seasons/main_view_cup_data.h"
#include "match/commentary_manager.h"
#include "match/game_data_statistics.h"
#include "match/get_cup_manager.h"
#include "match/match_cues.h"
#include "match/match_hooks.h"
#include "match/match_manager.h"

namespace soccer {
namespace {

// Seconds.
constexpr float kGoldenGoalPause = 2.5f;
// Runs from the moment both sides take up their final moods; the settlement or the ceremony starts
// when it ends.
constexpr float kClosingScene = 5;
constexpr float kCeremony = 15;

// Decides the closing scene. Plain goes by the score and then shows the settlement, Advanced shows
// the user's side as winners whatever the score, and Ceremony puts the cup scene between the
// closing scene and the settlement.
enum class Closing { Plain, Advanced, Ceremony };

void Achieve(int achievementID) { GameDataStatistics::Instance().AppendAchievement(achievementID); }

void ShowSettlement() { TellMatchScreen(WndMessaeID::UIMatch_结算); }

Closing EndCupMatch(int mine, int theirs) {
  MainViewCUPData& season = MainViewCUPData::Instance();
  // Read before MatchEnd, so that the answer is about the match just played, whatever recording
  // the result does to the season.
  const bool wasFinal = season.IsFinal();
  season.MatchEnd(mine, theirs);
  if (wasFinal && mine > theirs) Achieve(ConstValue::Instance().i_achievement_杯赛冠军);
  // A lost final still gets the ceremony: 1:2 in the final returns Ceremony but adds no
  // achievement.
  return wasFinal ? Closing::Ceremony : Closing::Plain;
}

Closing EndLeagueMatch(int mine, int theirs) {
  LEAGUEData& season = LEAGUEData::Instance();
  season.MatchEnd(mine, theirs);
  // Unlike in the cup, both questions are asked after MatchEnd, so this match already counts in
  // the answers. Being champion before the last match is not enough, and neither is playing the
  // last match without the title.
  if (!season.IsFinal() || !season.IsMeChampions()) return Closing::Plain;
  Achieve(ConstValue::Instance().i_achievement_联赛冠军);
  return Closing::Ceremony;
}

Closing EndChampionsLeagueMatch(int mine, int theirs) {
  MainViewChampionsLeagueData& season = MainViewChampionsLeagueData::Instance();
  const bool wasFinal = season.IsFinal();
  // Kept for the comparison below, because the stage may be another one once the result is
  // recorded.
  const int stageBefore = season.GetGlobalMatchData()->currtype();
  season.MatchEnd(mine, theirs);
  if (wasFinal) {
    if (mine > theirs) Achieve(ConstValue::Instance().i_achievement_冠军联赛冠军);
    return Closing::Ceremony;
  }

  season.FindMyNextOppoUserId();
  const int stage = season.GetGlobalMatchData()->currtype();
  const int nextOpponent = season.GetGlobalMatchData()->mynextoppouserid();
  VormDebug::Log("stage {} -> {}, next opponent {}", stageBefore, stage, nextOpponent);
  // Both halves are needed. A new stage with opponent 0 means there is nobody to play next, and an
  // opponent within the same stage means the user has not moved up; either case returns Plain.
  return stage != stageBefore && nextOpponent != 0 ? Closing::Advanced : Closing::Plain;
}

Closing EnterResult(int mine, int theirs) {
  switch (MatchDatas::Instance().matchType) {
    case protobuf::CUP:
      return EndCupMatch(mine, theirs);
    case protobuf::LEAGUE:
      return EndLeagueMatch(mine, theirs);
    case protobuf::ChampionsLEAGUE:
      return EndChampionsLeagueMatch(mine, theirs);
    case protobuf::CareerMatch: {
      // The hook may be unset, so it is tested before it is called; without one the battle counts
      // as not the last.
      const auto& isLast = MatchHooks::Instance().isLastCareerBattle;
      return isLast && isLast() ? Closing::Ceremony : Closing::Plain;
    }
    default:
      return Closing::Plain;
  }
}

// The lead is seen from the side whose mood is wanted. A caller passes 2 for one team and -2 for
// the other and gets a win and a loss; 0 gives both a draw.
ENUM_TEAM_STATE MoodFor(int lead) {
  using enum ENUM_TEAM_STATE;
  return lead > 0 ? MATCH_OVER_WIN : lead < 0 ? MATCH_OVER_LOSS : MATCH_OVER_DRAW;
}

}  // namespace

void MatchManager::EnterMatchOver() {
  // Sets the flag and reads its old value in one step, so a second call stops here and the result
  // is not recorded twice.
  if (std::exchange(isEnding_, true)) return;
  GA_Manager::Event("FinishMatch",
                    protobuf::ENUM_MATCH_TYPE_Name(MatchDatas::Instance().matchType));
  // On the window manager: the user may leave, and the director go, while it still sounds.
  PlaySound(ENUM_AUDIO_KEY::口哨1, ZOR_UIManager::Instance().GetObject());
  // Without extra time there is no pause: the match is finished within this same call.
  if (!isExtraMatchTime) {
    CommentaryManager::PlayOneShot(EnumCommentaryKey::比赛结束, true);
    return FinishMatch();
  }
  CallAfter(kGoldenGoalPause, [this] {
    const bool hasWon = ScoreOf(IsMeRedTeam) > ScoreOf(!IsMeRedTeam);
    CommentaryManager::PlayOneShot(
        hasWon ? EnumCommentaryKey::加时绝杀获胜 : EnumCommentaryKey::加时被绝杀, true);
    FinishMatch();
  });
}

void MatchManager::FinishMatch() {
  // A kick-off or free kick still waiting in nextStep_ would otherwise line the players up again
  // after the end.
  nextStep_.Stop();
  RemoveEventBallOutOrGoalForMatch();
  SetMatchState(ENUM_MATCH_STATE::finishMatch);
  isMatchOver = true;
  TellAllWindows(WndMessaeID::UIMatch_动画显示隐藏数据和按键, {false});
  RecordResultAndClose();
}

void MatchManager::RecordResultAndClose() {
  // A season that cannot be saved must not keep the user from the settlement.
  Closing closing = Closing::Plain;
  // If recording fails before a value is returned, closing is still Plain and the ending goes by
  // the score alone.
  engine::Guarded("season result",
                  [&] { closing = EnterResult(ScoreOf(IsMeRedTeam), ScoreOf(!IsMeRedTeam)); });
  if (closing == Closing::Advanced) return PlayMyWinAnim();
  PlayMatchOverAnim(closing == Closing::Ceremony);
}

// The lead is always red's, whichever side the user plays: 1:3 gives -2, so red mourns and blue
// celebrates.
void MatchManager::PlayMatchOverAnim(bool isWinCup) {
  DelayTimeOutAnim(redTeamScore - blueTeamScore,
                   [this, isWinCup] { isWinCup ? ShowWinTheCupAnim() : ShowSettlement(); });
}

// Only the sign matters. A user on blue passes -1, which makes blue the winner even if this single
// match was drawn or lost.
void MatchManager::PlayMyWinAnim() { DelayTimeOutAnim(IsMeRedTeam ? 1 : -1, ShowSettlement); }

void MatchManager::DelayTimeOutAnim(int redLead, Action<> onEventAfterAnim) {
  // The first argument says that the first mood belongs to red; blue gets the mood for the
  // opposite lead.
  SetSituations(true, MoodFor(redLead), MoodFor(-redLead));
  CallAfter(kClosingScene, std::move(onEventAfterAnim));
}

void MatchManager::ShowWinTheCupAnim() { Start(TrophyCeremony()); }

Sequence MatchManager::TrophyCeremony() {
  GetCupManager::ShowGetCupManager(GameRandom().Range(1, 4), redTeamScore > blueTeamScore);
  co_await Seconds(kCeremony);
  // The picture is taken once the frame has been drawn, not halfway through it.
  co_await EndOfFrame();
  // The end screen offers to share this picture.
  engine::Guarded("ceremony photo",
                  [] { CommonTool::CaptureScreenAsTexture(engine::Camera::Main()); });
  // Stands outside the guarded step, so a failed photo still leads to the settlement.
  ShowSettlement();
}

}  // namespace soccer
