#include "server/web/connection.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "engine/core/text.h"
#include "server/rules/refusal.h"
#include "server/web/http_text.h"

namespace soccer::server::web {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;

constexpr size_t kLargestUpload = 9 << 20;  // bytes; a replay in Base64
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
// connections grew the server by about 4.4 KiB each. Over TLS, thousands at once grew it by about
// 88 KiB each while they had sent nothing and 96 KiB once their handshakes had started, and by
// 79 KiB once those were done; with as many opened as closed meanwhile, the allocator's share
// brought a connection in the middle of its handshake to about 114 KiB, and one done to 89 KiB.
// Somewhat more than that is held over TLS, as that share varies with what else the server does.
constexpr size_t kConnectionBytes = 5 << 10;
constexpr size_t kTlsHandshakeBytes = 120 << 10;
constexpr size_t kTlsConnectionBytes = 96 << 10;
// A reader that takes nothing of the answer for this long is given up.
constexpr auto kStalledWrite = std::chrono::seconds(10);
// How often a connection whose whole answer is written looks whether the kernel has sent it all
// and had it acknowledged, at first and at most.
constexpr auto kFirstDrainPoll = std::chrono::milliseconds(2);
constexpr auto kLongestDrainPoll = std::chrono::milliseconds(200);
// For the peer to acknowledge the end of a TLS connection; over HTTP, for a peer that was refused
// before it had sent the whole body that its head announced to read the answer, while what it still
// sends is read, a little at a time, and dropped. Closed with that unread, the connection would be
// reset, and the peer's system would throw the answer away.
constexpr auto kClosingTime = std::chrono::seconds(2);
constexpr size_t kDroppedChunk = 4096;
// A connection that had others cut off to make room in the budget looks again this often, until
// they are gone, and gives up after so many rounds of cutting.
constexpr auto kRoomPoll = std::chrono::milliseconds(5);
constexpr int kRoomPolls = 200;
constexpr int kRoomRounds = 4;
// An upload that has all come waits up to two seconds for the room to store it.
constexpr auto kStoreWait = std::chrono::seconds(2);
// How often a caller that has sent more than his call, while it waits to be answered, is looked at
// for having hung up.
constexpr auto kLookForHangUp = std::chrono::milliseconds(100);

const beast::error_category& HttpErrors() {
  return http::make_error_code(http::error::bad_target).category();
}

template <class Stream>
class Connection final : public Link {
  static constexpr bool kIsTls = !std::is_same_v<Stream, beast::tcp_stream>;

 public:
  Connection(Hub& hub, tcp::socket socket, std::string address, uint64_t id)
      : Link(hub, std::move(address), id),
        stream_(MakeStream(hub, std::move(socket))),
        timer_(stream_.get_executor()),
        room_(stream_.get_executor()),
        watch_(stream_.get_executor()),
        buffer_(static_cast<size_t>(hub.limits.web_head_bytes) + 4096) {}

  ~Connection() override {
    if (file_ >= 0) close(file_);
  }

  // Closed at once when the budget cannot hold even the connection.
  void Start() override {
    net::dispatch(stream_.get_executor(), [self = Self()] {
      self->HoldThen([self](bool is_held) {
        if (!is_held) return self->Close();
        kIsTls ? self->Handshake() : self->ReadHead();
      });
    });
  }

  // One cut off to make room while its body comes is told so, once it has given back the body.
  void Cut() override {
    net::post(stream_.get_executor(), [self = Self()] {
      // Over TLS, a read broken off leaves nothing to write with.
      if (!kIsTls && self->is_cut_for_room && self->phase_ == Phase::kBody) {
        if (!self->is_reading_) return self->Refuse(http::status::service_unavailable);
        // Refused once the read has let go of the request.
        self->is_refused_for_room_ = true;
        beast::error_code ignored;
        self->Tcp().socket().cancel(ignored);
        return;
      }
      self->Close();
    });
  }

 private:
  enum class Phase { kHandshake, kHead, kBody, kAnswering, kDone };

