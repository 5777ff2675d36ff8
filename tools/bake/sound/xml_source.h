#pragma once

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "bake/bake.h"

namespace bake {

// Claims and parses a source. Jobs keep the document alive by copying the pointer.
inline std::shared_ptr<pugi::xml_document> ClaimXml(Plan& plan, const std::string& source) {
  plan.Claim(source);
  auto document = std::make_shared<pugi::xml_document>();
  if (const auto result = document->load_string(plan.Read(source).c_str()); !result) {
    throw std::runtime_error(source + ": " + result.description());
  }
  return document;
}

inline std::string TextOf(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text);
  return text.str();
}

}  // namespace bake
