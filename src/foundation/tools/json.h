#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// For any type that has nlohmann's `to_json` and `from_json`.
namespace soccer::CommonTool {

template <class T>
std::string ToJson(const T& object) {
  return nlohmann::json(object).dump();
}

// Throws `nlohmann::json::exception`.
template <class T>
T ToObject(std::string_view text) {
  return nlohmann::json::parse(text).get<T>();
}

}  // namespace soccer::CommonTool
