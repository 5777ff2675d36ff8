// A radio made of loopback sockets. A peripheral listens at the first free one of a few loopback
// addresses, which is then its device address; a scan calls at each of them.

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/transport/radio.h"
#include "engine/transport/sockets.h"
#include "engine/transport/unconnected.h"

namespace engine {
namespace {

constexpr uint32_t kPlacesInRange = 4;
constexpr float kScanInterval = 0.5f;  // seconds
constexpr size_t kMostCallers = 16;
constexpr FrameStream::Options kStream{.largest_frame = 2 << 20};

// One spelling for comparing and for map keys: "180f" becomes
// "0000180F-0000-1000-8000-00805F9B34FB". Text of any other length is only put in upper case.
std::string LongUuid(std::string_view uuid) {
  return ToUpper(uuid.size() == 4 ? fmt::format("0000{}-0000-1000-8000-00805f9b34fb", uuid)
                                  : std::string(uuid));
}

// What the two sides send each other, one to a frame: a type byte, two texts, then the value as
// the rest of the frame. Types that need no texts leave them empty.
struct Signal {
  enum Type : uint8_t {
    kScan,
    kAdvertisement,  // `value` is the name
    kConnect,
    kCharacteristic,
    kSubscribe,
    kWrite,
    kWritten,
    kNotification,
  };

  static std::optional<Signal> Read(std::string_view bytes) try {
    MessageReader reader(bytes);
    // Braces evaluate from left to right, which keeps the reads in the order of the bytes.
    Signal signal{static_cast<Type>(reader.Byte()), reader.Text(), reader.Text()};
    // The 3 is the type byte and one length byte for each text. With "180F" and "2A19" the value
    // starts at byte 11.
    signal.value = bytes.substr(3 + signal.service.size() + signal.characteristic.size());
    return signal;
  } catch (const TruncatedMessage&) {
    return std::nullopt;
  }

  // The value goes last and without a length, so the frame size is its only limit.
  void SendOn(FrameStream& stream) const {
    stream.Send(MessageWriter().Byte(type).Text(service).Text(characteristic).Bytes() + value);
  }

  Type type;
  std::string service = {}, characteristic = {}, value = {};
};

// Both roles in one class, with one event loop. Frames arrive inside `loop_.Poll()`, change the
// state and queue the user's callbacks through Later; Poll runs those afterwards, when no stream
// is in the middle of its work.
class SimulatedRadio final : public Radio {
 public:
  explicit SimulatedRadio(int port) : port_(static_cast<uint16_t>(port)) {}
  // If a callback destroys the radio, Poll is still looping over this queue; emptying it ends that
  // loop and drops callbacks that hold `this`.
  ~SimulatedRadio() override { due_->clear(); }

  void Poll() override {
    if (on_found_ && Time().UnscaledNow() >= next_scan_) Sweep();
    loop_.Poll();
    // Held here, because a callback may destroy the radio.
    for (const auto due = due_; !due->empty();) {
      // Taken out of the queue before it runs, because the callback may add to the queue or clear
      // it. After the call only the local `due` may be touched. Callbacks queued meanwhile run in
      // this same Poll.
      const Done callback = std::move(due->front());
      due->pop_front();
      callback();
    }
  }

  // Only a peripheral needs a place to listen. When none is free, `on_error` runs in place of
  // `done`.
  void Initialize(Role role, Done done, std::function<void(Text)> on_error) override {
    if (role == Role::kPeripheral && !Listen()) {
      return Later([on_error] { on_error("too many peripherals are in range"); });
    }
    Later(done);
  }

  void SetPeripheralName(Text name) override { name_ = name; }

  void CreateCharacteristic(Text uuid, int properties,
                            std::function<void(Text)> on_write) override {
    characteristics_.push_back({LongUuid(uuid), properties, std::move(on_write)});
  }

  // Characteristics created since the last service still have an empty service, which is how they
  // are found.
  void CreateService(Text uuid, Done done) override {
    for (Characteristic& characteristic : characteristics_) {
      if (characteristic.service.empty()) characteristic.service = LongUuid(uuid);
    }
    Later(done);
  }

  // Only a flag: the listener has been open since Initialize, and FromCentral turns callers away
  // while this is unset.
  void StartAdvertising(Done done) override {
    advertising_ = true;
    Later(done);
  }

  // A central that is already connected stays, since FromCentral serves it before looking at the
  // flag.
  void StopAdvertising() override { advertising_ = false; }

  void UpdateCharacteristic(Text uuid, Text value) override {
    const Characteristic* characteristic = Find(uuid, kNotify);
    if (!central_ || !characteristic || !characteristic->subscribed) return;
    Signal{Signal::kNotification, characteristic->service, uuid, value}.SendOn(*central_);
  }

