#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Safe on any thread.
namespace soccer::server {

// 128 random bits in hexadecimal: a session id or a guest's account name.
std::string NewToken();
// The form in which account names and session ids are stored, since either can be a credential.
std::string Fingerprint(std::string_view secret);

// The working memory of one password hash, or of checking one.
inline constexpr size_t kPasswordHashMemory = 19 << 20;  // bytes

// Argon2id. Slow on purpose, so never call these on the rules' thread.
std::string HashPassword(std::string_view password);
bool VerifyPassword(const std::string& hash, std::string_view password);

}  // namespace soccer::server
