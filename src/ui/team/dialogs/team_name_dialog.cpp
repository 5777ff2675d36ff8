/*
 * Lets the user edit the team's name and pick a logo and a frame, which are held as indexes into
 * two sprite atlases. The pickers write straight into the two index fields, and the preview is
 * redrawn from both. Confirming sends the badge and the name as separate requests, each skipped if
 * nothing changed, and the profile is updated only from their replies. Which of the two confirm
 * buttons shows depends on whether the edited name has to be paid for.
 */
#include "ui/team/dialogs/team_name_dialog.h"

#include "engine/canvas/sprite.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/team_calls.h"
#include "ui/lobby/account/account_dialogs.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/toolkit/controls/select_pick_base.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

// The logos' atlas ends with the plain red and blue ones, which belong to no team.
constexpr int kPlainLogos = 2;

int SpritesIn(std::string_view atlas) {
  return static_cast<int>(ZOR_UIManager::GetAtlas(atlas)->sprites.size());
}

// The profile keeps the badge as text; text that is not a number counts as 0, the first picture.
int NumberOf(const std::string& text) { return engine::ParseNumber<int>(text).value_or(0); }

void SendBadge(int icon, int frame) {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  // Both parts must match to skip the request: with \"3\" and \"1\" saved, picking 3 and 2 still
  // sends the pair.
  if (icon == NumberOf(profile.myTeamIcon) && frame == NumberOf(profile.myTeamIconFrame)) return;
  RequestChangeTeamIcon(icon, frame).doRequest([=] {
    UserGlobalInfo::Instance().SetTeamIcon(std::to_string(icon), std::to_string(frame));
  });
}

void SendName(const std::string& name) {
  if (name == UserGlobalInfo::Instance().str_myNick) return;
  // Names of the game's own teams are refused here, before any request is made.
  if (std::ranges::count(ShopDatas::LoadSystemTeamName(), name) > 0) {
    MessageBox::ShowMessageBox("10029");
    return;
  }
  RequestChangeName(name).doRequest([](const protobuf::PlayerInfoProtoc& reply) {
    UserGlobalInfo& profile = UserGlobalInfo::Instance();
    // The name is taken from the reply, not from what was typed, and the count of changes left
    // comes with it. OnNameEdited reads that count to decide on payment.
    profile.SetNickName(reply.nickname());
    profile.nameChangeCount = reply.dailygameinfo().namechangeleft();
    if (reply.goldcoins() > 0) profile.SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
  });
}

}  // namespace

ENGINE_COMPONENT(DialogPopCreateTeamItem);

Ref<DialogPopCreateTeamItem> DialogPopCreateTeamItem::showPopCreateTeam(Vec3 from) {
  return Open<DialogPopCreateTeamItem>("NotToBundle/UI/Pop/PopCreateTeam", from);
}

void DialogPopCreateTeamItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, confirm, confirmNeedGold, changeGoldNeed, nickName, buttonExchangeAccount,
                buttonGuestExchangeAccount, buttonModifyPassword, goNotGuest, goGuest,
                teamIconChoice, teamIconFrameChoice, teamIconPreview);
}

void DialogPopCreateTeamItem::OnStart() {
  nickName->SetText(UserGlobalInfo::Instance().str_myNick);
  nickName->on_end_edit.Add(this, [this](const std::string&) { OnNameEdited(); });
  SetUpPickers();
  SetUpAccountButtons();
  confirm->on_click.Add(this, &DialogPopCreateTeamItem::Confirm);
  confirmNeedGold->on_click.Add(this, [this] {
    const std::string price = std::to_string(ConstValue::Instance().change_name_gold_cost);
    MessageBox::ShowMessageBox({"二次确认修改昵称", price}, 2)
        ->SetButtonEvent(1, Bound(this, &DialogPopCreateTeamItem::Confirm));
  });
}

void DialogPopCreateTeamItem::SetUpPickers() {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const bool newcomer = profile.getNewbeeGuideProgress() == 0 && profile.totalCount <= 1;
  const auto set_up = [&](SelectPickBase& picker, int count, const std::string& own, int& chosen) {
    // A newcomer starts from a random picture. Anyone else starts from the saved one, forced into
    // range: with 12 pictures, a saved 40 becomes 11.
    chosen = newcomer ? GameRandom().Range(0, count - 1) : Clamp(NumberOf(own), 0, count - 1);
    std::vector<WindowArg> numbers;
    for (int i = 0; i < count; ++i) numbers.emplace_back(i);
    picker.InitAllItems(numbers, chosen);
    // `chosen` refers to a field of the dialog, not to a local of this function, so the callback
    // can still write to it after SetUpPickers has returned.
    picker.SetCallBackChoiceChange([this, &chosen](const WindowArg&, int index) {
      PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
      chosen = index;
      teamIconPreview->setImages(selectIndex, selectIndexIconFrame);
    });
  };
  // The last two sprites are kept out of the choice by the count alone: 30 sprites would give the
  // indexes 0 to 27. This relies on their staying at the end of the atlas.
  set_up(*teamIconChoice, SpritesIn("AssetToBundle/IconAtlas/TeamIcon") - kPlainLogos,
         profile.myTeamIcon, selectIndex);
  set_up(*teamIconFrameChoice, SpritesIn("AssetToBundle/IconAtlas/TeamIconFrame"),
         profile.myTeamIconFrame, selectIndexIconFrame);
  // Drawn once both pickers are set up, since the preview needs both indexes.
  teamIconPreview->setImages(selectIndex, selectIndexIconFrame);
}

void DialogPopCreateTeamItem::SetUpAccountButtons() {
  const bool guest = *BaseSDKPlatform::isGuest, desktop = IsDesktopEdition();
  // The desktop keeps only a guest's way out to another account.
  goNotGuest->SetActive(guest);
  goGuest->SetActive(!guest && !desktop);
  SetShown(buttonModifyPassword, !desktop);
  for (const Ref<Button>& button : {buttonExchangeAccount, buttonGuestExchangeAccount})
    button->on_click.Add(this, [] { SendToMainMenu(WndMessaeID::WndMessage_主页退出登陆); });
  buttonModifyPassword->on_click.Add(this, [this] {
    DialogPopGuestToAccountItem::Show(buttonModifyPassword->GetRect().WorldCenter());
  });
}

void DialogPopCreateTeamItem::OnNameEdited() {
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  // A change costs gold only when no free one is left and the name really differs. With none left
  // and the old name still in the field, the plain button stays, so the badge alone can be changed
  // without paying.
  const bool paid = profile.nameChangeCount <= 0 && nickName->GetText() != profile.str_myNick;
  changeGoldNeed->SetText(fmt::format("X{}", ConstValue::Instance().change_name_gold_cost));
  SetShown(confirm, !paid);
  SetShown(confirmNeedGold, paid);
  (paid ? confirmNeedGold : confirm)->Select();
}

void DialogPopCreateTeamItem::Confirm() {
  // The dialog closes without waiting for either reply, so the reply handlers work on the profile
  // and never touch the dialog.
  SendBadge(selectIndex, selectIndexIconFrame);
  SendName(nickName->GetText());
  ShowDestroyAnim();
}

void DialogPopCreateTeamItem::OnSelect() {
  DefaultSelect(IsDesktopEdition() ? teamIconChoice : nullptr);
}

}  // namespace soccer
