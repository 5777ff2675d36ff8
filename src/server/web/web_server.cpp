#include "server/web/web_server.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <openssl/ssl.h>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "engine/core/text.h"
#include "engine/transport/byte_budget.h"

namespace soccer::server {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr size_t kLargestUpload = 9 << 20;  // bytes; a replay in Base64
constexpr int kBacklog = 1024;
constexpr size_t kLongestTarget = 8192;
constexpr char kBytes[] = "application/octet-stream";
// Bodies up to this size, which every call but a replay's upload keeps to, are gathered with the
// head; larger ones are uploads, of which one address may send only a few at once.
constexpr size_t kSmall = 64 << 10;
// A file is read this much at a time, as it is sent.
constexpr size_t kFileChunk = 64 << 10;
// What answering an upload costs besides its body: its parameters parsed, the data decoded and
// stored.
constexpr size_t kUploadWorkFactor = 3;
// A connection's own state, and over TLS the library's as well, as measured: thousands of silent
// connections grew the server by about 4.4 KiB each, and by about 90 KiB each over TLS.
constexpr size_t kConnectionBytes = 5 << 10;
constexpr size_t kTlsConnectionBytes = 86 << 10;
// A reader that takes nothing of the answer for this long is given up.
constexpr auto kStalledWrite = std::chrono::seconds(10);
// For the peer to acknowledge the end of a TLS connection; over HTTP, for a peer that was refused
// before it had sent the whole body that its head announced to read the answer, while what it still
// sends is read, a little at a time, and dropped. Closed with that unread, the connection would be
// reset, and the peer's system would throw the answer away.
constexpr auto kClosingTime = std::chrono::seconds(2);
constexpr size_t kDroppedChunk = 4096;
// Once clients have let go of that much, the allocator is made to give it back to the system a
// moment later, as it would keep it for good.
constexpr size_t kTrimAfter = 4 << 20;
constexpr auto kTrimDelay = std::chrono::milliseconds(200);
// When out of descriptors, the listener waits that long for some to be let go.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// A connection that had others cut off to make room in the budget looks again this often, until
// they are gone, and gives up after so many rounds of cutting.
constexpr auto kRoomPoll = std::chrono::milliseconds(5);
constexpr int kRoomPolls = 200;
constexpr int kRoomRounds = 4;
// Most connections cut off at once to make room in the budget for one.
constexpr size_t kMostCut = 64;

int64_t Now() { return Clock::now().time_since_epoch().count(); }

// Returns to the system what the allocator holds freed. The address sanitizer's allocator is one
// of its own, which the C library's cannot trim.
void GiveBackFreedMemory() {
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
  malloc_trim(0);
#endif
#else
  malloc_trim(0);
#endif
}

const beast::error_category& HttpErrors() {
  return http::make_error_code(http::error::bad_target).category();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes %XX escapes, and in a query also '+' for a space.
std::string Unescaped(std::string_view text, bool plus_is_space) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      plain += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else if (plus_is_space && text[i] == '+') {
      plain += ' ';
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The first value of a parameter of the query, or empty.
std::string QueryValue(std::string_view query, std::string_view key) {
  for (size_t start = 0; start <= query.size();) {
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, end - start);
    start = end + 1;
    const size_t equals = pair.find('=');
    if (Unescaped(pair.substr(0, equals), true) != key) continue;
    return equals == std::string_view::npos ? "" : Unescaped(pair.substr(equals + 1), true);
  }
  return "";
}

// A call by GET carries its parameters last, as JSON that may hold unescaped '&' and '='.
std::string ParametersIn(std::string_view target) {
  const size_t start = target.find("&p=");
  if (start == std::string_view::npos) return "";
  return Unescaped(target.substr(start + 3), false);
}

// Where a download's name leads within the folder; nowhere when it would lead out of it.
std::optional<std::filesystem::path> DownloadPath(const std::filesystem::path& folder,
                                                  std::string_view name) {
  std::filesystem::path path = folder;
  for (size_t start = 0; start <= name.size();) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." ||
        part.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
      return std::nullopt;
    }
    path /= part;
    start = end + 1;
  }
  return path;
}

// The part of a file that a Range header asks for.
struct Span {
  enum Kind { kWhole, kPart, kUnsatisfiable } kind = kWhole;
  uint64_t first = 0, size = 0;
};

// One range of bytes, clamped to the file. A header that is not one we understand is ignored, as
// HTTP has it; more than one range is more than the game ever asks for, and is refused.
Span SpanOf(std::string_view header, uint64_t file_size) {
  const Span whole{Span::kWhole, 0, file_size};
  const Span unsatisfiable{Span::kUnsatisfiable};
  std::string_view text = engine::Trim(header);
  constexpr std::string_view kUnit = "bytes=";
  if (text.size() < kUnit.size() ||
      !std::ranges::equal(text.substr(0, kUnit.size()), kUnit,
                          [](char a, char b) { return std::tolower(a) == b; })) {
    return whole;
  }
  text.remove_prefix(kUnit.size());
  if (text.find(',') != std::string_view::npos) return unsatisfiable;
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return whole;
  const std::string_view from = engine::Trim(text.substr(0, dash));
  const std::string_view to = engine::Trim(text.substr(dash + 1));
  const auto number = [](std::string_view digits) -> std::optional<uint64_t> {
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return engine::ParseNumber<uint64_t>(digits);
  };
  if (from.empty()) {
    // The last so many bytes.
    const std::optional<uint64_t> last = number(to);
    if (!last) return whole;
    if (*last == 0 || file_size == 0) return unsatisfiable;
    const uint64_t size = std::min(*last, file_size);
    return {Span::kPart, file_size - size, size};
  }
  const std::optional<uint64_t> first = number(from);
  if (!first) return whole;
  std::optional<uint64_t> end = to.empty() ? std::optional<uint64_t>(UINT64_MAX) : number(to);
  if (!end || *end < *first) return whole;
  if (*first >= file_size) return unsatisfiable;
  const uint64_t last = std::min(*end, file_size - 1);
  return {Span::kPart, *first, last - *first + 1};
}

