#pragma once

#include <functional>

#include "engine/canvas/pointer.h"
#include "engine/canvas/sprite.h"
#include "engine/canvas/text.h"
#include "ui/toolkit/ui_words.h"

namespace soccer {

// A text with pictures, <quad name=N size=S width=W />, and underlined yellow links,
// <a href=TARGET>words</a>. Only the game's and the server's own texts may reach it as markup:
// whatever a user typed goes through `SetLiteral` or `Literal`.
class OtherImageText : public Text {
 public:
  using SpriteLoader = std::function<Sprite(const std::string&)>;

  struct HrefInfo {
    // Four to a character of the output text, both ends included.
    int startIndex = 0;
    int endIndex = 0;
    std::string name;
    // One for each line that it lies on, in the text's local space.
    std::vector<engine::Rect> boxes;
  };

  // Replaces each link by its words in yellow, and lists the links.
  virtual std::string GetOutputText(const std::string& text);
  // Lays a pooled child image over each quad.
  void UpdateQuadImage();
  static void AddUnderlineQuad(engine::CanvasMesh& mesh, Vec2 start, Vec2 end, float thickness,
                               float alpha);

  void Build(engine::CanvasMesh& mesh) override;
  void DescribeFields(FieldList& fields) override;
  void OnLateUpdate() override { UpdateQuadImage(); }

  // Without one, sprites are found by name in any atlas.
  static inline PerRuntime<SpriteLoader> funLoadSprite;
  std::string m_OutputText;
  std::vector<Ref<Image>> m_ImagesPool;
  std::vector<HrefInfo> m_HrefInfos;

 protected:
  std::string OutputText(const std::string& text) override {
    return m_OutputText = GetOutputText(text);
  }
  virtual const SpriteLoader& Loader() const { return *funLoadSprite; }
  void MeasureLinks();

 private:
  Image& PooledImage(size_t index);
};

// The same, with links that can be clicked.
class OtherLinkImageText : public OtherImageText, public engine::ClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;

  static inline PerRuntime<SpriteLoader> funLoadSprite;
  // With the link's target as it is written.
  Event<const std::string&> onHrefClick;
  // A click on the text that met no link.
  Event<> onClickBesideLinks;

 protected:
  const SpriteLoader& Loader() const override { return *funLoadSprite; }
};

}  // namespace soccer
