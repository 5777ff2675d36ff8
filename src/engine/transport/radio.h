#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Four hexadecimal digits stand for the standard's base UUID with those digits in it.
bool SameUuid(std::string_view a, std::string_view b);

// A Bluetooth LE adapter, as peripheral or central. Callbacks come only from inside `Poll`, and may
// destroy the radio. Values of any length are carried whole.
class Radio {
 public:
  using Text = const std::string&;
  using Done = std::function<void()>;

  enum Property { kRead = 0x02, kWrite = 0x08, kNotify = 0x10 };
  enum class Role { kCentral, kPeripheral };

  struct ConnectionHandlers {
    std::function<void(Text address, Text service, Text characteristic)> on_characteristic;
    std::function<void(Text address)> on_disconnected;
  };

  // A radio that reaches the other simulated ones on this machine which use the same port.
  static std::unique_ptr<Radio> Simulated(int port);
  virtual ~Radio() = default;

  virtual void Poll() = 0;
  virtual void Initialize(Role role, Done done, std::function<void(Text)> on_error) = 0;

  // As a peripheral. A service takes the characteristics that were created before it.
  virtual void SetPeripheralName(Text name) = 0;
  virtual void CreateCharacteristic(Text uuid, int properties,
                                    std::function<void(Text value)> on_write = {}) = 0;
  virtual void CreateService(Text uuid, Done done) = 0;
  virtual void StartAdvertising(Done done) = 0;
  virtual void StopAdvertising() = 0;
  // Notifies the central, if it has subscribed.
  virtual void UpdateCharacteristic(Text uuid, Text value) = 0;

  // As a central, of one peripheral at a time.
  virtual void Scan(std::function<void(Text address, Text name)> on_found) = 0;
  virtual void StopScan() = 0;
  // Discovers every characteristic. An attempt that fails reports nothing.
  virtual void Connect(Text address, ConnectionHandlers handlers) = 0;
  virtual void Disconnect(Text address) = 0;
  virtual void Subscribe(Text address, Text service, Text characteristic,
                         std::function<void(Text address, Text value)> on_value) = 0;
  // `done` runs when the peripheral has answered.
  virtual void Write(Text address, Text service, Text characteristic, Text value,
                     Done done = {}) = 0;
};

}  // namespace engine
