#include "server/web/workers.h"

#include <algorithm>
#include <limits>

#include "server/cost.h"

namespace soccer::server::web {
namespace {

// What the calls of so many addresses cost is remembered; past that, one with nothing waiting or
// being answered is forgotten, so that the choice of the next call stays quick.
constexpr size_t kMostRemembered = 1024;

size_t Lane(Workers::Kind kind) { return static_cast<size_t>(kind); }
// Addresses that will have used within this much of each other are served in the order their calls
// came: one call that happened to be slow (the store writing out its journal, its thread losing the
// core) then does not send its caller behind the next calls of everyone else.
constexpr int64_t kTied = std::chrono::nanoseconds(std::chrono::milliseconds(4)).count();

constexpr size_t kCalls = 0, kPasswords = 1, kLargeReads = 2;

}  // namespace

Workers::Workers(Options options) : options_(options) {
  for (int i = 0; i < options_.threads; ++i) threads_.emplace_back([this] { Run(); });
}

bool Workers::Add(Job job) {
  const size_t lane = Lane(job.kind);
  // Let go of once the lock is.
  std::vector<Job> dropped, refused;
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return false;
    if (waiting_[lane] >= options_.most_waiting) {
      // Calls whose callers have gone give up their places first.
      for (auto address = addresses_.begin(); address != addresses_.end();) {
        std::deque<Job>& waiting = address->second.waiting[lane];
        for (auto next = waiting.begin(); next != waiting.end();) {
          if (next->is_wanted()) {
            ++next;
            continue;
          }
          dropped.push_back(std::move(*next));
          next = waiting.erase(next);
          --waiting_[lane];
        }
        Forget(address++);
      }
    }
    if (waiting_[lane] >= options_.most_waiting) {
      // The address with the most waiting gives up its newest, when it would still have more than
      // this one.
      const auto own = addresses_.find(job.address);
      const size_t mine = own == addresses_.end() ? 0 : own->second.waiting[lane].size();
      auto most = addresses_.end();
      for (auto address = addresses_.begin(); address != addresses_.end(); ++address) {
        if (most == addresses_.end() ||
            address->second.waiting[lane].size() > most->second.waiting[lane].size()) {
          most = address;
        }
      }
      if (most == addresses_.end() || most->second.waiting[lane].size() <= mine + 1) return false;
      refused.push_back(std::move(most->second.waiting[lane].back()));
      most->second.waiting[lane].pop_back();
      --waiting_[lane];
      Forget(most);
    }
    Address& address = addresses_[job.address];
    // Back after a while: it stands with the address being served that has used least, unless it
    // used more than that one has since; the cheaper next call then goes first, and of two alike
    // the one that came first.
    if (!IsBusyIn(address, lane)) {
      int64_t least = now_used_[lane];
      for (const auto& [where, other] : addresses_) {
        if (IsBusyIn(other, lane)) least = std::min(least, other.used[lane]);
      }
      address.used[lane] = std::max(address.used[lane], least);
    }
    address.waiting[lane].push_back(std::move(job));
    ++waiting_[lane];
  }
  for (Job& late : refused) late.refuse();
  ready_.notify_one();
  return true;
}

void Workers::DropUnwanted(const std::string& address) {
  // Let go of once the lock is.
  std::vector<Job> dropped;
  {
    const std::lock_guard lock(mutex_);
    const auto found = addresses_.find(address);
    if (found == addresses_.end()) return;
    for (size_t lane = 0; lane < std::size(found->second.waiting); ++lane) {
      std::deque<Job>& waiting = found->second.waiting[lane];
      for (auto next = waiting.begin(); next != waiting.end();) {
        if (next->is_wanted()) {
          ++next;
          continue;
        }
        dropped.push_back(std::move(*next));
        next = waiting.erase(next);
        --waiting_[lane];
      }
    }
    Forget(found);
  }
}

void Workers::Stop() {
  std::vector<Job> dropped;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    for (auto& [where, address] : addresses_) {
      for (std::deque<Job>& waiting : address.waiting) {
        for (Job& job : waiting) dropped.push_back(std::move(job));
        waiting.clear();
      }
    }
    std::ranges::fill(waiting_, 0);
  }
  ready_.notify_all();
  threads_.clear();
}

void Workers::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    Job job;
    Addresses::iterator from;
    int64_t charged = 0, taken = 0;
    std::vector<Job> dropped, refused;
    bool is_taken = false;
    for (;;) {
      if (stopping_) return;
      Expire(Clock::now(), refused);
      is_taken = Take(job, from, charged, taken, dropped);
      if (is_taken || !refused.empty() || !dropped.empty()) break;
      const Clock::time_point expiry = NextExpiry();
      if (expiry == Clock::time_point::max()) {
        ready_.wait(lock);
      } else {
        ready_.wait_until(lock, expiry);
      }
    }
    lock.unlock();
    for (Job& late : refused) late.refuse();
    refused.clear();
    dropped.clear();
    if (is_taken) {
      const size_t lane = Lane(job.kind);
      const std::chrono::nanoseconds before = TimeSpentForThisThread();
      const Clock::time_point started = Clock::now();
      {
        const CallsFor caller(job.address);
        job.work();
      }
      int64_t cost = (TimeSpentForThisThread() - before).count();
      // The turns are few, and one is held all along, whatever its call waits for meanwhile: a
      // login that hashes nothing but waits for the store keeps the others from a turn as long as
      // one that hashes.
      if (lane == kPasswords) cost = std::max<int64_t>(cost, (Clock::now() - started).count());
      job = {};
      lock.lock();
      if (stopping_) return;
      // But no more than twice what anybody's have lately: one that held its turn long because
      // the whole server was slow, as a password checked on a busy machine is, would otherwise
      // send an address that logs in now and then behind every address that logs in all the time.
      if (lane == kPasswords && typical_[lane] > 0) cost = std::min(cost, 2 * typical_[lane]);
      Address& address = from->second;
      address.used[lane] += cost - charged;
      if (lane == kPasswords) {
        address.holding_since -= taken;
        address.holding_charged -= charged;
      }
      int64_t& typical = address.typical[lane];
      typical = typical < 0 ? cost : (3 * typical + cost) / 4;
      typical_[lane] = typical_[lane] < 0 ? cost : (7 * typical_[lane] + cost) / 8;
      --address.running;
      --address.running_in[lane];
      --running_[lane];
      Forget(from);
    } else {
      lock.lock();
    }
  }
}