// A bounded queue of calls, and the threads that answer them.
class Workers {
 public:
  Workers(int threads, size_t most_waiting) : most_waiting_(most_waiting) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
  }
  ~Workers() { Stop(); }

  // False when too many wait already.
  bool Add(std::function<void()> job) {
    {
      const std::lock_guard lock(mutex_);
      if (stopping_ || waiting_.size() >= most_waiting_) return false;
      waiting_.push_back(std::move(job));
    }
    ready_.notify_one();
    return true;
  }

  // Lets the calls being answered finish, and drops the rest.
  void Stop() {
    std::deque<std::function<void()>> dropped;
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      dropped.swap(waiting_);
    }
    ready_.notify_all();
    threads_.clear();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        job = std::move(waiting_.front());
        waiting_.pop_front();
      }
      job();
    }
  }

  const size_t most_waiting_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> waiting_;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;
};

class Link;

// A connection of an address. The pointer stays usable while the entry is there, since a link
// leaves the table before it is gone; it is empty while the link is being made.
struct Entry {
  Link* link = nullptr;
  std::weak_ptr<Link> owner;
};

// What is open for one address.
struct Peer {
  std::map<uint64_t, Entry> open;
  int uploads = 0;
  int downloads = 0;
  // Of the budget.
  size_t held = 0;
};

}  // namespace

// Everything the connections share: the loop, the listener, the workers, and what each address
// holds.
class WebServer::Hub {
 public:
  Hub(Store& store, Policy& policy, const Options& options);
  ~Hub();

  int Port() const { return port_; }

  Store& store;
  Policy& policy;
  const Limits limits;
  const std::filesystem::path downloads;
  engine::ByteBudget* const budget;
  std::optional<ssl::context> tls;

  // Counted with the other connections of its address until it goes, or is cut off.
  void Forget(const std::string& address, uint64_t id);
  // Sets bytes aside in the budget for a client at `address`, or returns false. One address may
  // hold a quarter of the budget at most; and once it holds more than a little, only while three
  // quarters are free, so that the last quarter is always there for the small calls of everybody
  // else. The work on an upload whose body has all come (`is_earned`) may use that quarter too,
  // since it is what lets the upload finish and give its bytes back.
  bool Take(const std::string& address, size_t bytes, bool is_earned = false);
  void Give(const std::string& address, size_t bytes);
  // Whether one address could ever hold that much.
  bool Fits(size_t bytes) const { return !budget || bytes <= budget->Most() / 4; }
  // When the budget cannot give a client at `address` its little, makes room as for the count of
  // connections: when the address that holds the most of the budget holds more than this one
  // would, its longest-silent connections are cut off until theirs would cover `bytes`. They are
  // returned, to be cut off once the lock is let go; false when there is none.
  bool MakeRoomInBudget(const std::string& address, size_t bytes,
                        std::vector<std::shared_ptr<Link>>& cut);
  // When an upload from `address` with `body` bytes of its body come cannot have `bytes` more, or
  // cannot be worked on once it has all come (`is_earned`), makes room by cutting off uploads that
  // have less of theirs, the least first: the ones furthest on then finish and give their bytes
  // back, where refusing whichever happened to ask next would let many uploads at once each be cut
  // in turn and none finish. Uploads of other addresses are cut only for what the budget as a whole
  // lacks, never for what this address's own share does. False, cutting nothing, when even all of
  // those would not do.
  bool MakeRoomForUpload(const std::string& address, size_t bytes, size_t body, bool is_earned,
                         std::vector<std::shared_ptr<Link>>& cut);
  // False when the address already has as many as it may.
  bool StartUpload(const std::string& address);
  void EndUpload(const std::string& address);
  bool StartDownload(const std::string& address);
  void EndDownload(const std::string& address);

  bool Queue(std::function<void()> job) { return workers_.Add(std::move(job)); }

 private:
  void Accept();
  void Admit(tcp::socket socket);
  // Makes room for a newcomer from `address` by cutting off the connection that has been silent
  // longest of the address that holds the most, when that holds more than the newcomer would.
  // With the lock held.
  // `cut` is to be cut off once the lock is let go.
  bool MakeRoom(const std::string& address, std::shared_ptr<Link>& cut);

  std::mutex mutex_;
  std::map<std::string, Peer> peers_;
  int open_ = 0;
  uint64_t last_id_ = 0;
  // Given back since the allocator was last trimmed, and whether a trim is on its way.
  size_t released_ = 0;
  bool is_trimming_ = false;
  // Once the server is going: nobody more is let in, and no trim is started, since connections
  // may then be let go while the loop itself is torn down, after the trimming's timer.
  bool is_stopping_ = false;

