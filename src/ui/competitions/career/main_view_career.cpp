/*
 * Shows one career area at a time as a trail of checkpoints with four chests, and starts the match
 * of the checkpoint chosen. OnStart groups the table by area and lays one trail, long enough for
 * the longest area, which InitCareer then fills anew for each area shown. Nothing is filled before
 * the progress is known, from an earlier visit or from the server. The number of star entries an
 * area has there is the number of its cleared checkpoints, and the locks, arrow, focus and lit
 * dots follow from it. Claimed chests are bits in the same shared message, set once the server has
 * replied.
 */
#include "ui/competitions/career/main_view_career.h"

#include <numeric>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/career_calls.h"
#include "net/servercalls/team_calls.h"
#include "ui/competitions/offline_match.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

constexpr int kStarsPerCheckpoint = 3;
// How many stars each of the three star chests lets the user miss.
constexpr std::array kStarsSpared = {0, 15, 30};
// The chest for clearing the area comes after the star chests, so every lower index is also one
// into kStarsSpared.
constexpr size_t kAreaChest = 3;
constexpr int kDotsPerLine = 4;
constexpr float kHookDelay = 0.1f, kClaimDelay = 0.2f, kDotInterval = 0.2f;  // seconds

void PaintDots(const Ref<Object>& line, Color color) {
  for (const Ref<Object>& dot : line->Children()) dot->GetComponent<Image>()->color = color;
}

}  // namespace

ENGINE_COMPONENT(ElementCareerItemItem);
ENGINE_COMPONENT(MainViewCareer);

void ElementCareerItemItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, imgLock, objStar, imgTeamIcon, textNumber, textName);
}

Ref<Button> ElementCareerItemItem::GetButton() const { return GetObject().GetComponent<Button>(); }

void ElementCareerItemItem::setStartNum(int num) {
  for (int i = 0; i < objStar->ChildCount(); ++i) {
    objStar->Child(i)->GetComponent<Image>()->color = ThemeColor(i < num ? "gold" : "ink");
  }
}

void MainViewCareer::Chest::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, button, alreadyGet, progress, reward);
}

void MainViewCareer::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, chests, goView, goItemSimple, goDot, goArrow, goList, sr, sliderProgress,
                textArea, btnPrev, btnNext, btnHelp, lineOrig, lineArrive, spacing, swing);
}

void MainViewCareer::StoreProgress(const protobuf::CAREER_MODE_PROGRESS& progress) {
  // This guards the read of entry 0 below, and comes before anything is stored, so that a reply
  // without areas leaves the earlier progress as it was.
  if (progress.mcheckpointlist().empty()) throw DecodeError("The career has no area");
  UserGlobalInfo::Instance().careerCheckpoint = progress.mcheckpointlist(0).scheckpointlist_size();
  *careerProgress = MakeShared<protobuf::CAREER_MODE_PROGRESS>(progress);
}

// Areas count from 1 and the list from 0. The reference leads into the shared message itself, so
// what is written through it is seen by whoever holds that progress.
protobuf::MAIN_CHECK_POINT_STATE_LIST& MainViewCareer::Area() const {
  return (*careerProgress)->mutable_mcheckpointlist()->at(currMain - 1);
}

void MainViewCareer::OnStart() {
  size_t longest = 0;
  for (const auto& [id, row] : ShopDatas::DictCareerPack()) {
    careerPackByMainAreaId[row.mainAreaId].push_back(row);
    longest = std::max(longest, careerPackByMainAreaId[row.mainAreaId].size());
    // Each row overwrites both, so they end up as the ids of the row visited last, which need not
    // be the largest checkpoint id.
    maxMainAreaId = row.mainAreaId;
    maxCheckPointId = row.checkpointId;
  }
  totalMainNum = static_cast<int>(careerPackByMainAreaId.size());
  LayTrail(static_cast<int>(longest));

  const ConstValue& c = ConstValue::Instance();
  // Chest i takes bits[i] and gold[i], so both arrays must keep the order of `chests`, with the
  // area's own at kAreaChest.
  const std::array bits = {c.i_career_mask_满星奖励, c.i_career_mask_中级星数奖励,
                           c.i_career_mask_低级星数奖励, c.i_career_mask_过关奖励};
  const std::array gold = {c.i_career_满星奖励金币, c.i_career_中级星数奖励金币,
                           c.i_career_低级星数奖励金币, c.i_career_过关奖励金币};
  for (size_t i = 0; i < chests.size(); ++i) {
    chests[i].bit = bits[i];
    chests[i].reward->SetText(fmt::format("X{}", gold[i]));
    chests[i].button->on_click.Add(this, [this, i] { Claim(i); });
  }
  btnPrev->on_click.Add(this, [this] {
    InitCareer(currMain - 1);
    FocusCheckpoint(static_cast<int>(items.size()) - 1);
  });
  btnNext->on_click.Add(this, [this] {
    InitCareer(currMain + 1);
    FocusNextCheckpoint();
  });
  btnHelp->on_click.Add(this, [prize = gold[kAreaChest]] {
    MessageBox::ShowMessageBox({"生涯说明内容", std::to_string(prize)})->SetTitle("生涯说明");
  });

  goView->SetActive(false);
  if (*careerProgress) return OnProgressKnown();
  // The reply is stored even if the page has gone, so that the next visit finds it and needs no
  // request.
  RequestGetCareerProgress().doRequest(
      [page = Ref(this)](const protobuf::CAREER_MODE_PROGRESS& reply) {
        StoreProgress(reply);
        if (page) page->OnProgressKnown();
      });
}

