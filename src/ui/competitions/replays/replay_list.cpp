// The replay list, its rows, and the dialog that fetches a replay by its number.

#include <sys/stat.h>

#include <fmt/chrono.h>

#include "engine/core/resources.h"
#include "engine/platform/codecs.h"
#include "foundation/analytics.h"
#include "foundation/vorm_debug.h"
#include "match/match_manager.h"
#include "match/replay/replay_files.h"
#include "net/servercalls/match_calls.h"
#include "ui/competitions/replays/download_dialog.h"
#include "ui/competitions/replays/match_record_dialog.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/ui.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {
namespace {

namespace fs = std::filesystem;

// Decodes before touching anything else, so unreadable content gives an error message and the user
// stays where he is. Rows and fresh downloads both play through here.
void PlayReplay(const std::string& content) {
  const auto record = DecodeReplay(content);
  if (!record) return ShowReplayError();
  // Has to be noted before the scene loads, as it names the page to come back to.
  ZOR_UIManager::Instance().SetLastUIBeforeReplay(PageKeys::kReplays);
  MatchManager::Instance().recordReplayManager.ReplayGameLoadScene(*record);
}

// The typed match number; says so when it is none.
std::optional<std::string> TypedMatchId(const TextInput& input) {
  std::string typed = input.GetText();
  // Digits only: "12a", "-5" and an empty field are all turned down. The number stays text, so its
  // length cannot overflow anything here.
  if (!typed.empty() && typed.find_first_not_of("0123456789") == typed.npos) return typed;
  MessageBox::ShowMessageBox("10081");
  return std::nullopt;
}

// Failures are logged and not thrown, so one stubborn file does not stop a deletion of several. A
// file that is already gone is no error.
void DeleteReplay(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  if (error) VormDebug::LogError("Cannot delete {}: {}", file.string(), error.message());
}

}  // namespace

// One saved replay. Its file's name is its summary.
class ElementRecordInfoItem : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, image_redTeam, image_blueTeam, text_redTeamName, text_blueTeamName,
                  text_dateTime, text_time, text_score, text_fileLengh, text_matchId, button_replay,
                  button_delete, button_upload, toggle_Choice);
  }

  // Fills the row from two sources: the file system gives date, time and size, and the file name
  // gives teams, score and match number. Either can fail without costing the user the row.
  void SetDatas(const fs::path& file) {
    fileInfo = file;
    // When the file cannot be examined, these three texts stay as the layout has them.
    if (struct stat facts; stat(file.c_str(), &facts) == 0) {
      const std::tm saved = fmt::localtime(facts.st_mtime);
      text_dateTime->SetText(fmt::format("{:%Y-%m-%d}", saved));
      text_time->SetText(fmt::format("{:%H:%M}", saved));
      // Whole thousands of bytes, rounded down: 2500 bytes show as 2Kb and 999 as 0Kb.
      text_fileLengh->SetText(fmt::format("{}Kb", facts.st_size / 1000));
    }
    button_replay->on_click.Set(this, [this] {
      GA_Manager::Event("PlayAudio");
      PlayReplay(Content());
    });
    button_delete->on_click.Set(this, [this] { AskToDelete(); });
    button_upload->on_click.Set(this, [this] { Upload(); });
    // A file with a foreign name keeps its row, so that it can still be played or deleted; with
    // no match number it has nothing to upload under.
    button_upload->interactable = false;
    try {
      // The name is Base64 with "_" in place of "/", which a file name cannot contain: "ab_c" is
      // decoded as "ab/c". Decoding is complete before `ShowSummary` starts, so a bad name leaves
      // no half-filled summary.
      ShowSummary(CommonTool::GetLocalObjFromBytes<protobuf::RecordLocalInfo>(
          engine::Base64Decode(engine::ReplaceAll(file.filename().string(), "_", "/"))));
    } catch (const std::runtime_error& error) {
      VormDebug::LogWarning("{} has no summary: {}", file.string(), error.what());
    }
  }

  // Read from disk at each use, so the list holds no replay data in memory. A file that cannot be
  // read gives an empty string.
  std::string Content() const { return engine::ReadFile(fileInfo).value_or(""); }
  void DestroyItSelf() { Destroy(GetObject()); }

  fs::path fileInfo;
  // Empty when the file name has no summary. `TypedMatchId` never returns an empty number, so a
  // search by number passes over such a row.
  std::string matchId;
  Ref<Toggle> toggle_Choice;
  Ref<Button> button_replay;

 private:
  void ShowSummary(const protobuf::RecordLocalInfo& info) {
    image_redTeam->setImages(info.ricon(), info.riconframe());
    image_blueTeam->setImages(info.bicon(), info.biconframe());
    text_redTeamName->SetLiteral(info.rname());
    text_blueTeamName->SetLiteral(info.bname());
    text_score->SetText(fmt::format("{}-{}", info.rscore(), info.bscore()));
    matchId = std::to_string(info.matchid());
    text_matchId->SetText(Localization::Format("比赛号码", matchId));
    // Only a match that the server knows can be kept there.
    button_upload->interactable = info.matchid() > 0;
  }

  // The row does not delete its own file. It sends the path to the page, which deletes the file
  // and rebuilds the list, this row included. For that reason the answer's handler holds a copy of
  // the path and not the row.
  void AskToDelete() const {
    if (!fs::exists(fileInfo)) return;
    MessageBox::ShowMessageBox("二次确认删除", 2)->SetButtonEvent(1, [file = fileInfo.string()] {
      ZOR_UIManager::SendMessageToWindow(PageKeys::kReplays, WndMessaeID::回放本地界面_删除某文件,
                                         {file});
    });
  }

  // The file name goes along with the content because it carries the summary.
  void Upload() const {
    if (!RequireLogin()) return;
    RequestUploadMatchReplay(engine::ParseNumber<int>(matchId).value_or(0),
                             fileInfo.filename().string(), Content())
        .doRequest([] { MessageBox::ShowMessageBox("录像上传成功"); });
  }

  Ref<ElementTeamIconTripleItem> image_redTeam, image_blueTeam;
  Ref<Text> text_redTeamName, text_blueTeamName, text_dateTime, text_time, text_score,
      text_fileLengh, text_matchId;
  Ref<Button> button_delete, button_upload;
};
ENGINE_COMPONENT(ElementRecordInfoItem);

