/*
 * Drives three match widgets: the goal banner, the row of free-kick marks and the minimap. The
 * banner is a chain in which each tween's completion starts the next step: PlayScoreAnim unfolds
 * it, RollScore moves the digits, Close folds it and brings the panels back. The minimap spawns
 * one icon per player and one for the ball in Init, which also stores the pitch size that Place
 * divides by, and then moves them from OnUpdate at different rates.
 */
#include "ui/match/match_widgets.h"

#include "actors/actor_controller_ex.h"
#include "match/hazards/storm.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

constexpr float kBannerFoldSeconds = 0.3f;

// Frames between two moves of a marker.
constexpr int kPlayerInterval = 30;
// Counted in frames, not seconds: at 60 frames a second the ball moves 12 times, the storm 6 times
// and the players twice.
constexpr int kBallInterval = 5;
constexpr int kStormInterval = 10;

// Squared distance in RGB.
float Difference(Color a, Color b) {
  // Alpha is ignored. With channels from 0 to 1, black against white gives 3.
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// A yellow kit's dots would pass for the ball: of the ball's colours, the one least like either
// side's, the first when the kits leave it clear.
Color BallMarkColor(Color red, Color blue) {
  // A squared distance, so a difference of 0.5 in one channel alone is just enough.
  constexpr float kClearlyApart = 0.25f;
  Color best{};
  // Below any squared distance, so the first candidate always replaces the empty colour.
  float bestDifference = -1;
  for (const char* name : {"accent", "text", "violet"}) {
    const Color candidate = ThemeColor(name);
    // The nearer kit decides: 0.1 from red and 0.9 from blue counts as 0.1.
    const float difference = std::min(Difference(candidate, red), Difference(candidate, blue));
    if (difference >= kClearlyApart) return candidate;
    if (difference > bestDifference)
      std::tie(best, bestDifference) = std::pair(candidate, difference);
  }
  return best;
}

void ShowPanels(bool isShown) {
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::UIMatch_动画显示隐藏数据和按键, {isShown});
}

}  // namespace

ENGINE_COMPONENT(OtherUIMatchGoalAnim);
ENGINE_COMPONENT(GameUIFreeKickScoreGroup);
ENGINE_COMPONENT(MiniMap);

void ShowBadge(ElementTeamIconTripleItem& badge, const UserTeamInfo& team) {
  // Icons "100" and "101" are drawn under the names Red and Blue; any other value is already the
  // image's name.
  const std::string icon = team.icon == "100" ? "Red" : team.icon == "101" ? "Blue" : team.icon;
  badge.setImages(icon, team.iconFrame);
}

void OtherUIMatchGoalAnim::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, text_redTeamName, text_blueTeamName, textOldScore_red, textNewScore_red,
                textOldScore_blue, textNewScore_blue, image_RedTeamIcon, image_BlueTeamIcon);
}

void OtherUIMatchGoalAnim::InitTeam(const UserTeamInfo& teamInfo, bool isRedTeam) {
  (isRedTeam ? text_redTeamName : text_blueTeamName)->SetLiteral(teamInfo.name);
  ShowBadge(isRedTeam ? *image_RedTeamIcon : *image_BlueTeamIcon, teamInfo);
}

// The size delta for a folded banner. With anchors stretched to the parent, {0, 0} fills it, and
// under a parent 200 high {0, -200} leaves no height.
Vec2 OtherUIMatchGoalAnim::Collapsed() const {
  return {0, -RectOf(GetObject().Parent())->Height()};
}

// Tweens, not a sequence: the pause screen hides the banner, which must then go on.
void OtherUIMatchGoalAnim::PlayScoreAnim(int oldRedScore, int oldBlueScore, bool isRedTeamScore) {
  const Ref<LayoutRect> rect = RectOf(GetObject());
  // A second goal can fall while the banner is still up. The folds run on the rect and the digit
  // rolls belong to this component, so both are stopped; a leftover Close would hide the new
  // banner.
  engine::KillTweens(rect);
  engine::KillTweens(this);
  GetObject().SetActive(true);
  VormDebug::Log("goal banner {}x{}, size delta {} {}", rect->Width(), rect->Height(),
                 rect->SizeDelta().x, rect->SizeDelta().y);
  rect->SetSizeDelta(Collapsed());

  // Puts the old number in view and the new one a full text height below it. Both sides are reset,
  // as an earlier goal left its digits shifted. The bool adds 0 or 1: a scorer on 1 gets "2"
  // below, the other side keeps its number and does not roll.
  const auto reset = [](Ref<Text> oldText, Ref<Text> newText, int score, bool hasScored) {
    oldText->SetText(std::to_string(score));
    newText->SetText(std::to_string(score + hasScored));
    oldText->GetRect().SetAnchoredPosition({0, 0});
    newText->GetRect().SetAnchoredPosition({0, -oldText->GetRect().Height()});
  };
  reset(textOldScore_red, textNewScore_red, oldRedScore, isRedTeamScore);
  reset(textOldScore_blue, textNewScore_blue, oldBlueScore, !isRedTeamScore);
  ShowPanels(false);

  engine::TweenSizeDelta(rect, {0, 0}, kBannerFoldSeconds).SetDelay(0.5f).OnComplete([=, this] {
    isRedTeamScore ? RollScore(textOldScore_red, textNewScore_red)
                   : RollScore(textOldScore_blue, textNewScore_blue);
  });
}

