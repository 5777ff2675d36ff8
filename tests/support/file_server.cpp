#include "support/file_server.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/platform/codecs.h"

namespace soccer::test {

struct FileServer::State {
  httplib::Server server;
  int port = 0;
  std::mutex mutex;
  std::vector<std::string> requests;
  std::atomic<int64_t> streamed = 0;
  std::atomic<bool> stopping = false;
  std::jthread listener;
};

FileServer::FileServer(std::map<std::string, std::string> files)
    : state_(std::make_unique<State>()) {
  httplib::Server& server = state_->server;
  server.Get(".*", [this, files](const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.path.substr(request.path.rfind('/') + 1);
    const std::lock_guard lock(state_->mutex);
    state_->requests.push_back(name);
    if (name == "packed") {
      response.set_header("Content-Encoding", "gzip");
      response.set_content(engine::Gzip(std::string(10'000, 'x')), "text/plain");
    } else if (name == "cookie") {
      response.set_header("Set-Cookie", "flavour=mint; Path=/");
    } else if (name == "headers") {
      response.set_content("Accept-Encoding: " + request.get_header_value("Accept-Encoding") +
                               "\nCookie: " + request.get_header_value("Cookie"),
                           "text/plain");
    } else if (files.contains(name) && files.at(name) == kDrip) {
      response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (state_->stopping || state_->streamed >= 200) return sink.done(), true;
        if (!sink.write("x", 1)) return false;
        ++state_->streamed;
        return true;
      });
    } else if (files.contains(name) && files.at(name) == kEndless) {
      response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        static const std::string chunk(64 << 10, 'x');
        if (state_->stopping || state_->streamed >= int64_t{256} << 20) return sink.done(), true;
        if (!sink.write(chunk.data(), chunk.size())) return false;
        state_->streamed += std::ssize(chunk);
        return true;
      });
    } else if (files.contains(name)) {
      response.set_content(files.at(name), "application/octet-stream");
    } else {
      response.status = 404;
    }
  });
  server.Post(".*", [](const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/moved") return response.set_redirect("/", 307);
    response.set_content(request.body, "application/octet-stream");
  });
  server.set_keep_alive_max_count(1);
  state_->port = server.bind_to_any_port("127.0.0.1");
  if (state_->port < 0) throw std::runtime_error("cannot listen on the loopback interface");
  state_->listener = std::jthread([&server] { server.listen_after_bind(); });
  // Stopping a server that has not begun would be lost, and the thread never end.
  while (!server.is_running()) std::this_thread::yield();
}

FileServer::~FileServer() {
  state_->stopping = true;
  state_->server.stop();
}

std::string FileServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(state_->port) + "/";
}

int64_t FileServer::Streamed() const { return state_->streamed; }

std::vector<std::string> FileServer::Requests() const {
  const std::lock_guard lock(state_->mutex);
  return state_->requests;
}

}  // namespace soccer::test