  static Stream MakeStream(Hub& hub, tcp::socket socket) {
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
    const size_t tls = !kIsTls                       ? 0
                       : phase_ == Phase::kHandshake ? kTlsHandshakeBytes
                                                     : kTlsConnectionBytes;
    return kConnectionBytes + tls + buffer_.capacity() + body_bytes_ + answer_bytes_ +
           chunk_.size() + kernel_bytes_;
  }
  // Holds it in the budget; false, holding what it did, when the budget cannot give more.
  bool Hold(bool is_earned = false) {
    const size_t bytes = Wanted(), held = Held();
    if (bytes > held && !hub_.Take(address_, bytes - held, is_earned, pledged_)) return false;
    if (bytes < held) hub_.Give(address_, held - bytes, is_cut_for_room);
    held_.store(bytes, std::memory_order_relaxed);
    return true;
  }
  // Holds it, making room in the budget when it cannot, then goes on with `next(is_held)`. For
  // the work on an upload whose body has all come, `earned` is that body's size.
  template <class Next>
  void HoldThen(Next next, size_t earned = 0, int rounds = kRoomRounds) {
    if (Hold(earned > 0)) {
      Pledge(0);
      return next(true);
    }
    std::vector<std::shared_ptr<Link>> cut;
    const size_t more = Wanted() - Held();
    const size_t body = earned > 0 ? earned : Uploaded();
    if (rounds == 0 ||
        !(hub_.MakeRoomInBudget(address_, more, cut) ||
          (body > 0 && hub_.MakeRoomForUpload(address_, more, body, earned > 0 ? 0 : ToCome(),
                                              earned > 0, cut)))) {
      // The work on an upload that has all come waits a while for room, held for it alone: what
      // holds the budget then is being stored or sent, and gives its room back once done.
      if (earned > 0 && Clock::now() < store_by_) {
        Pledge(more);
        return AwaitRoom({}, std::move(next), earned, rounds, 0);
      }
      Pledge(0);
      return next(false);
    }
    Pledge(more);
    std::vector<std::weak_ptr<Link>> going(cut.begin(), cut.end());
    for (const auto& link : cut) link->Cut();
    cut.clear();
    AwaitRoom(std::move(going), std::move(next), earned, rounds - 1, kRoomPolls);
  }
  // The budget keeps that much for it, which others may not take.
  void Pledge(size_t bytes) {
    if (pledged_ > 0) hub_.Unpledge(pledged_);
    pledged_ = bytes;
    if (bytes > 0) hub_.Pledge(bytes);
  }
  // Until those cut off are gone and have given back what they held.
  template <class Next>
  void AwaitRoom(std::vector<std::weak_ptr<Link>> going, Next next, size_t earned, int rounds,
                 int polls) {
    room_.expires_after(kRoomPoll);
    room_.async_wait([self = Self(), going = std::move(going), next = std::move(next), earned,
                      rounds, polls, phase = phase_](beast::error_code error) mutable {
      // Answered meanwhile, or gone.
      if (error || self->phase_ != phase) return;
      const bool is_gone = std::ranges::all_of(going, [](const std::weak_ptr<Link>& link) {
        const auto there = link.lock();
        return !there || there->has_made_room;
      });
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
        self->phase_ = Phase::kHead;
        // Holding what a connection holds once its handshake is done, which is less.
        self->Hold();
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
    is_reading_ = true;
    http::async_read_some(
        stream_, buffer_, *parser_,
        [self = Self()](beast::error_code error, size_t bytes) { self->OnRead(error, bytes); });
  }

  void OnRead(beast::error_code error, size_t bytes) {
    is_reading_ = false;
    if (phase_ == Phase::kDone) return;
    if (is_refused_for_room_) return Refuse(http::status::service_unavailable);
    if (bytes > 0) {
      heard_.store(Now(), std::memory_order_relaxed);
      if (said == Said::kNothing) said.store(Said::kSomething, std::memory_order_relaxed);
    }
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
    said.store(Said::kItsCall, std::memory_order_relaxed);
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
      is_uploading_ = is_uploading = true;
      announced_.store(*length, std::memory_order_relaxed);
      body_bytes_ = 0;
    } else {
      body_bytes_ = *length;
    }
    // The body is read as much at a time as the buffer may take, up to its length: left as reading
    // the head left it, the buffer would have a body of megabytes come a few hundred bytes at a
    // time.
    buffer_.reserve(std::min(buffer_.max_size(), static_cast<size_t>(*length)));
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
    // The buffer is not read from again.
    buffer_.clear();
    buffer_.shrink_to_fit();
    Disarm();
    if (!is_uploading_) return Serve();
    hub_.EndUpload(address_);
    is_uploading_ = is_uploading = false;
    uploaded_.store(0, std::memory_order_relaxed);
    const size_t size = parser_->get().body().size();
    body_bytes_ = size * (1 + kUploadWorkFactor);
    store_by_ = Clock::now() + kStoreWait;
    HoldThen(
        [self = Self()](bool is_held) {
          if (!is_held) return self->Refuse(http::status::service_unavailable);
          self->is_storing = true;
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
      const int area = number("c"), call = number("f");
      const Weight weight = WeightOf(area, call);
      const bool hashes = weight == Weight::kHashes;
      Workers::Job job{.address = address_,
                       .kind = hashes                         ? Workers::Kind::kPassword
                               : weight == Weight::kReadsMuch ? Workers::Kind::kLargeRead
                                                              : Workers::Kind::kCall};
      job.is_wanted = [self = Self()] { return !self->is_gone_.load(); };
      job.work = [self = Self(), area, call, session = QueryValue(query, "s"),
                  parameters = std::move(parameters), since = job.arrived]() mutable {
        const Caller caller{.address = self->address_, .since = since, .is_waiting = [self] {
                              return !self->is_gone_.load();
                            }};
        self->is_worked_on = true;
        FirstAnswer answer = AnswerAsFarAsRead(self->hub_.store, self->hub_.policy, caller, area,
                                               call, session, parameters);
        parameters = {};
        self->is_worked_on = false;
        if (!answer.read) return self->Post(std::move(answer.bytes));
        net::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
          self->OnReadComing(std::move(answer));
        });
      };
      job.refuse = [self = Self(), hashes] {
        if (hashes) return self->Post(TooBusy());
        net::post(self->stream_.get_executor(), [self] {
          if (self->phase_ == Phase::kDone) return;
          self->StopWatching();
          self->Refuse(http::status::service_unavailable);
        });
      };
      is_http11_ = request.version() == 11;
      parser_.reset();
      if (!hub_.Queue(std::move(job))) {
        // A password that could not have its turn in time is told so, as it would be had it waited.
        return hashes ? OnAnswer(TooBusy()) : Refuse(http::status::service_unavailable);
      }
      return WatchCaller();
    }
    if (is_get && path.starts_with(kFiles) && path.size() > kFiles.size()) {
      return SendFile(path.substr(kFiles.size()), request[http::field::range]);
    }
    Refuse(http::status::not_found);
  }

