// Saved key/value settings.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Values are typed: reading a key as another type than it was written gives the fallback.
class Preferences {
 public:
  // The current runtime's, in its data folder. Changes reach the file within a frame.
  static Preferences& Current();

  // A damaged file is kept aside under another name, and the store starts empty.
  explicit Preferences(std::filesystem::path file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool Has(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Remove(std::string_view key);
  void Clear();

  // Writes the file now if anything has changed. A failure is logged and tried again next time.
  void Save();

  // Where a damaged file was kept as it was loaded; empty when it was whole or absent.
  const std::filesystem::path& KeptAside() const { return kept_aside_; }

 private:
  using Value = std::variant<int, float, std::string>;

  template <typename T>
  T Get(std::string_view key, T fallback) const;
  void Set(std::string_view key, Value value);
  void Load();
  void Changed();

  std::filesystem::path file_;
  std::filesystem::path kept_aside_;
  std::map<std::string, Value, std::less<>> values_;
  bool changed_ = false;
  bool saves_itself_ = false;
  bool save_posted_ = false;
};

}  // namespace engine
