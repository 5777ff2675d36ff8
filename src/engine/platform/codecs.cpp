/*
 * Wraps OpenSSL and zlib in functions that take bytes and return strings, throwing CodecError when
 * the library reports a failure. Both AES directions share one routine, and gzip and zlib data
 * share one packer and one unpacker that differ only in the window setting. Contexts and streams
 * are created for each call and freed by guards on every way out, so calls share no state of their
 * own.
 */
#include "engine/platform/codecs.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace engine {
namespace {

constexpr size_t kAesBlock = 16;
// The window also selects the wrapper: each unpacking function accepts only its own format, so
// Gunzip rejects what ZlibCompress made.
constexpr int kZlibWindow = MAX_WBITS;
constexpr int kGzipWindow = MAX_WBITS + 16;  // zlib's way of asking for the gzip wrapper

const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

int Length(std::string_view bytes) { return static_cast<int>(bytes.size()); }

// The format applies to each byte, and the leading zero keeps two digits for small ones: 0x0a and
// 0xff give "0aff".
std::string Hex(std::span<const unsigned char> bytes) {
  return fmt::format("{:02x}", fmt::join(bytes, ""));
}

// The key's length alone picks the cipher. These are OpenSSL's static objects, so nobody frees
// them.
const EVP_CIPHER* AesFor(std::string_view key) {
  switch (key.size()) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw CodecError("an AES key has 16, 24 or 32 bytes");
  }
}

std::string RunAes(std::string_view input, std::string_view key, bool encrypt) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so one extra block is enough. Encrypting 16 bytes gives a `body`
  // of 16 and a `tail` of 16; encrypting 5 gives 0 and 16.
  std::string output(input.size() + kAesBlock, '\0');
  int body = 0;
  int tail = 0;
  // The order matters: Final writes behind the `body` bytes that Update reported, and || runs them
  // in turn and stops at the first failure. ECB takes no IV, hence the second null. When
  // decrypting, Final checks and strips the padding, which is where a wrong key or cut-off data
  // can show.
  if (!EVP_CipherInit_ex(context.get(), AesFor(key), nullptr, In(key), nullptr, encrypt) ||
      !EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Length(input)) ||
      !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
    throw CodecError("wrong key or damaged data");
  }
  output.resize(static_cast<size_t>(body + tail));
  return output;
}

std::string Deflate(std::string_view bytes, int window, int level = Z_DEFAULT_COMPRESSION) {
  constexpr int kMemoryLevel = 8;
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, window, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw CodecError("cannot start compressing");
  }
  // Declared only after a successful start, because deflateEnd needs an initialised stream.
  const std::unique_ptr<z_stream, decltype(&deflateEnd)> guard(&stream, deflateEnd);
  // deflateBound gives the worst case for the settings just chosen, so it must follow
  // deflateInit2. With that much room a single Z_FINISH call completes the stream, and any other
  // result is an error.
  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = In(bytes);
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = Out(packed);
  stream.avail_out = static_cast<uInt>(packed.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw CodecError("cannot compress");
  packed.resize(stream.total_out);
  return packed;
}

// Unpacks block by block, because the final size is unknown and must not be taken on trust from
// the data. Exactly `limit` bytes still pass.
std::string Inflate(std::string_view packed, int window, size_t limit) {
  z_stream stream{};
  if (inflateInit2(&stream, window) != Z_OK) throw CodecError("cannot start unpacking");
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> guard(&stream, inflateEnd);
  stream.next_in = In(packed);
  stream.avail_in = static_cast<uInt>(packed.size());

  std::string bytes;
  std::string block(4096, '\0');
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = Out(block);
    stream.avail_out = static_cast<uInt>(block.size());
    // Cut-off or empty input cannot loop forever: once inflate makes no progress it returns
    // Z_BUF_ERROR, which throws below.
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) throw CodecError("damaged compressed data");
    bytes.append(block, 0, block.size() - stream.avail_out);
    // Checked after every block, so the result overshoots the limit by at most 4,096 bytes before
    // this throws.
    if (bytes.size() > limit) throw CodecError("compressed data unpacks to too much");
  }
  return bytes;
}

}  // namespace

std::string AesEncrypt(std::string_view plain, std::string_view key) {
  return RunAes(plain, key, true);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key) {
  return RunAes(cipher, key, false);
}

std::string Md5Hex(std::string_view bytes) {
  // The buffer fits any EVP digest; `size` comes back as 16 for MD5, which Hex turns into 32
  // digits.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr)) {
    throw CodecError("MD5 is not available");
  }
  return Hex({digest, size});
}

std::string RandomHex(size_t count) {
  std::vector<unsigned char> bytes(count);
  // RAND_bytes can report failure as 0 or -1, so only 1 counts as success.
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    throw CodecError("the system has no random numbers to give");
  }
  return Hex(bytes);
}

