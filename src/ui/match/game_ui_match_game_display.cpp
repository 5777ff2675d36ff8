// What the in-match screen shows, and the messages that drive it.
#include "actors/actor_controller_ex.h"
#include "actors/hud/hud_player_cursor.h"
#include "ai/ai_state_key.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/text/markup.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "foundation/game_preferences.h"
#include "foundation/tools/folders.h"
#include "gamedata/match_datas.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "ui/match/game_ui_match_game.h"
#include "ui/match/match_widgets.h"
#include "ui/match/match_windows.h"
#include "ui/toolkit/controls/gestures.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

// Shared by the score roll, the panels' slide and the notice's way in and out, so a change here
// changes the pace of all three.
constexpr float kSlideSeconds = 0.3f;
constexpr float kGoodLag = 0.08f;  // seconds
constexpr float kFairLag = 0.2f;
// How far to either side of its resting place the notice starts and ends, in the canvas's units.
constexpr float kNoticeTravel = 500;
constexpr float kShotSeconds = 4;  // to take a free kick
// Up to this round the score rows serve as they are; from there on each finished round asks them
// for another.
constexpr int kRegularRounds = 5;
constexpr float kBannerUnderScoreboard = 108;  // from the top of the screen to the banner's top

bool IsDeveloperBuild() { return !GamePreferences::Instance().isReleaseVersion; }

// The server lag may arrive as a number or as ready text. A number is read as a float before it is
// written out.
std::string AsText(const WindowArg& value) {
  return value.IsNumber() ? fmt::to_string(value.As<float>()) : value.As<std::string>();
}

}  // namespace

// Each message has its own argument types and order, read by position, so a sender and its case
// here must change together. What this switch does not list goes on to OnFreeKickMessage. The
// answer is an empty value for every message.
WindowArg GameUIMatchGame::OnWindowMessage(WndMessaeID id, const WindowArgs& args) {
  using enum WndMessaeID;
  // A lambda and not a value, because the first argument is a string in some messages only. It is
  // read when a case calls for it.
  const auto text = [&args] { return args.Get<std::string>(0); };
  switch (id) {
    case UIMatch_刷新比赛时间:
      UpdateShowMatchTime(args.Get<float>(0));
      break;
    case UIMatch_刷新开球类型:
      ShowPeriod(args.Get<int>(0));
      break;
    case UIMatch_进球刷新比分:
      UpdateScore(args.Get<int>(0), args.Get<bool>(1));
      break;
    case 设置比赛界面队伍名和队标:
      UpdateTeamNameAndIcon(*args.Get<Shared<UserTeamInfo>>(0));
      break;
    case UIMatch_初始化小地图:
      // The two lists of actors may be left out and are then empty; the object and the two colours
      // have no such default.
      miniMap->Init(args.Get<Ref<Object>>(0), args.Get(1, ActorList()), args.Get(2, ActorList()),
                    args.Get<Color>(3), args.Get<Color>(4));
      break;

    case UIMatch_隐藏:
      UnActiveAnimRoot();
      break;
    case UIMatch_显示:
      ActiveAnimRoot();
      // Once the match is settled, showing the screen again leaves the root where it stands.
      if (!isSettled_) go_AnimRoot->SetPosition(kZero);
      break;
    case UIMatch_动画显示隐藏数据和按键:
      SetShowUIData(args.Get<bool>(0));
      // The final whistle: nothing is left to pause.
      if (const Ref<MatchManager> match = MatchManager::Existing(); match && match->isMatchOver) {
        SetShown(button_LeaveMatch, false);
      }
      break;

    case UIMatch_显示比赛状态提示:
      ShowMatchStateAnim(text());
      break;
    case UIMatch_显示通知提示:
      // The notice runs on as a sequence, so the sender of the message does not wait for it.
      Start(ShowMatchNoiceAnim(text(), args.Get<float>(1)));
      break;
    case UIMatch_倒计时:
      Start(StartCountDown(args.Get<int>(0), args.Get<Action<>>(1)));
      break;
    case UIMatch_进球界面动画:
      uIMatchGoalAnim->PlayScoreAnim(args.Get<int>(0), args.Get<int>(1), args.Get<bool>(2));
      break;
    case UIMatch_3分球加连击:
      UpdateAddComboCount(args.Get<int>(0));
      break;
    case UIMatch_3分球结算连击:
      EndComboCount(args.Get<int>(0), args.Get<int>(1));
      break;
    case UIMatch_3分球中断连击:
      anim_comboCount->SetBool("StopCount", true);
      break;

    case UIMatch_是否显示道具模式UI:
      SetIsPropMode(args.Get<bool>(0));
      break;
    case UIMatch_刷新魔球能力条:
      UpdateMagicBar(args.Get<float>(0), args.Get<bool>(1));
      break;
    case UIMatch_使用魔球能力条:
      CleanMagicBar(args.Get<bool>(0));
      break;
    case UIMatch_打开或关闭魔球特效:
      SetIsEnableMagicBall(args.Get<bool>(0), args.Get<bool>(1));
      break;

    case UIMatch_刷新FPS:
      text_FPS->SetText("fps:" + text());
      break;
    case UIMatch_更新延迟显示:
      UpdateShowNetLag(args.Get<float>(0));
      break;
    case UIMatch_更新服务器延迟显示:
      text_serverLag->SetLiteral("lag:" + AsText(args[0]) + "ms");
      break;
    case UIMatch_更新难度显示:
      text_difficult->SetText(text());
      break;
    case UIMatch_改变控制角色光标:
      textButtonInfoTes2->SetLiteral(text());
      break;
    case UIMatch_更新队阵型等级:
      // The text comes first and the team second, as in the AI state message below.
      if (IsDeveloperBuild()) SideOf(args.Get<bool>(1)).formationLevel->SetText(text());
      break;
    case UIMatch_更新队AI状态:
      if (!IsDeveloperBuild()) break;
      SideOf(args.Get<bool>(1)).teamState->SetText(EnumName(args.Get<AIStateKey>(0)));
      break;

    case UIMatch_对方请求本方重新发球:
      AskForReserve(true);
      break;
    case UIMatch_分享屏幕:
      Start(SaveScreenshot());
      break;
    case 新手引导_计分板高亮:
      HighlightPauseButton();
      break;

    case UIMatch_结算:
    case UIMatch_对手逃跑结算:
      Settle();
      break;
    case UIMatch_比赛返回:
      GameReturn();
      break;
    case UIMatch_比赛中途逃跑:
    case UIMatch_比赛中途异常退出:
      // Both messages leave by the same way. The flag is true for the first of them alone, and it
      // decides whether the quit is reported to the server.
      OnlineGameEscape(id == UIMatch_比赛中途逃跑);
      break;
    case UIMatch_返回到球员选择界面:
      ToChoicePlayerMenu();
      break;
    default:
      OnFreeKickMessage(id, args);
  }
  return {};
}