bool Workers::Take(Job& job, Addresses::iterator& from, int64_t& charged, int64_t& taken,
                   std::vector<Job>& dropped) {
  const auto next_of = [this](size_t lane) {
    auto best = addresses_.end();
    if (waiting_[lane] == 0 || (lane == kPasswords && running_[lane] >= options_.password_turns) ||
        (lane == kLargeReads && running_[lane] >= options_.reading_turns)) {
      return best;
    }
    // By what each will have used once its next call is done, so that a cheap call need not wait
    // for a round of dear ones.
    // A call that may hash costs as long as it holds its turn, so those still holding theirs have
    // cost at least that long already, more than they were charged when taken, perhaps.
    const int64_t now = Clock::now().time_since_epoch().count();
    const auto done = [&](const Address& it) {
      const int64_t holding =
          lane != kPasswords
              ? 0
              : std::max<int64_t>(it.running_in[lane] * now - it.holding_since - it.holding_charged,
                                  0);
      return it.used[lane] + holding + (it.typical[lane] >= 0 ? it.typical[lane] : Anybodys(lane));
    };
    candidates_.clear();
    int64_t soonest = std::numeric_limits<int64_t>::max();
    for (auto address = addresses_.begin(); address != addresses_.end(); ++address) {
      const Address& it = address->second;
      if (it.waiting[lane].empty() || it.running >= kMostAtOnce) continue;
      const int64_t at = done(it);
      candidates_.push_back({at, it.waiting[lane].front().arrived, address});
      soonest = std::min(soonest, at);
    }
    // Of those that will then be within a tie of the soonest, the call that came first.
    Clock::time_point first = Clock::time_point::max();
    for (const Candidate& candidate : candidates_) {
      if (candidate.done <= soonest + kTied && candidate.arrived < first) {
        best = candidate.address;
        first = candidate.arrived;
      }
    }
    return best;
  };
  for (;;) {
    // Calls that hash first, while they have turns: few are taken at once, and each has a deadline.
    size_t lane = kPasswords;
    auto best = next_of(lane);
    if (best == addresses_.end()) best = next_of(lane = kLargeReads);
    if (best == addresses_.end()) best = next_of(lane = kCalls);
    if (best == addresses_.end()) return false;
    Address& address = best->second;
    Job next = std::move(address.waiting[lane].front());
    address.waiting[lane].pop_front();
    --waiting_[lane];
    if (!next.is_wanted()) {
      dropped.push_back(std::move(next));
      Forget(best);
      continue;
    }
    now_used_[lane] = std::max(now_used_[lane], address.used[lane]);
    charged = address.typical[lane] >= 0 ? address.typical[lane] : Anybodys(lane);
    address.used[lane] += charged;
    taken = Clock::now().time_since_epoch().count();
    if (lane == kPasswords) {
      address.holding_since += taken;
      address.holding_charged += charged;
    }
    ++address.running;
    ++address.running_in[lane];
    ++running_[lane];
    job = std::move(next);
    from = best;
    return true;
  }
}

void Workers::Expire(Clock::time_point now, std::vector<Job>& refused) {
  if (waiting_[kPasswords] == 0) return;
  for (auto address = addresses_.begin(); address != addresses_.end();) {
    std::deque<Job>& waiting = address->second.waiting[kPasswords];
    while (!waiting.empty() && waiting.front().arrived + options_.patience <= now) {
      refused.push_back(std::move(waiting.front()));
      waiting.pop_front();
      --waiting_[kPasswords];
    }
    Forget(address++);
  }
}

Workers::Clock::time_point Workers::NextExpiry() const {
  Clock::time_point soonest = Clock::time_point::max();
  if (waiting_[kPasswords] == 0) return soonest;
  for (const auto& [where, address] : addresses_) {
    const std::deque<Job>& waiting = address.waiting[kPasswords];
    if (!waiting.empty()) soonest = std::min(soonest, waiting.front().arrived + options_.patience);
  }
  return soonest;
}

bool Workers::IsBusyIn(const Address& address, size_t lane) {
  return address.running_in[lane] > 0 || !address.waiting[lane].empty();
}

bool Workers::IsBusy(const Address& address) {
  return address.running > 0 ||
         std::ranges::any_of(address.waiting,
                             [](const std::deque<Job>& calls) { return !calls.empty(); });
}

void Workers::Forget(Addresses::iterator address) {
  if (!IsBusy(address->second) && addresses_.size() > kMostRemembered) addresses_.erase(address);
}

}  // namespace soccer::server::web
