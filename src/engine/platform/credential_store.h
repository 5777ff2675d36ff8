// Secrets that outlive a run. They never go into the preferences.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/preferences.h"

namespace engine {

// The system's encrypted key store.
class KeyRing {
 public:
  virtual ~KeyRing() = default;
  virtual std::optional<std::string> Find(const std::string& key) = 0;
  // False when no key store answered.
  virtual bool Store(const std::string& key, const std::string& secret) = 0;
  virtual void Erase(const std::string& key) = 0;
};

// The desktop's key store. `account` keeps the secrets of several data folders apart.
std::unique_ptr<KeyRing> OpenSystemKeyRing(std::string account);

class CredentialStore {
 public:
  // The current runtime's, in its data folder.
  static CredentialStore& Current();

  explicit CredentialStore(std::filesystem::path file) : file_(std::move(file)) {}

  // The key ring belongs to the process, so only the program that a person runs attaches it.
  void Attach(std::unique_ptr<KeyRing> key_ring) { key_ring_ = std::move(key_ring); }

  // Tokens that a server issued. They stay in a file that only the owner can read, and so go when
  // the data folder goes. An absent one reads as empty.
  std::string Get(const std::string& key) const;
  void Set(const std::string& key, const std::string& secret);
  void Remove(const std::string& key);

  // What a person typed: in the key ring, or in that file where no key ring answers. Setting an
  // empty password forgets it.
  std::string GetPassword(const std::string& key) const;
  void SetPassword(const std::string& key, const std::string& password);

  // Where a damaged file was kept as it was loaded; empty when it was whole or absent.
  const std::filesystem::path& KeptAside() const { return file_.KeptAside(); }

 private:
  Preferences file_;
  std::unique_ptr<KeyRing> key_ring_;
};

}  // namespace engine
