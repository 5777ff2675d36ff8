/*
 * Runs Dear ImGui once per frame for the enabled panel components and draws the result as one
 * mesh. Enabling a component lists it with PanelSystem; in the layout phase RunFrame feeds input,
 * calls each OnPanel, and copies the triangles into mesh_, which the screen overlay later draws.
 * Panel places each control and records the characters it shows, from which the font is rebuilt
 * before a following frame.
 */
#include "engine/panels/panel.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

#include <imgui.h>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/render/device.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

constexpr int kAboveTheCanvas = 1000;
constexpr float kFontPixels = 18;
constexpr char kFontFile[] = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

constexpr std::pair<ImGuiKey, Key> kEditingKeys[] = {
    {ImGuiKey_LeftArrow, Key::LeftArrow}, {ImGuiKey_RightArrow, Key::RightArrow},
    {ImGuiKey_Home, Key::Home},           {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},       {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Return},        {ImGuiKey_Escape, Key::Escape}};

// Dear ImGui has one current context for the whole process, so runtimes take turns.
class ContextLock {
 public:
  // The lock_ member is taken before this body runs and released after the destructor's body, so
  // the current context changes only under the mutex.
  explicit ContextLock(ImGuiContext* context) { ImGui::SetCurrentContext(context); }
  ~ContextLock() { ImGui::SetCurrentContext(nullptr); }

 private:
  static inline std::mutex mutex_;
  std::lock_guard<std::mutex> lock_{mutex_};
};

void FeedInput(ImGuiIO& io) {
  const Input& input = Input::Instance();
  const Vec2 screen = Screen::Instance().Size();
  io.DisplaySize = {screen.x, screen.y};
  io.DeltaTime = std::max(Time().UnscaledDelta(), 0.001f);
  // Pointer positions count up from the bottom and Dear ImGui's down from the top: at a height of
  // 720, y = 700 becomes 20.
  io.MousePos = {input.PointerPosition().x, screen.y - input.PointerPosition().y};
  io.MouseDown[0] = input.Held(MouseButton::kLeft);
  io.AddInputCharactersUTF8(input.TypedText().c_str());
  for (const auto& [role, key] : kEditingKeys) {
    // The engine's key value doubles as the index into KeysDown, so it must fit that array.
    io.KeyMap[role] = static_cast<int>(key);
    io.KeysDown[static_cast<int>(key)] = input.Held(key);
  }
}

}  // namespace

// Exists only in a runtime that has shown a panel.
class PanelSystem {
 public:
  PanelSystem() {
    // With no context current, CreateContext makes the new one current, and GetIO below then
    // reaches it.
    const ContextLock lock(nullptr);
    context_ = ImGui::CreateContext();
    // Stops Dear ImGui from saving window settings to a file.
    ImGui::GetIO().IniFilename = nullptr;
    material_.blend = Blend::kAlpha;
    material_.two_sided = true;
    material_.depth_test = false;
    Runtime::Current().AddStep(Phase::kLayout, [this] { RunFrame(); });
    Screen::Instance().AddOverlay(kAboveTheCanvas, [this](Device& device) { Draw(device); });
  }

  // The context goes before the members do, which matters because its font atlas points into
  // font_file_ and ranges_.
  ~PanelSystem() {
    const ContextLock lock(context_);
    ImGui::DestroyContext(context_);
  }

  void Add(PanelComponent* component) {
    // A component disabled and enabled again between frames is still listed; a second entry would
    // call its OnPanel twice a frame.
    if (std::ranges::find(components_, Ref(component)) == components_.end()) {
      components_.emplace_back(component);
    }
  }

