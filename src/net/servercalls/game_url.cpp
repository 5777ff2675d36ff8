/*
 * Builds server addresses from one table that is loaded from a settings asset. An index field
 * picks the host out of `IP` and `urlGroup` picks the URL list; a pick out of range logs an error
 * and gives an empty string, so callers test for empty.
 */
#include "net/servercalls/game_url.h"

#include "engine/platform/machine.h"
#include "engine/scene/template.h"
#include "engine/transport/end_point.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/global_game_settings.h"

namespace soccer {
namespace {

constexpr char kBadUrlData[] = "读取URL数据错误";

struct LoadedTable {
  LoadedTable() { engine::LoadSettings(std::string("NotToBundle/") + GameURL::assetName, table); }
  GameURL table;
};

}  // namespace

GameURL& GameURL::Instance() { return engine::Single<LoadedTable>().table; }

void GameURL::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, urlGroup, ipURLIndex, ipTcpIndex, ipMasterServerIndex, hostCdnIndex, IP,
                p2pTcpPort, p2pUdpPort, RealtimeTcpPort, RealtimeUdpPort, masterServerPort,
                pounchServerPort, p2pMasterServerPort, p2pGameServerPort, cdnPort,
                introductionToken, localWirelessPort, discoveryAddress, radioPort, localAddress,
                Url1, Url2, Url3, Url4);
}

void GameURL::UseServer(const std::string& host, const std::string& webPrefix) {
  // Two copies let indexes 0 and 1 both resolve, which are the two that GetIPForCDN may store.
  // Index 2 or 3 is out of range from here on.
  IP = {host, host};
  Url1 = Url2 = Url3 = Url4 = {webPrefix};
}

std::string GameURL::GetUrl(int arrayIndex) const {
  const std::array lists = {&Url1, &Url2, &Url3, &Url4};
  const auto group = static_cast<size_t>(urlGroup);
  // The casts also catch negative values: an `arrayIndex` of -1 becomes the largest size_t and
  // fails the comparison.
  if (group >= lists.size() || static_cast<size_t>(arrayIndex) >= lists[group]->size()) {
    VormDebug::LogError(kBadUrlData);
    return "";
  }
  const std::string address = GetIPForURL();
  // Without an address the whole URL is empty, even one that has no `{0}` in it.
  return address.empty() ? "" : engine::ReplaceAll(lists[group]->at(arrayIndex), "{0}", address);
}

std::string GameURL::GetIPForCDN() {
  const int server = GlobalGameSettings::CurrentServerID();
  // Another server number leaves the last index in place. This write is why the method, and GetCDN
  // with it, is not const.
  if (server == 0 || server == 1) hostCdnIndex = static_cast<IPIndex>(server);
  return Address(hostCdnIndex);
}

std::string GameURL::GetCDN() {
  // 80 is the default port of HTTP and is left out; 8080 would give `:8080`.
  const std::string port = cdnPort == 80 ? "" : fmt::format(":{}", cdnPort);
  return fmt::format("http://{}{}/streamingassets/{}/{}/", GetIPForCDN(), port,
                     EnumName(GamePreferences::Instance().enumPlatform),
                     engine::Machine::PlatformName());
}

uint32_t GameURL::LocalAddress() const {
  const auto point = engine::EndPoint::Parse(localAddress, 0);
  if (!point) VormDebug::LogError("{} is no address of this device", localAddress);
  return point ? point->address : 0;
}

std::string GameURL::Address(IPIndex index) const {
  if (static_cast<size_t>(index) < IP.size()) return IP[static_cast<size_t>(index)];
  VormDebug::LogError(kBadUrlData);
  return "";
}

}  // namespace soccer
