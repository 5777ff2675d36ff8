/*
 * Builds two lists of things a player can learn, skills and celebrations, from the shop's tables,
 * and unlocks or gives them up through the server. The shared base runs `InitSkill` on start, and
 * each dialog fills its rows there, checking price, position and abilities against the player.
 * Requirements that are not met disable a row's unlock button. After a reply the skill list is
 * rebuilt whole, while a celebration only switches the buttons of its own row.
 */
#include "ui/team/players/skill_dialogs.h"

#include <regex>

#include "foundation/analytics.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/player_calls.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shop/store/item_preview.h"
#include "ui/team/cards/abilities.h"
#include "ui/team/players/player_actions.h"
#include "ui/team/players/skill_movie.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Item = protobuf::Equipment;
using Reply = protobuf::AddSoccerPlayerResult;
using Row = PlayerUnlocksDialog::Row;

// A table's "GOLDCOIN*500" or "3>60".
struct Term {
  std::string kind;
  int amount;
};

// Finds the terms wherever they stand: "1>60,3>70" with `>` gives {1, 60} and {3, 70}, and text
// without a match gives an empty list. The sign goes into a character class, where `*` is literal;
// `^` or `]` would not work there.
std::vector<Term> TermsOf(const std::string& text, char sign) {
  const std::regex pattern(fmt::format(R"((\w+)[{}](\d+))", sign));
  std::vector<Term> terms;
  // The pattern lets only digits through, so the fallback to 0 is for numbers too large for an
  // int.
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    terms.push_back({it->str(1), engine::ParseNumber<int>(it->str(2)).value_or(0)});
  return terms;
}

std::string Verdict(const std::string& text, bool met) {
  return fmt::format("<color={}>{}</color>", met ? "#00f300ff" : "red", text);
}

// Bars the row when the value falls short, and returns the value in the colour that says so.
std::string CheckAbility(Row row, int value, int needed) {
  // The button is only ever disabled here, never enabled, so a requirement that is met cannot undo
  // an earlier one that was not. A value equal to the need is enough.
  if (value < needed) row->buttonUnlock->interactable = false;
  return Verdict(std::to_string(value), value >= needed);
}

// Returns the amount.
int ShowPrice(Row row, const std::string& price, std::string_view silver) {
  const std::vector<Term> terms = TermsOf(price, '*');
  // Without a price the row keeps the icon and text it was spawned with.
  if (terms.empty()) return 0;
  // Only the first term is shown, and any kind other than silver gets the gold icon. The caller
  // passes silver's spelling because the two tables write it differently.
  row->imageCoin->sprite =
      Sprite::Named(terms[0].kind == silver ? "silverCoinIcon" : "goldCoinIcon");
  row->textCost->SetText(fmt::format("X{}", terms[0].amount));
  return terms[0].amount;
}

void AskToGiveUp(Action<> give_up) {
  MessageBox::ShowMessageBox("取消技能", 2)->SetButtonEvent(1, std::move(give_up));
}

}  // namespace

ENGINE_COMPONENT(ElementSkillItemItem);
ENGINE_COMPONENT(DialogPopPlayerSkillItem);
ENGINE_COMPONENT(DialogPopPlayerCelebrateSkillItem);

void ElementSkillItemItem::DescribeFields(FieldList& fields) {
  ElementElementBaseForSteamItem::DescribeFields(fields);
  ENGINE_FIELDS(fields, bg, textOrder, textSkillName, textSkillDesc, buttonPlayAnim, buttonUnlock,
                imgUnlock, imageCoin, textCost);
}

void ElementSkillItemItem::ShowOwned(bool owned) {
  // This has to be read before the buttons are switched: one of the two is about to be hidden, and
  // the focus must move to the one that takes its place.
  const bool had_focus = buttonUnlock->IsSelected() || imgUnlock->IsSelected();
  SetShown(buttonUnlock, !owned);
  SetShown(imgUnlock, owned);
  if (had_focus) (owned ? imgUnlock : buttonUnlock)->Select();
}

void PlayerUnlocksDialog::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, goList, rt_rootPlayerPos);
}

