/*
 * Turns a pressed link in a text into an action. The base class finds the link text beside it and
 * listens for presses while enabled; the two derived classes decide what a link's name means. Mail
 * links are matched by prefix and the rest is handed to a handler from a table, while links in the
 * game's own texts are compared whole. A name that matches nothing does nothing beyond being
 * logged.
 */
#include "ui/shop/mail/text_links.h"
#include "ui/lobby/online/line_dialogs.h"

#include "engine/platform/machine.h"
#include "gamedata/shop_datas.h"
#include "match/replay/replay_files.h"
#include "net/servercalls/club_calls.h"
#include "net/servercalls/player_calls.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/shop/clubs/club_dialogs.h"
#include "ui/shop/other_user.h"
#include "ui/shop/store/item_preview.h"
#include "ui/team/market/market_dialogs.h"
#include "ui/team/players/skill_movie.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/rich_text.h"

namespace soccer {
namespace {

using engine::ParseNumber;

// Each is given what follows the link's prefix, and the text's place on the screen.

void OpenUser(const std::string& id, Vec3 from) {
  // Text that does not parse as a number is dropped without a message, as in the other handlers
  // that take a number.
  if (const auto userId = ParseNumber<int>(id)) ShowOtherUser(*userId, from);
}

void OpenPlayer(const std::string& id, Vec3) {
  // Parsed just as a check: the request takes the id as text. It is read as 64 bits wide, unlike
  // the int ids of the other links.
  if (!ParseNumber<uint64_t>(id)) return;
  RequestGetPlayerInfo(id).doRequest([](const protobuf::SOCCER_PLAERR_INFO& player) {
    DialogPopSignPlayerItem::ShowPlayer(kZero, MakeShared<protobuf::SOCCER_PLAERR_INFO>(player));
  });
}

void OpenItem(const std::string& id, Vec3 from) {
  if (ShopDatas::DicEquipment().Find(id)) DialogPopItemPreviewItem::Show(from, {id});
}

void OpenReplay(const std::string& id, Vec3) {
  // The name is written anew from the parsed number, so the mail's own characters do not reach the
  // download.
  if (const auto matchId = ParseNumber<int>(id))
    GameCommonTool::DownloadMatchReplay(std::to_string(*matchId));
}

void JoinChatGroup(const std::string& fields, Vec3) {
  // At least three pieces are needed, and the first is not used: "1-a-b" passes on "a" and "b".
  const std::vector<std::string> pieces = engine::Split(fields, '-');
  if (pieces.size() >= 3) BaseSDKPlatform::Instance().JoinQQGroup(pieces[1], pieces[2]);
}

void JoinClub(const std::string& id, Vec3) {
  if (const auto clubId = ParseNumber<int>(id)) {
    AskToJoinClub(*clubId);
  }
}

void OpenSkill(const std::string& id, Vec3) {
  const auto skillId = ParseNumber<int>(id);
  // A number alone is not enough; the skill must also be in the table before its movie is opened.
  if (skillId && ShopDatas::DictSkillPack().Find(*skillId))
    DialogPopSkillAnimItem::ShowSkillAnimKey(std::to_string(*skillId));
}

// The machine opens only http and https addresses.
void OpenAddress(const std::string& address, Vec3) { engine::Machine::Current().OpenLink(address); }

void CopyCode(const std::string& code, Vec3) {
  BaseSDKPlatform::Instance().copyTextToClipboard(code);
  MessageBox::ShowMessageBox("复制成功");
}

void ExplainTalent(const std::string&, Vec3) { MessageBox::ShowMessageBox("天赋说明"); }

constexpr std::string_view kAddressPrefix = "url";
// No prefix here is the start of another, so the order does not matter. A new entry that broke
// this would make the earlier one win.
constexpr std::pair<std::string_view, void (*)(const std::string&, Vec3)> kMailLinks[] = {
    {"uid", OpenUser},        {"pid", OpenPlayer},           {"iid", OpenItem},
    {"mid", OpenReplay},      {"qid", JoinChatGroup},        {"cid", JoinClub},
    {"sid", OpenSkill},       {kAddressPrefix, OpenAddress}, {"cdkey", CopyCode},
    {"talnet", ExplainTalent}};

// Compared whole, so "vtq" does not also catch "vtqoc" or "vtqrule".
constexpr std::pair<std::string_view, const char*> kHelpTexts[] = {
    {"vtqoc", "vtqoc描述"},
    {"vtqrule", "匹配提示"},
    {"vtq", "vtq描述"},
    {"lottery", "乐透模式简介"},
    {"uploadRecord", "录像文件不存在"}};

}  // namespace

ENGINE_COMPONENT(OtherMailHref);
ENGINE_COMPONENT(OtherMessageBoxHref);

void TextLinks::TakeText(std::string pictureAtlas) {
  textPic = GetObject().GetComponent<OtherLinkImageText>();
  textPic->blocks = true;
  *OtherLinkImageText::funLoadSprite = [pictureAtlas](const std::string& name) {
    // A missing atlas gives an empty sprite.
    const auto atlas = engine::SpriteAtlas::Load(pictureAtlas);
    return atlas ? atlas->Find(name) : Sprite();
  };
}

// textPic is used without a test, so TakeText must have run before; both derived classes call it
// from OnCreate.
void TextLinks::OnEnable() { textPic->onHrefClick.Add(this, &TextLinks::OnHrefClick); }

void TextLinks::OnDisable() {
  // Undoes OnEnable, so that enabling again does not leave two handlers for one press.
  if (textPic) textPic->onHrefClick.RemoveAllOf(this);
}

void OtherMailHref::OnCreate() {
  TakeText("AssetToBundle/IconAtlas/CUI2");
  textPic->onClickBesideLinks.Add(this, &OtherMailHref::FollowFirstLink);
}

void OtherMailHref::FollowFirstLink() {
  if (textPic->m_HrefInfos.empty()) return;
  const std::string id = textPic->m_HrefInfos.front().name;
  // When the first link is an address, the press does nothing, even if a link of another kind
  // follows it.
  if (!id.starts_with(kAddressPrefix)) OnHrefClick(id);
}

void OtherMailHref::OnHrefClick(const std::string& id) {
  VormDebug::Log("click id:{}", id);
  for (const auto& [prefix, open] : kMailLinks) {
    // "uid100231" matches "uid" and calls OpenUser with "100231". The first match ends the search.
    if (id.starts_with(prefix)) return open(id.substr(prefix.size()), GetObject().Position());
  }
}

void OtherMessageBoxHref::OnCreate() { TakeText("AssetToBundle/IconAtlas/Emotion"); }

void OtherMessageBoxHref::OnHrefClick(const std::string& id) {
  VormDebug::Log("{}", id);
  for (const auto& [link, key] : kHelpTexts) {
    if (id == link) MessageBox::ShowMessageBox(key);
  }
  if (id == "xl") DialogPopChoiceNetworkOperatorItem::Show(GetObject().Position());
  if (id == "replayClean") {
    GameCommonTool::MatchReplayClean();
    // Sent after the clean-up, so that the refreshed list no longer shows the removed replays.
    ZOR_UIManager::SendMessageToWindow("NotToBundle/UI/Pop/PopMatchRecord",
                                       WndMessaeID::回放本地界面_刷新列表);
    MessageBox::ShowMessageBox("操作成功");
  }
}

}  // namespace soccer
