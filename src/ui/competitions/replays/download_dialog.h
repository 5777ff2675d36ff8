#pragma once

#include <memory>
#include <string>

#include "ui/toolkit/pop_panel_base.h"

namespace engine {
class HttpCall;
}

namespace soccer {

struct ZORNotiData;

// Downloads a server call's download form behind a progress bar.
class DialogPopDownloadFileItem : public PopPanelBase {
 public:
  // `onDone` gets the bytes once, on success; it may throw `DecodeError` to call them useless. Any
  // failure is shown to the user. The dialog touches no file.
  static Ref<DialogPopDownloadFileItem> Show(std::string url, Action<const std::string&> onDone);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnAnimComplete() override;
  void OnSelect() override;
  void ShowDestroyAnim() override;

 private:
  void OnNotified(const ZORNotiData& data);
  void Finish(const std::string& downloadData);
  void Fail(std::string_view reason);

  std::string url;
  Action<const std::string&> onDone;
  Ref<Image> sliderProgress;
  Ref<Button> btnCancel;
  std::shared_ptr<engine::HttpCall> download_;
};

}  // namespace soccer
