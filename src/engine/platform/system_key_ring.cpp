/*
 * Keeps secrets in the desktop's key ring through libsecret, each found by its account and key
 * together. The calls are synchronous and block until the key ring answers.
 */
#include <libsecret/secret.h>

#include "engine/platform/credential_store.h"

namespace engine {
namespace {

const SecretSchema* Schema() {
  // Made once and kept for the whole run. The attribute names here must match those passed in the
  // calls below, whose lists end with a null.
  static const SecretSchema* const schema = secret_schema_new(
      "game.arcadesoccer.Password", SECRET_SCHEMA_NONE, "account", SECRET_SCHEMA_ATTRIBUTE_STRING,
      "key", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  return schema;
}

class SystemKeyRing final : public KeyRing {
 public:
  explicit SystemKeyRing(std::string account) : account_(std::move(account)) {}

  std::optional<std::string> Find(const std::string& key) override {
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, nullptr, "account",
                                               account_.c_str(), "key", key.c_str(), nullptr);
    // No error is asked for, so a failed lookup and a missing secret look the same.
    if (!found) return std::nullopt;
    std::string secret = found;
    // The string above is a copy, since this call wipes and frees libsecret's buffer.
    secret_password_free(found);
    return secret;
  }

  bool Store(const std::string& key, const std::string& secret) override {
    return secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Arcade Soccer",
                                      secret.c_str(), nullptr, nullptr, "account", account_.c_str(),
                                      "key", key.c_str(), nullptr);
  }

  void Erase(const std::string& key) override {
    secret_password_clear_sync(Schema(), nullptr, nullptr, "account", account_.c_str(), "key",
                               key.c_str(), nullptr);
  }

 private:
  std::string account_;
};

}  // namespace

std::unique_ptr<KeyRing> OpenSystemKeyRing(std::string account) {
  return std::make_unique<SystemKeyRing>(std::move(account));
}

}  // namespace engine
