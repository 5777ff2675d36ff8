/*
 * Checks a write against today's rows in `uploads` and then adds it to them, so a refused write is
 * not counted. The quota per user covers replays alone; the one per address covers every kind.
 */
#include "server/rules/quotas.h"

namespace soccer::server {

void TakeStorage(const Call& call, Storage kind, int64_t bytes) {
  Database& database = call.world.database;
  const int64_t today = call.world.Today();
  database.Run("DELETE FROM uploads WHERE day < ?", today);
  if (kind == Storage::kReplay) {
    const int64_t sent = database
                             .One(
                                 "SELECT coalesce(sum(bytes), 0) FROM uploads "
                                 "WHERE day = ? AND user = ? AND kind = ?",
                                 today, call.UserId(), int64_t(kind))
                             ->Number(0);
    // Megabytes become bytes by the shift, so 5 means 5,242,880, and a total of just that still
    // passes. Widening first keeps a large limit from overflowing `int`.
    Require(sent + bytes <= int64_t{call.limits.replay_megabytes_per_user_per_day} << 20,
            Code::kLimitReached);
  }
  // New guests come cheaply, so an address has a budget of its own above its users' quotas.
  const int64_t from_address =
      database
          .One("SELECT coalesce(sum(bytes), 0) FROM uploads WHERE day = ? AND address = ?", today,
               call.address)
          ->Number(0);
  Require(from_address + bytes <= int64_t{call.limits.stored_megabytes_per_address_per_day} << 20,
          Code::kLimitReached);
  database.Run(
      "INSERT INTO uploads VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT DO UPDATE SET bytes = bytes + excluded.bytes",
      today, call.UserId(), call.address, int64_t(kind), bytes);
}

}  // namespace soccer::server
