/*
 * Links a host and a client over Bluetooth, with a handshake before the match. The host creates
 * one characteristic to notify through and one to be written to, then advertises; the client
 * scans, connects, subscribes to the first and writes a ready byte to the second. The host answers
 * with a start byte, and each side announces the link after its own delay. Frames travel
 * compressed to the client and plain to the host, and their first byte tells them from the
 * handshake. Radio callbacks drive these steps, and the radio is polled at every update.
 */
#include "net/backends/net_work_bluetooth.h"

#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "engine/scene/scene.h"
#include "foundation/vorm_debug.h"
#include "net/servercalls/game_url.h"

namespace soccer {
namespace {

using engine::Radio;
using engine::SameUuid;

// No frame begins with either, plain or compressed.
constexpr char kReadyByte = 1, kStartByte = 2;

// All in seconds. The client starts first, so that it listens by the time the host speaks.
constexpr float kStartByteDelay = 1, kHostStartDelay = 3, kClientStartDelay = 1;
constexpr float kConnectInterval = 5;

}  // namespace

void NetWorkBluetooth::StartRadio(Radio::Role role, Action<> then) {
  radio_ = Radio::Simulated(GameURL::Instance().radioPort);
  radio_->Initialize(role, std::move(then),
                     [](Text error) { VormDebug::Log("err msg:{}", error); });
}

void NetWorkBluetooth::OnUpdate() {
  if (radio_) radio_->Poll();
}

void NetWorkBluetooth::OnDestroy() {
  // The callbacks given to the radio hold a plain pointer to this object, so the radio goes before
  // the rest.
  radio_.reset();
  DeviceLink::OnDestroy();
}

NetWorkBluetoothServer& NetWorkBluetoothServer::Instance() {
  return engine::SingleComponent<NetWorkBluetoothServer>("NetWorkBluetoothServer");
}

void NetWorkBluetoothServer::SendMessageFindPlayer(int, int) {
  StartRadio(Radio::Role::kPeripheral, [this] {
    radio_->SetPeripheralName(PeripheralName);
    radio_->CreateCharacteristic(ReadCharacteristicUUID, Radio::kRead | Radio::kNotify);
    radio_->CreateCharacteristic(WriteCharacteristicUUID, Radio::kWrite,
                                 [this](Text value) { OnWrite(value); });
    // Advertising waits for the service, and the service for both characteristics, so that a
    // client finds them when it connects.
    radio_->CreateService(ServiceUUID, [this] { Advertise(); });
  });
}

void NetWorkBluetoothServer::Advertise() {
  radio_->StartAdvertising([this] {
    ShowWaitingBox("等待对手加入");
    VormDebug::Log("蓝牙开始广播请耐心等待客户端连接...");
  });
}

void NetWorkBluetoothServer::OnWrite(Text value) {
  if (value.empty()) return;
  if (value.front() == kReadyByte) {
    Start(StartMatch());
  } else if (const auto message = ReadFrame(value)) {
    OnCallBackReceiveData(*message);
  }
}

// Counted from the ready byte, and leaving out transmission, the start byte goes out at 1 s, the
// client announces the link at 2 s and the host at 4 s.
Sequence NetWorkBluetoothServer::StartMatch() {
  co_await Seconds(kStartByteDelay);
  radio_->UpdateCharacteristic(ReadCharacteristicUUID, {kStartByte});
  co_await Seconds(kHostStartDelay);
  AnnounceLink();
}

void NetWorkBluetoothServer::Send(Text, Text command, const NetObject& payload, Text, bool) {
  if (!radio_) return;
  radio_->UpdateCharacteristic(ReadCharacteristicUUID,
                               engine::ZlibCompress(FrameOf(command, payload)));
}

void NetWorkBluetoothServer::Disconnect() {
  if (radio_) radio_->StopAdvertising();
  VormDebug::Log("停止广播");
  VormDebug::Log("注销网络");
  DestroyNow(GetObject());
}

NetWorkBluetoothClient& NetWorkBluetoothClient::Instance() {
  return engine::SingleComponent<NetWorkBluetoothClient>("NetWorkBluetoothClient");
}

void NetWorkBluetoothClient::SendMessageFindPlayer(int, int) {
  ShowWaitingBox("正在寻找主机");
  VormDebug::Log("Initialize");
  StartRadio(Radio::Role::kCentral, [this] {
    VormDebug::Log("Start Scan");
    radio_->Scan([this](Text device, Text device_name) { OnFound(device, device_name); });
  });
}

void NetWorkBluetoothClient::OnFound(Text found_address, Text found_name) {
  VormDebug::Log("Found Server at:{} name:{}", found_address, found_name);
  address = found_address;
  name = found_name;
  // Until a name matches, each device seen overwrites address. The scan then stops, so that
  // address stays the host's for the retries.
  if (!engine::Contains(name, "PGZ")) return;
  radio_->StopScan();
  Connect();
  // If the host takes the ready byte 7 s after the first attempt, there is one retry at 5 s, and
  // the timer stops at 10 s.
  retry_ = CallEvery(kConnectInterval, kConnectInterval,
                     [this] { isConnected ? retry_.Stop() : Connect(); });
}

void NetWorkBluetoothClient::Connect() {
  const auto on_disconnected = [self = Ref(this)](Text device) {
    VormDebug::Log("disconnect from {}", device);
    self->OnCallBackLostPlayer(kLinkOpponent);
    if (self) self->Disconnect();
  };
  radio_->Connect(
      address, {std::bind_front(&NetWorkBluetoothClient::OnCharacteristic, this), on_disconnected});
}

// Handles one discovered characteristic per call. If the write one comes first, the debt is noted
// but connectId is still empty; the read one then subscribes and the ready byte follows in the
// same call. In the other order the write one triggers it.
void NetWorkBluetoothClient::OnCharacteristic(Text device, Text service, Text characteristic) {
  VormDebug::Log("连接成功 {} {}", service, SameUuid(service, ServiceUUID));
  if (!SameUuid(service, ServiceUUID)) return;
  if (SameUuid(characteristic, ReadCharacteristicUUID)) {
    connectId = device;
    radio_->Subscribe(connectId, ServiceUUID, ReadCharacteristicUUID,
                      [this](Text sender, Text value) { OnValue(sender, value); });
  }
  // The two may be discovered in either order, and the host's answer needs the subscription.
  owes_ready_byte_ |= SameUuid(characteristic, WriteCharacteristicUUID);
  if (!owes_ready_byte_ || connectId.empty()) return;
  owes_ready_byte_ = false;
  radio_->Write(connectId, ServiceUUID, WriteCharacteristicUUID, {kReadyByte}, [this] {
    isConnected = true;
    VormDebug::Log("Notify Server MatchStart Success");
  });
}

void NetWorkBluetoothClient::OnValue(Text device, Text value) {
  if (device != connectId || value.empty()) return;
  // The start byte is sent uncompressed, so it must be looked for before decompression.
  if (value.front() == kStartByte) {
    CallAfter(kClientStartDelay, [this] { AnnounceLink(); });
    return;
  }
  try {
    const auto message = ReadFrame(engine::ZlibDecompress(value, NetObject::kMaxBytes));
    if (message) OnCallBackReceiveData(*message);
  } catch (const engine::CodecError& error) {
    VormDebug::LogWarning("Dropped a frame: {}", error.what());
  }
}

void NetWorkBluetoothClient::Send(Text, Text command, const NetObject& payload, Text, bool) {
  if (!radio_) return;
  radio_->Write(connectId, ServiceUUID, WriteCharacteristicUUID, FrameOf(command, payload));
}

void NetWorkBluetoothClient::Disconnect() {
  if (radio_) {
    radio_->StopScan();
    radio_->Disconnect(address);
  }
  VormDebug::Log("从地址 {} 断开连接", address);
  VormDebug::Log("bluetooth注销网络");
  address.clear();
  name.clear();
  // Last, since it destroys this object and its members with it.
  DestroyNow(GetObject());
}

}  // namespace soccer