void OtherUIMatchGoalAnim::RollScore(Ref<Text> oldScore, Ref<Text> newScore) {
  // Both texts rise by the same height: at 80, the old one goes from 0 to 80 and the new one from
  // -80 to 0. They end together, so one completion is enough to start Close.
  const auto rise = [this, way = oldScore->GetRect().Height()](Ref<Text> score) {
    return engine::TweenAnchoredPosition(RectOf(score), Axis::kY, way, 1)
        .Relative()
        .SetDelay(0.3f)
        .OwnedBy(this);
  };
  rise(oldScore);
  rise(newScore).OnComplete([this] { Close(); });
}

// Holds the result for 2.5 seconds before folding. The whole banner takes 0.5 + 0.3 + 0.3 + 1 +
// 2.5 + 0.3 = 4.9 seconds.
void OtherUIMatchGoalAnim::Close() {
  engine::TweenSizeDelta(RectOf(GetObject()), Collapsed(), kBannerFoldSeconds)
      .SetDelay(2.5f)
      .OnComplete([this] {
        // After a deciding goal the panels have gone for good.
        const Ref<MatchManager> match = MatchManager::Existing();
        // A match that no longer exists counts as not over, so the panels are asked to return.
        if (!match || !match->isMatchOver) ShowPanels(true);
        GetObject().SetActive(false);
      });
}

void GameUIFreeKickScoreGroup::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, go_ScoreParents, img_Scores, textRound, get, miss);
}

void GameUIFreeKickScoreGroup::SetScore(int index, bool isGet) {
  VormDebug::Log("设置得  index{}  isGet{}", index, isGet);
  // Kicks beyond the row land on the last mark, the one FreshNextRoundAbove4 clears: with five
  // marks, index 7 becomes 4.
  const int slot = Clamp<int>(index, 0, std::ssize(img_Scores) - 1);
  SetShown(img_Scores[slot], true);
  img_Scores[slot]->color = isGet ? get : miss;
  // The mark starts at double size and shrinks to normal in half a second.
  go_ScoreParents[slot]->SetLocalScale(Vec3(2));
  engine::TweenScale(go_ScoreParents[slot], kOne, 0.5f);
  PlayUiSound(isGet ? ENUM_AUDIO_KEY::tutorialSuccess : ENUM_AUDIO_KEY::任意球miss);
}

// Moves the row on by one round: each mark takes its right neighbour's colour, and the last is
// hidden until SetScore fills it. With roundsMoved_ at 1 the labels read 2, 3, 4 and so on.
void GameUIFreeKickScoreGroup::FreshNextRoundAbove4() {
  ++roundsMoved_;
  for (size_t slot = 0; slot + 1 < img_Scores.size(); ++slot) {
    img_Scores[slot]->color = img_Scores[slot + 1]->color;
  }
  for (size_t slot = 0; slot < textRound.size(); ++slot) {
    textRound[slot]->SetText(std::to_string(roundsMoved_ + static_cast<int>(slot) + 1));
  }
  SetShown(img_Scores.back(), false);
}

void MiniMap::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, ts_RootMiniMap, go_stormIcon);
}

void MiniMap::Init(Ref<Object> ball, const ActorList& red, const ActorList& blue, Color redColor,
                   Color blueColor) {
  const SoccerField& field = SoccerField::Instance();
  // Set before any icon is added, because AddPlayers already calls Place. Length runs along world
  // x, width along z.
  pitchSize_ = {field.f_fieldLength, field.f_fieldWidth};
  AddPlayers(red, redColor);
  AddPlayers(blue, blueColor);
  ball_ = {ball,
           engine::Spawn("NotToBundle/UI/Elements/UIMiniMapBall", ts_RootMiniMap->GetObject())};
  ball_.icon->GetComponent<Image>()->color = BallMarkColor(redColor, blueColor);
  Place(ball_);
}

void MiniMap::AddPlayers(const ActorList& players, Color color) {
  for (const Ref<ZOR_ActorControllerEX>& player : players) {
    const Ref<Object> icon =
        engine::Spawn("NotToBundle/UI/Elements/UIMiniMapplayer", ts_RootMiniMap->GetObject());
    icon->Child(0)->GetComponent<Image>()->color = color;
    Place(players_.emplace_back(Marker{player->GetObject(), icon}));
  }
}

void MiniMap::OnUpdate() {
  const int frame = Time().Frame();
  if (frame % kBallInterval == 0) Place(ball_);
  if (frame % kStormInterval == 0) PlaceStorm();
  if (frame % kPlayerInterval != 0) return;
  for (const Marker& player : players_) Place(player);
}

void MiniMap::Place(const Marker& marker) const {
  // If the followed object is gone, the icon stays where it last was.
  if (!marker.followed) return;
  const Vec3 world = marker.followed->Position();
  // Position as a share of the pitch from its centre, held at the edge for anything outside. On a
  // pitch 100 long and a map 200 wide, x = 20 gives 0.2 and lands at 40, while x = 60 is held at
  // 0.5 and lands at 100.
  const Vec2 share(Clamp(world.x / pitchSize_.x, -0.5f, 0.5f),
                   Clamp(world.z / pitchSize_.y, -0.5f, 0.5f));
  marker.icon->SetLocalPosition(Vec3(share * ts_RootMiniMap->Size(), 0));
}

void MiniMap::PlaceStorm() const {
  const Ref<MatchManager> match = MatchManager::Existing();
  const Ref<Storm> storm = match ? match->scenePropItemManager.storm : nullptr;
  if (!storm) return;
  // The icon shows only while the storm plays, and its position is left alone otherwise.
  go_stormIcon->SetActive(storm->isPlay);
  if (storm->isPlay) Place({storm->GetObject(), go_stormIcon});
}

}  // namespace soccer
