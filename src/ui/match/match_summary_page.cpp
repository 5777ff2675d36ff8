/*
 * Carries the parts common to the match summary pages: filling the score line, describing and
 * keeping the replay, and paying out gold for sharing or uploading. Derived pages call ShowTeam,
 * ShowRewardMarks and ShareLink with their own data. A reward takes two steps: a successful share
 * or upload sends a request, and the server's reply updates the user's gold, clears the pending
 * amount and, if the page still exists, plays the celebration. UserGlobalInfo holds the amounts,
 * so the bookkeeping does not depend on the page.
 */
#include "ui/match/match_summary_page.h"

#include "foundation/analytics.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "net/servercalls/team_calls.h"
#include "proto/replay.pb.h"
#include "ui/match/match_windows.h"
#include "ui/shell/services/share_service_manager.h"
#include "ui/toolkit/tips.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

constexpr float kRewardTipSize = 60;

// Gates the reward marks, the automatic upload and both reward requests.
bool IsLoggedIn() { return UserGlobalInfo::Instance().IsOnlineMode(); }

// Text that is no number counts as 0, so a record can always be filled in.
int NumberIn(const std::string& text) { return engine::ParseNumber<int>(text).value_or(0); }

}  // namespace

void MatchSummaryPage::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, textScore, textName, imgIcon, buttonShare, buttonSaveToLocal, shareCoins,
                uploadReplayCoins, textShareCoins, textUploadReplayCoins);
}

void MatchSummaryPage::OnCreate() {
  PagePanelBase::OnCreate();
  // Sent as soon as the page is created; whoever returns to play has to send false, as
  // GameUIMatchPause::Continue does.
  ZOR_UIManager::SendMessageToWindow(kMatchControlsWindow, WndMessaeID::JoyStick是否隐藏摇杆,
                                     {true});
  SetShown(buttonShare, !IsDesktopEdition() && ShareServiceManager::IsAvailable());
  SetShown(buttonSaveToLocal, MatchDatas::Instance().matchType != protobuf::GameReplay);
  buttonSaveToLocal->on_click.Add(this, &MatchSummaryPage::AskToSaveReplay);
}

void MatchSummaryPage::AskToSaveReplay() {
  MessageBox::ShowMessageBox("确定保存比赛视频到本地吗", 2)
      ->SetButtonEvent(1, Bound(this, [this] {
                         // Looked up when the user confirms, not when the question appears, since
                         // the match can end in between. Without a match nothing is saved and
                         // OnReplaySaved is not called.
                         const Ref<MatchManager> match = MatchManager::Existing();
                         if (!match) return;
                         match->recordReplayManager.SaveMatchRecordToLocal(GetRecordLocalInfo());
                         OnReplaySaved();
                       }));
}

void MatchSummaryPage::ShowTeam(int index, const std::string& name, const std::string& score,
                                Ref<ElementTeamIconTripleItem> badge) {
  // Index 0 is blue and 1 is red. The at() calls throw if a list is too short, and the one on
  // imgIcon also covers the plain index further down.
  textName.at(index)->SetLiteral(name);
  textScore.at(index)->SetText(score);
  SetShown(imgIcon.at(index), bool(badge));
  if (badge) imgIcon[index]->setImages(badge->icon, badge->iconFrame);
}

// Needs a running MatchManager and the set-up in MatchDatas. Each entry of the player list
// overwrites its side's name and badge, so with several entries on one side the last one counts; a
// side without an entry keeps the message's defaults.
protobuf::RecordLocalInfo MatchSummaryPage::GetRecordLocalInfo() {
  const MatchManager& match = MatchManager::Instance();
  const MatchDatas& setUp = MatchDatas::Instance();
  protobuf::RecordLocalInfo info;
  // From the teams' records, because two of the badges are shown under names that are no numbers.
  for (const Shared<UserTeamInfo>& team : setUp.listUserPlayerInfo) {
    if (team->isRedTeam) {
      info.set_rname(team->name);
      info.set_ricon(NumberIn(team->icon));
      info.set_riconframe(NumberIn(team->iconFrame));
    } else {
      info.set_bname(team->name);
      info.set_bicon(NumberIn(team->icon));
      info.set_biconframe(NumberIn(team->iconFrame));
    }
  }
  info.set_rscore(match.redTeamScore);
  info.set_bscore(match.blueTeamScore);
  // Stored as the enum value's name, so renaming a value in the proto changes what new records
  // contain.
  info.set_type(protobuf::ENUM_MATCH_TYPE_Name(setUp.matchType));
  // Whole minutes: 180 seconds are stored as 3.
  info.set_time(ToInt(match.timeManager.GetMatchHalfTimeSeconds() / 60));
  info.set_matchid(setUp.matchId);
  return info;
}