// With spacing 100 and swing 50, checkpoint 0 lies at x 60 and y 50 * sin(-1), about -42, and
// checkpoint 1 at x 160 and y about 39. Fractions give the points between two checkpoints, which
// is how the dots are placed.
Vec2 MainViewCareer::PlaceOnTrail(float checkpoint) const {
  constexpr float kTurnPerCheckpoint = 1.9f;  // radians
  return {(checkpoint + 0.6f) * spacing, swing * std::sin(checkpoint * kTurnPerCheckpoint - 1)};
}

void MainViewCareer::LayTrail(int checkpoints) {
  const auto place = [this](Ref<Object> sample, Ref<Object> parent, float along) {
    const Ref<Object> copy = Instantiate(sample, parent);
    copy->SetActive(true);
    RectOf(copy)->SetAnchoredPosition(PlaceOnTrail(along));
    return copy;
  };
  // The last of n checkpoints lies at (n - 0.4) * spacing, so this width leaves 0.6 of a spacing
  // after it, as much as before the first.
  goList->SetWidth((checkpoints + 0.2f) * spacing);
  // One line fewer than checkpoints. The four dots of a line stand at 3/9, 4/9, 5/9 and 6/9 of the
  // way, evenly about its middle.
  for (int i = 0; i + 1 < checkpoints; ++i) {
    const Ref<Object> line = imgLine.emplace_back(Object::Create("Line", goList->GetObject()));
    RectOf(line)->Fill();
    // The outer places would lie under the checkpoints.
    for (int dot = 0; dot < kDotsPerLine; ++dot)
      place(goDot, line, i + (dot + 3.f) / (kDotsPerLine + 5));
  }
  for (int i = 0; i < checkpoints; ++i) {
    const Ref<Object> item = place(goItemSimple, goList->GetObject(), static_cast<float>(i));
    item->SetName(fmt::format("Checkpoint{}", i + 1));
    items.push_back(item->GetComponent<ElementCareerItemItem>());
    if (i == 0) continue;
    items[i]->GetButton()->left = items[i - 1]->GetButton();
    items[i - 1]->GetButton()->right = items[i]->GetButton();
  }
  // Done once the items exist, so that the arrow's parent comes after them. The parent is what
  // ShowArrow moves along the trail, while the arrow bobs within it, so the endless tween and the
  // placing do not disturb each other.
  goArrow->Parent()->SetAsLastSibling();
  constexpr float kBob = 20, kBobSeconds = 0.5f;
  engine::TweenLocalPosition(goArrow, Axis::kY, kBob, kBobSeconds)
      .Relative()
      .SetLoops(-1, LoopMode::kYoyo);
}

void MainViewCareer::OnProgressKnown() {
  goView->SetActive(true);
  // checkpointid serves as an area number here: the page opens at that area, and InitCareer lets
  // btnNext go no further than it.
  InitCareer((*careerProgress)->checkpointid());
  CallAfter(kHookDelay, [this] {
    FocusNextCheckpoint();
    GuideTutorial();
  });
}

void MainViewCareer::InitCareer(int area) {
  if (!careerPackByMainAreaId.contains(area)) return;
  currMain = area;
  textArea->SetText(Localization::Format("career_area", area));
  btnPrev->interactable = currMain > 1;
  btnNext->interactable = currMain < (*careerProgress)->checkpointid();
  ShowChests();
  ShowCheckpoints();
  ShowArrow();
  // ClaimEarnedChests goes by the button states that ShowChests has set, so it must come after it.
  // It claims for the area shown when the delay ends.
  CallAfter(kClaimDelay, [this] { ClaimEarnedChests(); });
}

