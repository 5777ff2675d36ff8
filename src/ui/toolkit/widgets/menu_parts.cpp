/*
 * Two small parts for menu pages. The title bar passes a click on its return button to the main
 * menu by message, so the page needs no handler of its own here, and it can hide its banner on the
 * desktop. The tile gives its two texts their sizes and colours when it is created.
 */
#include "ui/toolkit/widgets/menu_parts.h"

#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// An empty reference is skipped, because the tile's texts are optional fields.
void Restyle(const Ref<Text>& text, float smallest, float largest, Color color) {
  if (!text) return;
  text->style.min_size = smallest;
  text->style.size = largest;
  text->color = color;
}

}  // namespace

ENGINE_COMPONENT(Root_NormalTitleBG);
ENGINE_COMPONENT(MetroElementBase);

void Root_NormalTitleBG::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, button_return, go_BannerLine, go_BannerDescription, bannerButton1,
                         bannerButton2);
  fields.Method("PlayButtonSound", [this] { PlayButtonSound(); });
}

void Root_NormalTitleBG::OnStart() {
  if (!button_return) return;
  button_return->on_click.Add(this,
                              [] { SendToMainMenu(WndMessaeID::WndMessage_主页调用返回按钮事件); });
}

// One way: nothing here shows the parts again. Each of them may be missing, which SetShown allows.
void Root_NormalTitleBG::HideBannerForSteam() {
  if (!IsDesktopEdition()) return;
  SetShown(go_BannerLine, false);
  SetShown(go_BannerDescription, false);
  SetShown(bannerButton1, false);
  SetShown(bannerButton2, false);
}

void Root_NormalTitleBG::PlayButtonSound() { PlayUiSound(ENUM_AUDIO_KEY::button1); }

void MetroElementBase::DescribeFields(FieldList& fields) {
  ENGINE_OPTIONAL_FIELDS(fields, button, imageBG, imageIcon, text_Title, text_Content);
}

// Overrides the sizes and colours set in the template, and a later call also undoes changes made
// since.
void MetroElementBase::Init() {
  Restyle(text_Title, 10, 30, engine::colors::kWhite);
  Restyle(text_Content, 8, 20, engine::colors::kGray);
}

}  // namespace soccer