// May be called as often as the caller likes: the label is rewritten only when the whole second
// changes. With 125 seconds it reads 02:05, from 125 / 60 and 125 % 60.
void GameUIMatchGame::UpdateShowMatchTime(float gameSeconds) {
  if (gameSeconds <= 0) {
    // No running time gives -1, so the first positive time after a reset differs from it and is
    // written, even when its whole second is 0.
    i_second = -1;
    return text_timelimit->SetText("00.0");
  }
  // The exchange stores the new second and hands back the former one, so the comparison and the
  // update are one step.
  if (std::exchange(i_second, ToInt(gameSeconds)) == ToInt(gameSeconds)) return;
  text_timelimit->SetText(fmt::format("{:02}:{:02}", i_second / 60, i_second % 60));
}

// A kick-off of another type, such as one after a goal, leaves the period's name as it is.
void GameUIMatchGame::ShowPeriod(int kickOffType) {
  if (kickOffType == protobuf::MatchStart) text_kickOffType->SetText(Localization::GetText("1st"));
  if (kickOffType == protobuf::MatchSecond) text_kickOffType->SetText(Localization::GetText("2nd"));
  if (kickOffType == protobuf::MatchExtra) text_kickOffType->SetText(Localization::GetText("Ext"));
}

void GameUIMatchGame::UpdateShowNetLag(float seconds) {
  text_netLag->SetText(fmt::to_string(seconds));
  // Zero means that nothing has been measured yet.
  const size_t lit = seconds >= kFairLag ? 0 : seconds >= kGoodLag || seconds == 0 ? 1 : 2;
  for (size_t i = 0; i < go_NetLag.size(); ++i) go_NetLag[i]->SetActive(i == lit);
}

