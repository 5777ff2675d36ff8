#pragma once

#include <memory>

#include "foundation/windows/wnd_base.h"
#include "ui/toolkit/ui_words.h"

namespace protobuf {
class VexaVersionInfo;
}

namespace soccer {

class MessageBox;
struct RequestGameVersion;

// Points all later calls and the realtime server at a region's servers: 0 is Asia, 1 North
// America.
void ChangeServer(int index);

// The first window after start-up. It asks the server whether this version may play, and leads to
// the login window or, failing that, to offline play.
class LoadingGameStart : public WndBase {
 public:
  void CheckUpdateClient();
  Sequence ShowLogin(std::string notice, float delayTime);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;
  void OnDestroy() override;

  Ref<Button> btnSkip;
  std::shared_ptr<RequestGameVersion> request;

 private:
  Sequence StartBroadcasterEdition();
  void OnVersion(const protobuf::VexaVersionInfo& version);
  void PlayOffline();

  SequenceHandle fallback_;
  Ref<MessageBox> offline_box_;
};

// The broadcaster's edition has no login: this one button starts it.
class BroadcasterStart : public WndBase {
 public:
  void DescribeFields(FieldList& fields) override;
};

}  // namespace soccer
