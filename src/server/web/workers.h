#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace soccer::server::web {

// The threads that answer calls, and the calls that wait for them, kept by the address they came
// from. A worker that comes free takes the next call of the address that will have had the least
// of the server's time (the store's, its readers' and the hashing's) once that call is done, so
// that an address whose calls are dear gets no more of it than one whose calls are cheap, and a
// cheap call need not wait for a round of dear ones. That is counted for each kind of call apart,
// as each waits for a part of the server of its own: a login, which hashes, costs its address
// nothing of its turn at the other calls. Among addresses within a few milliseconds of
// that one, the call that came first goes first, so that alike callers are served in turn; an
// address that comes back after a while stands with the one served that has had least, unless it
// has used more than that one since. No address has more than a few calls answered at once. A call
// whose caller has gone is dropped unanswered. Calls that may hash a password, and calls that read
// megabytes, wait apart, and only a few of each are taken at once, so that a crowd of them holds
// none of the threads and places that the other calls need. As those turns are few, one that may
// hash costs its address at least as long as it held its turn, whatever it waited for meanwhile,
// and not only what it hashed, though no more than twice what anybody's have cost lately. One that
// may hash and has not been taken within the patience of a hash, counted from when it came, is
// refused as the server being busy. Each call's work is done for its address (`CallsFor`), by which
// the store takes it in its turn. Any thread.
class Workers {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Kind { kCall, kPassword, kLargeRead };

  struct Job {
    std::string address;
    Kind kind = Kind::kCall;
    Clock::time_point arrived = Clock::now();
    // False once nobody waits for its answer.
    std::function<bool()> is_wanted;
    std::function<void()> work;
    // Told, on any thread, that its call will not be answered: it gave its place to another
    // address's, or, hashing a password, waited past its patience.
    std::function<void()> refuse;
  };

  struct Options {
    int threads = 64;
    // For each kind of call.
    size_t most_waiting = 256;
    // Calls that may hash a password, and calls that read megabytes, taken at once.
    size_t password_turns = 8;
    size_t reading_turns = 4;
    std::chrono::milliseconds patience{1500};
  };

  // Calls of one address answered at once.
  static constexpr int kMostAtOnce = 4;

  explicit Workers(Options options);
  ~Workers() { Stop(); }

  // False when as many as may wait already, and none from an address with more waiting would
  // give up its place; `refuse` is then not called.
  bool Add(Job job);

  // Drops at once the calls of `address` that nobody waits for any more, which would otherwise
  // keep what their connections hold until their turn came.
  void DropUnwanted(const std::string& address);

  // Lets the calls being answered finish, and drops the rest.
  void Stop();

 private:
  struct Address {
    std::deque<Job> waiting[3];
    int running = 0;
    int running_in[3] = {0, 0, 0};
    // Nanoseconds of the server's time, for the calls of each kind, on a scale that all addresses
    // share.
    int64_t used[3] = {0, 0, 0};
    // What its calls of each kind have cost lately, charged when one is taken and set right when
    // it is done; until one has been, what anybody's have.
    int64_t typical[3] = {-1, -1, -1};
    // Of its calls being answered that may hash: when they were taken, in nanoseconds of the
    // clock, and what they were charged then, added up.
    int64_t holding_since = 0, holding_charged = 0;
  };
  using Addresses = std::map<std::string, Address>;
  // An address with a call that may be taken next, and when that call came.
  struct Candidate {
    int64_t done;
    Clock::time_point arrived;
    Addresses::iterator address;
  };

  void Run();
  // The next job to answer, with the lock held; false when there is none to take now.
  bool Take(Job& job, Addresses::iterator& from, int64_t& charged, int64_t& taken,
            std::vector<Job>& dropped);
  // Refuses the password calls that have waited past their patience.
  void Expire(Clock::time_point now, std::vector<Job>& refused);
  // The soonest a waiting password call runs out of patience.
  Clock::time_point NextExpiry() const;
  // What a call of that kind costs when nothing is known of its address's.
  int64_t Anybodys(size_t lane) const { return std::max<int64_t>(typical_[lane], 0); }
  // Whether it has calls waiting or being answered, of one kind or of any.
  static bool IsBusyIn(const Address& address, size_t lane);
  static bool IsBusy(const Address& address);
  // Once it is not busy, when too many are remembered.
  void Forget(Addresses::iterator address);

  const Options options_;
  std::mutex mutex_;
  std::condition_variable ready_;
  Addresses addresses_;
  // Kept between choices, so that choosing allocates nothing.
  std::vector<Candidate> candidates_;
  size_t waiting_[3] = {0, 0, 0};
  size_t running_[3] = {0, 0, 0};
  // Where the scale of `used` is now, for each kind: what the address last served had used
  // before.
  int64_t now_used_[3] = {0, 0, 0};
  // What the calls of each kind have cost lately, whoever made them; until one has been answered,
  // nothing is known of them (-1), rather than that they cost nothing.
  int64_t typical_[3] = {-1, -1, -1};
  bool stopping_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace soccer::server::web
