#include "engine/platform/http.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/runtime.h"

namespace engine {
namespace {

constexpr int kIdleWaitMs = 1000;

using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// Certificates that one host's calls trust besides the usual ones.
struct Trust {
  std::string host;
  std::vector<Certificate> certificates;
};

std::vector<Certificate> ReadCertificates(std::string_view pem) {
  std::vector<Certificate> certificates;
  const std::unique_ptr<BIO, decltype(&BIO_free)> text(
      BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
  // A key or other blocks beside them are passed over.
  while (X509* certificate = PEM_read_bio_X509(text.get(), nullptr, nullptr, nullptr)) {
    certificates.emplace_back(certificate, &X509_free);
  }
  ERR_clear_error();
  return certificates;
}

using UrlParts = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// In lower case; empty when it is not there.
std::string PartOf(const UrlParts& parts, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(parts.get(), part, &text, 0) != CURLUE_OK) return "";
  std::string name = text;
  curl_free(text);
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// Empty parts when the address is not one. A `location` is read as a redirect from `url` reads it.
UrlParts PartsOf(const char* url, const char* location = nullptr) {
  UrlParts parts(curl_url(), &curl_url_cleanup);
  if (!url || curl_url_set(parts.get(), CURLUPART_URL, url, 0) != CURLUE_OK ||
      (location && curl_url_set(parts.get(), CURLUPART_URL, location, 0) != CURLUE_OK)) {
    return UrlParts(curl_url(), &curl_url_cleanup);
  }
  return parts;
}

// In lower case; empty when the address has none, or is not one.
std::string HostOf(const char* url) { return PartOf(PartsOf(url), CURLUPART_HOST); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// The file of the certificates that every call trusts, when one of the usual variables names it;
// else empty, for the system's.
std::string BundleFromEnvironment() {
  for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return "";
}

CertificateRefusal RefusalOf(long verify_result) {
  switch (verify_result) {
    // A chain that holds is followed by the check of the name, whose failure leaves the chain's
    // result unrecorded: unspecified.
    case X509_V_OK:
    case X509_V_ERR_UNSPECIFIED:
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return CertificateRefusal::kOtherName;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return CertificateRefusal::kOutOfDate;
    default:
      return CertificateRefusal::kUntrusted;
  }
}

// One running transfer. Only the worker thread touches it.
class Transfer {
 public:
  Transfer(HttpRequest request, Mailbox::InFlight in_flight, CURLSH* cookies,
           const std::string& bundle, std::shared_ptr<const Trust> trust)
      : request_(std::move(request)), in_flight_(std::move(in_flight)), trust_(std::move(trust)) {
    for (const std::string& header : request_.headers) {
      headers_ = curl_slist_append(headers_, header.c_str());
    }
    // Waiting for "100 Continue" would add a round trip to every large body.
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(handle_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    const UrlParts called = PartsOf(request_.url.c_str());
    scheme_ = PartOf(called, CURLUPART_SCHEME);
    host_ = PartOf(called, CURLUPART_HOST);
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR,
                     scheme_ == "https" ? "https" : "http,https");
    curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
    curl_easy_setopt(handle_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, long{request_.connect_timeout.count()});
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, long{request_.stall_timeout.count()});
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT, long{request_.time_limit.count()});
    curl_easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request_.largest_body));
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    // Offered, and unpacked before the body is handed over.
    curl_easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, "gzip");
    // The cookies that the servers set live as long as the runtime, in memory only.
    curl_easy_setopt(handle_, CURLOPT_SHARE, cookies);
    curl_easy_setopt(handle_, CURLOPT_COOKIEFILE, "");
    // A POST goes on as a POST only through a 307 or 308, as browsers do.
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_);
    if (!bundle.empty()) curl_easy_setopt(handle_, CURLOPT_CAINFO, bundle.c_str());
    if (trust_) {
      curl_easy_setopt(handle_, CURLOPT_SSL_CTX_FUNCTION, &Transfer::AddTrust);
      curl_easy_setopt(handle_, CURLOPT_SSL_CTX_DATA, this);
      // The store that the certificates join must be this call's own, not one kept for all.
      curl_easy_setopt(handle_, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    }
    if (request_.body) {
      curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, request_.body->data());
      curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request_.body->size()));
    }
  }

  ~Transfer() {
    curl_easy_cleanup(handle_);
    curl_slist_free_all(headers_);
  }

  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  CURL* Handle() const { return handle_; }

  // Empty when nothing has arrived since the last time.
  std::optional<HttpProgress> TakeProgress() {
    if (std::exchange(reported_, body_.size()) == body_.size()) return std::nullopt;
    curl_off_t expected = 0;
    curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    return HttpProgress{static_cast<int64_t>(body_.size()), std::max<int64_t>(expected, 0)};
  }

  HttpResponse Finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{static_cast<int>(status), std::move(body_), {}};
    if (result == CURLE_OK) {
      if (status / 100 != 2) {
        response.error = fmt::format("HTTP status {}", status);
        response.failure = HttpFailure::kRefused;
      }
      return response;
    }
    response.error = *error_ ? error_ : curl_easy_strerror(result);
    response.failure = HttpFailure::kNoAnswer;
    if (!refused_redirect_.empty()) {
      response.error = fmt::format("a redirect to {} was not followed", refused_redirect_);
      response.failure = HttpFailure::kRedirectRefused;
    } else if (too_large_ || result == CURLE_FILESIZE_EXCEEDED) {
      response.error = fmt::format("the answer is longer than {} bytes", request_.largest_body);
      response.failure = HttpFailure::kTooLarge;
    } else if (result == CURLE_TOO_MANY_REDIRECTS) {
      response.failure = HttpFailure::kRedirectLoop;
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL && status / 100 == 3) {
      // Redirects off HTTPS are not among the protocols that a redirect may take.
      response.failure = HttpFailure::kRedirectRefused;
    } else if (result == CURLE_PEER_FAILED_VERIFICATION) {
      long verify_result = X509_V_OK;
      curl_easy_getinfo(handle_, CURLINFO_SSL_VERIFYRESULT, &verify_result);
      response.certificate_refusal = RefusalOf(verify_result);
      response.failure = HttpFailure::kCertificate;
    }
    return response;
  }

 private:
  // Before each connection's handshake. Only for the trusted host: a redirect may lead elsewhere.
  static CURLcode AddTrust(CURL* handle, void* context, void* transfer) {
    const Trust& trust = *static_cast<Transfer*>(transfer)->trust_;
    char* url = nullptr;
    curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &url);
    if (HostOf(url) != trust.host) return CURLE_OK;
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    for (const Certificate& certificate : trust.certificates) {
      X509_STORE_add_cert(store, certificate.get());
    }
    ERR_clear_error();
    return CURLE_OK;
  }

  static size_t Receive(char* data, size_t, size_t count, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    std::string& body = self.body_;
    if (body.size() + count > self.request_.largest_body) {
      self.too_large_ = true;
      return 0;
    }
    body.append(data, count);
    return count;
  }

  // Stops the transfer before a redirect that leads off HTTPS, or that would take the body to
  // another host, is followed.
  static size_t ReceiveHeader(char* data, size_t, size_t count, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    const std::string_view line(data, count);
    constexpr std::string_view kLocation = "location:";
    if (line.size() < kLocation.size() ||
        !std::ranges::equal(line.substr(0, kLocation.size()), kLocation, [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      return count;
    }
    long status = 0;
    curl_easy_getinfo(self.handle_, CURLINFO_RESPONSE_CODE, &status);
    if (status / 100 != 3 || status == 304) return count;
    const std::string location(Trimmed(line.substr(kLocation.size())));
    char* from = nullptr;
    curl_easy_getinfo(self.handle_, CURLINFO_EFFECTIVE_URL, &from);
    const UrlParts target = PartsOf(from, location.c_str());
    const std::string scheme = PartOf(target, CURLUPART_SCHEME);
    const bool stays_safe = self.scheme_ != "https" || scheme == "https";
    // A 307 or 308 sends the body on; the others turn a POST into a GET without it.
    const bool keeps_body =
        self.request_.body && !self.request_.body->empty() && (status == 307 || status == 308);
    const bool same_host = PartOf(target, CURLUPART_HOST) == self.host_;
    if (stays_safe && !scheme.empty() && (same_host || !keeps_body)) return count;
    self.refused_redirect_ = location.substr(0, 200);
    return 0;
  }

  HttpRequest request_;
  Mailbox::InFlight in_flight_;
  const std::shared_ptr<const Trust> trust_;
  char error_[CURL_ERROR_SIZE] = {};
  CURL* handle_ = curl_easy_init();
  curl_slist* headers_ = nullptr;
  std::string body_;
  size_t reported_ = 0;
  // Of the address called, in lower case.
  std::string scheme_;
  std::string host_;
  bool too_large_ = false;
  std::string refused_redirect_;
};

}  // namespace

