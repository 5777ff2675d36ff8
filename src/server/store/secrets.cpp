/*
 * Makes random tokens and turns secrets into what is stored for them: a repeatable digest to look
 * up, and a password hash that can only be checked.
 */
#include "server/store/secrets.h"

#include <sodium.h>

#include <stdexcept>

#include "engine/platform/codecs.h"

namespace soccer::server {
namespace {

constexpr size_t kTokenBytes = 16;
constexpr unsigned kHashPasses = 2;

void StartSodium() {
  // Initialised once even when threads arrive together; a failure is remembered, so later calls
  // throw too.
  static const bool started = sodium_init() >= 0;
  if (!started) throw std::runtime_error("libsodium does not start");
}

}  // namespace

std::string NewToken() { return engine::RandomHex(kTokenBytes); }

std::string Fingerprint(std::string_view secret) {
  StartSodium();
  std::string digest(crypto_generichash_BYTES, '\0');
  // No key and no salt, so equal secrets give equal digests and a stored one is found by equality.
  crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(),
                     reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nullptr,
                     0);
  return engine::Base64Encode(digest);
}

std::string HashPassword(std::string_view password) {
  StartSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(), kHashPasses,
                            kPasswordHashMemory, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("out of memory for a password hash");
  }
  // The string carries its own random salt and cost settings, so `VerifyPassword` needs nothing
  // else stored.
  return hash;
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
  StartSodium();
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace soccer::server