  static std::string TooBusy() { return RefusalAnswer(Code::kTooSoon, "1"); }

  // Any thread.
  void Post(std::string answer) {
    net::post(stream_.get_executor(), [self = Self(), answer = std::move(answer)]() mutable {
      self->OnAnswer(std::move(answer));
    });
  }

  // Back from a worker, with the answer still to be read: it is read once room is held for it,
  // taking its turn at reading, so that a call refused for want of room has read nothing.
  void OnReadComing(FirstAnswer answer) {
    if (phase_ == Phase::kDone) return;
    // The body and the work on it are done with.
    uploaded_.store(0, std::memory_order_relaxed);
    body_bytes_ = 0;
    answer_bytes_ = answer.size;
    kernel_bytes_ = std::min(answer.size, kKernelQueue);
    HoldThen([self = Self(), read = std::move(answer.read)](bool is_held) mutable {
      if (self->phase_ == Phase::kDone) return;
      const auto refuse = [self] {
        self->StopWatching();
        self->Refuse(http::status::service_unavailable);
      };
      if (!is_held) return refuse();
      Workers::Job job{.address = self->address_, .kind = Workers::Kind::kLargeRead};
      job.is_wanted = [self] { return !self->is_gone_.load(); };
      job.work = [self, read = std::move(read)] {
        self->is_worked_on = true;
        std::string bytes = read();
        self->is_worked_on = false;
        self->Post(std::move(bytes));
      };
      job.refuse = [self, refuse] {
        net::post(self->stream_.get_executor(), [self, refuse] {
          if (self->phase_ != Phase::kDone) refuse();
        });
      };
      if (!self->hub_.Queue(std::move(job))) refuse();
    });
  }

