/*
 * Fills two pages from server replies: the ranking tables, and the totals and rates of the user's
 * matches. On the ranking page the picker's index ties everything together: it selects the entry
 * of a constant table that gives the title, the type to request and the caption, and it is the key
 * under which replies are kept. Both pages hand their reply handlers a reference to themselves and
 * test it, since a page may be closed before the reply comes.
 */
#include <array>
#include <map>

#include "foundation/analytics.h"
#include "foundation/audio_key.h"
#include "foundation/tools/time.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/match_calls.h"
#include "net/servercalls/team_calls.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/shop/goods.h"
#include "ui/shop/ranking_rows.h"
#include "ui/toolkit/controls/pickers.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Rank = protobuf::MATCH_DATA_RANK;
using RankList = protobuf::MATCH_DATA_RANKList;

// One choice of the picker: its title, what to ask the server for, and the caption of the ranked
// figure.
struct Ranking {
  const char* titleKey;
  Rank::Enum_RankType type;
  const char* valueKey;
};

// The picker's titles are built from this table in order, so a picker index is an index here too.
// The array size must match the number of rows, as a spare entry would have a null title.
constexpr std::array<Ranking, 6> kRankings = {{
    {"球队总评榜", Rank::TEAM_ABILITY, "总评"},
    {"总场次榜", Rank::TOTAL_COUNT, "场次"},
    {"进球榜", Rank::TOTAL_GOAL, "进球数"},
    {"冠军联赛榜", Rank::CHAMPIONS_LEAGUE_FP_COUNT, "冠军次数"},
    {"联赛冠军榜", Rank::LEAGUE_MATCH_FP_COUNT, "冠军次数"},
    {"杯赛冠军榜", Rank::CUP_MATCH_FP_COUNT, "冠军次数"},
}};

// Subtracting the start of the day leaves the time since midnight. Seconds are dropped, not
// rounded, so 9:05:59 gives 09:05.
std::string ClockTime(int64_t unixSeconds) {
  const DateTime time = CommonTool::ConvertIntToDateTime(unixSeconds);
  const std::chrono::hh_mm_ss clock(time - std::chrono::floor<std::chrono::days>(time));
  return fmt::format("{:02}:{:02}", clock.hours().count(), clock.minutes().count());
}

// Never above 100%: a keeper's catches count as saves whether or not he dived for them, so the
// saves may outnumber the dives they are shown as a share of.
std::string Percentage(int part, int whole) {
  // Raising a whole of 0 to 1 avoids a division by zero and keeps the upper bound of the clamp
  // above its lower one.
  whole = std::max(whole, 1);
  return PercentText(static_cast<float>(std::clamp(part, 0, whole)) / static_cast<float>(whole), 1);
}

// Attempts come first here, but second in the call of Percentage. With 20 attempts and 5
// successes, the bracket holds the share 5/20.
std::string WithRate(int attempts, int successes) {
  return fmt::format("{}({})", attempts, Percentage(successes, attempts));
}

}  // namespace

// The server's rankings. Each is asked for once, and kept for as long as the page is open.
class MainViewMATCH_DATA_RANK : public PagePanelBase {
 public:
  // For the editions whose store has leaderboards of its own.
  void InitGameCenterButton() {
    const ENUM_SDK_PLATFORM platform = BaseSDKPlatform::Instance().GetPlatform();
    SetShown(buttonGamecenter, platform == ENUM_SDK_PLATFORM::APPSTORE_EN ||
                                   platform == ENUM_SDK_PLATFORM::APPSTORE_CN);
    buttonGamecenter->on_click.Add(this, [] { GA_Manager::Event("ShowGameCenter"); });
  }

  void DescribeFields(FieldList& fields) override {
    PagePanelBase::DescribeFields(fields);
    ENGINE_FIELDS(fields, goList, buttonGamecenter, textMyRank, textLastUpdateTime, rankTypeChoice,
                  locTextType);
  }

  void OnStart() override {
    std::vector<std::string> titles;
    for (const Ranking& ranking : kRankings) titles.emplace_back(ranking.titleKey);
    // Choose is reached only through this callback, so it is set before the picker gets its items
    // and its first index.
    rankTypeChoice->SetCallBackChoiceChange(
        Bound(this, [this](const WindowArg&, int index) { Choose(index); }));
    rankTypeChoice->InitAllItems(titles, 0);
  }

  void OnClickQE() override {
    if (const int step = PageKeyPressed()) {
      const int count = kRankings.size();
      // Adding count before the remainder keeps the index from going negative: a step of -1 from 0
      // gives (0 - 1 + 6) % 6 = 5, the last ranking.
      rankTypeChoice->SetCurrentChoice(
          (rankTypeChoice->GetCurrentItemIndex() + step + count) % count, true);
    }
  }

