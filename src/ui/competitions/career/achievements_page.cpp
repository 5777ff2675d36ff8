/*
 * Lists the user's achievements and lets the finished ones be claimed. The page sorts a copy of
 * the user's entries and has one row fill itself from each, joining it by id with the static
 * achievement table. A claim goes to the server first; the reply credits the attachments, records
 * the id as paid and switches that row's button. The list is built on start and again from scratch
 * when the refresh message arrives.
 */
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/player_calls.h"
#include "ui/shop/goods.h"
#include "ui/toolkit/ui.h"

namespace soccer {

class ElementAchievementItem : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, ImgReward, textAmount, textName, textDesc, sliderProgress, textProgress,
                  buttonReceiveReward, buttonAlreadyReceiveReward, goFinished);
  }

  void Show(const protobuf::MyAchievement& mine) {
    const AchievementPack& row = ShopDatas::DictAchievementPack().at(mine.achieveid());
    ShowReward(row.reward);
    textName->SetKey(row.achieveName);
    textDesc->SetKey(row.achieveDesc);
    textProgress->SetText(fmt::format("{}/{}", mine.progress(), row.goal));
    // The casts keep the fraction that integer division would drop: 3 of 4 fills 0.75. Progress
    // past the goal gives a full bar, while the text still shows the raw numbers.
    sliderProgress->fill_amount =
        Clamp01(static_cast<float>(mine.progress()) / static_cast<float>(row.goal));
    const bool finished = mine.isfinish() == 1;
    goFinished->SetActive(finished);
    ShowReceived(finished && mine.isreceivereward());
    buttonReceiveReward->interactable = finished;
    // The whole row takes the focus, so that a pad can scroll past those with nothing to claim.
    const auto claim = [this, id = mine.achieveid()] {
      if (buttonReceiveReward->IsInteractable()) Claim(id);
    };
    buttonReceiveReward->on_click.Set(this, claim);
    GetObject().GetComponent<Button>()->on_click.Set(this, claim);
  }

 private:
  // "kind*amount": 1 is gold, 2 silver, anything else an item. Of several pairs the last is shown.
  void ShowReward(const std::string& reward) {
    // For "1*100,2*50" the last separator is at 5, so "2*50" is split and shown as silver, X50.
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // string.
    const std::vector<std::string> pair =
        engine::Split(reward.substr(reward.find_last_of(",;| ") + 1), '*');
    if (pair[0] == "1" || pair[0] == "2") {
      ImgReward->sprite = Sprite::Named(pair[0] == "1" ? "goldCoinIcon" : "silverCoinIcon");
    } else {
      const protobuf::Equipment& item = ShopDatas::DicEquipment().at(pair[0]);
      ImgReward->sprite = ZOR_UIManager::GetSprites(item.iconatlasname(), item.iconspritename());
    }
    textAmount->SetText("X" + pair.at(1));
  }

  void ShowReceived(bool received) {
    SetShown(buttonReceiveReward, !received);
    SetShown(buttonAlreadyReceiveReward, received);
  }

  void Claim(int id) {
    // The user may leave before the reply comes, so the reward is credited and recorded either
    // way, and only the switch of the button depends on the row still being there.
    RequestGetAchievementReward(id).doRequest(
        [row = Ref(this), id](const protobuf::AchievementRewardResult& reply) {
          UserGlobalInfo& user = UserGlobalInfo::Instance();
          CreditAttachments(reply.attachment());
          user.updateAchievementAlreadyReward(id);
          if (row) row->ShowReceived(true);
        });
  }

  Ref<Image> ImgReward, sliderProgress;
  Ref<Text> textAmount, textName, textDesc, textProgress;
  Ref<Button> buttonReceiveReward;
  Ref<Object> buttonAlreadyReceiveReward, goFinished;
};
ENGINE_COMPONENT(ElementAchievementItem);

// The user's achievements: those to be claimed first, and those already paid last.
class MainViewAchievement : public PagePanelBase {
 public:
  void DescribeFields(FieldList& fields) override {
    PagePanelBase::DescribeFields(fields);
    ENGINE_FIELDS(fields, goList);
  }

  void OnStart() override { InitList(); }

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs&) override {
    if (messageID == WndMessaeID::成就榜界面_刷新成就) InitList();
    return {};
  }

 private:
  void InitList() {
    goList->Clear();
    std::vector<protobuf::MyAchievement> all =
        UserGlobalInfo::Instance().myAchievementDict.Values();
    // The finish flag is negated to put 1 before 0, so the keys run (0, -1) claimable, (0, 0)
    // unfinished, (1, -1) paid. The stable sort keeps the dictionary's order within each group.
    std::ranges::stable_sort(all, {}, [](const protobuf::MyAchievement& each) {
      return std::pair(each.isreceivereward(), -each.isfinish());
    });
    for (const protobuf::MyAchievement& each : all) {
      goList->Add<ElementAchievementItem>("NotToBundle/UI/Elements/UIAchievement")->Show(each);
    }
  }

  Ref<ItemList> goList;
};
ENGINE_COMPONENT(MainViewAchievement);

}  // namespace soccer