  // While its call waits to be answered: a caller that hangs up is let go at once, and what his
  // call would still have cost is not spent.
  void WatchCaller() {
    is_awaiting_answer_ = true;
    Tcp().socket().async_wait(tcp::socket::wait_read, [self = Self()](beast::error_code error) {
      if (error || !self->is_awaiting_answer_) return;
      switch (self->CallersSide()) {
        case Side::kGone:
          return self->Close();
        case Side::kSaidAll:
          return self->WatchQuietCaller(kFirstDrainPoll);
        case Side::kOpen:
          break;
      }
      // It sent more, as one that sends its next request early would: look again a little later.
      self->watch_.expires_after(kLookForHangUp);
      self->watch_.async_wait([self](beast::error_code waited) {
        if (!waited && self->is_awaiting_answer_) self->WatchCaller();
      });
    });
  }
  // A caller that has closed its side may still be reading, as HTTP allows, or may have closed
  // the connection: only what is sent to it tells them apart, since a system whose program has
  // closed the connection answers with a reset. Over HTTP/1.1 it is told to wait for the answer,
  // which any client of it reads past; one of HTTP/1.0 may not be sent that, and is answered.
  void WatchQuietCaller(std::chrono::milliseconds poll) {
    if (!is_asked_to_wait_ && is_http11_) {
      is_asked_to_wait_ = true;
      AskToWait();
    }
    watch_.expires_after(poll);
    watch_.async_wait([self = Self(), poll](beast::error_code waited) {
      if (waited || !self->is_awaiting_answer_) return;
      if (self->CallersSide() == Side::kGone) return self->Close();
      self->WatchQuietCaller(std::min<std::chrono::milliseconds>(2 * poll, kLookForHangUp));
    });
  }
  void AskToWait() {
    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    is_asking_ = true;
    Tcp().expires_after(kStalledWrite);
    net::async_write(
        stream_, net::buffer(kContinue.data(), kContinue.size()),
        [self = Self()](beast::error_code error, size_t) {
          self->is_asking_ = false;
          self->Tcp().expires_never();
          // A closed system answers at once.
          if (error || (self->is_awaiting_answer_ && self->CallersSide() == Side::kGone)) {
            return self->Close();
          }
          if (self->is_answer_waiting_) {
            self->is_answer_waiting_ = false;
            self->WriteSome();
          }
        });
  }
  void StopWatching() {
    if (!is_awaiting_answer_) return;
    is_awaiting_answer_ = false;
    watch_.cancel();
    // Waiting to read, unless it is being told to wait: that goes on before the answer.
    if (is_asking_) return;
    beast::error_code ignored;
    Tcp().socket().cancel(ignored);
  }
  // How the caller's side of the connection stands.
  enum class Side { kOpen, kSaidAll, kGone };
  Side CallersSide() {
    pollfd side{.fd = Tcp().socket().native_handle(), .events = POLLRDHUP};
    if (poll(&side, 1, 0) != 1) return Side::kOpen;
    if ((side.revents & (POLLHUP | POLLERR)) != 0) return Side::kGone;
    return (side.revents & POLLRDHUP) != 0 ? Side::kSaidAll : Side::kOpen;
  }

  // Back from a worker.
  void OnAnswer(std::string answer) {
    if (phase_ == Phase::kDone) return;
    is_storing = false;
    StopWatching();
    // The body and the work on it are done with; what was held for an answer read is held for
    // this one, as far as it goes.
    uploaded_.store(0, std::memory_order_relaxed);
    body_bytes_ = 0;
    answer_bytes_ = answer.size();
    kernel_bytes_ = std::min(answer.size(), kKernelQueue);
    HoldThen([self = Self(), answer = std::move(answer)](bool is_held) mutable {
      if (!is_held) return self->Refuse(http::status::service_unavailable);
      http::response<http::string_body> response(http::status::ok, 11);
      response.set(http::field::connection, "close");
      response.content_length(answer.size());
      response.set(http::field::content_type, kBytes);
      response.body() = std::move(answer);
      self->Send(std::move(response));
    });
  }

