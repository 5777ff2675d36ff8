// HTTP calls that run in the background and report on their runtime's main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string url;                        // Only http and https.
  std::optional<std::string> body = {};   // With one the call is a POST.
  std::vector<std::string> headers = {};  // "Name: value"
  std::chrono::seconds connect_timeout{10};
  std::chrono::seconds stall_timeout{30};  // The call fails when nothing arrives for this long.
  // The whole call, answer included, fails once it has taken this long. 0 sets no limit, so a
  // server that sends a byte now and then keeps it going.
  std::chrono::seconds time_limit{0};
  // A longer body, announced or sent, fails the call as soon as it shows.
  size_t largest_body = size_t{512} << 20;
};

// What kept a call from a usable answer.
enum class HttpFailure {
  kNone,
  kNoAnswer,         // No connection, no answer in time, or an answer cut off.
  kRefused,          // The server answered with a status other than a success.
  kTooLarge,         // The answer was longer than the call takes.
  kRedirectLoop,     // Redirects led on and on.
  kRedirectRefused,  // A redirect led off HTTPS, or to another host.
  kCertificate,      // The server's certificate was refused.
};

// Why a server's certificate was refused.
enum class CertificateRefusal {
  kNone,
  kUntrusted,  // Nobody trusted signed it: it signed itself, or its signer is unknown.
  kOutOfDate,  // Expired, or not yet valid.
  kOtherName,  // Made out for another name than the one called.
};

struct HttpResponse {
  bool Ok() const { return error.empty(); }

  int status = 0;  // 0 when no server answered.
  std::string body;
  // Why the transfer failed, in the library's words, or the status when that is not a success.
  std::string error;
  HttpFailure failure = HttpFailure::kNone;
  CertificateRefusal certificate_refusal = CertificateRefusal::kNone;
};

struct HttpProgress {
  float Fraction() const;

  int64_t received = 0;
  int64_t expected = 0;  // 0 when the server does not say.
};

// One call. It goes on when nobody keeps the handle, and ends silently with its runtime. A
// virtual clock stands still while it runs. Over HTTPS it trusts the system's certificates, or
// those of the file that CURL_CA_BUNDLE names when the runtime's first call starts, or else
// SSL_CERT_FILE: when both are set, the second is not read. A redirect is never followed from
// HTTPS to HTTP, and one that would take the body on only on the same host, so that the body
// reaches nobody else and nothing travels in the clear.
class HttpCall {
 public:
  using DoneCallback = std::function<void(const HttpResponse&)>;
  using ProgressCallback = std::function<void(const HttpProgress&)>;

  // Neither callback runs before this returns.
  static std::shared_ptr<HttpCall> Start(HttpRequest request, DoneCallback on_done = {},
                                         ProgressCallback on_progress = {});

  // No callback runs after this.
  void Abort();

  bool IsDone() const { return done_; }
  const HttpProgress& Progress() const { return progress_; }
  const HttpResponse& Response() const { return response_; }

 private:
  friend class HttpClient;

  uint64_t id_ = 0;
  bool done_ = false;
  HttpProgress progress_;
  HttpResponse response_;
  DoneCallback on_done_;
  ProgressCallback on_progress_;
};

// Calls to `host` trust these certificates (PEM text) besides those that the system trusts, in the
// current runtime. They are its own, and trusted for no other host.
void TrustCertificates(const std::string& host, std::string_view pem);

// The certificates of a PEM text, and nothing else that it holds (such as a key), as PEM. Throws
// when it holds none.
std::string CertificatesIn(std::string_view pem);

}  // namespace engine
