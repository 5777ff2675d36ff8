#pragma once

#include <string>
#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

// Android release, test, Apple release and desktop release servers.
ENGINE_ENUM(UrlGroup, 安卓正式服, 测试服, 苹果正式服, PC正式服);
ENGINE_ENUM(IPIndex, IP1, IP2, IP3, IP4);

// The addresses and ports of every server the game talks to.
class GameURL {
 public:
  static constexpr char assetName[] = "GameURL";

  static GameURL& Instance();
  void DescribeFields(FieldList& fields);

  // Points both regions at one server, whose calls are at `webPrefix`.
  void UseServer(const std::string& host, const std::string& webPrefix);

  // Entry 0 is the prefix of the HTTP calls. Empty, with a logged error, when there is none.
  std::string GetUrl(int arrayIndex) const;
  std::string GetIPForURL() const { return Address(ipURLIndex); }
  std::string GetIPForTCP() const { return Address(ipTcpIndex); }
  std::string GetIPForP2P() const { return Address(ipMasterServerIndex); }
  // Follows the saved server choice.
  std::string GetIPForCDN();
  // The folder of this edition's downloadable resources.
  std::string GetCDN();

  // No address needs a path of its own.
  bool CheckIsIPV6() const { return false; }
  std::string GetIPV6(const std::string& ipv4) const { return ipv4; }
  std::string GetIPv6(const std::string& mHost) const { return mHost + "&&ipv4"; }

  UrlGroup urlGroup = UrlGroup::安卓正式服;
  IPIndex ipURLIndex = IPIndex::IP1;
  IPIndex ipTcpIndex = IPIndex::IP1;
  IPIndex ipMasterServerIndex = IPIndex::IP1;
  IPIndex hostCdnIndex = IPIndex::IP1;
  std::vector<std::string> IP;

  int p2pTcpPort = 8888;
  int p2pUdpPort = 8888;
  int RealtimeTcpPort = 9933;
  int RealtimeUdpPort = 9933;
  int masterServerPort = 8888;
  int pounchServerPort = 8889;
  int p2pMasterServerPort = 14343;
  int p2pGameServerPort = 14242;
  int cdnPort = 80;
  // Comes back with the master server's introduction.
  std::string introductionToken = "plumfix";

  // Where a local-network host listens, and where a client looks for it.
  int localWirelessPort = 14242;
  std::string discoveryAddress = "255.255.255.255";
  // Simulated Bluetooth radios on this machine hear each other when they share this port.
  int radioPort = 14244;
  // The address of this device that its own sockets are bound to: any, unless it is to keep to one
  // network, as a test keeps to loopback.
  std::string localAddress = "0.0.0.0";
  // `localAddress` as a number; any when it is no address.
  uint32_t LocalAddress() const;

  // By group; "{0}" stands for the address.
  std::vector<std::string> Url1, Url2, Url3, Url4;

 private:
  std::string Address(IPIndex index) const;
};

}  // namespace soccer