  void Scan(std::function<void(Text, Text)> on_found) override { on_found_ = std::move(on_found); }

  void StopScan() override {
    on_found_ = {};
    probes_.clear();
  }

  void Connect(Text address, ConnectionHandlers handlers) override {
    // Drops the previous connection without reporting it, and its unanswered writes with it.
    Disconnect(peripheral_address_);
    peripheral_address_ = address;
    connection_ = std::move(handlers);
    peripheral_ = std::make_unique<FrameStream>(
        loop_, address, port_, kStream,
        FrameStream::Handlers{.on_frame = [this](std::string_view bytes) { FromPeripheral(bytes); },
                              .on_closed = [this](Text) { PeripheralGone(); }});
    Signal{Signal::kConnect}.SendOn(*peripheral_);
  }

  // A request by the user does not run `on_disconnected`, and pending writes never get their
  // `done`. The address is kept; Reaches relies on the missing stream instead.
  void Disconnect(Text address) override {
    if (address != peripheral_address_) return;
    peripheral_.reset();
    linked_ = false;
    subscriptions_.clear();
    unanswered_writes_.clear();
  }

  void Subscribe(Text address, Text service, Text characteristic,
                 std::function<void(Text, Text)> on_value) override {
    if (!Reaches(address)) return;
    // The key leaves out the service, and a second subscription to the same characteristic
    // replaces the first.
    subscriptions_[LongUuid(characteristic)] = std::move(on_value);
    Signal{Signal::kSubscribe, service, characteristic}.SendOn(*peripheral_);
  }

  void Write(Text address, Text service, Text characteristic, Text value, Done done) override {
    if (!Reaches(address)) return;
    // Answers carry no identity and are matched by order, so even an empty `done` takes its place
    // in the queue.
    unanswered_writes_.push_back(std::move(done));
    Signal{Signal::kWrite, service, characteristic, value}.SendOn(*peripheral_);
  }

 private:
  struct Characteristic {
    std::string uuid;
    int properties;
    std::function<void(Text)> on_write;
    std::string service = {};
    bool subscribed = false;
  };

  // Empty callbacks are dropped here, so callers need not test optional ones.
  void Later(Done callback) {
    if (callback) due_->push_back(std::move(callback));
  }

  EndPoint Place(uint32_t index) const { return {EndPoint::kLoopback + index, port_}; }

  // A constructor that throws leaves the optional empty, and the next place is tried.
  bool Listen() {
    for (uint32_t index = 0; index < kPlacesInRange && !listener_; ++index) {
      try {
        listener_.emplace(
            loop_, Place(index), kStream,
            [this](std::unique_ptr<FrameStream> caller) { Accept(std::move(caller)); });
      } catch (const SocketError&) {
        // Another peripheral stands there.
      }
    }
    return listener_.has_value();
  }

  void Accept(std::unique_ptr<FrameStream> accepted) {
    // Returning destroys the stream, so the surplus caller is dropped.
    if (callers_.size() == kMostCallers) return;
    FrameStream* const caller = callers_.emplace_back(std::move(accepted)).get();
    // Started only once it is stored, because HangUp looks for it in `callers_`.
    caller->Start({.on_frame = [=, this](std::string_view bytes) { FromCentral(*caller, bytes); },
                   .on_closed = [=, this](Text) { HangUp(*caller); }});
  }

  // Destroys the caller, which must not be used afterwards. Subscriptions belong to the connection
  // and end with the central.
  void HangUp(FrameStream& caller) {
    if (&caller == central_) {
      central_ = nullptr;
      for (Characteristic& characteristic : characteristics_) characteristic.subscribed = false;
    }
    std::erase_if(callers_, [&](const auto& stream) { return stream.get() == &caller; });
  }

  Characteristic* Find(Text uuid, Property property) {
    const auto found = std::ranges::find(characteristics_, LongUuid(uuid), &Characteristic::uuid);
    return found != characteristics_.end() && (found->properties & property) ? &*found : nullptr;
  }

  // The order of the tests matters: the central is served at all times, others only while
  // advertising and while there is no central. An unreadable frame ends the connection, the
  // central's too.
  void FromCentral(FrameStream& caller, std::string_view bytes) {
    const std::optional<Signal> signal = Signal::Read(bytes);
    if (signal && &caller == central_) return Serve(*signal);
    if (!signal || !advertising_ || central_) return HangUp(caller);
    if (signal->type == Signal::kScan) {
      return Signal{.type = Signal::kAdvertisement, .value = name_}.SendOn(caller);
    }
    if (signal->type != Signal::kConnect) return HangUp(caller);
    central_ = &caller;
    // Sending the whole list is the answer to a connect; the central needs no separate discovery.
    for (const Characteristic& characteristic : characteristics_) {
      Signal{Signal::kCharacteristic, characteristic.service, characteristic.uuid}.SendOn(caller);
    }
  }