// Rolls the new score in over the old one. Two labels share the work: scoreTemp carries the new
// number in, then score takes it over and both return to their places for the next goal.
void GameUIMatchGame::UpdateScore(int newScore, bool isRedTeam) {
  Side& side = SideOf(isRedTeam);
  const std::string score = std::to_string(newScore);
  // Compared with scoreTemp, which has the new number from the start of the roll, while score gets
  // it only at the end. A message repeated during the roll thus neither restarts it nor counts the
  // aggregate twice.
  if (side.scoreTemp->GetText() == score) return;

  const Ref<LayoutRect> leaving = RectOf(side.score), coming = RectOf(side.scoreTemp);
  // A roll still under way is brought to its end first. The positions read below are taken as the
  // resting ones, and halfway through a roll they would shift the labels for good.
  engine::CompleteTweens(leaving);
  engine::CompleteTweens(coming);
  side.scoreTemp->SetText(score);
  const float rest = leaving->AnchoredPosition().y, wait = coming->AnchoredPosition().y;
  // The old number leaves as far beyond its place as the new one waits before it. With rest at 0
  // and wait at -40 it goes to 2 * 0 + 40 = 40.
  engine::TweenAnchoredPosition(leaving, Axis::kY, 2 * rest - wait, kSlideSeconds);
  engine::TweenAnchoredPosition(coming, Axis::kY, rest, kSlideSeconds)
      .OnComplete([=, shown = side.score] {
        // By now the new number stands in the resting place. The text is changed before the labels
        // jump back, so the same number stays in sight there and the swap cannot be seen.
        shown->SetText(score);
        leaving->SetAnchoredPosition({0, rest});
        coming->SetAnchoredPosition({0, wait});
      });

  // The aggregate is kept by counting: it goes up by one for each changed score, and only while
  // its row is shown. It is not worked out from newScore.
  if (sencondRoundTotalScore->Active())
    side.aggregate->SetText(std::to_string(++side.aggregateGoals));
}

void GameUIMatchGame::UpdateTeamNameAndIcon(const UserTeamInfo& teamInfo) {
  const Side& side = SideOf(teamInfo.isRedTeam);
  if (IsDeveloperBuild() && !teamInfo.isRedTeam) {
    // The developer's flag goes on a small second line, or the name would be cut to make room.
    const bool lost = MatchDatas::Instance().isSystemLost;
    // SetText reads tags such as the size tag here, so the name is passed through Literal to keep
    // characters in it from being taken for tags.
    side.name->SetText(fmt::format("{}\n<size=13>isSystemLost :{}</size>",
                                   engine::Literal(teamInfo.name), lost ? "True" : "False"));
  } else {
    side.name->SetLiteral(teamInfo.name);
  }
  ShowBadge(*side.icon, teamInfo);
  side.level->SetLevel(teamInfo);
  uIMatchGoalAnim->InitTeam(teamInfo, teamInfo.isRedTeam);
}

// A hidden panel stands its own height away from its home: the scoreboard above, the mini-map
// below. A scoreboard with home -10 and height 120 goes to 110, a mini-map with home 10 and height
// 200 to -190.
void GameUIMatchGame::SetShowUIData(bool isShow) {
  const auto slide = [isShow](Ref<LayoutRect> panel, float home, float way) {
    // A slide the other way may still be running and would pull at the same position. The target
    // is counted from the recorded home, not from where the panel is now, so interrupted slides do
    // not add up.
    engine::KillTweens(panel);
    const float to = isShow ? home : home + way * panel->Height();
    engine::TweenAnchoredPosition(panel, Axis::kY, to, kSlideSeconds);
  };
  slide(rect_TopLeft, vec2_origTopLeft.y, 1);
  slide(RectOf(miniMap), vec2_origMiniMap.y, -1);
}

void GameUIMatchGame::ShowMatchStateAnim(const std::string& key) {
  const Ref<Object> banner = go_rootMatchStateMessage;
  // Ends the chain of an earlier banner, whose last step would otherwise fold this one away too
  // soon.
  engine::KillTweens(banner);
  banner->SetActive(true);
  banner->SetLocalScale(kZero);
  text_matchStateMessage->SetKey(key);
  // The flag is needed because the scale is zero at this moment, and the banner would be passed
  // over as folded.
  KeepBannerOffNames(true);
  engine::TweenScale(banner, Vec3(1.35f), 0.2f).OnComplete([banner] {
    engine::TweenScale(banner, kOne, 0.3f).OnComplete([banner] {
      engine::TweenScale(banner, kZero, 0.3f).SetDelay(1);
    });
  });
}