// Lists the saved replays, newest first, and plays, deletes or fetches them. `listRecord` mirrors
// the rows in `goList`. Each change to the files ends in `InitList`, which rebuilds both, so no
// reference to a row should be kept across it.
class MainViewReplaylist : public PagePanelBase {
 public:
  void DescribeFields(FieldList& fields) override {
    PagePanelBase::DescribeFields(fields);
    ENGINE_FIELDS(fields, button_deleteChoice, toggle_choiceAll, goList, inputMatchId, btnConfirm);
  }

  // Listed at once, so that the newest replay can take the focus as the page opens.
  void OnCreate() override {
    PagePanelBase::OnCreate();
    button_deleteChoice->on_click.Add(this, &MainViewReplaylist::DeleteAllChoiceFile);
    btnConfirm->on_click.Add(this, &MainViewReplaylist::PlayByNumber);
    // Ticks or clears each row to match; `InitList` resets this toggle without setting the handler
    // off.
    toggle_choiceAll->on_change.Add(this, [this](bool on) {
      for (const auto& row : listRecord) row->toggle_Choice->SetOn(on);
    });
    InitList();
  }

  // The newest replay, to watch; with none, the number of one to fetch.
  void OnSelect() override {
    if (!IsDesktopEdition()) return;
    DefaultSelect(listRecord.empty() ? Ref<engine::Selectable>(inputMatchId)
                                     : listRecord.front()->button_replay);
  }

  // A deletion comes from a row with the path as its first argument. The refresh message carries
  // no path that is read here; both end in a rebuilt list.
  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override {
    const bool deletes = messageID == WndMessaeID::回放本地界面_删除某文件;
    if (deletes) DeleteReplay(message[0].As<std::string>());
    if (deletes || messageID == WndMessaeID::回放本地界面_刷新列表) InitList();
    return {};
  }