  Ref<ItemList> goList;
  Ref<Button> buttonGamecenter;
  Ref<Text> textMyRank, textLastUpdateTime, locTextType;
  Ref<OtherTextChoiceBase> rankTypeChoice;
  std::map<int, RankList> cacheData;  // by the picker's index

 private:
  // The caption changes at once, but the rows change only when a list is at hand, from cacheData
  // or from the server.
  void Choose(int index) {
    PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
    locTextType->SetKey(kRankings.at(index).valueKey);
    if (cacheData.contains(index)) return ShowList(cacheData.at(index));
    RequestRankData(kRankings.at(index).type)
        .doRequest([self = Ref(this), index](const RankList& list) {
          if (!self) return;
          // Kept even if the user has moved on, so that coming back to this index needs no
          // request.
          self->cacheData[index] = list;
          // Replies may come in another order than the requests. One for a ranking that is no
          // longer chosen must not replace the rows on show.
          if (self->rankTypeChoice->GetCurrentItemIndex() == index) self->ShowList(list);
        });
  }

  void ShowList(const RankList& list) {
    textLastUpdateTime->SetText(Localization::Format("上次更新时间", ClockTime(list.updatetime())));
    textMyRank->SetText(
        Localization::Format("我的排名", list.myrank() > 0 ? std::to_string(list.myrank()) : "-"));
    goList->Clear();
    for (int index = 0; const Rank& entry : list.listdata()) {
      const auto row =
          goList->Add<ElementMATCH_DATA_RANKItemItem>(ElementMATCH_DATA_RANKItemItem::kTemplate);
      SetShown(row->imageBg, index % 2 == 0);
      // The increment comes after the test for the striped background: the first row is tested as
      // 0 and labelled 1. Moving it up would swap the stripes.
      row->textPlace->SetText(std::to_string(++index));
      row->setUserId(entry.userid());
      row->setUserName(entry.nickname());
      if (entry.nickname() == UserGlobalInfo::Instance().str_myNick)
        row->setTextNameColor(ThemeColor("accent"));
      row->imageIcon->setImages(entry.icon(), entry.iconframe());
      row->textData->SetText(std::to_string(entry.data()));
      row->ActiveButton();
    }
    // The rankings share one list, which may still be scrolled down from the last one.
    goList->ScrollToStart();
  }
};
ENGINE_COMPONENT(MainViewMATCH_DATA_RANK);

// What the user's team has done in all its matches.
class MainViewMatchStatistics : public PagePanelBase {
 public:
  void DescribeFields(FieldList& fields) override {
    PagePanelBase::DescribeFields(fields);
    ENGINE_FIELDS(fields, textTotalCount, textWinDrawLose, textTopWinningStreak, textWinRate,
                  textGoal, textShootInfo, textAssit, textSteal, textAttackInfo, textPounceInfo,
                  textHitByStorm, textSuperShoot, textPassInfo);
  }

  void OnStart() override {
    RequestMatchStatistics().doRequest([self = Ref(this)](const protobuf::MatchStatistics& career) {
      if (self) self->Show(career);
    });
  }

  Ref<Text> textTotalCount, textWinDrawLose, textTopWinningStreak, textWinRate;
  Ref<Text> textGoal, textShootInfo, textAssit, textSuperShoot, textPassInfo;
  Ref<Text> textSteal, textAttackInfo, textPounceInfo, textHitByStorm;

 private:
  void Show(const protobuf::MatchStatistics& career) {
    using std::to_string;
    textTotalCount->SetText(to_string(career.totalcount()));
    textWinDrawLose->SetText(
        fmt::format("{}/{}/{}", career.wincount(), career.drawcount(), career.losecount()));
    textTopWinningStreak->SetText(to_string(career.topwinningstreak()));
    // Before the first match both counts are 0, which Percentage turns into 0 divided by 1.
    textWinRate->SetText(Percentage(career.wincount(), career.totalcount()));
    textGoal->SetText(to_string(career.goal()));
    textShootInfo->SetText(WithRate(career.shoot(), career.shootinrange()));
    textAssit->SetText(to_string(career.assist()));
    textSteal->SetText(to_string(career.steal()));
    textAttackInfo->SetText(to_string(career.attack()));
    textPounceInfo->SetText(WithRate(career.pounce(), career.pounchball()));
    textHitByStorm->SetText(to_string(career.hitbystorm()));
    textSuperShoot->SetText(to_string(career.supershoot()));
    textPassInfo->SetText(WithRate(career.pass(), career.passsuccess()));
  }
};
ENGINE_COMPONENT(MainViewMatchStatistics);

}  // namespace soccer
