#include "net/protobuf/realtime_line.h"

#include "engine/platform/codecs.h"

namespace soccer::realtime {
namespace {

std::string TagOf(std::string_view body, std::string_view key, Way way) {
  std::string message(1, static_cast<char>(way));
  message.append(body);
  return engine::HmacSha256(message, key).substr(0, kTagBytes);
}

}  // namespace

std::string Seal(NetObject frame, int64_t line, int64_t number, std::string_view key, Way way) {
  std::string bytes = frame.Put("udpKey", line).Put("n", number).ToBinary();
  bytes += TagOf(bytes, key, way);
  return bytes;
}

std::optional<Sealed> Sealed::Open(std::string_view datagram) try {
  if (datagram.size() <= kTagBytes) return std::nullopt;
  const std::string_view body = datagram.substr(0, datagram.size() - kTagBytes);
  return Sealed{NetObject::FromBinary(body), body, datagram.substr(body.size())};
} catch (const DecodeError&) {
  return std::nullopt;
}

bool Sealed::IsTaggedWith(std::string_view key, Way way) const {
  return !key.empty() && engine::EqualSecrets(tag, TagOf(body, key, way));
}

bool ReplayWindow::Admit(int64_t number) {
  if (number <= 0 || number <= highest_ - kWidth) return false;
  if (number > highest_) {
    const int64_t ahead = number - highest_;
    taken_ = ahead >= kWidth ? 0 : taken_ << ahead;
    highest_ = number;
    taken_ |= 1;
    return true;
  }
  const uint64_t bit = uint64_t{1} << (highest_ - number);
  if (taken_ & bit) return false;
  taken_ |= bit;
  return true;
}

}  // namespace soccer::realtime