 private:
  void RunFrame() {
    // Cleared before the early return, so that nothing stale is drawn once the last panel is gone.
    mesh_.Clear();
    std::erase_if(components_, [](const auto& each) { return !each || !each->IsRunning(); });
    if (components_.empty()) return;

    const ContextLock lock(context_);
    ImGuiIO& io = ImGui::GetIO();
    // The atlas must not change between NewFrame and Render. Letters first shown in this frame
    // therefore get their glyphs in the next one.
    if (covered_ != panel_.characters_) BuildFont(*io.Fonts);
    FeedInput(io);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("panels", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
    // Iterates over a copy, since OnPanel may enable further components and grow the list. Each
    // reference is tested again because an earlier panel may have destroyed its component.
    for (const auto components = components_; const auto& component : components) {
      if (component) Guarded("panel", [&] { component->OnPanel(panel_); });
    }
    ImGui::End();
    ImGui::Render();
    if (typing_ != io.WantTextInput) {
      typing_ = io.WantTextInput;
      Input::Instance().SetTextEntryActive(typing_);
    }
    Collect(*ImGui::GetDrawData());
  }

  // All of Chinese would take seconds to draw, so the font grows with what is shown.
  void BuildFont(ImFontAtlas& atlas) {
    covered_ = panel_.characters_;
    // Ranges are inclusive pairs closed by a 0. A single letter is its own first and last, so
    // U+4E2D adds 0x4E2D twice.
    ranges_ = {0x20, 0xff};
    for (const char32_t letter : panel_.characters_) {
      ranges_.insert(ranges_.end(), 2, static_cast<ImWchar>(letter));
    }
    ranges_.push_back(0);

    atlas.Clear();
    if (!font_file_ && Screen::Instance().HasPictures()) font_file_ = ReadFile(kFontFile);
    // Without the file, Dear ImGui uses its built-in font when the texture is requested.
    if (font_file_) {
      ImFontConfig config;
      // The bytes belong to font_file_; otherwise the atlas would free them itself.
      config.FontDataOwnedByAtlas = false;
      atlas.AddFontFromMemoryTTF(font_file_->data(), static_cast<int>(font_file_->size()),
                                 kFontPixels, &config, ranges_.data());
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    Bitmap bitmap(width, height);
    std::memcpy(static_cast<void*>(bitmap.Row(0)), pixels, sizeof(Rgba8) * width * height);
    const auto texture = MakeShared<Texture>(std::move(bitmap));
    texture->mipmaps = false;
    material_.SetMainTexture(texture);
  }

  void Collect(const ImDrawData& data) {
    for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) {
      const auto first = static_cast<uint32_t>(mesh_.vertices.size());
      for (const ImDrawVert& vertex : list->VtxBuffer) {
        mesh_.vertices.push_back({.position = {vertex.pos.x, vertex.pos.y, 0},
                                  .uv = {vertex.uv.x, vertex.uv.y},
                                  .color = std::bit_cast<Rgba8>(vertex.col)});
      }
      // Indices count from the start of their own list. After a first list of 100 vertices, index
      // 3 of the second becomes 103.
      for (const ImDrawIdx index : list->IdxBuffer) mesh_.indices.push_back(first + index);
    }
    mesh_.Changed();
  }

  void Draw(Device& device) const {
    if (mesh_.indices.empty()) return;
    const Vec2 size = Screen::Instance().Size();
    // Bottom is the height and top is 0, so y runs downwards as in Dear ImGui's vertices.
    device.SetView({.projection = glm::orthoLH_NO(0.f, size.x, size.y, 0.f, -1.f, 1.f)});
    device.Draw({.mesh = &mesh_, .part = mesh_.PartAt(0), .material = &material_});
  }

  ImGuiContext* context_;
  std::vector<Ref<PanelComponent>> components_;
  Panel panel_;
  bool typing_ = false;
  std::optional<std::string> font_file_;
  // The characters the present font was built for. Empty until the first build, so it differs even
  // from an empty set and forces one.
  std::optional<std::u32string> covered_;
  std::vector<ImWchar> ranges_;
  Material material_{"Unlit"};
  Mesh mesh_;
};

// A subclass that overrides this must call it too, or its OnPanel is never reached.
void PanelComponent::OnEnable() { Single<PanelSystem>().Add(this); }

std::string Panel::Begin(PanelRect place, std::string_view label) {
  for (const char32_t letter : DecodeUtf8(label)) {
    // Latin letters up to 0xff are in the font from the start; those above 0xffff do not fit a
    // 16-bit ImWchar.
    if (letter > 0xff && letter <= 0xffff && characters_.find(letter) == characters_.npos) {
      characters_ += letter;
    }
  }
  ImGui::SetCursorScreenPos({place.x, place.y});
  ImGui::SetNextItemWidth(place.width);
  // Dear ImGui takes the identity only from "###" onwards, so "Score 5###10 20" stays the same
  // control when the score changes. Two controls at one place would share an identity.
  return fmt::format("{}###{} {}", label, place.x, place.y);
}

bool Panel::Button(PanelRect place, std::string_view label) {
  return ImGui::Button(Begin(place, label).c_str(), {place.width, place.height});
}

void Panel::Label(PanelRect place, std::string_view text) {
  Begin(place, text);
  // The wrap position is relative to the window, which sits at 0, 0 and so agrees with screen
  // pixels.
  ImGui::PushTextWrapPos(place.x + place.width);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
}

bool Panel::Toggle(PanelRect place, std::string_view label, bool& value) {
  return ImGui::Checkbox(Begin(place, label).c_str(), &value);
}

bool Panel::Slider(PanelRect place, float& value, float min, float max) {
  return ImGui::SliderFloat(Begin(place, "").c_str(), &value, min, max);
}

bool Panel::TextField(PanelRect place, std::string& text) {
  constexpr size_t kRoomToType = 256;
  // Called only to record the characters of the text; the second call supplies the identity,
  // without a visible label.
  Begin(place, text);
  // InputText edits in place and cannot grow the buffer. The spare zeros leave room for 255 more
  // bytes and the terminator.
  std::string buffer = text + std::string(kRoomToType, '\0');
  if (!ImGui::InputText(Begin(place, "").c_str(), buffer.data(), buffer.size())) return false;
  // Reading up to the first zero drops the unused room.
  text = buffer.c_str();
  return true;
}

}  // namespace engine