  net::io_context loop_;
  net::executor_work_guard<net::io_context::executor_type> busy_;
  tcp::acceptor listener_;
  net::steady_timer pause_;
  net::steady_timer trim_;
  int port_ = 0;
  Workers workers_;
  std::vector<std::jthread> threads_;
};

namespace {

// One connection, from its first byte to the last of its answer. Its handlers run one at a time,
// on any of the loop's threads.
class Link : public std::enable_shared_from_this<Link> {
 public:
  Link(WebServer::Hub& hub, std::string address, uint64_t id)
      : hub_(hub), address_(std::move(address)), id_(id) {}
  virtual ~Link() {
    if (const size_t held = Held(); held > 0) hub_.Give(address_, held);
    if (is_uploading_) hub_.EndUpload(address_);
    if (is_downloading_) hub_.EndDownload(address_);
    hub_.Forget(address_, id_);
  }
  Link(const Link&) = delete;

  // Any thread.
  virtual void Cut() = 0;
  int64_t Heard() const { return heard_.load(std::memory_order_relaxed); }
  // Of the budget; any thread.
  size_t Held() const { return held_.load(std::memory_order_relaxed); }
  // How much of its body an upload still coming has sent, or 0; any thread.
  size_t Uploaded() const { return uploaded_.load(std::memory_order_relaxed); }

 protected:
  WebServer::Hub& hub_;
  const std::string address_;
  const uint64_t id_;
  std::atomic<int64_t> heard_ = Now();
  // Of the budget; changed only by the connection's own handlers.
  std::atomic<size_t> held_ = 0;
  std::atomic<size_t> uploaded_ = 0;
  bool is_uploading_ = false;
  bool is_downloading_ = false;
};

template <class Stream>
class Connection final : public Link {
  static constexpr bool kIsTls = !std::is_same_v<Stream, beast::tcp_stream>;

 public:
  Connection(WebServer::Hub& hub, tcp::socket socket, std::string address, uint64_t id)
      : Link(hub, std::move(address), id),
        stream_(MakeStream(hub, std::move(socket))),
        timer_(stream_.get_executor()),
        room_(stream_.get_executor()),
        buffer_(static_cast<size_t>(hub.limits.web_head_bytes) + 4096) {}

  ~Connection() override {
    if (file_ >= 0) close(file_);
  }

  // Closed at once when the budget cannot hold even the connection.
  void Start() {
    net::dispatch(stream_.get_executor(), [self = Self()] {
      self->HoldThen([self](bool is_held) {
        if (!is_held) return self->Close();
        kIsTls ? self->Handshake() : self->ReadHead();
      });
    });
  }

  void Cut() override {
    net::post(stream_.get_executor(), [self = Self()] { self->Close(); });
  }

 private:
  enum class Phase { kHandshake, kHead, kBody, kAnswering, kDone };

  static Stream MakeStream(WebServer::Hub& hub, tcp::socket socket) {
    if constexpr (kIsTls) {
      return Stream(std::move(socket), *hub.tls);
    } else {
      return Stream(std::move(socket));
    }
  }

  std::shared_ptr<Connection> Self() {
    return std::static_pointer_cast<Connection>(shared_from_this());
  }
  beast::tcp_stream& Tcp() { return beast::get_lowest_layer(stream_); }
  // What the connection holds now.
  size_t Wanted() const {
    return kConnectionBytes + (kIsTls ? kTlsConnectionBytes : 0) + buffer_.capacity() +
           body_bytes_ + answer_bytes_ + chunk_.size();
  }
  // Holds it in the budget; false, holding what it did, when the budget cannot give more.
  bool Hold(bool is_earned = false) {
    const size_t bytes = Wanted(), held = Held();
    if (bytes > held && !hub_.Take(address_, bytes - held, is_earned)) return false;
    if (bytes < held) hub_.Give(address_, held - bytes);
    held_.store(bytes, std::memory_order_relaxed);
    return true;
  }
  // Holds it, making room in the budget when it cannot, then goes on with `next(is_held)`. For
  // the work on an upload whose body has all come, `earned` is that body's size.
  template <class Next>
  void HoldThen(Next next, size_t earned = 0, int rounds = kRoomRounds) {
    if (Hold(earned > 0)) return next(true);
    std::vector<std::shared_ptr<Link>> cut;
    const size_t more = Wanted() - Held();
    const size_t body = earned > 0 ? earned : Uploaded();
    if (rounds == 0 ||
        !(hub_.MakeRoomInBudget(address_, more, cut) ||
          (body > 0 && hub_.MakeRoomForUpload(address_, more, body, earned > 0, cut)))) {
      return next(false);
    }
    std::vector<std::weak_ptr<Link>> going(cut.begin(), cut.end());
    for (const auto& link : cut) link->Cut();
    cut.clear();
    AwaitRoom(std::move(going), std::move(next), earned, rounds - 1, kRoomPolls);
  }
  // Until those cut off are gone and have given back what they held.
  template <class Next>
  void AwaitRoom(std::vector<std::weak_ptr<Link>> going, Next next, size_t earned, int rounds,
                 int polls) {
    room_.expires_after(kRoomPoll);
    room_.async_wait([self = Self(), going = std::move(going), next = std::move(next), earned,
                      rounds, polls](beast::error_code error) mutable {
      if (error || self->phase_ == Phase::kDone) return;
      const bool is_gone = std::ranges::all_of(
          going, [](const std::weak_ptr<Link>& link) { return link.expired(); });
      if (!is_gone && polls > 0) {
        return self->AwaitRoom(std::move(going), std::move(next), earned, rounds, polls - 1);
      }
      self->HoldThen(std::move(next), earned, rounds);
    });
  }

