/*
 * Lets the user design a player and asks the server to create him. The choices live in the shared
 * CreatePlayerUIData, not in the page. The step buttons and the random draw change them there and
 * call ShowLook to copy everything back to the controls, while a picker refreshes only what it
 * affects. ConfirmCreatePlayer sends the choices as they stand, and the reply goes into the user's
 * profile before the page refreshes itself.
 */
#include "ui/team/create_player_page.h"

#include "foundation/analytics.h"
#include "gamedata/create_player_ui_data.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/team_calls.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/team/players/player_actions.h"
#include "ui/toolkit/controls/pickers.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Item = protobuf::Equipment;

constexpr size_t kPositionPicker = 5;
// The values that the player's sex field takes in the request.
constexpr int kMale = 1, kFemale = 2;

// The contents of one picker: its ids run from 0 to count - 1, and current is the id in use.
struct Choice {
  const char* name;
  Item::Enum_ShopPropType kind;
  size_t count;
  int current;
};

// What each picker offers, and shows now.
std::array<Choice, 6> Choices() {
  const CreatePlayerUIData& look = CreatePlayerUIData::Instance();
  // Counts and indexes are copied, so the array goes stale once the look changes and has to be
  // fetched again, as ShowLook does. The order must match equipChoice, and the position must stay
  // at kPositionPicker. The position's kind is never used to set an index, because its callback
  // returns before that.
  return {
      {{"肤色", Item::SkinProp, protobuf::Enum_SKINCOLOR_ARRAYSIZE, look.skinColor},
       {"脸型", Item::Head, look.listHeadFree.size(), look.indexHead},
       {"发型", Item::Hair, look.listHairFree.size(), look.indexHair},
       {"衣服", Item::Cloth, look.listClothFree.size(), look.indexCloth},
       {"裤子", Item::Trousers, look.listTrousersFree.size(), look.indexTrousers},
       {"位置", Item::SkinProp, protobuf::Enum_PLAYER_POSITION_ARRAYSIZE, look.playerPosition}}};
}

// Changes only the shared look; the caller has to run ShowLook for the controls and the preview to
// follow. Skin colour has its own pair of methods, and the other kinds go through an index.
void Step(Item::Enum_ShopPropType kind, bool forwards) {
  CreatePlayerUIData& look = CreatePlayerUIData::Instance();
  if (kind == Item::SkinProp) return forwards ? look.AddSkinColor() : look.ReduceSkinColor();
  forwards ? look.AddIndex(kind) : look.ReduceIndex(kind);
}

// Uses nothing of the page, so a reply that arrives after the page has closed still adds the
// player and updates the gold.
void TakePlayer(const protobuf::AddSoccerPlayerResult& reply) {
  GA_Manager::Event("CreatePlayer");
  UserGlobalInfo::Instance().addPlayer(reply.player());
  UserGlobalInfo::Instance().SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
  TakeAchievements(reply);
  MessageBox::ShowMessageBoxWithoutButton("10012", 1.5f);
  ZOR_UIManager::SendMessageToWindow(kMyTeamWindow, WndMessaeID::WndMessage_我的球队创建刷新新球员);
}

}  // namespace

ENGINE_COMPONENT(MainViewCreatePlayer);

void MainViewCreatePlayer::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, tsPlayerInfoPos, equipChoice, buttonsReduceIndex, buttonAddIndex,
                textPosition, textBoots, toggleIsMale, buttonGroup, buttonRandom, buttonCreate,
                go_rootNeedGoldCreateButton, go_rootNoNeedGoldCreateButton,
                text_GoldToCreatePlayer);
}

void MainViewCreatePlayer::InitWindow(const WindowArg&) {
  ShowPriceOrFree();
  f_origPlayerPosScale = tsPlayerInfoPos->LocalScale().x;
}

void MainViewCreatePlayer::OnStart() {
  uiShowPlayerInfo = engine::Spawn("NotToBundle/UI/Common/UIPlayerCreatePlayer", tsPlayerInfoPos)
                         ->GetComponent<MainViewUIShowPlayerInfo>();
  uiShowPlayerInfo->Init(true, tsPlayerInfoPos);

  // The lists have to be filled before SetUpPickers, which takes the length of each ring from
  // their sizes.
  CreatePlayerUIData::Instance().InitList();
  SetUpPickers();
  SetUpSteps();
  text_GoldToCreatePlayer->SetText(fmt::format("X {}", ConstValue::Instance().i_minCreatePlayer));
  buttonRandom->on_click.Add(this, &MainViewCreatePlayer::DrawLook);
  buttonCreate->on_click.Add(this, &MainViewCreatePlayer::ConfirmCreatePlayer);
  // Set without notice and before the listener is added, so opening the page does not rebuild the
  // lists a second time. The DrawLook at the end makes the first look.
  toggleIsMale->SetOn(true, engine::Notify::kNo);
  toggleIsMale->on_change.Add(this, [this](bool male) {
    // The order matters: DressPreview reads the flag set here, and DrawLook has to pick from the
    // lists that InitList prepares for the new sex.
    SwichMaleBetweenFemale(male);
    CreatePlayerUIData::Instance().InitList(male);
    DrawLook();
  });
  DrawLook();
}

