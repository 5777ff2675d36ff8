#include "support/web_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <fmt/format.h>
#include <httplib.h>

#include "engine/platform/codecs.h"
#include "proto/service.pb.h"

namespace soccer::test {
namespace {

// The server tells its users apart by their addresses.
void ConnectFrom(httplib::ClientImpl& connection, const std::string& from) {
  connection.set_socket_options([from](int socket) {
    // The port is chosen when connecting, as it would be without an address.
    const int yes = 1;
    setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0};
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
  });
}

WebClient::Answer Read(const httplib::Result& result) {
  if (!result) return {-1};
  if (result->status != 200) return {result->status};
  const auto refusal = nlohmann::json::parse(result->body, nullptr, false);
  return {refusal.is_object() ? refusal.at("vexaErrMsg").get<int>() : 0, result->body};
}

}  // namespace

std::string LoopbackAddress(int n) { return fmt::format("127.1.{}.{}", n / 256, n % 256); }

WebClient::WebClient(int server_port, std::string guest_account, std::string from_address)
    : port(server_port), from(std::move(from_address)), account(std::move(guest_account)) {
  if (account.empty()) account = Call(4, 2).As<protobuf::VexaStatusCode>().statusmessage();
  session = Call(4, 13, {{"account", account}, {"pwd", engine::Md5Hex("")}})
                .As<protobuf::PlayerInfoProtoc>()
                .uuid();
}

WebClient::Answer WebClient::Call(int area, int number,
                                  const nlohmann::ordered_json& parameters) const {
  return Post(area, number, parameters.is_null() ? "" : parameters.dump());
}

WebClient::Answer WebClient::Post(int area, int number, const std::string& body) const {
  httplib::ClientImpl connection("127.0.0.1", port);
  ConnectFrom(connection, from);
  connection.set_tcp_nodelay(true);
  return Read(connection.Post(fmt::format("/api?c={}&f={}&s={}", area, number, session), body,
                              "application/json"));
}

WebClient::Answer WebClient::Get(const std::string& path) const {
  httplib::ClientImpl connection("127.0.0.1", port);
  ConnectFrom(connection, from);
  return Read(connection.Get(path));
}

protobuf::PlayerInfoProtoc WebClient::Profile() const {
  return Call(4, 20).As<protobuf::PlayerInfoProtoc>();
}

}  // namespace soccer::test