// A runtime's calls and the one thread that carries them out. The two sides share only `orders_`,
// and know a call by its id.
class HttpClient {
 public:
  static HttpClient& Current() {
    static const PerRuntime<HttpClient> client;
    return *client;
  }

  ~HttpClient() {
    // Calls still running end silently. Their callbacks go now, since they often hold the
    // handle that holds them.
    for (auto& [id, call] : calls_) {
      call->on_done_ = {};
      call->on_progress_ = {};
    }
    if (!worker_.joinable()) return;
    worker_.request_stop();
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
    curl_share_cleanup(cookies_);
  }

  void Start(const std::shared_ptr<HttpCall>& call, HttpRequest request) {
    if (!worker_.joinable()) StartWorker();
    call->id_ = ++last_id_;
    calls_[call->id_] = call;
    const auto trust = trusts_.find(HostOf(request.url.c_str()));
    Order(call->id_, std::move(request), trust == trusts_.end() ? nullptr : trust->second);
  }

  void Abort(uint64_t id) {
    if (calls_.erase(id) > 0) Order(id, std::nullopt, nullptr);
  }

  void TrustFor(const std::string& host, std::vector<Certificate> certificates) {
    trusts_[host] = std::make_shared<const Trust>(Trust{host, std::move(certificates)});
  }