void MainViewCreatePlayer::SetUpPickers() {
  const std::array choices = Choices();
  for (size_t i = 0; i < choices.size(); ++i) {
    const Choice& choice = choices[i];
    std::vector<EquipItemForChoiceData> ring;
    // Four free hair styles give the ids 0, 1, 2 and 3, which are the indexes the callback hands
    // to SetIndex. An empty list gives an empty ring.
    for (int id = 0; id < static_cast<int>(choice.count); ++id)
      ring.push_back({choice.name, id, choice.kind});
    equipChoice.at(i)->InitAllItems(ring, 0);
    equipChoice[i]->SetCallBackChoiceChange(
        [this, i, kind = choice.kind](const WindowArg&, int id) {
          PlayUiSound(ENUM_AUDIO_KEY::pickControlChangeItem);
          CreatePlayerUIData& look = CreatePlayerUIData::Instance();
          if (i == kPositionPicker) {
            look.SetPlayerPos(static_cast<protobuf::Enum_PLAYER_POSITION>(id));
            VormDebug::Log("f_origPlayerPosScale:{}", f_origPlayerPosScale);
            // A position changes no clothing, so the label is refreshed and the preview is left as
            // it is.
            return ShowPosition(*textPosition, look.playerPosition);
          }
          look.SetIndex(kind, id);
          DressPreview();
        });
  }
}

void MainViewCreatePlayer::SetUpSteps() {
  constexpr std::array kKinds{Item::SkinProp, Item::Head,     Item::Hair,
                              Item::Cloth,    Item::Trousers, Item::Shoes};
  for (size_t i = 0; i < kKinds.size(); ++i) {
    for (const bool forwards : {false, true}) {
      // Entry i of both button lists has to belong to kind i here, and at() throws if a list is
      // too short.
      const Ref<Button> button = (forwards ? buttonAddIndex : buttonsReduceIndex).at(i);
      button->on_click.Add(this, [this, kind = kKinds[i], forwards] {
        Step(kind, forwards);
        ShowLook();
      });
    }
    // At this index the step buttons change the shoes while the picker holds the position. They do
    // not stand in for each other, so this picker keeps its own arrows.
    if (i == kPositionPicker) continue;
    // The step buttons stand where the picker's own arrows would.
    SetShown(equipChoice[i]->buttonLeft, false);
    SetShown(equipChoice[i]->buttonRight, false);
  }
}

void MainViewCreatePlayer::DrawLook() {
  CreatePlayerUIData::Instance().RandomIndex();
  ShowLook();
}

// Brings every control in line with the shared look after a change made outside the pickers. It
// asks for Choices again because the indexes have just moved.
void MainViewCreatePlayer::ShowLook() {
  const CreatePlayerUIData& look = CreatePlayerUIData::Instance();
  const std::array choices = Choices();
  for (size_t i = 0; i < choices.size(); ++i)
    equipChoice[i]->SetCurrentChoice(choices[i].current, false);
  ShowPosition(*textPosition, look.playerPosition);
  // Indexes start at 0 and the label at 1, so index 0 reads as boots 1.
  textBoots->SetText(Localization::Format("CREATE_PLAYER_BOOTS", look.indexShoes + 1));
  DressPreview();
}

void MainViewCreatePlayer::DressPreview() {
  const CreatePlayerUIData& look = CreatePlayerUIData::Instance();
  uiShowPlayerInfo->UpdatePlayerDress(look.GetAllBodyEquip(isCurrentChoiceMale), look.skinColor,
                                      -1);
}

void MainViewCreatePlayer::ShowPriceOrFree() {
  // With no player or one the free button shows, and from two on the priced one. This only picks
  // the button; ConfirmCreatePlayer sends the same request in both cases.
  const bool free = UserGlobalInfo::Instance().userTeamInfo.players.size() < 2;
  go_rootNeedGoldCreateButton->SetActive(!free);
  go_rootNoNeedGoldCreateButton->SetActive(free);
}

void MainViewCreatePlayer::ConfirmCreatePlayer() {
  const CreatePlayerUIData& look = CreatePlayerUIData::Instance();
  protobuf::SOCCER_PLAERR_INFO player;
  player.set_skincolor(look.skinColor);
  player.set_position(look.playerPosition);
  VormDebug::LogError(protobuf::Enum_PLAYER_POSITION_Name(look.playerPosition));
  player.set_sex(isCurrentChoiceMale ? kMale : kFemale);
  for (const std::string& item : look.GetAllBodyEquipPropID())
    player.add_list_defaultequipment(item);
  RequestCreatePlayer(player).doRequest(
      [page = Ref(this)](const protobuf::AddSoccerPlayerResult& reply) {
        // The profile has to be updated first, because OnPlayerCreated counts its players to
        // choose between the two buttons. The page may be gone by now, so it is tested separately.
        TakePlayer(reply);
        if (page) page->OnPlayerCreated();
      });
}

void MainViewCreatePlayer::OnPlayerCreated() {
  ShowPriceOrFree();
  if (NewbeeGuide::GetNewbeeGuideProgress() != Enum_GuideProgress::GUIDE_CREATE_PLAYER_CREATE)
    return;
  // In the guide, the back button first loses its earlier event, then gets one that leaves this
  // page, and is highlighted last, when pressing it already has its effect.
  SendToMainMenu(WndMessaeID::WndMessage_主页注销返回按钮事件);
  SendToMainMenu(WndMessaeID::WndMessage_主页返回按钮添加事件,
                 {Bound(this, [this] { ReturnToLastPage(); })});
  SendToMainMenu(WndMessaeID::新手引导_主页返回按钮高亮,
                 {Enum_GuideProgress::GUIDE_CREATE_PLAYER_RETURN});
}

void MainViewCreatePlayer::OnAnimComplete() {
  // Only a user at this step of the guide is led on to the create button; for others the page
  // simply opens.
  if (NewbeeGuide::GetNewbeeGuideProgress() != Enum_GuideProgress::GUIDE_HOME_PAGE_CREATE_PLAYER)
    return;
  NewbeeGuide::Show()->mountToTempGo(buttonGroup);
  GuideToButton(buttonCreate, Enum_GuideProgress::GUIDE_CREATE_PLAYER_CREATE,
                Enum_TextPosType::CENTER);
}

}  // namespace soccer
