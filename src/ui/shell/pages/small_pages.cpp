/*
 * Sets up three independent components: credits that roll in a loop, a page that opens a link, and
 * a button that writes a capture of the screen to a file.
 */
#include "ui/shell/pages/small_pages.h"

#include "engine/platform/files.h"
#include "engine/platform/machine.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "ui/toolkit/ui.h"

namespace soccer {

ENGINE_COMPONENT(MainViewDevelopmentTeam);
ENGINE_COMPONENT(MainViewSuggestion);
ENGINE_COMPONENT(MainViewGameShow);

void MainViewDevelopmentTeam::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, rectContent, moveSpeed);
}

void MainViewDevelopmentTeam::OnCreate() {
  PagePanelBase::OnCreate();
  // Read before Roll moves the content, because the distance comes from where the layout first
  // placed it.
  endY = std::abs(rectContent->AnchoredPosition().y);
}

// Travels from -endY to endY at a speed that does not depend on the frame rate: with endY 600 and
// 60 units a second, a pass takes 1200 / 60 = 20 seconds. Each pass is followed by a three-second
// rest; the one-second wait comes only before the first.
Sequence MainViewDevelopmentTeam::Roll() {
  rectContent->SetAnchoredPosition({0, -endY});
  co_await Seconds(1);
  while (true) {
    for (float y = -endY; y < endY; y += moveSpeed * Time().Delta()) {
      rectContent->SetAnchoredPosition({0, y});
      co_await NextFrame();
    }
    co_await Seconds(3);
  }
}

void MainViewSuggestion::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, url, buttonOpen);
}

void MainViewSuggestion::OnStart() {
  ActiveAnimRoot();
  SetShown(buttonOpen, !url.empty());
  buttonOpen->on_click.Add(this, [this] { engine::Machine::Current().OpenLink(url); });
}

void MainViewGameShow::DescribeFields(FieldList& fields) { ENGINE_FIELDS(fields, bnt); }

void MainViewGameShow::OnStart() {
  bnt->on_click.Add(this, [] {
    engine::WriteFileAtomically(engine::Runtime::Current().DataFolder() / "GameShow.png",
                                engine::Screen::Instance().Capture()->EncodePng());
  });
}

}  // namespace soccer