  // From then on, what is being read may take until `time` from now.
  void Arm(std::chrono::seconds time) {
    late_ = false;
    timer_.expires_after(time);
    timer_.async_wait([self = Self()](beast::error_code error) {
      if (error) return;
      self->late_ = true;
      beast::error_code ignored;
      self->Tcp().socket().cancel(ignored);
    });
  }
  void Disarm() { timer_.cancel(); }

  void Handshake() {
    phase_ = Phase::kHandshake;
    Arm(std::chrono::seconds(hub_.limits.web_head_seconds));
    if constexpr (kIsTls) {
      stream_.async_handshake(ssl::stream_base::server, [self = Self()](beast::error_code error) {
        self->Disarm();
        if (error) return self->Close();
        self->ReadHead();
      });
    }
  }

  void ReadHead() {
    phase_ = Phase::kHead;
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(hub_.limits.web_head_bytes));
    parser_->body_limit(kLargestUpload);
    Arm(std::chrono::seconds(hub_.limits.web_head_seconds));
    ReadSome();
  }

  void ReadSome() {
    // Its time ran out while it waited for room.
    if (late_) return Refuse(http::status::request_timeout);
    http::async_read_some(
        stream_, buffer_, *parser_,
        [self = Self()](beast::error_code error, size_t bytes) { self->OnRead(error, bytes); });
  }

  void OnRead(beast::error_code error, size_t bytes) {
    if (phase_ == Phase::kDone) return;
    if (bytes > 0) heard_.store(Now(), std::memory_order_relaxed);
    if (late_) return Refuse(http::status::request_timeout);
    if (error == http::error::header_limit ||
        (error == http::error::buffer_overflow && phase_ == Phase::kHead)) {
      return Refuse(http::status::request_header_fields_too_large);
    }
    if (error == http::error::body_limit) {
      // Told by the head.
      is_unread_ = true;
      return Refuse(http::status::payload_too_large);
    }
    if (error) {
      // Gone, cut off, or broken below HTTP; otherwise a request that makes no sense.
      const bool is_malformed = error.category() == HttpErrors() &&
                                error != http::error::end_of_stream &&
                                error != http::error::partial_message;
      return is_malformed ? Refuse(http::status::bad_request) : Close();
    }
    // The buffer grows with what is read, and so does an upload's body: the budget must hold them.
    if (phase_ == Phase::kBody && is_uploading_) {
      body_bytes_ = parser_->get().body().size();
      uploaded_.store(body_bytes_, std::memory_order_relaxed);
    }
    HoldThen([self = Self()](bool is_held) {
      if (!is_held) return self->Refuse(http::status::service_unavailable);
      if (self->phase_ == Phase::kHead && self->parser_->is_header_done()) return self->OnHead();
      if (self->phase_ == Phase::kBody && self->parser_->is_done()) return self->OnBody();
      self->ReadSome();
    });
  }

  void OnHead() {
    Disarm();
    const auto& request = parser_->get();
    const auto headers = std::distance(request.begin(), request.end());
    if (headers > hub_.limits.web_header_count) {
      return Refuse(http::status::request_header_fields_too_large);
    }
    if (request.target().size() > kLongestTarget) return Refuse(http::status::uri_too_long);
    const auto length = parser_->content_length();
    // Compressed or chunked bodies would have no bound known in advance.
    if (request.count(http::field::content_encoding) > 0 ||
        request.count(http::field::transfer_encoding) > 0 ||
        (request.method() != http::verb::get && !length)) {
      return Refuse(http::status::length_required);
    }
    if (parser_->is_done()) return OnBody();
    if (*length > kLargestUpload) return Refuse(http::status::payload_too_large);
    // A small body is set aside in the budget before a byte of it is read. An upload's is taken
    // as it comes, and the work on it once it has all come, so that a slow one holds only what it
    // has sent; one that this server could never take is refused now.
    if (*length > kSmall) {
      if (!hub_.Fits(*length * (1 + kUploadWorkFactor))) {
        return Refuse(http::status::service_unavailable);
      }
      if (!hub_.StartUpload(address_)) return Refuse(http::status::service_unavailable);
      is_uploading_ = true;
      body_bytes_ = 0;
      OnBodyStarts();
      return;
    }
    body_bytes_ = *length;
    HoldThen([self = Self()](bool is_held) {
      if (!is_held) return self->Refuse(http::status::service_unavailable);
      self->OnBodyStarts();
    });
  }

  void OnBodyStarts() {
    const auto& request = parser_->get();
    phase_ = Phase::kBody;
    Arm(std::chrono::seconds(hub_.limits.web_body_seconds));
    if (beast::iequals(request[http::field::expect], "100-continue")) {
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      Tcp().expires_after(kStalledWrite);
      return net::async_write(stream_, net::buffer(kContinue.data(), kContinue.size()),
                              [self = Self()](beast::error_code error, size_t) {
                                self->Tcp().expires_never();
                                if (error) return self->Close();
                                self->ReadSome();
                              });
    }
    ReadSome();
  }

