#pragma once

#include <string>

#include "foundation/vocabulary.h"

namespace soccer {

class OtherLinkImageText;

// Beside a link text: acts on the links that are pressed.
class TextLinks : public Component {
 public:
  virtual void OnHrefClick(const std::string& id) = 0;

  void OnEnable() override;
  void OnDisable() override;

  Ref<OtherLinkImageText> textPic;

 protected:
  void TakeText(std::string pictureAtlas);
};

// For mails and notices, whose links begin with their kind: "uid100231", "urlhttps://…". Other
// users write mail, so no link is trusted. A press beside the links acts on the first one, unless
// that would leave the game.
class OtherMailHref : public TextLinks {
 public:
  void OnHrefClick(const std::string& id) override;

  void OnCreate() override;

 private:
  void FollowFirstLink();
};

// For the game's own texts, whose links name a help text or a chore.
class OtherMessageBoxHref : public TextLinks {
 public:
  void OnHrefClick(const std::string& id) override;

  void OnCreate() override;
};

}  // namespace soccer