// The banner opens under the scoreboard, where at a kick-off it leaves the kicker's name in sight.
// While a name or the count-down shows there it stands lower down, above the middle of the screen
// or else as far below it. It moves only when the place that it has would hide one of them, so that
// it does not hop to and fro.
void GameUIMatchGame::KeepBannerOffNames(bool isOpening) {
  const Ref<Object> banner = go_rootMatchStateMessage;
  const Ref<LayoutRect> rect = RectOf(banner);
  const Ref<LayoutRect> parent = RectOf(banner->Parent());
  // Folded away, it hides nothing.
  if (!banner->Showing() || !parent || (!isOpening && banner->LocalScale().x == 0)) return;
  // Heights count upwards from the parent's middle. With a parent 720 high and a banner 60 high
  // the place is 360 - 108 - 30 = 222.
  const Vec2 high(vec2_origBanner.x,
                  parent->Height() / 2 - kBannerUnderScoreboard - rect->Height() / 2);
  if (isOpening) rect->SetAnchoredPosition(high);
  std::vector<engine::Rect> kept;
  for (const auto& [id, player] : MatchManager::Instance().dicPlayerAnimControl) {
    // A player without a cursor, or whose name is not on the screen, keeps no room.
    if (!player || !player->playerCursor) continue;
    if (const auto name = player->playerCursor->NameOnScreen()) kept.push_back(*name);
  }
  // The free kick's count-down stands where the banner opens.
  if (text_countDown->GetObject().Showing()) {
    // The rectangle of the drawn letters, not of the label's box, which may be larger and would
    // push the banner away for nothing.
    const engine::Rect ink = engine::InkOf(*text_countDown);
    kept.push_back({engine::Canvas::WorldToScreen(Vec3(ink.min, 0)),
                    engine::Canvas::WorldToScreen(Vec3(ink.max, 0))});
  }
  // Measured at its full size, whatever its scale in the middle of its tween.
  const Vec3 scale = banner->LocalScale();
  banner->SetLocalScale(kOne);
  // Tries a place by really moving the banner there, so whoever calls it must set the final
  // position afterwards.
  const auto hides = [&](Vec2 place) {
    rect->SetAnchoredPosition(place);
    const engine::Rect area = rect->ScreenRect();
    return std::ranges::any_of(kept,
                               [&](const engine::Rect& other) { return other.Overlaps(area); });
  };
  Vec2 place = rect->AnchoredPosition();
  if (hides(place)) {
    const Vec2 low(vec2_origBanner.x, -vec2_origBanner.y);
    // The first free place in this order wins. When all three hide something, place still holds
    // the present position and the banner does not move.
    for (const Vec2& other : {high, vec2_origBanner, low}) {
      if (!hides(other)) {
        place = other;
        break;
      }
    }
  }
  // Needed even when nothing changes, because the last trial may have left the banner elsewhere.
  // The scale put back next lets a running tween go on without a jump.
  rect->SetAnchoredPosition(place);
  banner->SetLocalScale(scale);
}

namespace {

// How far the duel's line steps while it looks for a free place, and the room that it leaves round
// its letters, in the canvas's units.
constexpr float kLineStep = 16;
constexpr float kLineAir = 4;

// A box of the pitch in window pixels, as the camera shows it; none when it is behind the camera.
std::optional<engine::Rect> OnScreen(const engine::Bounds& box, const engine::Camera& camera) {
  if (box.Empty()) return std::nullopt;
  // Starts inside out, so that the first corner sets both ends.
  engine::Rect area{Vec2(engine::kInfinity), Vec2(-engine::kInfinity)};
  // The three bits of the number choose the corner: 5 is binary 101 and takes the greatest x, the
  // least y and the greatest z.
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 pixel = camera.WorldToScreen({corner & 1 ? box.max.x : box.min.x,
                                             corner & 2 ? box.max.y : box.min.y,
                                             corner & 4 ? box.max.z : box.min.z});
    // One corner at or behind the camera is enough to drop the box, since its projection there
    // would give a meaningless rectangle.
    if (pixel.z <= 0) return std::nullopt;
    area = {glm::min(area.min, Vec2(pixel)), glm::max(area.max, Vec2(pixel))};
  }
  return area;
}

// A player's body: round his joints, by about the size of his head.
engine::Bounds BodyOf(Object& player) {
  constexpr float kFlesh = 0.25f;
  engine::Bounds joints;
  for (const Ref<engine::SkinnedMeshRenderer>& skin :
       player.GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
    for (const Ref<Object>& bone : skin->bones) {
      if (bone) joints.Include(bone->Position());
    }
  }
  // Without joints the box stays empty rather than being grown, and OnScreen then yields nothing
  // for it.
  return joints.Empty() ? joints : joints.Grown(kFlesh);
}

engine::Bounds BoundsOf(Object& object) {
  engine::Bounds all;
  for (const Ref<engine::MeshRenderer>& renderer :
       object.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds part = renderer->WorldBounds();
    // An empty part has no real corners, and including them would spoil the whole box.
    if (!part.Empty()) all.Include(part.min), all.Include(part.max);
  }
  return all;
}