 private:
  struct Instruction {
    uint64_t id;
    std::optional<HttpRequest> request;  // Empty to abort.
    std::shared_ptr<const Trust> trust;
    Mailbox::InFlight in_flight;
  };

  void StartWorker() {
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // Only the worker's transfers use it, one at a time, so it needs no lock.
    cookies_ = curl_share_init();
    bundle_ = BundleFromEnvironment();
    curl_share_setopt(cookies_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
  }

  void Order(uint64_t id, std::optional<HttpRequest> request, std::shared_ptr<const Trust> trust) {
    const std::lock_guard lock(mutex_);
    orders_.push_back({id, std::move(request), std::move(trust), mailbox_->BeginWork()});
    curl_multi_wakeup(multi_);
  }

  void Progressed(uint64_t id, HttpProgress progress) {
    const auto found = calls_.find(id);
    if (found == calls_.end()) return;
    const std::shared_ptr<HttpCall> call = found->second;
    call->progress_ = progress;
    if (const auto on_progress = call->on_progress_) on_progress(progress);
  }

  void Finished(uint64_t id, HttpResponse response) {
    const auto entry = calls_.extract(id);
    if (!entry) return;
    HttpCall& call = *entry.mapped();
    call.done_ = true;
    call.response_ = std::move(response);
    call.on_progress_ = {};
    if (const auto on_done = std::exchange(call.on_done_, {})) on_done(call.response_);
  }

  void Work(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      TakeOrders();
      int running = 0;
      curl_multi_perform(multi_, &running);
      Report();
      curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
    while (!transfers_.empty()) Drop(transfers_.begin()->first);
  }

  void TakeOrders() {
    const std::lock_guard lock(mutex_);
    for (Instruction& order : std::exchange(orders_, {})) {
      if (order.request) {
        const auto added = transfers_
                               .try_emplace(order.id, std::move(*order.request), order.in_flight,
                                            cookies_, bundle_, std::move(order.trust))
                               .first;
        curl_multi_add_handle(multi_, added->second.Handle());
      } else {
        Drop(order.id);
      }
    }
  }

  void Report() {
    for (auto& [id, transfer] : transfers_) {
      if (const auto progress = transfer.TakeProgress()) {
        mailbox_->Post([this, id = id, progress] { Progressed(id, *progress); });
      }
    }
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      auto& [id, transfer] = *std::ranges::find_if(transfers_, [&](const auto& entry) {
        return entry.second.Handle() == message->easy_handle;
      });
      mailbox_->Post([this, id = id, response = transfer.Finish(message->data.result)]() mutable {
        Finished(id, std::move(response));
      });
      Drop(id);
    }
  }

  void Drop(uint64_t id) {
    if (const auto entry = transfers_.extract(id)) {
      curl_multi_remove_handle(multi_, entry.mapped().Handle());
    }
  }

  const std::shared_ptr<Mailbox> mailbox_ = Runtime::Current().Mail();

  // The main thread's.
  std::map<uint64_t, std::shared_ptr<HttpCall>> calls_;
  uint64_t last_id_ = 0;
  std::map<std::string, std::shared_ptr<const Trust>> trusts_;

  std::mutex mutex_;
  std::vector<Instruction> orders_;

  // The worker's.
  CURLM* multi_ = nullptr;
  CURLSH* cookies_ = nullptr;
  std::string bundle_;
  std::map<uint64_t, Transfer> transfers_;
  std::jthread worker_;
};

float HttpProgress::Fraction() const {
  // A packed reply announces its packed size, and what arrives is unpacked.
  return expected > 0 ? std::min(1.f, static_cast<float>(received) / static_cast<float>(expected))
                      : 0;
}

std::shared_ptr<HttpCall> HttpCall::Start(HttpRequest request, DoneCallback on_done,
                                          ProgressCallback on_progress) {
  auto call = std::make_shared<HttpCall>();
  call->on_done_ = std::move(on_done);
  call->on_progress_ = std::move(on_progress);
  HttpClient::Current().Start(call, std::move(request));
  return call;
}

void TrustCertificates(const std::string& host, std::string_view pem) {
  HttpClient::Current().TrustFor(HostOf(fmt::format("https://{}/", host).c_str()),
                                 ReadCertificates(pem));
}

std::string CertificatesIn(std::string_view pem) {
  std::string certificates;
  for (const Certificate& certificate : ReadCertificates(pem)) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(out.get(), certificate.get());
    char* text = nullptr;
    const long length = BIO_get_mem_data(out.get(), &text);
    certificates.append(text, static_cast<size_t>(length));
  }
  if (certificates.empty()) throw std::runtime_error("it holds no certificate");
  return certificates;
}

void HttpCall::Abort() {
  if (std::exchange(done_, true)) return;
  response_.error = "aborted";
  on_done_ = {};
  on_progress_ = {};
  HttpClient::Current().Abort(id_);
}

}  // namespace engine
