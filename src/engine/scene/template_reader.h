#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/template.h"

namespace engine {

// Reads template files and resolves their includes, parameters and styles. Private to engine/scene.
class TemplateReader {
 public:
  // Empty when there is no such file.
  std::optional<TemplateElement> Read(std::string_view asset_path);
  std::optional<Color> ThemeColor(std::string_view name);

 private:
  const TemplateElement* Parsed(std::string_view asset_path);
  void LoadTheme();
  void Resolve(TemplateElement& element, int depth);
  TemplateElement Included(TemplateElement include);
  void ApplyStyle(TemplateElement& element, const std::string& name, int depth);

  std::map<std::string, TemplateElement, std::less<>> files_;
  std::map<std::string, TemplateElement, std::less<>> styles_;
  std::map<std::string, Color, std::less<>> colors_;
  bool theme_loaded_ = false;
};

}  // namespace engine
