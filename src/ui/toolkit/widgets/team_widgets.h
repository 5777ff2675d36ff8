#pragma once

#include "engine/canvas/sprite.h"
#include "net/protobuf/team.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

// A team's badge, a logo on a frame: the include Common/TeamBadge.
class ElementTeamIconTripleItem : public Component {
 public:
  // By their numbers, in decimal. One that has no sprite, such as "-1", hides that layer.
  void setImages(const std::string& newIcon, const std::string& newFrame);
  void setImages(int newIcon, int newFrame) {
    setImages(std::to_string(newIcon), std::to_string(newFrame));
  }
  void setImages(Sprite frame, Sprite logo);

  void DescribeFields(FieldList& fields) override;

  // The frame, then the logo.
  std::vector<Ref<Image>> images;
  std::string icon;
  std::string iconFrame;
};

// A badge that swings to and fro.
class ElementTeamIconMainMenuAnimItem : public ElementTeamIconTripleItem {
 public:
  void OnCreate() override;
  void OnUpdate() override;

  bool isRotateRight = false;
  float f_engle = 0;
  float f_speed = 30;  // degrees a second
  float f_targeEngle = 0;
};

// An icon and its lock, for its owner to fill.
class ElementTeamIconItem : public Component {
 public:
  void DescribeFields(FieldList& fields) override;

  Ref<Image> iconImage, iconLock;
};

// A team's strength in half stars: the include Common/Stars.
class OtherTeamLevel : public Component {
 public:
  void SetLevel(const UserTeamInfo& team);
  void SetLevel(const protobuf::UserTeamInfo& team);
  void SetLevel(int ability) { SetStar(ability); }
  void SetStar(int ability);

  void DescribeFields(FieldList& fields) override;

  std::vector<Ref<Image>> imageStars;
};

// The base of a list's entry for another user.
class OtherTeamBaseInfo : public Component {
 public:
  std::string teamName;
  int userId = 0;
  int icon = 0;
};

// What the dialog "NotToBundle/UI/Pop/PopOtherPlayerInfo" gets as its window parameter when a
// user's entry is clicked.
struct OtherUserSummary {
  PlayerList players;
  std::string name;
  bool isVip = false;
  int checkpointStarNum = 0;
  int vtq = 0;
  int teamAbility = 0;
  int userId = 0;
};

// Opens that dialog for a user, unless they have no team.
void ShowTeamOf(const protobuf::PlayerInfoProtoc& user, std::string name, Vec3 from);

// Beside an `OtherTeamBaseInfo`: a click shows that user's team.
class OtherTeamItemClick : public Component {
 public:
  // Uses the button on its object, or adds one.
  void ActiveButtonEvent();

 private:
  void ShowUser(const protobuf::PlayerInfoProtoc& user);
};

}  // namespace soccer
