/*
 * Keeps secrets in a preferences file and, for passwords, in a key ring when one is attached; each
 * change is saved at once.
 */
#include "engine/platform/credential_store.h"

#include "engine/core/runtime.h"

namespace engine {

CredentialStore& CredentialStore::Current() {
  // Supplies the path, as CredentialStore has no default constructor.
  struct Store {
    CredentialStore credentials{Runtime::Current().DataFolder() / "credentials.json"};
  };
  static const PerRuntime<Store> store;
  return store->credentials;
}

std::string CredentialStore::Get(const std::string& key) const { return file_.GetString(key); }

void CredentialStore::Set(const std::string& key, const std::string& secret) {
  file_.SetString(key, secret);
  file_.Save();
}

void CredentialStore::Remove(const std::string& key) {
  file_.Remove(key);
  file_.Save();
}

std::string CredentialStore::GetPassword(const std::string& key) const {
  // The file first: it holds a password only when the key ring refused the latest one.
  if (file_.Has(key) || !key_ring_) return Get(key);
  return key_ring_->Find(key).value_or("");
}

void CredentialStore::SetPassword(const std::string& key, const std::string& password) {
  if (password.empty()) {
    // Either place may hold it, so both are cleared.
    if (key_ring_) key_ring_->Erase(key);
    Remove(key);
  } else if (key_ring_ && key_ring_->Store(key, password)) {
    // GetPassword looks in the file first, so an older copy left there would hide the new
    // password.
    Remove(key);
  } else {
    Set(key, password);
  }
}

}  // namespace engine
