#include "server/web/web_server.h"

#include <httplib.h>

#include "engine/core/resources.h"
#include "engine/core/text.h"

namespace soccer::server {
namespace {

constexpr size_t kLargestUpload = 9 << 20;  // bytes; a replay in Base64
constexpr int kBacklog = 1024;
constexpr char kBytes[] = "application/octet-stream";

// Downloads carry their parameters last, as JSON that may hold unescaped '&' and '='.
std::string ParametersOf(const httplib::Request& request) {
  if (request.method == "POST") return request.body;
  const size_t start = request.target.find("&p=");
  if (start == std::string::npos) return "";
  return httplib::detail::decode_url(request.target.substr(start + 3), false);
}

}  // namespace

WebServer::WebServer(Store& store, Options options) : options_(std::move(options)) {
  if (options_.tls_certificate.empty()) {
    http_ = std::make_unique<httplib::Server>();
  } else {
    http_ = std::make_unique<httplib::SSLServer>(options_.tls_certificate.c_str(),
                                                 options_.tls_key.c_str());
    if (!http_->is_valid()) throw std::runtime_error("cannot use the TLS certificate and key");
  }
  http_->new_task_queue = [threads = options_.limits.web_threads] {
    return new httplib::ThreadPool(threads);
  };
  http_->set_tcp_nodelay(true);
  // An idle connection would hold one of the threads.
  http_->set_keep_alive_max_count(1);
  http_->set_payload_max_length(kLargestUpload);
  AddHandlers(store);
  Listen();
}

WebServer::~WebServer() { http_->stop(); }

std::string WebServer::Prefix() const {
  return fmt::format("{}://{}:{}/api?", options_.tls_certificate.empty() ? "http" : "https",
                     options_.address, options_.port);
}

void WebServer::AddHandlers(Store& store) {
  const auto answer = [this, &store](const httplib::Request& request, httplib::Response& response) {
    const auto number = [&](const char* key) {
      return engine::ParseNumber<int>(request.get_param_value(key)).value_or(-1);
    };
    response.set_content(Answer(store, options_.permissions, number("c"), number("f"),
                                request.get_param_value("s"), ParametersOf(request)),
                         kBytes);
  };
  http_->Post("/api", answer);
  http_->Get("/api", answer);
  http_->set_mount_point("/streamingassets", options_.downloads);

  // The library would unpack a compressed body, or gather a chunked one, without any limit.
  http_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    const bool unbounded = request.has_header("Content-Encoding") ||
                           request.has_header("Transfer-Encoding") ||
                           (request.method != "GET" && !request.has_header("Content-Length"));
    if (!unbounded) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 411;
    return httplib::Server::HandlerResponse::Handled;
  });
}

void WebServer::Listen() {
  const auto listener = std::make_shared<int>(-1);
  // The default options would let a second server take half of the calls, silently.
  http_->set_socket_options([listener](int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    *listener = socket;
  });
  const int wanted = options_.port;
  if (wanted == 0) options_.port = http_->bind_to_any_port(options_.address);
  if (wanted == 0 ? options_.port < 0 : !http_->bind_to_port(options_.address, wanted)) {
    throw std::runtime_error(fmt::format("cannot listen on {}:{}", options_.address, wanted));
  }
  listen(*listener, kBacklog);
  thread_ = std::jthread([this] { http_->listen_after_bind(); });
  // `stop` does nothing to a server that is not running yet.
  while (!http_->is_running()) std::this_thread::yield();
}

}  // namespace soccer::server
