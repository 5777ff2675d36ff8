/*
 * Keeps typed settings in a map that is filled from a JSON file at construction and written back
 * whole. The setters go through Set, and a real difference there, a removal or a Clear ends in
 * Changed, which marks the store as unsaved. The store behind Current then posts a Save to the
 * runtime's mail, so a burst of changes shares one write. Any other store writes only when Save is
 * called or when it is destroyed.
 */
#include "engine/platform/preferences.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include <fmt/format.h>
#include "engine/core/diagnostics.h"
#include "engine/core/runtime.h"
#include "engine/platform/files.h"

namespace engine {

Preferences& Preferences::Current() {
  struct Store {
    Store() { preferences.saves_itself_ = true; }
    Preferences preferences{Runtime::Current().DataFolder() / "preferences.json"};
  };
  static const PerRuntime<Store> store;
  return store->preferences;
}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences::~Preferences() { Save(); }

void Preferences::Load() {
  if (!std::filesystem::exists(file_)) return;
  // Exceptions are off, so malformed or empty text gives a discarded value. That is not an object,
  // and the file counts as damaged.
  const auto json = nlohmann::json::parse(ReadFile(file_).value_or(""), nullptr, false);
  bool intact = json.is_object();
  for (auto item = json.begin(); intact && item != json.end(); ++item) {
    if (item->is_number_integer()) {
      values_[item.key()] = item->get<int>();
    } else if (item->is_number_float()) {
      values_[item.key()] = item->get<float>();
    } else if (item->is_string()) {
      values_[item.key()] = item->get<std::string>();
    } else {
      intact = false;
    }
  }
  if (intact) return;
  // One item of another kind, such as a bool or a nested object, also drops the items read before
  // it.
  values_.clear();
  kept_aside_ = SetAside(file_);
  Log(LogLevel::kWarning,
      fmt::format("{} is damaged; kept as {}", file_.string(), kept_aside_.string()));
}

void Preferences::Save() {
  // Reset before any return, so that the next change can post again even if this write fails.
  save_posted_ = false;
  if (!changed_) return;
  auto json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&, &key = key](const auto& held) { json[key] = held; }, value);
  }
  try {
    // Without the replacement of invalid UTF-8, dump would throw an error that the handler below
    // does not catch.
    WriteFileAtomically(file_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    changed_ = false;
  } catch (const FileError& error) {
    Log(LogLevel::kError, error.what());
  }
}

void Preferences::Changed() {
  changed_ = true;
  // The exchange returns the old flag: the first change posts, and later ones return here until
  // Save resets it.
  if (!saves_itself_ || std::exchange(save_posted_, true)) return;
  Runtime::Current().Mail()->Post([] { Current().Save(); });
}

bool Preferences::Has(std::string_view key) const { return values_.contains(key); }

template <typename T>
T Preferences::Get(std::string_view key, T fallback) const {
  const auto found = values_.find(key);
  const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }

float Preferences::GetFloat(std::string_view key, float fallback) const {
  return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  return Get(key, std::string(fallback));
}

void Preferences::Set(std::string_view key, Value value) {
  const auto [entry, added] = values_.try_emplace(std::string(key), value);
  // The type counts too: int 1 and float 1 differ, so that write is a change.
  if (!added && entry->second == value) return;
  entry->second = std::move(value);
  Changed();
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
  // The file has no way to spell infinity or NaN, and would read as damaged.
  Set(key, std::isfinite(value) ? value : 0.f);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void Preferences::Remove(std::string_view key) {
  if (values_.erase(std::string(key)) > 0) Changed();
}

void Preferences::Clear() {
  values_.clear();
  Changed();
}

}  // namespace engine
