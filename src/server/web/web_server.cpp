#include "server/web/web_server.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <fstream>

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include "engine/core/resources.h"
#include "engine/core/text.h"
#include "server/web/front_door.h"

namespace soccer::server {
namespace {

using Clock = Arrival::Clock;

constexpr size_t kLargestUpload = 9 << 20;  // bytes; a replay in Base64
constexpr int kBacklog = 1024;
constexpr char kBytes[] = "application/octet-stream";
// A file is read into memory this much at a time, as it is sent.
constexpr size_t kFileChunk = 64 << 10;
// A reader that takes nothing of the answer for this long is given up.
constexpr auto kStalledWrite = std::chrono::seconds(10);

// Downloads carry their parameters last, as JSON that may hold unescaped '&' and '='.
std::string ParametersOf(const httplib::Request& request) {
  if (request.method == "POST") return request.body;
  const size_t start = request.target.find("&p=");
  if (start == std::string::npos) return "";
  return httplib::detail::decode_url(request.target.substr(start + 3), false);
}

// Whether the socket becomes ready for `events` before `until`.
bool Await(int socket, short events, Clock::time_point until) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    pollfd wanted{.fd = socket, .events = events, .revents = 0};
    const int ready = poll(&wanted, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// The rest of a request that the front door let in: what it gathered, then the socket, all within
// the request's deadline. Over TLS the handshake comes first, with a time of its own.
class ArrivalStream final : public httplib::Stream {
 public:
  ArrivalStream(Arrival& arrival, SSL_CTX* tls) : arrival_(arrival) {
    if (!tls) return;
    tls_ = SSL_new(tls);
    SSL_set_fd(tls_, arrival_.socket);
    is_open_ =
        Complete([this] { return SSL_accept(tls_); }, Clock::now() + arrival_.handshake_time) > 0;
    arrival_.deadline = Clock::now() + arrival_.request_time;
  }
  ~ArrivalStream() override {
    if (!tls_) return;
    if (is_open_) SSL_shutdown(tls_);
    SSL_free(tls_);
  }

  bool IsOpen() const { return is_open_; }

  bool is_readable() const override {
    return offset_ < arrival_.gathered.size() || (tls_ && SSL_pending(tls_) > 0) ||
           Await(arrival_.socket, POLLIN, arrival_.deadline);
  }
  bool is_writable() const override {
    return Await(arrival_.socket, POLLOUT, Clock::now() + kStalledWrite);
  }

  ssize_t read(char* bytes, size_t size) override {
    if (offset_ < arrival_.gathered.size()) {
      const size_t taken = std::min(size, arrival_.gathered.size() - offset_);
      std::copy_n(arrival_.gathered.data() + offset_, taken, bytes);
      offset_ += taken;
      return static_cast<ssize_t>(taken);
    }
    if (tls_) {
      const int wanted = static_cast<int>(std::min<size_t>(size, INT_MAX));
      return Complete([&] { return SSL_read(tls_, bytes, wanted); }, arrival_.deadline);
    }
    if (!Await(arrival_.socket, POLLIN, arrival_.deadline)) return -1;
    return recv(arrival_.socket, bytes, size, 0);
  }

  ssize_t write(const char* bytes, size_t size) override {
    const Clock::time_point until = Clock::now() + kStalledWrite;
    if (tls_) {
      const int wanted = static_cast<int>(std::min<size_t>(size, INT_MAX));
      return Complete([&] { return SSL_write(tls_, bytes, wanted); }, until);
    }
    if (!Await(arrival_.socket, POLLOUT, until)) return -1;
    return send(arrival_.socket, bytes, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = arrival_.address;
    port = arrival_.port;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    getsockname(arrival_.socket, reinterpret_cast<sockaddr*>(&local), &size);
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(local.sin_port);
  }
  socket_t socket() const override { return arrival_.socket; }

 private:
  // Repeats a TLS operation on the socket, which never blocks, until it is done or `until`.
  template <class Operation>
  int Complete(Operation operation, Clock::time_point until) {
    for (;;) {
      const int result = operation();
      if (result > 0) return result;
      const int error = SSL_get_error(tls_, result);
      ERR_clear_error();
      if (error == SSL_ERROR_WANT_READ && Await(arrival_.socket, POLLIN, until)) continue;
      if (error == SSL_ERROR_WANT_WRITE && Await(arrival_.socket, POLLOUT, until)) continue;
      return -1;
    }
  }

  Arrival& arrival_;
  size_t offset_ = 0;
  SSL* tls_ = nullptr;
  bool is_open_ = true;
};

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

// How many byte ranges a header asks for; each is of the whole file or within it.
size_t RangesIn(const std::string& header) {
  return static_cast<size_t>(std::count(header.begin(), header.end(), ',')) + 1;
}

}  // namespace

// The library's reading and answering of one request, on a stream of ours.
class WebServer::Answerer final : public httplib::Server {
 public:
  // The library sends an answer read as it goes only while it knows of a listening socket, and
  // stops once it does not.
  void Open(int listener) { svr_sock_ = listener; }
  void Close() { svr_sock_ = INVALID_SOCKET; }

  void Answer(Arrival& arrival, SSL_CTX* tls) {
    ArrivalStream stream(arrival, tls);
    if (!stream.IsOpen()) return;
    bool closed = false;
    process_request(stream, true, closed, [&](httplib::Request& request) {
      request.remote_addr = arrival.address;
      request.remote_port = arrival.port;
    });
  }
};

WebServer::WebServer(Store& store, Options options)
    : options_(std::move(options)),
      policy_(options_.permissions, options_.limits, options_.budget),
      http_(std::make_unique<Answerer>()) {
  if (!options_.tls_certificate.empty()) {
    tls_ = SSL_CTX_new(TLS_server_method());
    const bool usable =
        tls_ && SSL_CTX_use_certificate_chain_file(tls_, options_.tls_certificate.c_str()) == 1 &&
        SSL_CTX_use_PrivateKey_file(tls_, options_.tls_key.c_str(), SSL_FILETYPE_PEM) == 1 &&
        SSL_CTX_check_private_key(tls_) == 1;
    ERR_clear_error();
    if (!usable) {
      SSL_CTX_free(tls_);
      throw std::runtime_error("cannot use the TLS certificate and key");
    }
  }
  http_->set_payload_max_length(kLargestUpload);
  AddHandlers(store);
  workers_ = std::make_unique<httplib::ThreadPool>(options_.limits.web_threads);
  Listen();
}

WebServer::~WebServer() {
  http_->Close();
  door_->Stop();
  workers_->shutdown();
  door_.reset();
  close(listener_);
  if (tls_) SSL_CTX_free(tls_);
}

std::string WebServer::Prefix() const {
  return fmt::format("{}://{}:{}/api?", options_.tls_certificate.empty() ? "http" : "https",
                     options_.address, options_.port);
}

void WebServer::AddHandlers(Store& store) {
  const auto answer = [this, &store](const httplib::Request& request, httplib::Response& response) {
    const auto number = [&](const char* key) {
      return engine::ParseNumber<int>(request.get_param_value(key)).value_or(-1);
    };
    response.set_content(Answer(store, policy_, request.remote_addr, number("c"), number("f"),
                                request.get_param_value("s"), ParametersOf(request)),
                         kBytes);
  };
  http_->Post("/api", answer);
  http_->Get("/api", answer);
  http_->Get("/streamingassets/(.+)",
             [this](const httplib::Request& request, httplib::Response& response) {
               SendFile(request.matches[1], request.remote_addr, response);
             });

  http_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    // The library would unpack a compressed body, or gather a chunked one, without any limit.
    const bool unbounded = request.has_header("Content-Encoding") ||
                           request.has_header("Transfer-Encoding") ||
                           (request.method != "GET" && !request.has_header("Content-Length"));
    if (unbounded) {
      response.status = 411;
      return httplib::Server::HandlerResponse::Handled;
    }
    // It would also copy the file once for each range asked, and the game asks for one at most.
    if (request.has_header("Range") && RangesIn(request.get_header_value("Range")) > 1) {
      response.status = 416;
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
}

void WebServer::SendFile(const std::string& name, const std::string& address,
                         httplib::Response& response) {
  const std::optional<std::filesystem::path> path = DownloadPath(options_.downloads, name);
  std::error_code error;
  const bool is_file = path && std::filesystem::is_regular_file(*path, error);
  const uintmax_t size = is_file ? std::filesystem::file_size(*path, error) : 0;
  auto file = std::make_shared<std::ifstream>();
  if (is_file && !error) file->open(*path, std::ios::binary);
  if (!file->is_open()) {
    response.status = 404;
    return;
  }
  {
    const std::lock_guard lock(sending_mutex_);
    int& sending = sending_[address];
    if (sending >= options_.limits.web_downloads_per_address) {
      response.status = 503;
      return;
    }
    ++sending;
  }
  response.set_content_provider(
      static_cast<size_t>(size), kBytes,
      [file, chunk = std::vector<char>(kFileChunk)](size_t offset, size_t length,
                                                    httplib::DataSink& sink) mutable {
        file->seekg(static_cast<std::streamoff>(offset));
        file->read(chunk.data(), static_cast<std::streamsize>(std::min(length, chunk.size())));
        const std::streamsize read = file->gcount();
        return read > 0 && sink.write(chunk.data(), static_cast<size_t>(read));
      },
      [this, address](bool) {
        const std::lock_guard lock(sending_mutex_);
        if (--sending_[address] == 0) sending_.erase(address);
      });
}

void WebServer::Listen() {
  sockaddr_in at{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(options_.port))};
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Usable again at once after a restart. Sharing the port as well would let a second server
  // take half of the calls, silently.
  const int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  socklen_t size = sizeof at;
  if (listener_ < 0 || inet_pton(AF_INET, options_.address.c_str(), &at.sin_addr) != 1 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
      listen(listener_, kBacklog) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
    if (listener_ >= 0) close(listener_);
    throw std::runtime_error(
        fmt::format("cannot listen on {}:{}", options_.address, options_.port));
  }
  options_.port = ntohs(at.sin_port);
  http_->Open(listener_);
  door_ = std::make_unique<FrontDoor>(
      listener_, options_.limits, tls_ != nullptr, [this](Arrival arrival) {
        workers_->enqueue([this, arrival = std::move(arrival)]() mutable {
          const int on = 1;
          setsockopt(arrival.socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
          http_->Answer(arrival, tls_);
          door_->Leave(arrival.socket);
        });
      });
}

}  // namespace soccer::server
