/*
 * Runs one download behind a dialog and hands the bytes to the caller. `Show` stores the address
 * and the callback, and the transfer starts only when the opening animation is done. Progress and
 * the result both arrive in `OnNotified`, which ends in `Finish` or `Fail`. Closing the dialog
 * aborts a transfer still under way.
 */
#include "ui/competitions/replays/download_dialog.h"

#include "engine/platform/http.h"
#include "foundation/assets/thread_manager.h"
#include "foundation/vorm_debug.h"
#include "net/servercalls/http_request_base.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(DialogPopDownloadFileItem);

Ref<DialogPopDownloadFileItem> DialogPopDownloadFileItem::Show(std::string url,
                                                               Action<const std::string&> onDone) {
  const auto dialog = Open<DialogPopDownloadFileItem>("NotToBundle/UI/Pop/PopDownloadFile", kZero);
  dialog->url = HttpRequestBase::EscapeDownloadUrl(url);
  dialog->onDone = std::move(onDone);
  return dialog;
}

void DialogPopDownloadFileItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, sliderProgress, btnCancel);
}

void DialogPopDownloadFileItem::OnStart() {
  btnCancel->on_click.Add(this, [this] { ShowDestroyAnim(); });
}

void DialogPopDownloadFileItem::OnSelect() { btnCancel->Select(); }

void DialogPopDownloadFileItem::OnAnimComplete() {
  // The server's bot lists and replays are never longer than a replay call's answer.
  download_ = ZORThreadManager::Instance().AddEvent(
      {ZORNotiConst::UpdateDownload, {url, ""}, HttpRequestBase::kLargestReplayReply},
      Bound(this, &DialogPopDownloadFileItem::OnNotified));
}

// Cancelling and finishing both close through here, so this is the one place that aborts.
void DialogPopDownloadFileItem::ShowDestroyAnim() {
  if (download_) download_->Abort();
  PopPanelBase::ShowDestroyAnim();
}

void DialogPopDownloadFileItem::OnNotified(const ZORNotiData& data) {
  if (data.evName == ZORNotiConst::UpdateProgress) {
    VormDebug::Log(data.evParam);
    // The fraction is the part after the bar: "300|0.25" fills a quarter. Text that is no number
    // counts as 0.
    const std::string fraction = engine::Split(data.evParam, '|').at(1);
    sliderProgress->fill_amount = engine::ParseNumber<float>(fraction).value_or(0);
    return;
  }
  // Dropped first, so that closing the dialog below does not abort a transfer that has already
  // ended.
  download_ = nullptr;
  data.evName == ZORNotiConst::UpdateDownload ? Finish(data.evParam) : Fail("the transfer failed");
}

void DialogPopDownloadFileItem::Finish(const std::string& downloadData) {
  VormDebug::Log("下载字节数 >> {}", downloadData.size());
  // A refusal arrives as a completed transfer, so the content has to be checked before the
  // callback sees it.
  if (HttpRequestBase::IsErrorReply(downloadData)) return Fail("the server refused");
  sliderProgress->fill_amount = 1;
  ShowDestroyAnim();
  try {
    // The callback is moved out before it runs, so it cannot run twice. The dialog is already
    // closing by then, and a `DecodeError` still reaches the user through `Fail`.
    Call(std::exchange(onDone, nullptr), downloadData);
  } catch (const DecodeError& error) {
    Fail(error.what());
  }
}

void DialogPopDownloadFileItem::Fail(std::string_view reason) {
  VormDebug::LogWarning("Download failed: {}", reason);
  if (Alive()) ShowDestroyAnim();
  MessageBox::ShowMessageBox("download_failed");
}

}  // namespace soccer
