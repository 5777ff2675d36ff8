// A match between two devices on one local network, without any server. `SendMessageFindPlayer`
// starts either side and shows its waiting box; the match-started event says that the link stands.
#pragma once

#include "net/backends/device_link.h"

namespace soccer {

class NetWorkLocalWirelessServer : public UdpLink {
 public:
  static NetWorkLocalWirelessServer& Instance();

  NetWorkLocalWirelessServer();
  void Init(Action<> = {}) override {}
  // Raises the connect-fail event, and ends, when the port is taken.
  void SendMessageFindPlayer(int min, int max) override;

 private:
  void OnReport(const Report& report) override;
};

class NetWorkLocalWirelessClient : public UdpLink {
 public:
  static NetWorkLocalWirelessClient& Instance();

  NetWorkLocalWirelessClient();
  void Init(Action<> = {}) override {}
  void SendMessageFindPlayer(int min, int max) override;

 private:
  void OnReport(const Report& report) override;
  void StartDiscovery();
  void CannotSearch();

  SequenceHandle discovery_;
};

}  // namespace soccer