void PlayerUnlocksDialog::InitWindow(const WindowArg& param) {
  playerInfo = param.As<SharedPlayer>();
}

void PlayerUnlocksDialog::OnStart() {
  // The rows must exist before `OnSelect` looks for the first one, and before the derived classes
  // point the tutorial at it.
  InitSkill();
  MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(playerInfo->playerid(), playerInfo,
                                                rt_rootPlayerPos);
  if (IsDesktopEdition()) OnSelect();
}

void PlayerUnlocksDialog::OnSelect() {
  if (const Row first = FirstRow()) DefaultSelect(first->buttonPlayAnim);
}

Row PlayerUnlocksDialog::FirstRow() const {
  return goList->GetComponentInChildren<ElementSkillItemItem>();
}

Row PlayerUnlocksDialog::AddRow(const std::string& nameKey, const std::string& descriptionKey) {
  const Row row = engine::Spawn("NotToBundle/UI/Elements/UISkillItem", goList)
                      ->GetComponent<ElementSkillItemItem>();
  // The new row is already counted, so the first gets number 1 and, being odd, the background.
  const int number = goList->ChildCount();
  row->GetObject().SetName(nameKey);
  row->bg->SetActive(number % 2 == 1);
  row->textOrder->SetText(fmt::format("{}.", number));
  row->textSkillName->SetKey(nameKey);
  // Takes out placeholders such as "({0})", for which there are no values yet. This text stays on
  // owned rows; the others have theirs replaced once the requirements are known.
  row->textSkillDesc->SetText(
      std::regex_replace(Localization::GetText(descriptionKey), std::regex(R"(\(\{\d+\}\))"), ""));
  return row;
}

std::string PlayerUnlocksDialog::CheckPosition(Row row, const std::string& positions) const {
  // An empty table entry means that every position may learn it.
  if (positions.empty()) return "";
  const bool allowed =
      engine::Contains(positions, protobuf::Enum_PLAYER_POSITION_Name(playerInfo->position()));
  if (!allowed) {
    row->buttonUnlock->interactable = false;
    // This overwrites the cost, so `CheckPosition` has to be called after `ShowPrice`.
    row->textCost->SetText("N/A");
  }
  // The line break comes first because callers append this to the description.
  return "\n" + Localization::GetText("位置要求") + Verdict(positions, allowed);
}

void PlayerUnlocksDialog::PointAtFirstRow(float delay) {
  engine::TweenDelay(this, delay, [this] {
    using enum Enum_GuideProgress;
    // Progress is read when the delay is over, since the tutorial may have moved on in the
    // meantime.
    if (NewbeeGuide::GetNewbeeGuideProgress() != GUIDE_HOME_PAGE_进入装备界面) return;
    GuideToButton(FirstRow()->buttonUnlock, GUIDE_HOME_PAGE_点击穿上, Enum_TextPosType::CENTER);
  });
}

Ref<DialogPopPlayerSkillItem> DialogPopPlayerSkillItem::Show(Vec3 from, SharedPlayer playerInfo) {
  return Open<DialogPopPlayerSkillItem>("NotToBundle/UI/Pop/PopPlayerSkill", from, playerInfo);
}

void DialogPopPlayerSkillItem::OnStart() {
  GA_Manager::Event("ClickButtonToSkill");
  PlayerUnlocksDialog::OnStart();
  PointAtFirstRow(0.1f);
}

void DialogPopPlayerSkillItem::InitSkill() {
  // This also runs after each unlock and lock. The old rows must be gone at once, because `AddRow`
  // numbers the new ones by counting children.
  engine::DestroyChildrenNow(goList);
  for (const auto& [id, skill] : ShopDatas::DictSkillPack()) AddSkill(id, skill);
}

