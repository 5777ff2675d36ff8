// A match between two devices over Bluetooth LE. `SendMessageFindPlayer` starts either side and
// shows its waiting box; the match-started event says that the link stands.
#pragma once

#include "engine/transport/radio.h"
#include "net/backends/device_link.h"

namespace soccer {

class NetWorkBluetooth : public DeviceLink {
 public:
  static constexpr char ServiceUUID[] = "2220";
  static constexpr char ReadCharacteristicUUID[] = "2221";   // host to client, compressed
  static constexpr char WriteCharacteristicUUID[] = "2222";  // client to host
  static constexpr char PeripheralName[] = "PGZ BluetoothServer";

  NetWorkBluetooth() { NetWorkType = Enum_NetWorkType::BlueTooth; }
  void Init(Action<> = {}) override {}
  void OnUpdate() override;
  void OnDestroy() override;

 protected:
  void StartRadio(engine::Radio::Role role, Action<> then);

  std::unique_ptr<engine::Radio> radio_;
};

// The peripheral. It is not told when the client goes away.
class NetWorkBluetoothServer : public NetWorkBluetooth {
 public:
  static NetWorkBluetoothServer& Instance();

  void SendJoinRoomRequest(int64_t, Text = "") override {}
  void SendMessageFindPlayer(int min, int max) override;
  void Disconnect() override;

 private:
  void Send(Text area, Text command, const NetObject& payload, Text room, bool unreliable) override;
  void Advertise();
  void OnWrite(Text value);
  Sequence StartMatch();
};

// The central.
class NetWorkBluetoothClient : public NetWorkBluetooth {
 public:
  static NetWorkBluetoothClient& Instance();

  void SendMessageFindPlayer(int min, int max) override;
  void Disconnect() override;

  std::string address, name;  // of the last device seen
  std::string connectId;      // the host's address, once it can notify
  bool isConnected = false;   // The host has taken the ready byte.

 private:
  void Send(Text area, Text command, const NetObject& payload, Text room, bool unreliable) override;
  void OnFound(Text found_address, Text found_name);
  void Connect();
  void OnCharacteristic(Text device, Text service, Text characteristic);
  void OnValue(Text device, Text value);

  SequenceHandle retry_;
  bool owes_ready_byte_ = false;
};

}  // namespace soccer
