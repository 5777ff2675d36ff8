#include "ui/shell/start/loading_game_start.h"

#include "engine/platform/machine.h"
#include "foundation/game_preferences.h"
#include "foundation/sounds_manager.h"
#include "gamedata/global_game_settings.h"
#include "net/backends/net_work_realtime.h"
#include "net/servercalls/account_calls.h"
#include "net/servercalls/game_url.h"
#include "ui/shell/start/main_login_common_login.h"
#include "ui/toolkit/notices.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr float kPatienceSeconds = 15;
constexpr float kLoginDelay = 1.5f;
constexpr float kBroadcasterLogoSeconds = 3;

}  // namespace

ENGINE_COMPONENT(LoadingGameStart);
ENGINE_COMPONENT(BroadcasterStart);

void ChangeServer(int index) {
  GameURL& addresses = GameURL::Instance();
  if (index == 0 || index == 1)
    addresses.ipURLIndex = addresses.ipTcpIndex = static_cast<IPIndex>(index);
  HttpRequestBase::URL_PREFIX() = addresses.GetUrl(0);
  NetWorkRealtime::UseAddressTable();
}

void LoadingGameStart::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, btnSkip);
}

void LoadingGameStart::OnStart() {
  SoundsManager::Instance();
  if (GamePreferences::Instance().isKorvel) {
    Start(StartBroadcasterEdition());
    return;
  }
  btnSkip->on_click.Add(this, &LoadingGameStart::PlayOffline);
  CheckUpdateClient();
}

Sequence LoadingGameStart::StartBroadcasterEdition() {
  SetShown(btnSkip, false);
  co_await Seconds(kBroadcasterLogoSeconds);
  ZOR_UIManager::ShowWindow("NotToBundle/UI/Common/UICommonKorvel");
  DestoryItSelfNow();
}

void LoadingGameStart::CheckUpdateClient() {
  if (engine::Machine::Current().reachability == engine::Reachability::kNone) return PlayOffline();
  fallback_ = CallAfter(kPatienceSeconds, [this] { PlayOffline(); });
  ChangeServer(GlobalGameSettings::CurrentServerID());
  request = std::make_shared<RequestGameVersion>();
  request->doRequest(
      Bound(this, [this, asked = Time().UnscaledNow()](const protobuf::VexaVersionInfo& version) {
        fallback_.Stop();
        *RequestCommonLogin::NET_TIME = RoundToInt((Time().UnscaledNow() - asked) * 1000);
        VormDebug::Log("请求版本号时间为:{}ms", *RequestCommonLogin::NET_TIME);
        OnVersion(version);
      }));
}

void LoadingGameStart::OnVersion(const protobuf::VexaVersionInfo& version) {
  GlobalGameSettings::SetLocalNotification(version.extparams());
  const Action<> log_in =
      Bound(this, [this, notice = version.notice()] { Start(ShowLogin(notice, kLoginDelay)); });
  if (version.versionno() == GamePreferences::Instance().ClientVersion) return log_in();

  const Action<> download = [address = version.downloadaddress()] {
    engine::Machine::Current().OpenLink(address);
  };
  if (version.isforceneed()) {
    const Ref<MessageBox> box =
        MessageBox::ShowMessageBox("强制更新", 1)->SetButtonEvent(1, download);
    // The box stays, and the skip button beside it remains the way to play offline.
    SetShown(box->image_mask, false);
  } else {
    MessageBox::ShowMessageBox("非强制更新", 2)
        ->SetButtonEvent(1, download)
        ->SetButtonEvent(2, log_in);
  }
}

Sequence LoadingGameStart::ShowLogin(std::string notice, float delayTime) {
  co_await Seconds(delayTime);
  // The server has answered after all: the offer of offline play no longer holds.
  if (offline_box_) offline_box_->DestroyWindow();
  // Only the start of the game lets a remembered player in by himself: after a day away he is
  // asked to log in again.
  static const PerRuntime<bool> started{false};
  *MainLoginCommonLogin::letInRemembered = !std::exchange(*started, true);
  ZOR_UIManager::ShowWindow(kLoginWindow);
  if (!notice.empty() && !IsDesktopEdition() && !GamePreferences::Instance().isFakeReviewForIOS) {
    *DialogPopNoticeBoardItem::NoticeBoardContent = notice;
    DialogPopNoticeBoardItem::Show();
  }
  DestoryItSelfNow();
}

// The request stays out: a slow server's answer can still lead to the login window while the
// player has not yet left for the menu. Once he has, the window is gone and so is the request.
void LoadingGameStart::OnDestroy() {
  if (request) request->AbortRequest();
  WndBase::OnDestroy();
}

void LoadingGameStart::PlayOffline() {
  fallback_.Stop();
  StopSequences();
  if (request) request->DestoryIndicate();
  offline_box_ = RequestGameVersion::OfflineGame();
}

void BroadcasterStart::DescribeFields(FieldList& fields) {
  WndBase::DescribeFields(fields);
  fields.Method("Play", RequestGameVersion::GotoMainMenu);
}

}  // namespace soccer