void DialogPopPlayerSkillItem::AddSkill(int id, const SkillPack& skill) {
  const Row row = AddRow(skill.skillName, skill.skillDesc);
  row->buttonPlayAnim->on_click.Add(this, [id, name = skill.skillName] {
    GA_Manager::Event("WatchSkill", name);
    DialogPopSkillAnimItem::ShowSkillAnimKey(std::to_string(id));
  });
  row->buttonUnlock->on_click.Add(this, [=, this] { Unlock(id, row->textSkillName->GetText()); });
  // The question can outlast this dialog and `Lock` needs `this`, so the action is bound to the
  // dialog.
  row->imgUnlock->on_click.Add(this,
                               [=, this] { AskToGiveUp(Bound(this, [=, this] { Lock(id); })); });
  ShowPrice(row, skill.unlockCoinsRequire, "SILVERCOIN");
  const std::string position = CheckPosition(row, skill.unlockPosRequire);
  // Each skill's id is a bit in the player's mask: a mask of 6 contains skills 2 and 4 but not 1.
  const bool owned = (static_cast<int>(playerInfo->skill()) & id) != 0;
  row->ShowOwned(owned);
  if (owned) return;

  std::vector<std::string> needs;
  for (const Term& need : TermsOf(skill.unlockAbilityRequire, '>')) {
    VormDebug::Log("{}>{}", need.kind, need.amount);
    Item::Enum_BoostType type{};
    // Unknown names are skipped, and so is `NONE`, which stands for no ability. The rest are used
    // less one, as both the ability list and the text keys count from 0: type 3 reads entry 2 and
    // "ABILITY_2".
    if (!Item::Enum_BoostType_Parse(need.kind, &type) || type == Item::NONE) continue;
    // For stamina it is what he has left that counts, not the ability.
    const int value = type == Item::SATAMINA ? playerInfo->stamina()
                                             : AbilitiesOf(*playerInfo).at(type - 1).level;
    needs.push_back(Localization::Format("学习技能的要求",
                                         Localization::GetText(fmt::format("ABILITY_{}", type - 1)),
                                         need.amount, CheckAbility(row, value, need.amount)));
  }
  // Replaces the description set by `AddRow` with the full text, then the position line, then the
  // needs on one line separated by commas.
  row->textSkillDesc->SetText(Localization::GetText(skill.skillDesc) + position +
                              (needs.empty() ? "" : "\n" + engine::Join(needs, ",")));
}

void DialogPopPlayerSkillItem::Unlock(int id, const std::string& name) {
  RequestUnlockSkill(playerInfo->playerid(), id)
      .doRequest([name, dialog = Ref(this)](const Reply& reply) {
        PlayUiSound(ENUM_AUDIO_KEY::加金币1);
        // Profile and coins take the server's figures even if the dialog has closed; only the
        // rebuilding of the list depends on it.
        UserGlobalInfo::Instance().updatePlayerSkill(reply.player().playerid(),
                                                     reply.player().skill());
        TakeCoins(reply);
        GA_Manager::Event("BuySkill", name);
        if (dialog) dialog->InitSkill();
      });
}

void DialogPopPlayerSkillItem::Lock(int id) {
  RequestLockSkill(playerInfo->playerid(), id).doRequest([dialog = Ref(this)](const Reply& reply) {
    UserGlobalInfo::Instance().updatePlayerSkill(reply.player().playerid(), reply.player().skill());
    if (dialog) dialog->InitSkill();
  });
}

Ref<DialogPopPlayerCelebrateSkillItem> DialogPopPlayerCelebrateSkillItem::Show(
    Vec3 from, SharedPlayer playerInfo) {
  return Open<DialogPopPlayerCelebrateSkillItem>("NotToBundle/UI/Pop/PopPlayerCelebrateSkill", from,
                                                 playerInfo);
}

void DialogPopPlayerCelebrateSkillItem::OnStart() {
  PlayerUnlocksDialog::OnStart();
  PointAtFirstRow(0.5f);
}

void DialogPopPlayerCelebrateSkillItem::InitSkill() {
  // The rows are added once and not cleared first, as later changes are made to the row itself.
  for (const auto& [id, celebration] : ShopDatas::DictCelebratePack())
    AddCelebration(id, celebration);
}