// What a free kick is played with, in window pixels: the players' bodies, the ball and the goals.
std::vector<engine::Rect> KickOnScreen() {
  std::vector<engine::Rect> kept;
  const Ref<engine::Camera> camera = engine::Camera::Main();
  // Without a camera nothing on the pitch is kept clear, and only the duel's own controls still
  // count.
  if (!camera) return kept;
  const auto keep = [&](const engine::Bounds& box) {
    if (const auto area = OnScreen(box, *camera)) kept.push_back(*area);
  };
  MatchManager& match = MatchManager::Instance();
  for (const auto& [id, player] : match.dicPlayerAnimControl) {
    if (player && player->GetObject().Showing()) keep(BodyOf(player->GetObject()));
  }
  if (match.ballBase) keep(BoundsOf(match.ballBase->GetObject()));
  if (const Ref<SoccerField> field = SoccerField::Existing()) {
    for (const Ref<GoalGate>& goal : {field->goalGate_Left, field->goalGate_Right}) {
      if (!goal) continue;
      engine::Bounds mouth;
      // The goal is taken as a flat upright rectangle at f_maxX, from the ground to f_maxY and
      // between f_minZ and f_maxZ.
      mouth.Include({goal->f_maxX, 0, goal->f_minZ});
      mouth.Include({goal->f_maxX, goal->f_maxY, goal->f_maxZ});
      keep(mouth);
    }
  }
  return kept;
}

}  // namespace

// The duel's line of what to do stands low in the middle, unless the camera shows the kicker, the
// wall, the keeper, the ball or the goal there, or its own controls lie there: then it takes the
// nearest place that leaves them in sight, from low to high and from the middle outwards. It stays
// where it is while that hides nothing.
void GameUIMatchGame::KeepFreeKickLineClear() {
  const Ref<LayoutRect> rect = RectOf(tex_descripForFreeKick->GetObject());
  const Ref<LayoutRect> parent = RectOf(tex_descripForFreeKick->GetObject().Parent());
  if (!parent || !tex_descripForFreeKick->GetObject().Showing() ||
      tex_descripForFreeKick->PlainText().empty())
    return;
  std::vector<engine::Rect> kept = KickOnScreen();
  for (const Ref<Object>& control : {go_rootFreeKickUI, go_rootClock, go_rootFreeKickShootSight}) {
    if (control->Showing()) kept.push_back(RectOf(control)->ScreenRect());
  }
  // Where its letters lie in the window at a place, measured at two and moved with it from there.
  const auto inkAt = [&](Vec2 place) {
    // Measuring moves the line, so each way out of the method below this point has to put it
    // somewhere with stand.
    rect->SetAnchoredPosition(place);
    const engine::Rect ink = engine::InkOf(*tex_descripForFreeKick);
    const Vec2 a = engine::Canvas::WorldToScreen(Vec3(ink.min, 0));
    const Vec2 b = engine::Canvas::WorldToScreen(Vec3(ink.max, 0));
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
  };
  // Read before the two measurements, which move the line away from where it was.
  const Vec2 was = rect->AnchoredPosition();
  const engine::Rect home = inkAt(vec2_origFreeKickLine);
  // Pixels in one canvas unit, for each axis: letters that move 24 pixels for a step of 16 give
  // 1.5. The sign is kept, as the window's y may run against the canvas's.
  const Vec2 pixels = (inkAt(vec2_origFreeKickLine + kLineStep).min - home.min) / kLineStep;
  // A distance, so the sign is dropped: 4 units at 1.5 pixels make 6 pixels.
  const float air = kLineAir * std::abs(pixels.y);
  const engine::Rect window{Vec2(air), engine::Screen::Instance().Size() - air};
  // Works by arithmetic from the one measurement at home, so the many places of the search need no
  // new layout of the text.
  const auto hides = [&](Vec2 place) {
    const Vec2 moved = (place - vec2_origFreeKickLine) * pixels;
    // The area has the air round it and the window is drawn in by the same, so the letters keep
    // twice the air from the edge, 12 pixels where the air is 6.
    const engine::Rect area{home.min + moved - air, home.max + moved + air};
    if (area.min.x < window.min.x || area.max.x > window.max.x || area.min.y < window.min.y ||
        area.max.y > window.max.y)
      return true;
    return std::ranges::any_of(kept,
                               [&](const engine::Rect& other) { return other.Overlaps(area); });
  };
  const auto stand = [&](Vec2 place) { rect->SetAnchoredPosition(place); };
  // Staying is tried first. Even then the line must be set back, because the measurements left it
  // off its place.
  if (!hides(was)) return stand(was);
  const float highest = parent->Height() / 2;
  const float widest = parent->Width() / 2;
  // Goes row by row upwards from home, and in each row outwards with right before left: 0, 16,
  // -16, 32, -32 and so on. The first free place ends the search, so a far place in a low row
  // comes before a near one higher up.
  for (float up = 0; up <= highest; up += kLineStep) {
    for (float aside = 0; aside <= widest; aside += kLineStep) {
      for (const float side : {1.f, -1.f}) {
        const Vec2 place = vec2_origFreeKickLine + Vec2(side * aside, up);
        if (!hides(place)) return stand(place);
        // In the middle both sides are the same place, so the second try is left out.
        if (aside == 0) break;
      }
    }
  }
  // Nowhere is free: its own place, where it was made to stand.
  stand(vec2_origFreeKickLine);
}

