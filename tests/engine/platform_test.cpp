/*
 * Tests the engine's platform layer: preferences, files, credentials, codecs, archives, links,
 * locales and HTTP. Where the engine itself is needed, a test builds a TestRuntime on the stack,
 * and what it reaches through Current() or sets with TrustCertificates belongs to the time that
 * runtime lives. An HTTP test starts its calls, runs one frame, and only then reads the responses.
 * The TLS and posting servers defined here listen on threads of this same process, so their
 * constructors wait until they run, and a test declares them before the runtime so that they
 * outlive it. Files go into a TempFolder, so that tests do not meet each other's leftovers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/platform/archive.h"
#include "engine/platform/codecs.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/machine.h"
#include "engine/platform/preferences.h"
#include "support/certificates.h"
#include "support/file_server.h"
#include "support/test_runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using soccer::test::FileServer;
using soccer::test::TempFolder;
using soccer::test::TestRuntime;
using soccer::test::WriteSelfSigned;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Preferences, KeepTheirTypesAndReachTheFileWithinAFrame) {
  TestRuntime runtime;
  Preferences::Current().SetInt("goals", 3);
  Preferences::Current().SetFloat("volume", 1);
  Preferences::Current().SetString("name", "球队");
  // Nothing here calls Save(): the frame itself has to bring the changed values to the file.
  runtime.RunFrames(1);

  // A second object reading the same file shows what reached the disk, not what Current() still
  // has in memory.
  const Preferences saved(runtime->DataFolder() / "preferences.json");
  EXPECT_EQ(saved.GetInt("goals"), 3);
  EXPECT_EQ(saved.GetFloat("volume"), 1);
  EXPECT_EQ(saved.GetString("name"), "球队");
  // The volume was stored as a float, so asking for it as an int gives the caller's default of -1,
  // even though the value 1 is a whole number.
  EXPECT_EQ(saved.GetInt("volume", -1), -1);
  EXPECT_FALSE(saved.Has("cards"));
}

TEST(Preferences, ADamagedFileGivesTheDefaultsAndIsKeptAside) {
  TestRuntime runtime;
  const fs::path file = runtime->DataFolder() / "settings";
  // Three kinds of damage: JSON cut off inside a key, an empty file, and well-formed JSON holding
  // an array, which is no preference type. They share one path, so the suffix has to count up for
  // the earlier copies to survive.
  const std::pair<std::string, std::string> cases[] = {{R"({"goals": 3, "na)", ".damaged"},
                                                       {"", ".damaged2"},
                                                       {R"({"goals": 3, "x": []})", ".damaged3"}};
  for (const auto& [damaged, suffix] : cases) {
    WriteFileAtomically(file, damaged);
    Preferences preferences(file);
    // The first and third texts still show a readable 3 for the goals, yet the default of 7 is
    // expected: a damaged file is dropped as a whole and not salvaged in part.
    EXPECT_EQ(preferences.GetInt("goals", 7), 7);
    preferences.SetInt("goals", 1);
    // The save puts a good file at the original path; the damaged bytes must still be found,
    // unchanged, under the suffix. The next round then damages the original path again.
    preferences.Save();
    EXPECT_EQ(ReadFile(file.string() + suffix), damaged);
  }
}

TEST(Files, AUsableFolderIsMadeOrKeptAndWhatStandsInItsPlaceSetAside) {
  const TempFolder folder;
  const fs::path kept = folder.Path() / "kept", blocked = folder.Path() / "blocked";
  // Writing into a folder that does not exist yet creates it, so "kept" is a folder with something
  // in it from here on, while "blocked" becomes a plain file.
  WriteFileAtomically(kept / "portrait.png", "picture");
  WriteFileAtomically(blocked, "not a folder");
  for (const fs::path& path : {kept, blocked, folder.Path() / "new" / "deeper"}) {
    // The path comes back unchanged in the three cases: a folder that is already there, a file in
    // the way, and a folder whose parent is missing too.
    EXPECT_EQ(UsableFolder(path), path);
    EXPECT_TRUE(fs::is_directory(path)) << path;
  }
  EXPECT_EQ(ReadFile(kept / "portrait.png"), "picture");
  EXPECT_EQ(ReadFile(blocked.string() + ".damaged"), "not a folder");
  // Only what stands at the path itself is moved aside. Here a file stands where the parent folder
  // should be, and that is an error.
  EXPECT_THROW(UsableFolder(folder.Path() / "blocked.damaged" / "inside"), FileError);
}

// The game may be killed at any moment of a save; the file must then hold the old bytes or the new.
TEST(Files, AWriteThatIsKilledHalfwayLeavesTheOldFile) {
  const TempFolder folder;
  const fs::path file = folder.Path() / "localUserInfo.bytes";
  WriteFileAtomically(file, "old profile");
  // 128 MiB take long enough to write that the parent can catch the writer in the middle. The
  // string is built before the fork, so the child starts writing at once.
  const std::string bigger(size_t{128} << 20, 'n');

  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // The child leaves by _exit, which runs no destructors: otherwise its copy of the TempFolder
    // could clean up the folder that the parent is still looking at.
    WriteFileAtomically(file, bigger);
    ::_exit(0);
  }
  // Kills the writer once some file of the folder holds some but not all of the new bytes.
  bool cut = false;
  // With 100 microseconds of sleep after a look that finds nothing, 20,000 looks give the writer
  // at least two seconds before the test gives up.
  for (int look = 0; look < 20'000 && !cut; ++look) {
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      // A file can be renamed or removed between being listed and being measured. The error_code
      // form reports that instead of throwing, and such an entry is passed over.
      std::error_code gone;
      const uintmax_t size = entry.file_size(gone);
      // The old profile has 11 bytes, so any size from 12 up to one byte less than the new content
      // counts as a write in progress.
      cut = !gone && size > std::string_view("old profile").size() && size < bigger.size();
      if (cut) break;
    }
    if (!cut) ::usleep(100);
  }
  ::kill(writer, SIGKILL);
  // Waiting for the child makes sure that it has ended before the folder is examined, and leaves
  // no zombie process.
  int status = 0;
  ::waitpid(writer, &status, 0);

  // This is asserted only after the child is killed and reaped, since a failing ASSERT returns at
  // once and would leave the writer running.
  ASSERT_TRUE(cut) << "the write ended before it could be cut off";
  const std::optional<std::string> kept = ReadFile(file);
  // The writer may still finish between the last look and the kill, so the new content is accepted
  // too. EXPECT_TRUE with a short excerpt keeps a failure from printing 128 MiB.
  EXPECT_TRUE(kept == "old profile" || kept == bigger) << kept.value_or("(none)").substr(0, 20);
  // What it left behind is hidden beside the file, and the next save still works.
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    if (entry.path() != file) EXPECT_TRUE(entry.path().filename().string().starts_with("."));
  }
  WriteFileAtomically(file, "new profile");
  EXPECT_EQ(ReadFile(file), "new profile");
}

// A key ring in memory that holds a single secret, whatever name is asked for. With answers set to
// false, Store refuses and leaves the earlier secret in place while Find still returns it, which
// is how a test stages a ring with an outdated password.
class FakeKeyRing : public KeyRing {
 public:
  std::optional<std::string> Find(const std::string&) override { return secret; }
  bool Store(const std::string&, const std::string& value) override {
    if (answers) secret = value;
    return answers;
  }
  void Erase(const std::string&) override { secret.reset(); }

  bool answers = true;
  std::optional<std::string> secret;
};

TEST(CredentialStore, APasswordReachesTheOwnerOnlyFileOnlyWhenTheKeyRingRefusesIt) {
  const TempFolder folder;
  const fs::path file = folder.Path() / "credentials";
  CredentialStore store(file);
  auto owned = std::make_unique<FakeKeyRing>();
  // Moving the unique_ptr does not move the ring itself, so this reference goes on working for as
  // long as the store keeps the ring that it now owns.
  FakeKeyRing& ring = *owned;
  store.Attach(std::move(owned));

  store.Set("guest", "token");
  store.SetPassword("password", "first");
  EXPECT_EQ(store.GetPassword("password"), "first");
  // Set has written the guest token, so the file exists and can be read here; the password, which
  // the ring accepted, must not be in it.
  EXPECT_THAT(*ReadFile(file), Not(testing::HasSubstr("first")));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  ring.answers = false;
  // The ring refuses "second" but still holds "first". The newer password has to win, so the store
  // may not simply prefer whatever the ring finds.
  store.SetPassword("password", "second");
  EXPECT_EQ(store.GetPassword("password"), "second");
  // An empty password clears the old ones: neither "first" from the ring nor "second" from the
  // file may come back.
  store.SetPassword("password", "");
  EXPECT_EQ(store.GetPassword("password"), "");
  // A fresh store without a ring reads the file alone, which shows that clearing the password left
  // the other entry untouched.
  EXPECT_EQ(CredentialStore(file).Get("guest"), "token");
}

TEST(Files, AnOutsideNameCannotLeaveItsFolder) {
  EXPECT_EQ(PathInside("/data", "/a/b.bin"), "/data/a/b.bin");
  // Leading slashes are dropped, so a name that looks absolute still lands below the folder and
  // does not replace it.
  EXPECT_EQ(PathInside("/data", "//etc/passwd"), "/data/etc/passwd");
  // Refused are names that climb out, hold a backslash or a zero byte, or name no file, such as
  // "." or one ending in a slash. The s suffix matters for the last: as a plain char pointer it
  // would end at the zero and pass as "a".
  for (const auto& name : {"/../x"s, "a/../../x"s, "a\\b"s, ""s, "/"s, "."s, "/a/"s, "a\0b"s}) {
    EXPECT_EQ(PathInside("/data", name), std::nullopt) << name;
  }
}

TEST(Codecs, MatchPublishedVectors) {
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // RFC 4231, test case 2.
  EXPECT_EQ(Base64Encode(HmacSha256("what do ya want for nothing?", "Jefe")),
            "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
  EXPECT_TRUE(EqualSecrets("same", "same"));
  EXPECT_FALSE(EqualSecrets("same", "sane"));
  // A secret that is merely the beginning of the other one does not count as equal.
  EXPECT_FALSE(EqualSecrets("same", "sam"));
  EXPECT_EQ(Base64Encode("fooba"), "Zm9vYmE=");
  EXPECT_EQ(Base64Decode("Zm9vYg=="), "foob");
  // FIPS 197, appendix C.1; a whole block of padding follows.
  const std::string key = Base64Decode("AAECAwQFBgcICQoLDA0ODw==");
  const std::string plain = Base64Decode("ABEiM0RVZneImaq7zN3u/w==");
  const std::string cipher = AesEncrypt(plain, key);
  // The plain text fills one 16-byte block exactly, and the padding then adds a whole further
  // block, so that decryption has padding to remove in this case too.
  EXPECT_EQ(cipher.size(), 32u);
  // The published vector covers the first block only; the second is made of padding, which the
  // standard's example does not have.
  EXPECT_EQ(cipher.substr(0, 16),
            "\x69\xc4\xe0\xd8\x6a\x7b\x04\x30\xd8\xcd\xb7\x80\x70\xb4\xc5\x5a");
  EXPECT_EQ(AesDecrypt(cipher, key), plain);
  // Without its first byte the cipher has 31 bytes, which is no whole number of 16-byte blocks.
  EXPECT_THROW(AesDecrypt(cipher.substr(1), key), CodecError);
}

// RFC 7748, section 6.1: Alice and Bob agree on a secret.
TEST(Codecs, X25519AgreesAsPublishedAndRefusesBadKeys) {
  // Turns pairs of hex digits into bytes, so 64 digits give the 32 bytes of a key: "77" becomes
  // the one byte 0x77. It expects an even number of digits.
  const auto bytes = [](std::string_view hex) {
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
      out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
  };
  const std::string alice =
      bytes("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
  const std::string bob = bytes("5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb");
  const std::string alices_public =
      bytes("8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
  const std::string bobs_public =
      bytes("de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
  const std::string shared =
      bytes("4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
  EXPECT_EQ(X25519PublicKey(alice), alices_public);
  EXPECT_EQ(X25519PublicKey(bob), bobs_public);
  // Each side combines its own private key with the other's public key, and both must arrive at
  // the same published secret.
  EXPECT_EQ(X25519(alice, bobs_public), shared);
  EXPECT_EQ(X25519(bob, alices_public), shared);

  const X25519Keys fresh = NewX25519Keys();
  const X25519Keys other = NewX25519Keys();
  // Two new pairs must differ, or the keys would not be random; the lines below check that the two
  // halves of a pair belong together and that fresh pairs agree as well.
  EXPECT_NE(fresh.private_key, other.private_key);
  EXPECT_EQ(X25519PublicKey(fresh.private_key), fresh.public_key);
  EXPECT_EQ(X25519(fresh.private_key, other.public_key),
            X25519(other.private_key, fresh.public_key));

  // Too short, too long, and a point of small order, which leaves the secret all zero.
  for (const std::string& peer :
       {bobs_public.substr(1), bobs_public + "x", std::string(32, '\0')}) {
    // The lengths are 31, 33 and 32, so the size printed with a failure tells which peer was
    // accepted.
    EXPECT_THROW(X25519(alice, peer), CodecError) << peer.size();
  }
  // The length of the private key is checked as well, not only that of the peer's.
  EXPECT_THROW(X25519(alice.substr(1), bobs_public), CodecError);
}

TEST(Codecs, UnpackingRefusesCutOffAndOversizedData) {
  const std::string bytes(100'000, 'x');
  const std::string packed = Gzip(bytes);
  EXPECT_TRUE(packed.starts_with("\x1f\x8b"));
  EXPECT_EQ(Gunzip(packed), bytes);
  EXPECT_EQ(ZlibDecompress(ZlibCompress(bytes)), bytes);
  EXPECT_TRUE(ZlibCompress(bytes).starts_with("\x78\xda"));  // the best level's header
  // A gzip file ends with eight bytes of checksum and length. Cutting off five leaves the
  // compressed data whole but the trailer broken, and that alone must be enough to refuse it.
  EXPECT_THROW(Gunzip(packed.substr(0, packed.size() - 5)), CodecError);
  // The limit applies to the unpacked size: the packed bytes are far fewer than 50,000, but they
  // would unpack to 100,000.
  EXPECT_THROW(Gunzip(packed, 50'000), CodecError);
}

TEST(Archive, ReadsBackWhatWasPackedAndRefusesAnythingElse) {
  const auto archive = Archive::FromBytes(Archive::Pack({{"a/b", "one"}, {"empty", ""}}));
  EXPECT_EQ(archive->Read("a/b"), "one");
  // An empty entry reads as an empty string and a missing one as nullopt, so a caller can tell the
  // two apart.
  EXPECT_EQ(archive->Read("empty"), "");
  EXPECT_EQ(archive->Read("c"), std::nullopt);
  EXPECT_THROW(Archive::FromBytes("not an archive at all, really not"), ArchiveError);

  // "a" needs "b", and "b" needs "c" and "a" again. The walk has to end in spite of the circle,
  // leave out "a" itself, and list "c" although the manifest has no entry for it.
  const ArchiveManifest circle{{{"a", "", {"b"}}, {"b", "", {"c", "a"}}}};
  EXPECT_THAT(ArchiveManifest::FromArchive(*Archive::FromBytes(circle.Pack())).AllDependencies("a"),
              ElementsAre("b", "c"));
}

// The same archive of one entry, its headers claiming another size for it.
std::string ClaimingSize(std::string archive, uint32_t size) {
  // A ZIP archive states the unpacked size twice: 22 bytes into the local header and 24 bytes into
  // the record of the central directory. Both are changed, so the claim does not contradict
  // itself.
  for (const auto& [mark, at] : {std::pair("PK\3\4"s, 22), {"PK\1\2"s, 24}}) {
    const size_t header = archive.find(mark);
    // ZIP stores its numbers with the lowest byte first: 999, which is 0x3E7, is written as E7 03
    // 00 00.
    for (int i = 0; i < 4; ++i) archive[header + at + i] = static_cast<char>(size >> (8 * i));
  }
  return archive;
}

// The peak of resident memory, which Linux reports in kilobytes. It does not fall when memory is
// freed, so the difference of two readings shows only how far the peak was raised in between.
long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// An entry is believed only as far as the bytes that it unpacks to: a small archive that claims a
// large one is refused as damaged without taking the memory that it claims.
TEST(Archive, AnEntryClaimingMoreThanItHoldsIsRefusedBeforeTakingMemory) {
  const std::string small = Archive::Pack({{"big", std::string(1000, 'x')}});
  const long before = PeakMegabytes();
  // One claim is far above the 64 megabytes allowed below; the other two miss the real 1000 bytes
  // by one in either direction, as the size has to match exactly.
  for (const uint32_t size : {200u << 20, 999u, 1001u}) {
    EXPECT_THROW(Archive::FromBytes(ClaimingSize(small, size))->Read("big"), ArchiveError) << size;
  }
  EXPECT_LT(PeakMegabytes() - before, 64) << "megabytes taken for an entry that was not there";
  // Writing the true size by the same helper leaves a readable archive, so the refusals above come
  // from the claimed size and not from a file that the helper broke.
  EXPECT_EQ(Archive::FromBytes(ClaimingSize(small, 1000))->Read("big"), std::string(1000, 'x'));
}

TEST(Machine, OpensOnlyWebLinks) {
  TestRuntime runtime;
  // Another scheme, something that a command would read as an option, and a web address with a
  // space in it are all passed over; OpenedLinks records only the last.
  for (const char* link :
       {"file:///etc/passwd", "-x", "https://a.example/ b", "https://a.example/"}) {
    Machine::Current().OpenLink(link);
  }
  EXPECT_THAT(Machine::Current().OpenedLinks(), ElementsAre("https://a.example/"));
}

TEST(Machine, KnowsALanguageByItsLocale) {
  EXPECT_EQ(LanguageOfLocale("de_AT.UTF-8"), SystemLanguage::kGerman);
  // For Chinese the language code is not enough: the region decides between simplified and
  // traditional. The encoding after the dot may be there or not.
  EXPECT_EQ(LanguageOfLocale("zh_CN.UTF-8"), SystemLanguage::kChineseSimplified);
  EXPECT_EQ(LanguageOfLocale("zh_TW"), SystemLanguage::kChineseTraditional);
  EXPECT_EQ(LanguageOfLocale("C.UTF-8"), SystemLanguage::kOther);
}

TEST(Http, ReportsInTheNextFrameAndNeverAfterAnAbort) {
  const FileServer server({{"file", "content"}, {"other", ""}});
  TestRuntime runtime;
  const auto get = HttpCall::Start({.url = server.Url() + "file"});
  // A body makes the call a POST, and this address sends it back. The zero in the middle shows
  // that neither direction treats the body as a C string.
  const auto post = HttpCall::Start({.url = server.Url(), .body = "a\0b"s});
  const auto missing = HttpCall::Start({.url = server.Url() + "nothing"});
  const auto local = HttpCall::Start({.url = "file:///etc/hostname"});
  // Aborted before a frame has run, so its callback, which would fail the test, must not be called
  // in the frame below.
  HttpCall::Start({.url = server.Url() + "file"}, [](auto&) { FAIL() << "aborted"; })->Abort();
  // Even if the server has already answered, a call counts as done only once a frame has delivered
  // its result.
  EXPECT_FALSE(get->IsDone());

  runtime.RunFrames(1);
  EXPECT_EQ(get->Response().body, "content");
  EXPECT_EQ(get->Progress().Fraction(), 1);
  EXPECT_EQ(post->Response().body, "a\0b"s);
  EXPECT_EQ(missing->Response().status, 404);
  EXPECT_FALSE(missing->Response().Ok());
  // A 404 is an answer that arrived, so the status is kept, but the call still counts as failed.
  EXPECT_EQ(missing->Response().failure, HttpFailure::kRefused);
  EXPECT_FALSE(local->Response().Ok());
  EXPECT_EQ(get->Response().failure, HttpFailure::kNone);
}

TEST(Http, KeepsCookiesFollowsRedirectsAndOffersGzip) {
  const FileServer server;
  TestRuntime runtime;
  // This call gets a frame of its own, so that its cookie has been taken in before the next call
  // starts and has to send it.
  HttpCall::Start({.url = server.Url() + "cookie"});
  runtime.RunFrames(1);
  const auto headers = HttpCall::Start({.url = server.Url() + "headers"});
  const auto moved = HttpCall::Start({.url = server.Url() + "moved", .body = "kept"});
  const auto packed = HttpCall::Start({.url = server.Url() + "packed"});
  runtime.RunFrames(1);
  EXPECT_EQ(packed->Response().body, std::string(10'000, 'x'));
  EXPECT_EQ(packed->Progress().Fraction(), 1);
  // The server returns the headers that it received: the engine offers gzip by itself, and the
  // cookie comes from an earlier, separate call.
  EXPECT_EQ(headers->Response().body, "Accept-Encoding: gzip\nCookie: flavour=mint");
  EXPECT_EQ(moved->Response().status, 200);
  EXPECT_EQ(moved->Response().body, "kept");
}

TEST(Http, ADrippedOrOverlongAnswerFailsAtItsLimitsAndIsNotTakenWhole) {
  struct Case {
    std::string file;
    HttpRequest request;
    // The most that the server may report as streamed by the time the call has failed. A client
    // that noticed the limit but went on reading would exceed it.
    int64_t most_streamed;
    HttpFailure failure;
  };
  const Case cases[] = {
      {FileServer::kDrip, {.time_limit = std::chrono::seconds(1)}, 40, HttpFailure::kNoAnswer},
      {FileServer::kEndless, {.largest_body = 1 << 20}, 16 << 20, HttpFailure::kTooLarge},
      {std::string(2000, 'x'), {.largest_body = 1999}, 0, HttpFailure::kTooLarge},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.file.substr(0, 10)));
    const FileServer server({{"file", test.file}});
    TestRuntime runtime;
    // The case is constant and the server's port is known only now, so the address goes into a
    // copy.
    HttpRequest request = test.request;
    request.url = server.Url() + "file";
    const auto call = HttpCall::Start(request);
    // One frame is enough even for the call that runs into its limit of one second.
    runtime.RunFrames(1);
    ASSERT_TRUE(call->IsDone());
    EXPECT_FALSE(call->Response().Ok());
    EXPECT_EQ(call->Response().failure, test.failure) << call->Response().error;
    EXPECT_LE(call->Response().body.size(), request.largest_body);
    EXPECT_LE(server.Streamed(), test.most_streamed);
  }
  // Within the limits the same answers arrive whole.
  const FileServer server({{"file", std::string(2000, 'x')}});
  TestRuntime runtime;
  // The limit is inclusive: 2000 bytes pass a limit of 2000, while the same body failed above at
  // 1999.
  const auto call = HttpCall::Start({.url = server.Url() + "file", .largest_body = 2000});
  runtime.RunFrames(1);
  EXPECT_EQ(call->Response().body.size(), 2000u);
}

// Answers "fine" over TLS on a free loopback port, showing the certificate of the file.
class TlsServer {
 public:
  TlsServer(const fs::path& certificate, const fs::path& key)
      : server_(certificate.c_str(), key.c_str()) {
    server_.Get("/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("fine", "text/plain");
    });
    // Binding comes before the thread starts, so the port is known as soon as the constructor
    // returns; Url() depends on it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    listener_ = std::jthread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // stop() makes listen_after_bind return. Only then can the thread be joined when the members are
  // destroyed.
  ~TlsServer() { server_.stop(); }

  // The host can be given under another name, such as localhost, to reach the same server while
  // the certificate is checked against that name.
  std::string Url(const std::string& host = "127.0.0.1") const {
    return fmt::format("https://{}:{}/", host, port_);
  }

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  // Declared last and so destroyed first: the thread is joined while the server that it uses still
  // exists.
  std::jthread listener_;
};

// For as long as it lives, the environment names no bundle of certificates, or only this one.
class BundleVariables {
 public:
  static constexpr const char* kNames[] = {"CURL_CA_BUNDLE", "SSL_CERT_FILE"};

  explicit BundleVariables(const std::vector<std::pair<const char*, std::string>>& values) {
    for (const char* each : kNames) {
      // The value is copied before unsetenv, since the pointer from getenv need not stay valid
      // after the environment changes.
      if (const char* held = std::getenv(each)) held_.emplace_back(each, held);
      unsetenv(each);
    }
    for (const auto& [name, value] : values) setenv(name, value.c_str(), 1);
  }
  ~BundleVariables() {
    // Both names are cleared before the old values return. A variable that was not set before has
    // no entry in held_ and would otherwise keep the test's value.
    for (const char* each : kNames) unsetenv(each);
    for (const auto& [name, value] : held_) setenv(name, value.c_str(), 1);
  }

 private:
  std::vector<std::pair<const char*, std::string>> held_;
};

// Keeps what is sent to it, on a free port of its host, and answers with it; or sends a call on
// by a 307 to where its path says: "/back" to "/", "/loop" to itself, "/to/PORT" to "/" of plain
// http on that port of 127.0.0.1, "/away/PORT" the same on 127.0.0.2.
class PostServer {
 public:
  explicit PostServer(const char* host = "127.0.0.1", const fs::path& certificate = {},
                      const fs::path& key = {}) {
    // Without a certificate the server speaks plain http. SSLServer derives from Server, so the
    // handlers and the start below are the same for both.
    if (certificate.empty()) {
      server_ = std::make_unique<httplib::Server>();
    } else {
      server_ = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
    }
    // A 307 asks the client to repeat the method and the body. The redirecting paths return before
    // anything is recorded, so posted_ counts only the calls that arrived somewhere.
    const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
      const std::string& path = request.path;
      if (path == "/back") return response.set_redirect("/", 307);
      if (path == "/loop") return response.set_redirect("/loop", 307);
      for (const auto& [start, host] : {std::pair{"/to/", "127.0.0.1"}, {"/away/", "127.0.0.2"}}) {
        if (path.starts_with(start)) {
          return response.set_redirect(
              fmt::format("http://{}:{}/", host, path.substr(std::string_view(start).size())), 307);
        }
      }
      // Handlers run on the server's threads while the test reads from its own, so both sides take
      // the lock.
      const std::lock_guard lock(mutex_);
      posted_.push_back(request.body);
      response.set_content(request.body, "application/octet-stream");
    };
    server_->Post(".*", answer);
    // A call without a body arrives as a GET and is recorded as an empty string.
    server_->Get(".*", answer);
    port_ = server_->bind_to_any_port(host);
    listener_ = std::jthread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  ~PostServer() { server_->stop(); }

  int Port() const { return port_; }
  // Returns a copy made under the lock, so the caller can go through it while further calls
  // arrive.
  std::vector<std::string> Posted() const {
    const std::lock_guard lock(mutex_);
    return posted_;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> posted_;
  std::jthread listener_;
};

// The body goes to no other host, and nothing goes in the clear.
TEST(Http, FollowsARedirectWithTheBodyOnlyOnItsHostAndNeverOffHttps) {
  const TempFolder folder;
  const fs::path key = folder.Path() / "key.pem", certificate = folder.Path() / "certificate.pem";
  WriteSelfSigned(key, certificate);
  // The second server listens on another loopback address, which counts as another host although
  // it is the same machine.
  const PostServer plain, elsewhere("127.0.0.2"), tls("127.0.0.1", certificate, key);
  struct Case {
    bool tls;
    std::string path;
    HttpFailure failure;
    // The cases send a body unless they give nullopt, which makes the call a GET.
    std::optional<std::string> body = "account and password";
  };
  const Case cases[] = {
      {false, fmt::format("away/{}", elsewhere.Port()), HttpFailure::kNone, std::nullopt},
      {true, fmt::format("to/{}", plain.Port()), HttpFailure::kRedirectRefused, std::nullopt},
      {false, "back", HttpFailure::kNone},
      {true, "back", HttpFailure::kNone},
      {false, fmt::format("to/{}", plain.Port()), HttpFailure::kNone},
      {false, "loop", HttpFailure::kRedirectLoop},
      {false, fmt::format("away/{}", elsewhere.Port()), HttpFailure::kRedirectRefused},
      {true, fmt::format("away/{}", elsewhere.Port()), HttpFailure::kRedirectRefused},
      {true, fmt::format("to/{}", plain.Port()), HttpFailure::kRedirectRefused},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(fmt::format("{} {}", test.tls ? "https" : "http", test.path));
    // The servers serve the whole list of cases, so arrivals are counted from where they stood
    // before this call.
    const size_t plain_before = plain.Posted().size(), tls_before = tls.Posted().size(),
                 elsewhere_before = elsewhere.Posted().size();
    TestRuntime runtime;
    // Trusting the certificate leaves the redirect itself as the only thing that an https case can
    // fail on.
    TrustCertificates("127.0.0.1", ReadFileOrThrow(certificate));
    const auto call =
        HttpCall::Start({.url = fmt::format("{}://127.0.0.1:{}/{}", test.tls ? "https" : "http",
                                            test.tls ? tls.Port() : plain.Port(), test.path),
                         .body = test.body});
    runtime.RunFrames(1);
    ASSERT_TRUE(call->IsDone());
    const HttpResponse& response = call->Response();
    EXPECT_EQ(response.failure, test.failure) << response.error;
    // A followed redirect ends in exactly one recorded call. A refused one, like a loop, must
    // leave no trace on any of the three servers.
    const size_t arrived = plain.Posted().size() - plain_before + tls.Posted().size() - tls_before +
                           elsewhere.Posted().size() - elsewhere_before;
    EXPECT_EQ(arrived, test.failure == HttpFailure::kNone ? 1u : 0u);
    if (test.failure == HttpFailure::kNone) EXPECT_EQ(response.body, test.body.value_or(""));
  }
  // Only the call without a body went there.
  EXPECT_THAT(elsewhere.Posted(), testing::ElementsAre(""));
}

TEST(Http, RefusesACertificateThatItDoesNotTrustAndSaysWhy) {
  using enum CertificateRefusal;
  const TempFolder folder;
  const fs::path key = folder.Path() / "key.pem", certificate = folder.Path() / "certificate.pem";
  struct Case {
    const char* what;
    std::string made_out_to = "127.0.0.1";
    long valid_from = 0;  // seconds from now
    bool trusted = false;
    CertificateRefusal refusal;
    std::string reason;  // in the library's words
  };
  // Except for the first, the cases trust the certificate, since otherwise the lack of trust could
  // be what is reported instead of the date or the name.
  const Case cases[] = {
      {.what = "signed by itself", .refusal = kUntrusted, .reason = "self-signed"},
      {.what = "trusted", .trusted = true, .refusal = kNone},
      {.what = "expired",
       .valid_from = -7200,
       .trusted = true,
       .refusal = kOutOfDate,
       .reason = "expired"},
      {.what = "not valid yet", .valid_from = 7200, .trusted = true, .refusal = kOutOfDate},
      {.what = "for another name",
       .made_out_to = "game.example",
       .trusted = true,
       .refusal = kOtherName},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // The key and the certificate are made anew under the same names, and this has to happen
    // before the server loads them.
    WriteSelfSigned(key, certificate, test.made_out_to, test.valid_from);
    const TlsServer server(certificate, key);
    TestRuntime runtime;
    if (test.trusted) TrustCertificates("127.0.0.1", ReadFileOrThrow(certificate));
    const auto call = HttpCall::Start({.url = server.Url()});
    runtime.RunFrames(1);
    ASSERT_TRUE(call->IsDone());
    const HttpResponse& response = call->Response();
    EXPECT_EQ(response.certificate_refusal, test.refusal);
    // Compares two truths: the failure is kCertificate exactly when the case expects a refusal.
    EXPECT_EQ(response.failure == HttpFailure::kCertificate, test.refusal != kNone);
    EXPECT_EQ(response.Ok(), test.refusal == kNone) << response.error;
    if (test.refusal != kNone) EXPECT_THAT(response.error, HasSubstr(test.reason));
    if (test.refusal == kNone) EXPECT_EQ(response.body, "fine");
  }
}

// A server's own certificate is trusted for that server alone; the usual variables name a file that
// is trusted for all.
TEST(Http, TrustsACertificateForItsHostOrWhereTheEnvironmentSays) {
  const TempFolder folder;
  const fs::path key = folder.Path() / "key.pem", certificate = folder.Path() / "certificate.pem";
  WriteSelfSigned(key, certificate, "localhost");
  const TlsServer server(certificate, key);
  // Where both are set, the first wins, and the second is not read.
  const fs::path other = folder.Path() / "other.pem";
  // Made out to the same name but with a key of its own, so trusting it says nothing for the
  // server above.
  WriteSelfSigned(folder.Path() / "other.key", other, "localhost");
  struct Case {
    std::vector<std::pair<const char*, std::string>> variables;
    std::string trusted_host;
    bool ok;
  };
  const Case cases[] = {
      {{}, "localhost", true},
      {{}, "LocalHost", true},
      {{}, "127.0.0.1", false},
      {{}, "", false},
      {{{"SSL_CERT_FILE", certificate}}, "", true},
      {{{"CURL_CA_BUNDLE", certificate}}, "", true},
      {{{"CURL_CA_BUNDLE", certificate}, {"SSL_CERT_FILE", other}}, "", true},
      {{{"CURL_CA_BUNDLE", other}, {"SSL_CERT_FILE", certificate}}, "", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(fmt::format("{} {}", testing::PrintToString(test.variables), test.trusted_host));
    // Set before the runtime exists and, being declared first, put back only after it is gone.
    const BundleVariables variables(test.variables);
    TestRuntime runtime;
    if (!test.trusted_host.empty()) {
      TrustCertificates(test.trusted_host, ReadFileOrThrow(certificate));
    }
    const auto call = HttpCall::Start({.url = server.Url("localhost")});
    runtime.RunFrames(1);
    EXPECT_EQ(call->Response().Ok(), test.ok) << call->Response().error;
  }
}

TEST(Http, TakesOnlyTheCertificatesOfAFile) {
  const TempFolder folder;
  const fs::path key = folder.Path() / "key.pem", certificate = folder.Path() / "certificate.pem";
  WriteSelfSigned(key, certificate);
  // A file may hold a private key next to its certificate; only the certificate may be taken from
  // it.
  const std::string both = ReadFileOrThrow(key) + ReadFileOrThrow(certificate);
  const std::string taken = CertificatesIn(both);
  EXPECT_EQ(taken, ReadFileOrThrow(certificate));
  // A file without any certificate is an error and not an empty result.
  EXPECT_THROW(CertificatesIn(ReadFileOrThrow(key)), std::runtime_error);
  EXPECT_THROW(CertificatesIn("not a certificate"), std::runtime_error);
}

}  // namespace
}  // namespace engine