void DialogPopPlayerCelebrateSkillItem::AddCelebration(int id, const CelebratePack& celebration) {
  const Row row = AddRow(celebration._skillName, celebration._skillDesc);
  // This table writes the kind of coin as a number, so it is compared with the enum's number in
  // text form, not with its name.
  const int price =
      ShowPrice(row, celebration._unlockCoinsRequire, std::to_string(protobuf::SILVERCOIN));
  row->buttonPlayAnim->on_click.Add(this, [=, this, name = celebration._skillName] {
    GA_Manager::Event("WatchCelebrate", name);
    Preview(row, id);
  });
  row->buttonUnlock->on_click.Add(this, [=, this] { OnClickButtonUnlock(row, id, price); });
  row->imgUnlock->on_click.Add(this, [=, this] { OnClickImgUnlock(row, id); });
  const std::string position = CheckPosition(row, celebration._unlockPosRequire);
  row->ShowOwned(Owns(id));
  if (Owns(id)) return;

  std::vector<std::string> values;
  for (const Term& need : TermsOf(celebration._unlockAbilityRequire, '>')) {
    VormDebug::Log("{}>{}", need.kind, need.amount);
    // Abilities are numbers here too. With "3>60" and a level of 55 in entry 2, the row shows a
    // red 55 and its button is disabled.
    const int type = engine::ParseNumber<int>(need.kind).value_or(Item::NONE);
    // Keeps the index below within the ability list, and drops kinds that are not numbers.
    if (type < Item::VELOCITY || type > Item::GK) continue;
    values.push_back(CheckAbility(row, AbilitiesOf(*playerInfo)[type - 1].level, need.amount));
  }
  // Here the player's own values fill the description's placeholders, in the order of the table's
  // terms, instead of being listed after it.
  row->textSkillDesc->SetText(
      engine::FillPlaceholders(Localization::GetText(celebration._skillDesc), values) + position);
}

void DialogPopPlayerCelebrateSkillItem::Preview(Row row, int id) {
  const PlayerList lineup = UserGlobalInfo::Instance().myLineupOrder();
  // By id: a fresh login replaces the profile's records while the dialog holds its own.
  const auto index = std::ranges::find(lineup, playerInfo->playerid(),
                                       [](const SharedPlayer& each) { return each->playerid(); }) -
                     lineup.begin();
  VormDebug::Log("index1:{}", index);
  // The preview is opened by the player's index in the line-up, so there is none for a player
  // outside it.
  if (index == std::ssize(lineup)) return;
  const auto preview =
      DialogPopItemPreviewItem::Show(GetObject().Position(), {}, static_cast<int>(index), id);
  preview->InactiveLRButton();
  // The preview is given the row's own button, the one that fits what the player has at this
  // moment.
  preview->OfferButton(Owns(id) ? row->imgUnlock : row->buttonUnlock);
}

void DialogPopPlayerCelebrateSkillItem::OnClickButtonUnlock(Row row, int id, int price) {
  RequestUnlockCelebrateSkill request(playerInfo->playerid(), id);
  request.SetCoinsNeed(protobuf::SILVERCOIN, price);
  // The name is copied before the request because the row may be gone when the reply comes. If it
  // is still there, it switches in place and the list keeps its rows.
  request.doRequest([row, name = row->textSkillName->GetText()](const Reply& reply) {
    PlayUiSound(ENUM_AUDIO_KEY::加金币1);
    UserGlobalInfo::Instance().updatePlayerCelebrateSkill(reply.player().playerid(),
                                                          reply.player().celebrateskill());
    TakeCoins(reply);
    GA_Manager::Event("BuyCelebrate", name);
    if (row) row->ShowOwned(true);
  });
}

void DialogPopPlayerCelebrateSkillItem::OnClickImgUnlock(Row row, int id) {
  // Captures the row and plain values but not the dialog, so the answer and the reply both work
  // after it has closed.
  AskToGiveUp([row, id, player = playerInfo->playerid(), name = row->textSkillName->GetText()] {
    RequestLockCelebrateSkill(player, id).doRequest([=](const Reply& reply) {
      UserGlobalInfo::Instance().updatePlayerCelebrateSkill(player,
                                                            reply.player().celebrateskill());
      GA_Manager::Event("LockSkill", name);
      if (row) row->ShowOwned(false);
    });
  });
}

}  // namespace soccer