 private:
  void InitList() {
    goList->Clear();
    listRecord.clear();
    toggle_choiceAll->SetOn(false, Notify::kNo);
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const fs::path& file : GameCommonTool::LocalReplayFiles()) {
      std::error_code gone;
      // A file that vanishes after being listed yields the earliest possible time instead of
      // throwing, and so sorts to the end.
      files.emplace_back(fs::last_write_time(file, gone), file);
    }
    // Descending by time, then by path where times are equal. `OnSelect` relies on this when it
    // takes the front row as the newest.
    std::ranges::sort(files, std::greater());
    for (const auto& [time, file] : files) {
      listRecord.push_back(
          goList->Add<ElementRecordInfoItem>("NotToBundle/UI/Elements/UIRecordInfo"));
      listRecord.back()->SetDatas(file);
    }
  }

  void DeleteAllChoiceFile() {
    if (listRecord.empty()) return;
    MessageBox::ShowMessageBox("二次确认删除选择", 2)
        ->SetButtonEvent(1, Bound(this, [this] {
                           // The ticks are read when the user confirms, not when the question
                           // appears. Files are deleted directly and not by message, because each
                           // message would rebuild `listRecord` in the middle of this loop; one
                           // rebuild follows at the end.
                           for (const auto& row : listRecord) {
                             if (row->toggle_Choice->IsOn()) DeleteReplay(row->fileInfo);
                           }
                           InitList();
                         }));
  }

  // Looks among the saved replays first, which takes neither login nor network. Only then does it
  // ask the server whether the replay exists, and only a reply to that starts the download.
  void PlayByNumber() {
    const std::optional<std::string> id = TypedMatchId(*inputMatchId);
    if (!id) return;
    for (const auto& row : listRecord) {
      if (row->matchId == *id) return PlayReplay(row->Content());
    }
    if (!RequireLogin()) return;
    RequestMatchReplayExist(*id).doRequest(Bound(this, [id](const protobuf::MatchReplay& kept) {
      const RequestMatchReplayNew download(*id);
      // The log leaves the session out: it is as good as the user's password.
      VormDebug::Log("downloadUrl:{}", download.GetLogUrl());
      if (const auto name = ReplayFileName(kept.matchid()))
        VormDebug::Log("localPath:{}", (GameCommonTool::GetLocalRecordSavePath() / *name).string());
      DialogPopDownloadFileItem::Show(download.GetDownloadUrl(), KeepAndPlay);
    }));
  }

  // Runs when the download dialog has the bytes. The parse may throw on a useless reply, which
  // `DialogPopDownloadFileItem::Finish` turns into its failure message.
  static void KeepAndPlay(const std::string& reply) {
    const auto replay = CommonTool::GetLocalObjFromBytes<protobuf::MatchReplay>(reply);
    const std::optional<std::string> name = ReplayFileName(replay.matchid());
    // Both the name and the content are checked before saving, so a replay that cannot be played
    // never lands among the saved files.
    if (!name || !DecodeReplay(replay.replaydata())) return ShowReplayError();
    // Saved before it plays, so that the next listing has it and `PlayByNumber` can find it
    // without a download.
    GameCommonTool::SaveToLocalRecord(*name, replay.replaydata());
    PlayReplay(replay.replaydata());
  }

  Ref<Button> button_deleteChoice, btnConfirm;
  Ref<Toggle> toggle_choiceAll;
  Ref<ItemList> goList;
  Ref<TextInput> inputMatchId;
  std::vector<Ref<ElementRecordInfoItem>> listRecord;
};
ENGINE_COMPONENT(MainViewReplaylist);

ENGINE_COMPONENT(DialogPopMatchRecordItem);

Ref<DialogPopMatchRecordItem> DialogPopMatchRecordItem::Show(Vec3 from) {
  const auto dialog = ZOR_UIManager::ShowWindow(kKey).As<DialogPopMatchRecordItem>();
  dialog->ShowPopOutAnim(from);
  return dialog;
}

void DialogPopMatchRecordItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, inputMatchId, btnConfirm, textReplayClean);
}

// Unlike the list page, this dialog does not search the saved replays itself; it passes a valid
// number straight on and does nothing more with an invalid one.
void DialogPopMatchRecordItem::OnStart() {
  btnConfirm->on_click.Add(this, [this] {
    if (const auto id = TypedMatchId(*inputMatchId)) GameCommonTool::DownloadMatchReplay(*id);
  });
  ShowCacheSize();
}

WindowArg DialogPopMatchRecordItem::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  // The list of saved replays has changed, so the count in the text is out of date.
  if (messageID == WndMessaeID::回放本地界面_刷新列表) ShowCacheSize();
  return {};
}

void DialogPopMatchRecordItem::ShowCacheSize() {
  textReplayClean->SetText(Localization::Format("清空录像缓存", GameCommonTool::MatchReplayNum()));
}

}  // namespace soccer
