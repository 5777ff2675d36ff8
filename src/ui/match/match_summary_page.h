#pragma once

#include "ui/toolkit/page_panel_base.h"

namespace protobuf {
class PlayerInfoProtoc;
class RecordLocalInfo;
}  // namespace protobuf

namespace soccer {

// What the pause and end screens share: the score line, keeping the replay, and the gold to be had
// for sharing or uploading.
class MatchSummaryPage : public PagePanelBase {
 public:
  // Describes the running match for the replay list.
  static protobuf::RecordLocalInfo GetRecordLocalInfo();
  // In the background; nothing unless the user is logged in.
  static void UploadMatchReplayAuto();

  // One of the share service's result codes.
  void OnEventShareResult(int code);
  void OnEventUpload(const std::string& videoID);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void ReturnToLastPage() override {}

  // Blue, then red.
  std::vector<Ref<Text>> textScore, textName;
  std::vector<Ref<ElementTeamIconTripleItem>> imgIcon;
  Ref<Button> buttonShare, buttonSaveToLocal;
  Ref<Object> shareCoins, uploadReplayCoins;
  Ref<Text> textShareCoins, textUploadReplayCoins;

 protected:
  // An empty badge hides the team's.
  void ShowTeam(int index, const std::string& name, const std::string& score,
                Ref<ElementTeamIconTripleItem> badge);
  void ShowRewardMarks(bool isShareRewarded);
  void ShareLink(const std::string& link, const std::string& text);
  // After the user has kept the replay of the match as it stands.
  virtual void OnReplaySaved() {}
  static void TakeShareReward(const protobuf::PlayerInfoProtoc& reply, Ref<MatchSummaryPage> page);

 private:
  void AskToSaveReplay();
  static void Celebrate(Ref<Object> mark, Ref<Text> amount);
};

}  // namespace soccer