void MainViewCareer::ShowChests() {
  const int checkpoints = static_cast<int>(careerPackByMainAreaId.at(currMain).size());
  const int most = checkpoints * kStarsPerCheckpoint;
  const int stars = std::reduce(Area().scheckpointlist().begin(), Area().scheckpointlist().end());
  sliderProgress->fill_amount = static_cast<float>(stars) / static_cast<float>(most);
  for (size_t i = 0; i < chests.size(); ++i) {
    const int have = i == kAreaChest ? Cleared() : stars;
    // An area of 20 checkpoints has 60 stars, so its star chests need 60, 45 and 30 of them, and
    // the area chest needs 20 cleared checkpoints. The text caps what the user has at the need: 50
    // stars read as 45/45 on the second chest.
    const int need = i == kAreaChest ? checkpoints : most - kStarsSpared[i];
    const bool taken = (Area().startrewardstatus() & chests[i].bit) > 0;
    chests[i].progress->SetText(fmt::format("{}/{}", std::min(have, need), need));
    chests[i].alreadyGet->SetActive(taken);
    chests[i].button->interactable = !taken && have >= need;
  }
}

void MainViewCareer::ShowCheckpoints() {
  // The animation of the area shown before must end first, or it would go on lighting dots that
  // are repainted below for this one.
  lighting_.Stop();
  const std::vector<CareerPack>& rows = careerPackByMainAreaId.at(currMain);
  for (int i = 0; i < std::ssize(rows); ++i) {
    const UserTeamInfo& team = *ShopDatas::AllBotPlayerByIdDict().at(rows[i].teamId);
    // The progress has entries for cleared checkpoints alone, so the list must not be read past
    // them. With 2 cleared, items 0 and 1 show their stars, item 2 is open without stars, and
    // those from 3 on are locked.
    const int stars = i < Cleared() ? Area().scheckpointlist(i) : 0;
    ElementCareerItemItem& item = *items.at(i);
    item.imgTeamIcon->setImages(team.icon, team.iconFrame);
    item.textName->SetLiteral(team.name);
    item.textNumber->SetText(std::to_string(rows[i].ID));
    item.setStartNum(stars);
    item.imgLock->SetActive(i > Cleared());
    item.GetButton()->interactable = i <= Cleared();
    // Set, not Add, as the same buttons are used again for each area; the handler keeps its own
    // copy of the row and stars.
    item.GetButton()->on_click.Set(this,
                                   [this, row = rows[i], stars] { StartCheckpoint(row, stars); });
    if (i >= std::ssize(imgLine)) continue;
    PaintDots(imgLine[i], i < Cleared() - 1 ? lineArrive : lineOrig);
    if (i == Cleared() - 1) lighting_ = Start(LightLine(imgLine[i]));
  }
}

void MainViewCareer::ShowArrow() {
  const engine::Screen& screen = engine::Screen::Instance();
  const int width = screen.Width(), height = std::max(screen.Height(), 1);
  VormDebug::Log("screenRate:{}", static_cast<float>(width) / static_cast<float>(height));
  VormDebug::Log("Screen.width / Screen.height:{}", width / height);
  goArrow->SetActive(Cleared() < std::ssize(items));
  const Vec2 next = PlaceOnTrail(static_cast<float>(Cleared()));
  RectOf(goArrow->Parent())->SetAnchoredPosition(next);
  const float window = RectOf(sr)->Width();
  // Centres the next checkpoint in the window: at x 1000, with a list 2000 wide and a window of
  // 800, this is (1000 - 400) / 1200 = 0.5. The clamp stops the view at either end of the trail.
  sr->SetHorizontalPosition(Clamp01((next.x - window / 2) / (goList->Width() - window)));
}

Sequence MainViewCareer::LightLine(Ref<Object> line) {
  for (int dot = 0; dot < line->ChildCount(); ++dot) {
    co_await Seconds(kDotInterval);
    line->Child(dot)->GetComponent<Image>()->color = lineArrive;
  }
}

// Claims the first chest that can be claimed and passes itself on as the follow-up. This comes to
// an end because ShowChests, run before the follow-up, turns off the button of the chest just
// paid.
void MainViewCareer::ClaimEarnedChests() {
  for (size_t i = 0; i < chests.size(); ++i) {
    if (chests[i].button->interactable) return Claim(i, [this] { ClaimEarnedChests(); });
  }
}

void MainViewCareer::Claim(size_t chest, std::function<void()> then) {
  const int bit = chests[chest].bit;
  // The user may turn to another area or leave before the reply, so the area and the progress are
  // captured now: a chest claimed in area 2 is marked in area 2 though area 3 is on screen. The
  // bit is added with OR to keep the marks of the other chests.
  const auto on_paid = [page = Ref(this), progress = *careerProgress, area = currMain, bit,
                        then = std::move(then)](const protobuf::PlayerInfoProtoc& purse) {
    ApplyPurse(purse);
    auto& state = progress->mutable_mcheckpointlist()->at(area - 1);
    state.set_startrewardstatus(state.startrewardstatus() | bit);
    if (!page) return;
    page->ShowChests();
    if (then) then();
  };
  if (chest == kAreaChest) {
    RequestGetFinishReward(currMain).doRequest(on_paid);
  } else {
    RequestGetStarReward(currMain, bit).doRequest(on_paid);
  }
}