// The key is taken by value because the sequence pauses before using it; a reference could outlive
// the caller's string.
Sequence GameUIMatchGame::ShowMatchNoiceAnim(std::string key, float delay) {
  co_await Seconds(delay);
  const Ref<LayoutRect> words = RectOf(text_notice);
  // Done after the delay, when the notice really takes over. An earlier one still on its way would
  // fight for the position and switch the root off at its end.
  engine::KillTweens(words);
  go_rootNotice->SetActive(true);
  text_notice->SetKey(key);
  // Enters from 500 on the left, rests 1.5 seconds at 0 and leaves to 500 on the right: 0.3 + 1.5
  // + 0.3, about 2.1 seconds.
  words->SetAnchoredPosition({-kNoticeTravel, words->AnchoredPosition().y});
  engine::TweenAnchoredPosition(words, Axis::kX, 0, kSlideSeconds).OnComplete([this, words] {
    engine::TweenAnchoredPosition(words, Axis::kX, kNoticeTravel, kSlideSeconds)
        .SetDelay(1.5f)
        .OnComplete([this] { go_rootNotice->SetActive(false); });
  });
}

// With allTime 3 it shows 3, 2 and 1 for a second each and then calls onDone. With zero or less
// the loop is skipped and onDone is called at once.
Sequence GameUIMatchGame::StartCountDown(int allTime, Action<> onDone) {
  constexpr float kSwellSeconds = 0.8f;
  SetShown(text_countDown, true);
  for (int left = allTime; left > 0; --left) {
    text_countDown->SetText(std::to_string(left));
    text_countDown->GetObject().SetLocalScale(Vec3(0.5f));
    text_countDown->SetAlpha(0.2f);
    // The swelling takes 0.8 of the second that each number has, so it is over before the next
    // number sets scale and alpha back.
    engine::TweenScale(text_countDown->GetObject(), kOne, kSwellSeconds);
    engine::TweenAlpha(text_countDown, 1, kSwellSeconds);
    PlayUiSound(ENUM_AUDIO_KEY::ShotClock);
    co_await Seconds(1);
  }
  // Hidden before the action runs. The label's visibility also tells KeepBannerOffNames whether it
  // has to be kept clear.
  SetShown(text_countDown, false);
  Call(onDone);
}

void GameUIMatchGame::UpdateAddComboCount(int count) {
  // The first goal is not yet a run. The number shown is one less than the count: a count of 4
  // shows 3.
  if (count == 1) return;
  anim_comboCount->SetBool("AddCount", true);
  text_comboCount->SetText(fmt::format("{}{}", Localization::GetText("连进数"), count - 1));
}

void GameUIMatchGame::EndComboCount(int beginScore, int endScore) {
  // Equal scores mean the run brought nothing, so no bonus text is written.
  if (beginScore == endScore) return;
  text_comboScore->SetText(fmt::format("{}{}", Localization::GetText("连进加分"), endScore));
}

Sequence GameUIMatchGame::SaveScreenshot() {
  // Waits until the frame is fully drawn, so that the capture holds a finished picture.
  co_await EndOfFrame();
  if (!engine::Screen::Instance().HasPictures()) co_return;
  // The name is fixed, so each screenshot replaces the one before. The atomic write keeps a failed
  // attempt from leaving half a file in its place.
  const std::filesystem::path file = CommonTool::PersistentDataPath() / "screenshot.png";
  engine::WriteFileAtomically(file, engine::Screen::Instance().Capture()->Pixels().EncodePng());
  VormDebug::Log("{}", file.string());
}

// Gives only what is showing at the moment of the call, so the result must be asked for anew when
// panels come or go. A button may be absent, but the mini-map must be set.
std::vector<engine::Rect> GameUIMatchGame::PanelsOnScreen() const {
  std::vector<engine::Rect> panels;
  if (miniMap->GetObject().Showing()) panels.push_back(RectOf(miniMap)->ScreenRect());
  for (const Ref<Button>& button : {button_LeaveMatch, buttonChat, buttonCamera}) {
    if (button && button->GetObject().Showing()) {
      panels.push_back(RectOf(Ref(&button->GetObject()))->ScreenRect());
    }
  }
  return panels;
}

