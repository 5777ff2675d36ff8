#pragma once

#include <array>
#include <functional>

#include "gamedata/table_rows.h"
#include "proto/competitions.pb.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {

// A checkpoint on the career's map. Its object carries the button.
class ElementCareerItemItem : public Component {
 public:
  void setStartNum(int num);
  Ref<Button> GetButton() const;
  void DescribeFields(FieldList& fields) override;

  Ref<Object> imgLock, objStar;
  Ref<ElementTeamIconTripleItem> imgTeamIcon;
  Ref<Text> textNumber, textName;
};

// The career's map: one area's checkpoints along a trail, and its four chests.
class MainViewCareer : public PagePanelBase {
 public:
  // The progress as last fetched, which outlives the page.
  static inline PerRuntime<Shared<protobuf::CAREER_MODE_PROGRESS>> careerProgress;
  static void StoreProgress(const protobuf::CAREER_MODE_PROGRESS& progress);
  static void ForgetProgress() { *careerProgress = nullptr; }
  // Whether the match being set up is the last checkpoint, not yet won.
  static inline PerRuntime<bool> IS_LAST_BATTLE;

  // Ignores an area that does not exist.
  void InitCareer(int area);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnSelect() override;
  void OnClickQE() override;

  int currMain = 1;
  // The areas, and the last area and checkpoint of the table.
  int totalMainNum = 0, maxMainAreaId = 0, maxCheckPointId = 0;
  std::vector<Ref<ElementCareerItemItem>> items;

 private:
  struct Chest {
    void DescribeFields(FieldList& fields);

    Ref<Button> button;
    Ref<Object> alreadyGet;
    Ref<Text> progress, reward;
    int bit = 0;
  };

  protobuf::MAIN_CHECK_POINT_STATE_LIST& Area() const;
  int Cleared() const { return Area().scheckpointlist_size(); }
  Vec2 PlaceOnTrail(float checkpoint) const;
  void LayTrail(int checkpoints);
  void OnProgressKnown();
  void ShowChests();
  void ShowCheckpoints();
  void ShowArrow();
  Sequence LightLine(Ref<Object> line);
  // One at a time: each reply carries the whole purse, and replies may overtake one another.
  void ClaimEarnedChests();
  void Claim(size_t chest, std::function<void()> then = {});
  void FocusCheckpoint(int index);
  void FocusNextCheckpoint();
  void GuideTutorial();
  void StartCheckpoint(const CareerPack& row, int stars);

  std::map<int, std::vector<CareerPack>> careerPackByMainAreaId;
  // All stars, many stars, some stars, area cleared.
  std::array<Chest, 4> chests;
  std::vector<Ref<Object>> imgLine;  // after each checkpoint; its children are its dots
  Ref<Object> goView, goItemSimple, goDot, goArrow;
  Ref<LayoutRect> goList;
  Ref<ScrollView> sr;
  Ref<Image> sliderProgress;
  Ref<Text> textArea;
  Ref<Button> btnPrev, btnNext, btnHelp;
  Color lineOrig, lineArrive;
  // The trail is a wave: the distance between checkpoints, and how far it swings.
  float spacing = 0, swing = 0;
  SequenceHandle lighting_;
};

}  // namespace soccer