void MainViewCareer::FocusCheckpoint(int index) {
  const Ref<Button> button = items.at(index)->GetButton();
  SetFocus(button);
  SetHightLight(button);
  if (IsDesktopEdition()) button->Select();
}

void MainViewCareer::FocusNextCheckpoint() {
  // Cleared() is also the index of the first checkpoint not yet cleared. In a finished area it is
  // one past the end, and the focus goes to the first instead.
  FocusCheckpoint(Cleared() < std::ssize(careerPackByMainAreaId.at(currMain)) ? Cleared() : 0);
}

void MainViewCareer::OnSelect() { DefaultSelect(nullptr); }

void MainViewCareer::OnClickQE() {
  const engine::Input& input = engine::Input::Instance();
  // While the view is hidden the progress may be unknown, and InitCareer could not fill an area.
  if (!goView->Active()) return;
  const auto press = [&](const Ref<Button>& button, engine::Key key, engine::PadButton shoulder) {
    if (button->interactable && (input.Pressed(key) || input.Pressed(shoulder))) button->Press();
  };
  press(btnPrev, engine::Key::Q, engine::PadButton::kLeftShoulder);
  press(btnNext, engine::Key::E, engine::PadButton::kRightShoulder);
}

// At most one branch runs. The first moves the guide on and has the main menu highlight its return
// button; the others point at the first checkpoint. The desktop branch follows a progress of its
// own, and its callback presses the button itself if that still exists.
void MainViewCareer::GuideTutorial() {
  using enum Enum_GuideProgress;
  const Ref<Button> first = items.at(0)->GetButton();
  const std::string tip = EnumName(GUIDE_HOME_PAGE_点击第一个球队);
  const Enum_GuideProgress step = NewbeeGuide::GetNewbeeGuideProgress();
  if (step == GUIDE_HOME_PAGE_点击准备) {
    NewbeeGuide::SetNewbeeGuideProgress(GUIDE_HOME_PAGE_生涯模式返回);
    SendToMainMenu(WndMessaeID::新手引导_主页返回按钮高亮,
                   {static_cast<int>(GUIDE_HOME_PAGE_生涯模式返回)});
  } else if (step == GUIDE_HOME_PAGE_进入生涯赛) {
    NewbeeGuide::SetNewbeeGuideProgress(GUIDE_HOME_PAGE_点击第一个球队);
    NewbeeGuide::Show()->HightlightAreaAndDesc(first->GetObject(), tip,
                                               Enum_TextPosType::RIGHTDOWN);
  } else if (IsDesktopEdition() && NewbeeGuide::GetNewbeeGuideProgressForSteam() ==
                                       Enum_GuideProgressForSteam::CHOOSE_FIRST_OPPONENT) {
    NewbeeGuide::Show()->HightlightAreaAndDesc(
        first->GetObject(), tip, Enum_TextPosType::DOWN, false, [first] {
          NewbeeGuide::SetNewbeeGuideProgressForsteam(
              Enum_GuideProgressForSteam::CHOICE_PLAYER_READY);
          if (first) first->Press();
        });
  }
}

void MainViewCareer::StartCheckpoint(const CareerPack& row, int stars) {
  // Checked before any match data is touched, so a user short of players leaves the state of the
  // last match as it was.
  if (std::ssize(UserGlobalInfo::Instance().userTeamInfo.players) < row.minPlayerNum) {
    MessageBox::ShowMessageBox({"球员不足前往招募", std::to_string(row.minPlayerNum)}, 2)
        ->SetContentAlignment(engine::Align::kLeft)
        ->SetButtonEvent(1, Bound(this, [this] { ShowSubPageWithAnim(kTransferMarketWindow); }));
    return;
  }
  // The match data below is filled in before the lineup opens. A last checkpoint that already has
  // stars does not count as the last battle, and lottery mode is on from area 2 onwards.
  MatchDatas::Instance().careerCheckPointId = row.ID;
  *IS_LAST_BATTLE = currMain == maxMainAreaId && row.ID == maxCheckPointId && stars == 0;
  VormDebug::Log("maxMainAreaId:{} maxCheckPointId:{} careerCheckPointId:{} starNum:{}",
                 maxMainAreaId, maxCheckPointId, row.ID, stars);
  VormDebug::Log("IS_LAST_BATTLE:{}", *IS_LAST_BATTLE);
  MatchDatas::SetMatchType(protobuf::CareerMatch);
  MatchDatas::SetMatchIsLotteryMode(currMain > 1);
  OfflineMatch{.bot = ShopDatas::AllBotPlayerByIdDict().at(row.teamId), .isHome = false}.OpenLineup(
      *this);
}

}  // namespace soccer