  void OnBody() {
    Disarm();
    if (!is_uploading_) return Serve();
    hub_.EndUpload(address_);
    is_uploading_ = false;
    uploaded_.store(0, std::memory_order_relaxed);
    const size_t size = parser_->get().body().size();
    body_bytes_ = size * (1 + kUploadWorkFactor);
    HoldThen(
        [self = Self()](bool is_held) {
          if (!is_held) return self->Refuse(http::status::service_unavailable);
          self->Serve();
        },
        std::max<size_t>(size, 1));
  }

  // The request has all come, and what working on it takes is held.
  void Serve() {
    phase_ = Phase::kAnswering;
    auto& request = parser_->get();
    const std::string_view target = request.target();
    const size_t question = target.find('?');
    const std::string path = Unescaped(target.substr(0, question), false);
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    const bool is_get = request.method() == http::verb::get;
    constexpr std::string_view kFiles = "/streamingassets/";
    if (path == "/api" && (is_get || request.method() == http::verb::post)) {
      const auto number = [&](const char* key) {
        return engine::ParseNumber<int>(QueryValue(query, key)).value_or(-1);
      };
      std::string parameters =
          request.method() == http::verb::post ? std::move(request.body()) : ParametersIn(target);
      auto job = [self = Self(), area = number("c"), call = number("f"),
                  session = QueryValue(query, "s"), parameters = std::move(parameters)]() mutable {
        std::string answer = Answer(self->hub_.store, self->hub_.policy, self->address_, area, call,
                                    session, parameters);
        parameters = {};
        net::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
          self->OnAnswer(std::move(answer));
        });
      };
      parser_.reset();
      if (!hub_.Queue(std::move(job))) return Refuse(http::status::service_unavailable);
      return;
    }
    if (is_get && path.starts_with(kFiles) && path.size() > kFiles.size()) {
      return SendFile(path.substr(kFiles.size()), request[http::field::range]);
    }
    Refuse(http::status::not_found);
  }

  // Back from a worker.
  void OnAnswer(std::string answer) {
    if (phase_ == Phase::kDone) return;
    // The body and the work on it are done with.
    ReleaseBody();
    answer_bytes_ = answer.size();
    if (!Hold()) return Refuse(http::status::service_unavailable);
    http::response<http::string_body> response(http::status::ok, 11);
    response.set(http::field::connection, "close");
    response.content_length(answer.size());
    response.set(http::field::content_type, kBytes);
    response.body() = std::move(answer);
    Send(std::move(response));
  }

  void ReleaseBody() {
    uploaded_.store(0, std::memory_order_relaxed);
    body_bytes_ = 0;
    answer_bytes_ = 0;
    Hold();
  }

  void Refuse(http::status status) {
    is_unread_ = is_unread_ || (parser_ && parser_->is_header_done() && !parser_->is_done());
    Disarm();
    parser_.reset();
    ReleaseBody();
    http::response<http::string_body> response(status, 11);
    response.set(http::field::connection, "close");
    response.content_length(0);
    Send(std::move(response));
  }

  void Send(http::response<http::string_body> response) {
    phase_ = Phase::kAnswering;
    answer_.emplace(std::move(response));
    writer_.emplace(*answer_);
    WriteSome();
  }

  void WriteSome() {
    Tcp().expires_after(kStalledWrite);
    http::async_write_some(stream_, *writer_, [self = Self()](beast::error_code error, size_t) {
      if (error) return self->Close();
      if (self->writer_->is_done()) return self->Finish();
      self->WriteSome();
    });
  }

  void SendFile(const std::string& name, beast::string_view range) {
    const std::optional<std::filesystem::path> path = DownloadPath(hub_.downloads, name);
    std::error_code error;
    const bool is_file = path && std::filesystem::is_regular_file(*path, error);
    if (is_file) file_ = open(path->c_str(), O_RDONLY | O_CLOEXEC);
    struct stat facts{};
    if (file_ < 0 || fstat(file_, &facts) != 0) return Refuse(http::status::not_found);
    if (!hub_.StartDownload(address_)) return Refuse(http::status::service_unavailable);
    is_downloading_ = true;
    const auto size = static_cast<uint64_t>(facts.st_size);
    const Span span = SpanOf(range, size);
    if (span.kind == Span::kUnsatisfiable) {
      http::response<http::string_body> response(http::status::range_not_satisfiable, 11);
      response.set(http::field::connection, "close");
      response.content_length(0);
      response.set(http::field::content_range, fmt::format("bytes */{}", size));
      return Send(std::move(response));
    }
    chunk_.resize(kFileChunk);
    if (!Hold()) {
      chunk_ = {};
      return Refuse(http::status::service_unavailable);
    }
    offset_ = span.first;
    left_ = span.size;
    file_answer_.emplace(
        span.kind == Span::kPart ? http::status::partial_content : http::status::ok, 11);
    file_answer_->set(http::field::connection, "close");
    file_answer_->content_length(span.size);
    if (span.kind == Span::kPart) {
      file_answer_->set(http::field::content_range, fmt::format("bytes {}-{}/{}", span.first,
                                                                span.first + span.size - 1, size));
    }
    file_answer_->set(http::field::content_type, kBytes);
    file_answer_->body().data = nullptr;
    file_answer_->body().more = left_ > 0;
    file_writer_.emplace(*file_answer_);
    WriteFile();
  }

  void WriteFile() {
    Tcp().expires_after(kStalledWrite);
    http::async_write_some(stream_, *file_writer_,
                           [self = Self()](beast::error_code error, size_t) {
                             if (error == http::error::need_buffer) {
                               if (!self->ReadChunk()) return self->Close();
                               error = {};
                             }
                             if (error) return self->Close();
                             if (self->file_writer_->is_done()) return self->Finish();
                             self->WriteFile();
                           });
  }

  // The next part of the file, into the body being sent.
  bool ReadChunk() {
    auto& body = file_answer_->body();
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(left_, chunk_.size()));
    const ssize_t read = wanted == 0 ? 0 : pread(file_, chunk_.data(), wanted, offset_);
    if (wanted > 0 && read <= 0) return false;
    offset_ += static_cast<uint64_t>(read);
    left_ -= static_cast<uint64_t>(read);
    body.data = read > 0 ? chunk_.data() : nullptr;
    body.size = static_cast<size_t>(read);
    body.more = left_ > 0;
    return true;
  }

  // The whole answer is out.
  void Finish() {
    if constexpr (kIsTls) {
      Tcp().expires_after(kClosingTime);
      stream_.async_shutdown([self = Self()](beast::error_code) { self->Close(); });
    } else {
      beast::error_code ignored;
      Tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
      if (!is_unread_) return Close();
      buffer_.clear();
      buffer_.prepare(kDroppedChunk);
      if (!Hold()) return Close();
      Tcp().expires_after(kClosingTime);
      DropTheRest();
    }
  }

  // Until the peer has closed its end, or the time is up.
  void DropTheRest() {
    Tcp().async_read_some(buffer_.prepare(kDroppedChunk),
                          [self = Self()](beast::error_code error, size_t) {
                            if (error) return self->Close();
                            self->DropTheRest();
                          });
  }

  void Close() {
    if (phase_ == Phase::kDone) return;
    phase_ = Phase::kDone;
    Disarm();
    room_.cancel();
    Tcp().close();
  }

  Stream stream_;
  net::steady_timer timer_;
  // While waiting for room in the budget.
  net::steady_timer room_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  Phase phase_ = Phase::kHandshake;
  bool late_ = false;
  // Refused after its head and before the whole of its body had come.
  bool is_unread_ = false;
  // Of the body being received, with the work of answering it; of the answer being sent.
  size_t body_bytes_ = 0, answer_bytes_ = 0;

  std::optional<http::response<http::string_body>> answer_;
  std::optional<http::response_serializer<http::string_body>> writer_;

  int file_ = -1;
  std::vector<char> chunk_;
  uint64_t offset_ = 0, left_ = 0;
  std::optional<http::response<http::buffer_body>> file_answer_;
  std::optional<http::response_serializer<http::buffer_body>> file_writer_;
};

}  // namespace