  void ReleaseBody() {
    uploaded_.store(0, std::memory_order_relaxed);
    body_bytes_ = 0;
    answer_bytes_ = 0;
    kernel_bytes_ = 0;
    Hold();
  }

  void Refuse(http::status status) {
    is_unread_ = is_unread_ || (parser_ && parser_->is_header_done() && !parser_->is_done());
    is_storing = is_uploading = false;
    Disarm();
    room_.cancel();
    Pledge(0);
    parser_.reset();
    ReleaseBody();
    if (is_cut_for_room) has_made_room = true;
    http::response<http::string_body> response(status, 11);
    response.set(http::field::connection, "close");
    response.content_length(0);
    Send(std::move(response));
  }

  void Send(http::response<http::string_body> response) {
    phase_ = Phase::kAnswering;
    ResetWhenClosed();
    answer_.emplace(std::move(response));
    writer_.emplace(*answer_);
    WriteSome();
  }

  void WriteSome() {
    // After what is being written to the caller while he waits.
    if (is_asking_) {
      is_answer_waiting_ = true;
      return;
    }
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
    kernel_bytes_ = static_cast<size_t>(std::min<uint64_t>(span.size, kKernelQueue));
    if (!Hold()) {
      chunk_ = {};
      return Refuse(http::status::service_unavailable);
    }
    ResetWhenClosed();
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

  // Until the answer has all gone, closing the connection resets it, which drops what the kernel
  // still holds of it: a closed connection's queue would otherwise stay for as long as the
  // reader's system acknowledges, the reader taking none of it, with nothing left to count it.
  void ResetWhenClosed() {
    beast::error_code ignored;
    Tcp().socket().set_option(net::socket_base::linger(true, 0), ignored);
  }

  // The whole answer is written. Its last bytes may still be in the kernel.
  void Finish() {
    // What was written needs no more room of its own.
    answer_.reset();
    writer_.reset();
    file_writer_.reset();
    file_answer_.reset();
    chunk_ = {};
    if (file_ >= 0) close(file_);
    file_ = -1;
    answer_bytes_ = 0;
    Hold();
    // Its file is read; what the kernel still holds of it is in the budget.
    if (is_downloading_) hub_.EndDownload(address_);
    is_downloading_ = false;
    if constexpr (!kIsTls) {
      beast::error_code ignored;
      Tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
      if (is_unread_) {
        buffer_.clear();
        buffer_.prepare(kDroppedChunk);
        if (!Hold()) return Close();
        is_dropping_ = true;
        Tcp().expires_after(kClosingTime);
        DropTheRest();
      }
    }
    queued_ = SIZE_MAX;
    Drain(kFirstDrainPoll);
  }

  // Until the peer has closed its end, or the time is up.
  void DropTheRest() {
    Tcp().async_read_some(buffer_.prepare(kDroppedChunk),
                          [self = Self()](beast::error_code error, size_t) {
                            if (!error) return self->DropTheRest();
                            self->is_dropping_ = false;
                            // Its time was up, and the connection closed with it.
                            if (!self->Tcp().socket().is_open()) return self->Close();
                            if (self->is_drained_) self->CloseDrained();
                          });
  }

  // Until the kernel has sent all of the answer and the reader's system has acknowledged it; a
  // reader that takes none of it for the stall limit is given up, and the connection reset.
  void Drain(std::chrono::milliseconds poll) {
    if (phase_ == Phase::kDone) return;
    if (!Tcp().socket().is_open()) return Close();
    int queued = 0;
    if (ioctl(Tcp().socket().native_handle(), SIOCOUTQ, &queued) != 0) queued = 0;
    const auto now = Clock::now();
    if (static_cast<size_t>(queued) < queued_) last_drained_ = now;
    queued_ = static_cast<size_t>(queued);
    if (queued <= 0) {
      is_drained_ = true;
      if (is_dropping_) return;
      if constexpr (kIsTls) {
        // Now that the reader has it all, the end is said, and the reader's word on it waited for.
        Tcp().expires_after(kClosingTime);
        return stream_.async_shutdown([self = Self()](beast::error_code) {
          if (!self->Tcp().socket().is_open()) return self->Close();
          self->CloseDrained();
        });
      }
      return CloseDrained();
    }
    if (now - last_drained_ >= kStalledWrite) return Close();
    timer_.expires_after(poll);
    timer_.async_wait([self = Self(), poll](beast::error_code error) {
      if (error) return;
      self->Drain(std::min<std::chrono::milliseconds>(2 * poll, kLongestDrainPoll));
    });
  }

  // Closes it as a connection ends, since nothing of it is left queued.
  void CloseDrained() {
    beast::error_code ignored;
    Tcp().socket().set_option(net::socket_base::linger(false, 0), ignored);
    Close();
  }

  void Close() {
    if (phase_ == Phase::kDone) return;
    phase_ = Phase::kDone;
    is_gone_ = true;
    // Its call, should it still wait for a worker, goes now, and what it holds with it.
    if (is_awaiting_answer_) hub_.DropUnwanted(address_);
    is_awaiting_answer_ = false;
    // Cut off to make room: the body, the answer and the kernel's queue (dropped with the reset)
    // are given back for whom it was cut, unless a worker still has them; the buffers go with the
    // connection, once its handlers have let go of it.
    if (is_cut_for_room && !is_worked_on) {
      uploaded_.store(0, std::memory_order_relaxed);
      body_bytes_ = answer_bytes_ = kernel_bytes_ = 0;
      Hold();
      has_made_room = true;
    }
    Disarm();
    room_.cancel();
    watch_.cancel();
    Tcp().close();
  }

  Stream stream_;
  net::steady_timer timer_;
  // While waiting for room in the budget.
  net::steady_timer room_;
  // While its call waits to be answered, for its caller hanging up.
  net::steady_timer watch_;
  bool is_awaiting_answer_ = false;
  // Of a caller that has closed his side: told to wait, and that being written, with the answer
  // waiting for it.
  bool is_http11_ = false;
  bool is_asked_to_wait_ = false;
  bool is_asking_ = false;
  bool is_answer_waiting_ = false;
  // Closed: nobody waits for the answer any more. Any thread.
  std::atomic<bool> is_gone_ = false;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  Phase phase_ = Phase::kHandshake;
  bool late_ = false;
  // A read of the request is on its way; the connection was cut off to make room meanwhile.
  bool is_reading_ = false;
  bool is_refused_for_room_ = false;
  // Refused after its head and before the whole of its body had come.
  bool is_unread_ = false;
  // Of the body being received, with the work of answering it; of the answer being sent; of the
  // answer that the kernel may hold.
  size_t body_bytes_ = 0, answer_bytes_ = 0, kernel_bytes_ = 0;
  // Until when the work on an upload that has all come may wait for room.
  Clock::time_point store_by_{};
  // While the whole answer is written: what the kernel still held of it when last asked, and when
  // it last had less; whether it has all gone, and whether what the peer still sends is dropped.
  size_t queued_ = SIZE_MAX;
  Clock::time_point last_drained_ = Clock::now();
  bool is_drained_ = false;
  bool is_dropping_ = false;

  std::optional<http::response<http::string_body>> answer_;
  std::optional<http::response_serializer<http::string_body>> writer_;

  int file_ = -1;
  std::vector<char> chunk_;
  uint64_t offset_ = 0, left_ = 0;
  std::optional<http::response<http::buffer_body>> file_answer_;
  std::optional<http::response_serializer<http::buffer_body>> file_writer_;
};

}  // namespace

std::shared_ptr<Link> Connect(Hub& hub, tcp::socket socket, std::string address, uint64_t id) {
  if (hub.tls) {
    return std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(
        hub, std::move(socket), std::move(address), id);
  }
  return std::make_shared<Connection<beast::tcp_stream>>(hub, std::move(socket), std::move(address),
                                                         id);
}

}  // namespace soccer::server::web
