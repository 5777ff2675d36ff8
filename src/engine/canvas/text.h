#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layouts.h"
#include "engine/canvas/text/text_style.h"

namespace engine {

struct TextLayout;

// How texts that hold a key find their words. Without a translator a key shows itself.
void SetTranslator(std::function<std::string(const std::string& key)> translate);
// Call after a change of language: every text that holds a key looks it up again.
void RefreshTranslations(HanStyle han_style = HanStyle::kSimplified);

// UTF-8 text with <color=…>, <size=…> and <b> markup. One that does not fit shrinks, then is cut.
class Text : public Graphic, public Measurable {
 public:
  // With its markup.
  const std::string& GetText() const;
  // What a reader sees.
  std::string PlainText() const;
  void SetText(std::string text);
  // For anything that a user typed (names, chat, mail): shown as it stands, never as markup. To
  // put it inside other text, pass it through `Literal` of "engine/canvas/text/markup.h".
  void SetLiteral(std::string_view typed);
  // Shows the key's translation, and follows the language, until other text is set.
  void SetKey(std::string key);
  const std::string& Key() const { return key_; }

  TextStyle style;
  float outline = 0;
  Color outline_color = colors::kBlack;
  Color shadow = colors::kClear;
  Vec2 shadow_offset{0, -2};

  // The glyphs, counted from `Origin()`, the rectangle's top left corner in local space.
  const TextLayout& Layout() const;
  Vec2 Origin() const;

  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  void Build(CanvasMesh& mesh) override;
  void DescribeFields(FieldList& fields) override;

 protected:
  // Lets a subclass rewrite the text before it is laid out; asked when the text has changed.
  virtual std::string OutputText(const std::string& text) { return text; }

 private:
  struct Cache;
  const TextLayout& LayoutFor(Vec2 area) const;

  std::string key_;
  mutable std::string text_;
  mutable int translation_ = -1;
  mutable std::shared_ptr<Cache> cache_;
};

}  // namespace engine