void GameUIMatchGame::SetIsPropMode(bool isOpen) {
  red.propRoot->SetActive(isOpen);
  blue.propRoot->SetActive(isOpen);
}

void GameUIMatchGame::UpdateMagicBar(float value, bool isRedTeam) {
  const Side& side = SideOf(isRedTeam);
  // Or the draining after a shot would undo it.
  engine::KillTweens(Ref<Object>(side.newMagicBar->GetObject()));
  engine::KillTweens(Ref<Object>(side.oldMagicBar->GetObject()));
  // From 0 to 100 into the bar's 0 to 1: 40 becomes 0.4. This bar jumps at once, and the other
  // follows in half a second.
  side.newMagicBar->SetValue(value * 0.01f);
  // Takes its target from the new bar, so it has to come after the value is set there.
  side.oldMagicBar->DoMoveValue(side.newMagicBar->f_origValue, 0.5f);
}

// Starts two drains that run on after the call. UpdateMagicBar stops them if a new value comes in
// before they end.
void GameUIMatchGame::CleanMagicBar(bool isRedTeam) {
  SideOf(isRedTeam).newMagicBar->DoMoveValue(0, 1.5f);
  SideOf(isRedTeam).oldMagicBar->DoMoveValue(0, 1);
}

void GameUIMatchGame::SetIsEnableMagicBall(bool isEnable, bool isRedTeam) {
  SideOf(isRedTeam).magicBall->SetActive(isEnable);
}

// Takes over from the default case of OnWindowMessage, and ignores what it does not know either.
// The messages follow the duel: the wall is set, the shot is aimed and timed, then the round is
// entered.
void GameUIMatchGame::OnFreeKickMessage(WndMessaeID id, const WindowArgs& args) {
  using enum WndMessaeID;
  switch (id) {
    case UIMatch_本方正在设置人墙:
      go_rootFreeKickUI->SetActive(true);
      slider_freeKick->SetValue(0.5f);
      // Every new wall jumps unless it is told not to.
      toggle_isFreeKickJump->SetOn(true, Notify::kNo);
      // On the desktop the slider gets the focus at once, so it can be moved by keys without being
      // clicked first.
      if (IsDesktopEdition()) slider_freeKick->Select();
      tex_descripForFreeKick->SetKey("本方正在设置人墙");
      break;
    case UIMatch_等待对方设置人墙:
      // This takes the clock away together with the sight.
      SetActiveFreeKickSight(false);
      go_rootFreeKickUI->SetActive(false);
      tex_descripForFreeKick->SetKey("等待对方设置人墙");
      break;
    case UIMatch_等待对方任意球射门:
      go_rootFreeKickUI->SetActive(false);
      tex_descripForFreeKick->SetKey("等待对方任意球射门");
      break;
    case UIMatch_本方任意球射门操作:
      // The shot is drawn, so no button has a part in it. Next frame, because the defending side
      // is about to ask every device for the dive button.
      CallAfter(0, [] {
        ZOR_UIManager::SendMessageToWindow(kMatchControlsWindow, JoyStick根据ID设置显示按钮);
      });
      SetActiveFreeKickSight(true);
      tex_descripForFreeKick->SetKey("本方任意球射门操作");
      // The clock was made visible by SetActiveFreeKickSight above; the count-down itself does not
      // show it. The empty action means that nothing is called here when the time runs out.
      SetFreeKickCountDown(kShotSeconds, {});
      break;

    case UIMatch_任意球倒计时和事件:
      SetFreeKickCountDown(args.Get<float>(0), args.Get<Action<>>(1));
      break;
    case UIMatch_刷新任意球倒计时时间:
      img_countDownForFreeKick->fill_amount = args.Get<float>(0) / 5;
      break;
    case UIMatch_结束任意球倒计时时间:
      StopFreeKickCountDown();
      break;

    case UIMatch_进球或失球任意球刷新轮数:
      // Rounds arrive counted from 1 and the row counts from 0, so round 1 goes to place 0.
      SideOf(args.Get<bool>(1)).freeKickScores->SetScore(args.Get<int>(0) - 1, args.Get<bool>(2));
      tex_descripForFreeKick->SetText("");
      break;
    case UIMatch_刷新任意球轮数: {
      const MatchManager& match = MatchManager::Instance();
      const int round = match.redTeamFreeKickRound;
      // Waits until both teams are level at the fifth round or later: 5 and 5 goes on, 6 and 5
      // does not, since one team has still to shoot.
      if (round != match.blueTeamFreeKickRound || round < kRegularRounds) break;
      red.freeKickScores->FreshNextRoundAbove4();
      blue.freeKickScores->FreshNextRoundAbove4();
      break;
    }

    case UIMatch_打开或关闭任意球射门精准度:
      SetActiveFreeKickSight(args.Get<bool>(0));
      break;
    case UIMatch_获得任意球准心值: {
      VormDebug::Log("UIMatch_获得任意球准心值 {}", static_cast<int>(sight_));
      // Keeps the direction in lastSight_ and stops the sight in one step, so the value sent to
      // the team's AI below is the one at which it stopped.
      lastSight_ = std::exchange(sight_, Sight::kFrozen);
      const MatchManager& match = MatchManager::Instance();
      match.GetOurAIT_(match.IsMeRedTeam)->SefFreeKickSightValue(slider_freeKickSight->Value());
      break;
    }
    case UIMatch_继续任意球准心移动:
      VormDebug::Log("UIMatch_继续任意球准心移动 {}", static_cast<int>(lastSight_));
      // The sight goes on from the value at which it froze, and upwards whichever way it was
      // moving before.
      sight_ = Sight::kRising;
      break;
    case UIMatch_显示射门准心:
    case UIMatch_隐藏射门准心:
      SetShown(image_SightBead, id == UIMatch_显示射门准心);
      break;
    default:
      break;
  }
}

