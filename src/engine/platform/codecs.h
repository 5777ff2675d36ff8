// Ciphers, digests and compression. Everything here may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The bytes are not what the codec expects, or the key is wrong.
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// AES in ECB mode with PKCS7 padding, under a key of 16, 24 or 32 bytes. Equal blocks stay equal
// and nothing is authenticated: this hides content from a casual look and protects no secret.
std::string AesEncrypt(std::string_view plain, std::string_view key);
std::string AesDecrypt(std::string_view cipher, std::string_view key);

// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

// The 32 bytes of HMAC-SHA-256: only who holds `key` can make the digest of a message.
std::string HmacSha256(std::string_view bytes, std::string_view key);
// Takes as long wherever the two differ, so that the time tells an attacker nothing of a secret.
bool EqualSecrets(std::string_view a, std::string_view b);

// Key agreement on Curve25519: two sides that swap their public keys, in the open, both get the
// same secret, which nobody who saw only the public keys can work out.
inline constexpr size_t kX25519KeyBytes = 32;
struct X25519Keys {
  std::string private_key, public_key;
};
// A fresh pair from the system's secure generator; meant for one connection only.
X25519Keys NewX25519Keys();
std::string X25519PublicKey(std::string_view private_key);
// The 32 bytes of the shared secret. Throws CodecError when a key has not 32 bytes, or when the
// peer's key is one of the few that leave the secret all zero, whatever the private key.
std::string X25519(std::string_view private_key, std::string_view peer_public_key);

// The checksum of zlib and PNG: it catches every burst of up to 32 changed bits.
uint32_t Crc32(std::string_view bytes);

// `count` bytes from the system's secure generator, as twice as many hexadecimal digits.
std::string RandomHex(size_t count);

std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);

// A few kilobytes can unpack to gigabytes, so unpacking always has a limit.
inline constexpr size_t kDefaultUnpackLimit = size_t{256} << 20;

std::string Gzip(std::string_view bytes);
std::string Gunzip(std::string_view packed, size_t limit = kDefaultUnpackLimit);

// At the best level: what it packs goes over a slow radio link.
std::string ZlibCompress(std::string_view bytes);
std::string ZlibDecompress(std::string_view packed, size_t limit = kDefaultUnpackLimit);

}  // namespace engine
