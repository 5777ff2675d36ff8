#pragma once

#include "foundation/vocabulary.h"

// The canvas's classes by their short names, declared forward: enough for a `Ref` in a header.
namespace engine {
class Button;
class CanvasGroup;
class Dropdown;
class Graphic;
class Image;
class LayoutRect;
class ScrollBar;
class ScrollView;
class Selectable;
class Slider;
class Sprite;
class Text;
class TextInput;
class TextureImage;
class Toggle;
struct PointerEvent;
}  // namespace engine

namespace soccer {

using engine::Button, engine::Dropdown, engine::Selectable, engine::Slider, engine::Toggle;
using engine::CanvasGroup, engine::LayoutRect, engine::ScrollBar, engine::ScrollView;
using engine::Graphic, engine::Image, engine::Sprite, engine::Text, engine::TextureImage;
using engine::PointerEvent, engine::TextInput;

class ButtonForSteam;
class ElementTeamIconTripleItem;
class ItemList;
class PriceTag;
class TabStrip;

}  // namespace soccer