WebServer::Hub::Hub(Store& store_, Policy& policy_, const Options& options)
    : store(store_),
      policy(policy_),
      limits(options.limits),
      downloads(options.downloads),
      budget(options.budget),
      busy_(loop_.get_executor()),
      listener_(net::make_strand(loop_)),
      pause_(listener_.get_executor()),
      trim_(net::make_strand(loop_)),
      workers_(options.limits.web_threads,
               std::max<size_t>(256, 4 * static_cast<size_t>(options.limits.web_threads))) {
  if (!options.tls_certificate.empty()) {
    tls.emplace(ssl::context::tls_server);
    beast::error_code error;
    tls->use_certificate_chain_file(options.tls_certificate.string(), error);
    if (!error) tls->use_private_key_file(options.tls_key.string(), ssl::context::pem, error);
    if (error || SSL_CTX_check_private_key(tls->native_handle()) != 1) {
      throw std::runtime_error("cannot use the TLS certificate and key");
    }
    // An idle connection need not keep the library's buffers.
    SSL_CTX_set_mode(tls->native_handle(), SSL_MODE_RELEASE_BUFFERS);
  }
  beast::error_code error;
  const auto address = net::ip::make_address_v4(options.address, error);
  const tcp::endpoint at(address, static_cast<uint16_t>(options.port));
  // Usable again at once after a restart. Sharing the port as well would let a second server
  // take half of the calls, silently.
  if (!error) listener_.open(at.protocol(), error);
  if (!error) listener_.set_option(net::socket_base::reuse_address(true), error);
  if (!error) listener_.bind(at, error);
  if (!error) listener_.listen(kBacklog, error);
  if (error) {
    throw std::runtime_error(fmt::format("cannot listen on {}:{}", options.address, options.port));
  }
  port_ = listener_.local_endpoint().port();
  Accept();
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop_.run(); });
}