void MatchSummaryPage::UploadMatchReplayAuto() {
  if (!IsLoggedIn()) return;
  MatchManager::Instance().recordReplayManager.UploadMatchRecordToServerBack(GetRecordLocalInfo());
}

// The caller decides about the share mark, while the upload mark follows the pending amount.
// Celebrate later reads these texts back and relies on their "X" prefix.
void MatchSummaryPage::ShowRewardMarks(bool isShareRewarded) {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  shareCoins->SetActive(IsLoggedIn() && isShareRewarded);
  textShareCoins->SetText(fmt::format("X{}", profile.shareCoins));
  uploadReplayCoins->SetActive(IsLoggedIn() && profile.uploadReplayCoins > 0);
  textUploadReplayCoins->SetText(fmt::format("X{}", profile.uploadReplayCoins));
}

void MatchSummaryPage::ShareLink(const std::string& link, const std::string& text) {
  ShareServiceManager::ShareLink(link, text, text,
                                 Bound(this, &MatchSummaryPage::OnEventShareResult));
}

// Without a login the result is dropped silently, since there is no account to reward. Otherwise a
// cancelled or failed share only shows a message, and no reward is requested.
void MatchSummaryPage::OnEventShareResult(int code) {
  if (!IsLoggedIn()) return;
  if (code != kShareSucceeded) {
    MessageBox::ShowMessageBox(code == kShareCancelled ? "取消分享" : "分享失败");
    return;
  }
  // The reply may arrive after the page has closed. TakeShareReward is therefore static and gets
  // the page as a reference it can test: the gold is booked either way, and only the celebration
  // needs the page.
  RequestGetShareCoins().doRequest([self = Ref(this)](const protobuf::PlayerInfoProtoc& reply) {
    TakeShareReward(reply, self);
  });
}

void MatchSummaryPage::TakeShareReward(const protobuf::PlayerInfoProtoc& reply,
                                       Ref<MatchSummaryPage> page) {
  UserGlobalInfo& profile = UserGlobalInfo::Instance();
  profile.lastSnsShareRewardTime = Time().UnixSeconds();
  profile.SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
  profile.shareCoins = 0;
  if (page) Celebrate(page->shareCoins, page->textShareCoins);
}

void MatchSummaryPage::OnEventUpload(const std::string&) {
  VormDebug::Log("上传视频成功");
  GA_Manager::Event("UploadVideoSuccess");
  // The log entry and the event above count every upload; the reward is for logged-in users only.
  if (!IsLoggedIn()) return;
  RequestUploadVideoCoins().doRequest([self = Ref(this)](const protobuf::PlayerInfoProtoc& reply) {
    UserGlobalInfo::Instance().SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
    UserGlobalInfo::Instance().uploadReplayCoins = 0;
    if (self) Celebrate(self->uploadReplayCoins, self->textUploadReplayCoins);
  });
}

// Hides the mark and floats the amount from where its text stands: "X5" becomes "+5".
void MatchSummaryPage::Celebrate(Ref<Object> mark, Ref<Text> amount) {
  mark->SetActive(false);
  PlayUiSound(ENUM_AUDIO_KEY::加金币1);
  Tips::ShowTips(engine::ReplaceAll(amount->GetText(), "X", "+"), amount->GetObject().Position())
      ->SetColor(engine::colors::kYellow)
      ->SetFontSize(kRewardTipSize);
}

}  // namespace soccer