// Only the score rows follow the flag. The wall's controls are hidden either way, because the
// message for setting a wall brings them up. Switching off does not bring back the mini-map, the
// prop bars or the time.
void GameUIMatchGame::SetActiveFreeKickUI(bool isActive) {
  go_rootFreeKickUI->SetActive(false);
  SetShown(red.freeKickScores, isActive);
  SetShown(blue.freeKickScores, isActive);
  if (!isActive) return;
  SetShown(miniMap, false);
  SetIsPropMode(false);
  go_rootTime->SetActive(false);
}

void GameUIMatchGame::SetActiveFreeKickSight(bool isActive) {
  go_rootClock->SetActive(isActive);
  go_rootFreeKickShootSight->SetActive(isActive);
  // Rewound on hiding as well as on showing, so each shot starts at 0 and rising, even if the last
  // one left the sight frozen.
  slider_freeKickSight->SetValue(0);
  sight_ = Sight::kRising;
}

// Moves the sight by one frame's worth and does nothing while it is hidden or frozen.
void GameUIMatchGame::MoveSight() {
  if (!go_rootFreeKickShootSight->Active() || sight_ == Sight::kFrozen) return;
  if (IsDeveloperBuild()) {
    VormDebug::Log("sight {} {}", static_cast<int>(sight_), slider_freeKickSight->Value());
  }
  const float way = sight_ == Sight::kRising ? 1 : -1;
  // The speed is in sweeps a second: at 2 a frame of 0.02 s moves it by 0.04, and the way from 0
  // to 1 takes half a second.
  const float value = slider_freeKickSight->Value() + way * f_freekickSightSpeed * Time().Delta();
  slider_freeKickSight->SetValue(value);
  // The turn is decided on the computed value, so a step that goes past the end, say to 1.03,
  // turns it too.
  if (value >= 1) sight_ = Sight::kFalling;
  if (value <= 0) sight_ = Sight::kRising;
}

// Replaces a count-down that is still running, and its action is then dropped without being
// called. A time of zero lets RunFreeKickCountDown call the new action on its next run.
void GameUIMatchGame::SetFreeKickCountDown(float time, Action<> action) {
  VormDebug::Log("SetFreeKickCountDown: {}", time);
  f_countDownTimeForFreeKick = f_TotalCountDownFreeKick = time;
  onEventFreeKickCountDown = std::move(action);
}

// Clears the action uncalled, so stopping is not the same as running out.
void GameUIMatchGame::StopFreeKickCountDown() {
  f_countDownTimeForFreeKick = 0;
  onEventFreeKickCountDown = nullptr;
  go_rootClock->SetActive(false);
}

void GameUIMatchGame::RunFreeKickCountDown() {
  if (f_countDownTimeForFreeKick > 0) {
    f_countDownTimeForFreeKick -= Time().Delta();
    // The share still left: 3 of 4 seconds fill 0.75. The total cannot be zero here, as the branch
    // is entered only with time left from a positive start.
    img_countDownForFreeKick->fill_amount = f_countDownTimeForFreeKick / f_TotalCountDownFreeKick;
  } else if (onEventFreeKickCountDown) {
    // Reached on the run after the one that used up the time. The action is cleared before it is
    // called, so it runs once, and a new count-down that it starts keeps its own action.
    Call(std::exchange(onEventFreeKickCountDown, nullptr));
  }
}

}  // namespace soccer