std::string Base64Encode(std::string_view bytes) {
  // Every started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock adds a terminating
  // zero. For 5 bytes that is 8 + 1 = 9; the call returns 8, and the resize drops the zero.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(static_cast<size_t>(EVP_EncodeBlock(Out(text), In(bytes), Length(bytes))));
  return text;
}

std::string Base64Decode(std::string_view text) {
  const std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(
      EVP_ENCODE_CTX_new(), EVP_ENCODE_CTX_free);
  EVP_DecodeInit(context.get());
  // Decoding shrinks the data, so the text's own length is room enough.
  std::string bytes(text.size(), '\0');
  int body = 0;
  int tail = 0;
  // Only a negative result is an error here: EVP_DecodeUpdate returns 0 as well as 1 on success, 0
  // meaning that no more data is expected.
  if (EVP_DecodeUpdate(context.get(), Out(bytes), &body, In(text), Length(text)) < 0 ||
      EVP_DecodeFinal(context.get(), Out(bytes) + body, &tail) < 0) {
    throw CodecError("not Base64");
  }
  bytes.resize(static_cast<size_t>(body + tail));
  return bytes;
}

// The header zlib writes by default carries no time, so packing the same bytes again does not vary
// with the clock.
std::string Gzip(std::string_view bytes) { return Deflate(bytes, kGzipWindow); }

std::string Gunzip(std::string_view packed, size_t limit) {
  return Inflate(packed, kGzipWindow, limit);
}

std::string HmacSha256(std::string_view bytes, std::string_view key) {
  // Room for any digest, cut to the reported size below. The result is raw bytes, not hexadecimal.
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned size = 0;
  if (!HMAC(EVP_sha256(), key.data(), Length(key), In(bytes), bytes.size(), Out(digest), &size)) {
    throw CodecError("HMAC-SHA-256 is not available");
  }
  digest.resize(size);
  return digest;
}

bool EqualSecrets(std::string_view a, std::string_view b) {
  // The sizes must match first, since CRYPTO_memcmp reads `a.size()` bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Key X25519Key(std::string_view bytes, bool is_private) {
  if (bytes.size() != kX25519KeyBytes) throw CodecError("an X25519 key has 32 bytes");
  Key key(is_private
              ? EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, In(bytes), bytes.size())
              : EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, In(bytes), bytes.size()),
          EVP_PKEY_free);
  if (!key) throw CodecError("X25519 is not available");
  return key;
}

}  // namespace

X25519Keys NewX25519Keys() {
  std::string private_key(kX25519KeyBytes, '\0');
  if (RAND_bytes(Out(private_key), Length(private_key)) != 1) {
    throw CodecError("the system has no random numbers to give");
  }
  // Any 32 random bytes serve as a private key, since X25519 itself fixes the bits that need fixed
  // values. The public key is derived before the private one is moved away.
  std::string public_key = X25519PublicKey(private_key);
  return {std::move(private_key), std::move(public_key)};
}

std::string X25519PublicKey(std::string_view private_key) {
  const Key key = X25519Key(private_key, true);
  std::string public_key(kX25519KeyBytes, '\0');
  // In: the room in the buffer. Out: the bytes written.
  size_t size = public_key.size();
  if (!EVP_PKEY_get_raw_public_key(key.get(), Out(public_key), &size) || size != kX25519KeyBytes) {
    throw CodecError("X25519 is not available");
  }
  return public_key;
}

std::string X25519(std::string_view private_key, std::string_view peer_public_key) {
  const Key own = X25519Key(private_key, true);
  const Key peer = X25519Key(peer_public_key, false);
  const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
      EVP_PKEY_CTX_new(own.get(), nullptr), EVP_PKEY_CTX_free);
  std::string secret(kX25519KeyBytes, '\0');
  size_t size = secret.size();
  // The steps depend on one another in this order, and || stops at the first that fails, so a null
  // context never reaches OpenSSL.
  if (!context || EVP_PKEY_derive_init(context.get()) != 1 ||
      EVP_PKEY_derive_set_peer(context.get(), peer.get()) != 1 ||
      EVP_PKEY_derive(context.get(), Out(secret), &size) != 1 || size != kX25519KeyBytes ||
      std::ranges::all_of(secret, [](char byte) { return byte == 0; })) {
    throw CodecError("no shared secret with that public key");
  }
  return secret;
}

uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0, nullptr, 0);
  // zlib counts in 32 bits.
  for (size_t done = 0; done < bytes.size();) {
    // Chunks of at most 1 GiB fit zlib's length type, and passing `crc` back in continues the same
    // checksum. So 2.5 GiB takes three calls, and empty input gives 0.
    const size_t chunk = std::min<size_t>(bytes.size() - done, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), static_cast<uInt>(chunk));
    done += chunk;
  }
  return static_cast<uint32_t>(crc);
}

std::string ZlibCompress(std::string_view bytes) {
  return Deflate(bytes, kZlibWindow, Z_BEST_COMPRESSION);
}

std::string ZlibDecompress(std::string_view packed, size_t limit) {
  return Inflate(packed, kZlibWindow, limit);
}

}  // namespace engine
