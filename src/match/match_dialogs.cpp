/*
 * Puts the toolkit's message boxes, loading spinner and team badge behind free functions, so that
 * their callers need none of the toolkit's headers.
 */
#include "match/match_dialogs.h"

#include "ui/toolkit/message_box.h"
#include "ui/toolkit/widgets/team_widgets.h"

namespace soccer {

void ShowMatchNotice(const std::string& key, Action<> onClose) {
  MessageBox::ShowMessageBox(key, 1)->SetButtonEvent(1, std::move(onClose));
}

void AskMatchQuestion(const std::string& key, Action<> onYes) {
  // Button 2 gets no handler here, so a refusal runs nothing of the caller's.
  MessageBox::ShowMessageBox(key, 2)->SetButtonEvent(1, std::move(onYes));
}

void ShowMatchLoading() { MessageBox::ShowIndicate(); }

void ShowTeamBadge(Ref<Object> badge, const std::string& icon, const std::string& frame) {
  badge->GetComponent<ElementTeamIconTripleItem>()->setImages(icon, frame);
}

}  // namespace soccer