WebServer::Hub::~Hub() {
  {
    const std::lock_guard lock(mutex_);
    is_stopping_ = true;
  }
  net::post(listener_.get_executor(), [this] {
    beast::error_code ignored;
    listener_.close(ignored);
    pause_.cancel();
  });
  workers_.Stop();
  std::vector<std::shared_ptr<Link>> open;
  {
    const std::lock_guard lock(mutex_);
    for (auto& [address, peer] : peers_) {
      for (auto& [id, entry] : peer.open) {
        if (auto link = entry.owner.lock()) open.push_back(std::move(link));
      }
    }
  }
  for (const auto& link : open) link->Cut();
  open.clear();
  busy_.reset();
  loop_.stop();
  threads_.clear();
}

void WebServer::Hub::Accept() {
  listener_.async_accept(net::make_strand(loop_),
                         [this](beast::error_code error, tcp::socket socket) {
                           if (error == net::error::operation_aborted || !listener_.is_open())
                             return;
                           if (error) {
                             // Out of descriptors the listener stays ready: give the others time to
                             // let some go.
                             pause_.expires_after(kAcceptPause);
                             return pause_.async_wait([this](beast::error_code paused) {
                               if (!paused) Accept();
                             });
                           }
                           Admit(std::move(socket));
                           Accept();
                         });
}

void WebServer::Hub::Admit(tcp::socket socket) {
  beast::error_code error;
  const tcp::endpoint peer = socket.remote_endpoint(error);
  if (error) return;
  socket.set_option(tcp::no_delay(true), error);
  const std::string address = peer.address().to_string();
  uint64_t id = 0;
  std::shared_ptr<Link> cut;
  {
    const std::lock_guard lock(mutex_);
    if (is_stopping_) return;
    const auto found = peers_.find(address);
    const int mine = found == peers_.end() ? 0 : static_cast<int>(found->second.open.size());
    if (mine >= limits.web_connections_per_address) return;
    if (open_ >= limits.web_connections && !MakeRoom(address, cut)) return;
    id = ++last_id_;
    ++open_;
    peers_[address].open.emplace(id, Entry());
  }
  if (cut) cut->Cut();
  cut.reset();
  const auto start = [&](auto connection) {
    {
      const std::lock_guard lock(mutex_);
      const auto found = peers_.find(address);
      // Cut off meanwhile to make room for another, or the server is going.
      if (found == peers_.end() || !found->second.open.contains(id) || is_stopping_) return;
      found->second.open[id] = Entry{connection.get(), connection};
    }
    connection->Start();
  };
  if (tls) {
    start(std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(
        *this, std::move(socket), address, id));
  } else {
    start(std::make_shared<Connection<beast::tcp_stream>>(*this, std::move(socket), address, id));
  }
}

bool WebServer::Hub::MakeRoom(const std::string& address, std::shared_ptr<Link>& cut) {
  const auto found = peers_.find(address);
  const size_t mine = found == peers_.end() ? 0 : found->second.open.size();
  auto most = peers_.end();
  for (auto peer = peers_.begin(); peer != peers_.end(); ++peer) {
    if (most == peers_.end() || peer->second.open.size() > most->second.open.size()) most = peer;
  }
  // The newcomer's address must still hold fewer than that one once it is in.
  if (most == peers_.end() || mine + 1 >= most->second.open.size()) return false;
  auto silent = most->second.open.end();
  int64_t heard = INT64_MAX;
  for (auto entry = most->second.open.begin(); entry != most->second.open.end(); ++entry) {
    // One that is still being made has just been heard.
    const int64_t at = entry->second.link ? entry->second.link->Heard() : Now();
    if (at < heard) {
      heard = at;
      silent = entry;
    }
  }
  cut = silent->second.owner.lock();
  most->second.open.erase(silent);
  --open_;
  return true;
}

void WebServer::Hub::Forget(const std::string& address, uint64_t id) {
  const std::lock_guard lock(mutex_);
  const auto found = peers_.find(address);
  if (found == peers_.end()) return;
  Peer& peer = found->second;
  if (peer.open.erase(id) > 0) --open_;
  if (peer.open.empty() && peer.uploads == 0 && peer.downloads == 0 && peer.held == 0) {
    peers_.erase(found);
  }
}

namespace {

// Little enough for a client that makes calls one at a time, with a small body.
size_t Little(const engine::ByteBudget& budget) {
  return std::max<size_t>(budget.Most() / 64, 256 << 10);
}

}  // namespace

bool WebServer::Hub::Take(const std::string& address, size_t bytes, bool is_earned) {
  if (!budget) return true;
  const size_t most = budget->Most();
  const std::lock_guard lock(mutex_);
  Peer& peer = peers_[address];
  const size_t after = peer.held + bytes;
  if (after > most / 4 ||
      (!is_earned && after > Little(*budget) && budget->Held() + bytes > most / 4 * 3) ||
      !budget->Take(bytes)) {
    return false;
  }
  peer.held = after;
  return true;
}

