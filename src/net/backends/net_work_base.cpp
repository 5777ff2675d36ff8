/*
 * Gives the optional operations of a back end their default, which is to throw NotSupported; a
 * back end overrides those it offers.
 */
#include "net/backends/net_work_base.h"

#include <source_location>

#include <fmt/format.h>

namespace soccer {
namespace {

// The default argument is evaluated at the call, so the text names the operation that was refused
// and not Refuse itself.
[[noreturn]] void Refuse(const NetWorkBase& back_end,
                         std::source_location operation = std::source_location::current()) {
  throw NotSupported(
      fmt::format("{} does not have {}", back_end.GetObject().Name(), operation.function_name()));
}

}  // namespace

void NetWorkBase::OnCreate() { GetObject().KeepAcrossScenes(); }

void NetWorkBase::Init(Action<>) { Refuse(*this); }
void NetWorkBase::Login(Text, Text, Text, const NetObject&) { Refuse(*this); }
void NetWorkBase::SendJoinRoomRequest(int64_t, Text) { Refuse(*this); }
void NetWorkBase::SendMessageFindPlayer(int, int) { Refuse(*this); }
void NetWorkBase::SendMessageFindPlayerWithWinRate(int, int) { Refuse(*this); }
void NetWorkBase::SendMessageChoiceHotPlayer() { Refuse(*this); }
void NetWorkBase::SendPublicMessage(Text, const NetObject&) { Refuse(*this); }

}  // namespace soccer
