#pragma once

#include <cstdint>

#include "server/rules/calls.h"

namespace soccer::server {

// What a user or an address writes to the server's disk, counted by the day.
enum class Storage { kReplay = 0, kFeedback = 1 };

// Refuses, with the quota's code, `bytes` of `kind` that would take the caller past what he may
// send in a day, or his address past what all its users together may; otherwise counts them. A
// replaced replay counts as much as a new one: writing it costs the same.
void TakeStorage(const Call& call, Storage kind, int64_t bytes);

}  // namespace soccer::server