  void Serve(const Signal& signal) {
    if (signal.type == Signal::kSubscribe) {
      if (Characteristic* source = Find(signal.characteristic, kNotify)) source->subscribed = true;
    } else if (signal.type == Signal::kWrite) {
      const Characteristic* target = Find(signal.characteristic, kWrite);
      // Bind copies the handler and the value, because `signal` is gone by the time this runs.
      if (target && target->on_write) Later(std::bind(target->on_write, signal.value));
      // Sent even when there is no such characteristic, since the central pairs answers with its
      // writes by order.
      Signal{Signal::kWritten}.SendOn(*central_);
    }
  }

  // A probe that is still waiting is left alone: its peripheral may only be slow.
  void Sweep() {
    // Each answer removes its probe, so later sweeps ask again and a peripheral is reported
    // repeatedly while the scan lasts.
    next_scan_ = Time().UnscaledNow() + kScanInterval;
    for (uint32_t index = 0; index < kPlacesInRange; ++index) {
      const std::string address = Place(index).Address();
      const auto on_frame = [this, address](std::string_view bytes) {
        const std::optional<Signal> signal = Signal::Read(bytes);
        if (signal && signal->type == Signal::kAdvertisement) {
          Later([this, address, name = signal->value] {
            // The scan may have stopped since this was queued. The copy keeps the function alive
            // if it stops the scan itself.
            if (const auto on_found = on_found_) on_found(address, name);
          });
        }
        probes_.erase(address);
      };
      const auto on_closed = [this, address](Text) { probes_.erase(address); };
      const auto [probe, is_new] =
          probes_.try_emplace(address, loop_, address, port_, kStream,
                              FrameStream::Handlers{.on_frame = on_frame, .on_closed = on_closed});
      // Only a new probe asks; one still waiting has sent its question already.
      if (is_new) Signal{Signal::kScan}.SendOn(probe->second);
    }
  }

  bool Reaches(Text address) const { return peripheral_ && address == peripheral_address_; }

  void FromPeripheral(std::string_view bytes) {
    const std::optional<Signal> signal = Signal::Read(bytes);
    if (!signal) return;
    if (signal->type == Signal::kCharacteristic) {
      // The first characteristic marks the connection as made. Until then a closed stream is a
      // failed attempt and goes unreported.
      linked_ = true;
      Later(std::bind(connection_.on_characteristic, peripheral_address_, signal->service,
                      signal->characteristic));
    } else if (signal->type == Signal::kWritten && !unanswered_writes_.empty()) {
      Later(std::move(unanswered_writes_.front()));
      unanswered_writes_.pop_front();
    } else if (signal->type == Signal::kNotification) {
      const auto found = subscriptions_.find(LongUuid(signal->characteristic));
      if (found == subscriptions_.end()) return;
      Later(std::bind(found->second, peripheral_address_, signal->value));
    }
  }

  void PeripheralGone() {
    // Must come before Disconnect, which clears `linked_`.
    if (linked_) Later(std::bind(connection_.on_disconnected, peripheral_address_));
    Disconnect(peripheral_address_);
  }

  const uint16_t port_;
  // Declared before the listener and the streams that use it, so that it is destroyed after them.
  EventLoop loop_;
  const std::shared_ptr<std::deque<Done>> due_ = std::make_shared<std::deque<Done>>();

  // As a peripheral.
  std::optional<FrameListener> listener_;
  std::vector<std::unique_ptr<FrameStream>> callers_;
  // Points into `callers_`; null while no central is connected.
  FrameStream* central_ = nullptr;
  std::vector<Characteristic> characteristics_;
  std::string name_;
  bool advertising_ = false;

  // As a central.
  std::function<void(Text, Text)> on_found_;
  float next_scan_ = 0;
  std::map<std::string, FrameStream> probes_;
  std::unique_ptr<FrameStream> peripheral_;
  std::string peripheral_address_;
  ConnectionHandlers connection_;
  bool linked_ = false;
  std::map<std::string, std::function<void(Text, Text)>> subscriptions_;
  // Oldest first, one for each write that was sent.
  std::deque<Done> unanswered_writes_;
};

}  // namespace

bool SameUuid(std::string_view a, std::string_view b) { return LongUuid(a) == LongUuid(b); }

std::unique_ptr<Radio> Radio::Simulated(int port) { return std::make_unique<SimulatedRadio>(port); }

}  // namespace engine