bool WebServer::Hub::MakeRoomInBudget(const std::string& address, size_t bytes,
                                      std::vector<std::shared_ptr<Link>>& cut) {
  if (!budget) return false;
  const std::lock_guard lock(mutex_);
  const auto found = peers_.find(address);
  const size_t after = (found == peers_.end() ? 0 : found->second.held) + bytes;
  // Only for what every address may have, and only while it is short.
  if (after > Little(*budget) || budget->Held() + bytes <= budget->Most()) return false;
  auto most = peers_.end();
  for (auto peer = peers_.begin(); peer != peers_.end(); ++peer) {
    if (most == peers_.end() || peer->second.held > most->second.held) most = peer;
  }
  // The address must still hold less than that one once it has its bytes.
  if (most == peers_.end() || most == found || after >= most->second.held) return false;
  Peer& peer = most->second;
  std::vector<std::pair<int64_t, uint64_t>> silent;
  for (const auto& [id, entry] : peer.open) {
    if (entry.link && entry.link->Held() > 0) silent.emplace_back(entry.link->Heard(), id);
  }
  std::ranges::sort(silent);
  size_t freed = 0;
  for (const auto& [heard, id] : silent) {
    if (freed >= bytes || cut.size() >= kMostCut) break;
    const auto entry = peer.open.find(id);
    freed += entry->second.link->Held();
    if (auto link = entry->second.owner.lock()) cut.push_back(std::move(link));
    peer.open.erase(entry);
    --open_;
  }
  return !cut.empty();
}

bool WebServer::Hub::MakeRoomForUpload(const std::string& address, size_t bytes, size_t body,
                                       bool is_earned, std::vector<std::shared_ptr<Link>>& cut) {
  if (!budget) return false;
  const size_t most = budget->Most();
  const std::lock_guard lock(mutex_);
  const auto own = peers_.find(address);
  if (own == peers_.end()) return false;
  // What Take asks of the address's share, and of the budget as a whole.
  const size_t after = own->second.held + bytes;
  const size_t own_short = after > most / 4 ? after - most / 4 : 0;
  const size_t whole_most = is_earned || after <= Little(*budget) ? most : most / 4 * 3;
  const size_t whole_after = budget->Held() + bytes;
  const size_t whole_short = whole_after > whole_most ? whole_after - whole_most : 0;
  if (own_short == 0 && whole_short == 0) return false;

  struct Candidate {
    size_t uploaded;
    Peer* peer;
    uint64_t id;
  };
  std::vector<Candidate> candidates;
  for (auto& [where, peer] : peers_) {
    if (whole_short == 0 && &peer != &own->second) continue;
    for (const auto& [id, entry] : peer.open) {
      if (!entry.link) continue;
      const size_t uploaded = entry.link->Uploaded();
      if (uploaded > 0 && uploaded < body && entry.link->Held() > 0) {
        candidates.push_back({uploaded, &peer, id});
      }
    }
  }
  std::ranges::sort(candidates, {}, &Candidate::uploaded);
  size_t own_freed = 0, whole_freed = 0;
  std::vector<Candidate> chosen;
  for (const Candidate& candidate : candidates) {
    if (own_freed >= own_short && whole_freed >= whole_short) break;
    if (chosen.size() >= kMostCut) return false;
    const bool is_own = candidate.peer == &own->second;
    // Another address's upload does nothing for this one's share.
    if (!is_own && whole_freed >= whole_short) continue;
    const size_t held = candidate.peer->open.at(candidate.id).link->Held();
    whole_freed += held;
    if (is_own) own_freed += held;
    chosen.push_back(candidate);
  }
  if (own_freed < own_short || whole_freed < whole_short) return false;
  for (const Candidate& candidate : chosen) {
    const auto entry = candidate.peer->open.find(candidate.id);
    if (auto link = entry->second.owner.lock()) cut.push_back(std::move(link));
    candidate.peer->open.erase(entry);
    --open_;
  }
  return !cut.empty();
}

void WebServer::Hub::Give(const std::string& address, size_t bytes) {
  if (!budget) return;
  budget->Give(bytes);
  {
    const std::lock_guard lock(mutex_);
    peers_[address].held -= bytes;
    released_ += bytes;
    if (released_ < kTrimAfter || is_trimming_ || is_stopping_) return;
    is_trimming_ = true;
  }
  net::post(trim_.get_executor(), [this] {
    trim_.expires_after(kTrimDelay);
    trim_.async_wait([this](beast::error_code error) {
      if (error) return;
      {
        const std::lock_guard lock(mutex_);
        released_ = 0;
        is_trimming_ = false;
      }
      GiveBackFreedMemory();
    });
  });
}

bool WebServer::Hub::StartUpload(const std::string& address) {
  const std::lock_guard lock(mutex_);
  int& uploads = peers_[address].uploads;
  if (uploads >= limits.web_uploads_per_address) return false;
  ++uploads;
  return true;
}

void WebServer::Hub::EndUpload(const std::string& address) {
  const std::lock_guard lock(mutex_);
  --peers_[address].uploads;
}

bool WebServer::Hub::StartDownload(const std::string& address) {
  const std::lock_guard lock(mutex_);
  int& downloads = peers_[address].downloads;
  if (downloads >= limits.web_downloads_per_address) return false;
  ++downloads;
  return true;
}

void WebServer::Hub::EndDownload(const std::string& address) {
  const std::lock_guard lock(mutex_);
  --peers_[address].downloads;
}

WebServer::WebServer(Store& store, Options options)
    : options_(std::move(options)),
      policy_(options_.permissions, options_.limits, options_.budget),
      hub_(std::make_unique<Hub>(store, policy_, options_)) {
  options_.port = hub_->Port();
}

WebServer::~WebServer() = default;

std::string WebServer::Prefix() const {
  return fmt::format("{}://{}:{}/api?", options_.tls_certificate.empty() ? "http" : "https",
                     options_.address, options_.port);
}

}  // namespace soccer::server
