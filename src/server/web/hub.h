#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/transport/byte_budget.h"
#include "server/web/web_server.h"
#include "server/web/workers.h"

namespace soccer::server::web {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

inline int64_t Now() { return Clock::now().time_since_epoch().count(); }

// What the kernel may queue of one connection's answer. Left to itself it lets a connection's
// queue grow to megabytes, and keeps what is queued when the connection is closed for as long as
// the reader's system acknowledges, with the reader taking none of it. Asked for this much, the
// kernel allows twice as much, its own bookkeeping included, which the budget holds for each
// connection that is sending more than the little its own share covers.
inline constexpr int kSendBuffer = 128 << 10;
inline constexpr size_t kKernelQueue = 2 * kSendBuffer;

class Link;

// A connection of an address. The pointer stays usable while the entry is there, since a link
// leaves the table before it is gone; it is empty while the link is being made.
struct Entry {
  Link* link = nullptr;
  std::weak_ptr<Link> owner;
};

// What is open for one address.
struct Peer {
  std::map<uint64_t, Entry> open;
  int uploads = 0;
  int downloads = 0;
  // Of the budget.
  size_t held = 0;
};

// Everything the connections share: the loop, the listener, the workers, and what each address
// holds.
class Hub {
 public:
  Hub(Store& store, Policy& policy, const WebServer::Options& options);
  ~Hub();

  int Port() const { return port_; }

  Store& store;
  Policy& policy;
  const Limits limits;
  const std::filesystem::path downloads;
  engine::ByteBudget* const budget;
  std::optional<ssl::context> tls;

  // Counted with the other connections of its address until it goes, or is cut off.
  void Forget(const std::string& address, uint64_t id);
  // Sets bytes aside in the budget for a client at `address`, or returns false. One address may
  // hold a quarter of the budget at most; and once it holds more than a little, only while a
  // quarter of the budget is still free of what the clients may hold, so that the last quarter is
  // always there for the small calls of everybody else. The work on an upload whose body has all
  // come (`is_earned`) may use that quarter too, since it is what lets the upload finish and give
  // its bytes back, but for its last quarter.
  // `pledged` is what room was made for in the budget for this client.
  bool Take(const std::string& address, size_t bytes, bool is_earned = false, size_t pledged = 0);
  // Keeps the room made in the budget for clients, as the connections cut off for them give it
  // back, from the others, who would otherwise take it at once, while they wait for those to go.
  void Pledge(size_t bytes);
  void Unpledge(size_t bytes);
  // `is_for_room`: given back by a connection cut off to make room for another.
  void Give(const std::string& address, size_t bytes, bool is_for_room = false);
  // What of the budget the web server's clients may hold: all but what the hashing of passwords
  // would take at its places that are idle now, so that a crowd's bodies and answers never keep
  // a login waiting for memory; all of it in a budget too small ever to hold a hash.
  size_t Room() const {
    const size_t most = budget->Most(), idle = policy.hashing.IdleMemory();
    return idle <= most ? most - idle : most;
  }
  // Whether one address could ever hold that much.
  bool Fits(size_t bytes) const { return !budget || bytes <= budget->Most() / 4; }
  // When the budget cannot give a client at `address` its little, makes room as for the count of
  // connections: from the address that holds the most of the budget, and then the next, for as
  // long as they hold more than this one would, the longest-silent connections are cut off until
  // theirs would cover `bytes`: never an upload being stored, a call that a worker is answering,
  // or the one upload of an address that sends no other, from its head on. They are returned, to
  // be cut off once the lock is let go; false when there is none.
  bool MakeRoomInBudget(const std::string& address, size_t bytes,
                        std::vector<std::shared_ptr<Link>>& cut);
  // When an upload from `address` with `body` bytes of its body come and `to_come` still to come
  // cannot have `bytes` more, or cannot be worked on once it has all come (`is_earned`), makes room
  // by cutting off uploads that have less of theirs, the least first: the ones furthest on then
  // finish and give their bytes back, where refusing whichever happened to ask next would let many
  // uploads at once each be cut in turn and none finish. Uploads of other addresses are cut only
  // for what the budget as a whole lacks, never for what this address's own share does; and an
  // address that sends one upload, as a player does, never loses it to one that sends several,
  // whose uploads may all be cut off for anybody's, however far on, nor to one that would then hold
  // more than it does, whose upload gives way to it instead if more of that one is still to come.
  // False, cutting nothing, when even all of those would not do.
  bool MakeRoomForUpload(const std::string& address, size_t bytes, size_t body, size_t to_come,
                         bool is_earned, std::vector<std::shared_ptr<Link>>& cut);
  // False when the address already has as many as it may.
  bool StartUpload(const std::string& address);
  void EndUpload(const std::string& address);
  bool StartDownload(const std::string& address);
  void EndDownload(const std::string& address);

  bool Queue(Workers::Job job) { return workers_.Add(std::move(job)); }
  void DropUnwanted(const std::string& address) { workers_.DropUnwanted(address); }

 private:
  void Accept();
  void Admit(tcp::socket socket);
  // Makes room for a newcomer when every place is taken, by cutting off a connection that has
  // asked nothing yet, the one that came first; failing that, the one that has been silent
  // longest; never one whose call is under way. With the lock held.
  // `cut` is to be cut off once the lock is let go.
  bool MakeRoom(std::shared_ptr<Link>& cut);
  // Takes a connection out of the table. With the lock held.
  void Unlist(Peer& peer, std::map<uint64_t, Entry>::iterator entry);

  std::mutex mutex_;
  std::map<std::string, Peer> peers_;
  int open_ = 0;
  // Every connection in the table, in the order they came, with its address's entry.
  std::map<uint64_t, Peer*> arrivals_;
  // Of the budget: what room is being made for, and what of it has been given back and is kept.
  size_t pledged_ = 0;
  size_t kept_ = 0;
  uint64_t last_id_ = 0;
  // Given back since the allocator was last trimmed, and whether a trim is on its way.
  size_t released_ = 0;
  bool is_trimming_ = false;
  // Once the server is going: nobody more is let in, and no trim is started, since connections
  // may then be let go while the loop itself is torn down, after the trimming's timer.
  bool is_stopping_ = false;

  net::io_context loop_;
  net::executor_work_guard<net::io_context::executor_type> busy_;
  tcp::acceptor listener_;
  net::steady_timer pause_;
  net::steady_timer trim_;
  int port_ = 0;
  Workers workers_;
  std::vector<std::jthread> threads_;
};

// One connection, from its first byte to the last of its answer. Its handlers run one at a time,
// on any of the loop's threads.
class Link : public std::enable_shared_from_this<Link> {
 public:
  Link(Hub& hub, std::string address, uint64_t id)
      : hub_(hub), address_(std::move(address)), id_(id) {}
  virtual ~Link();
  Link(const Link&) = delete;

  // Reads, answers and closes, from the loop.
  virtual void Start() = 0;
  // Any thread.
  virtual void Cut() = 0;
  int64_t Heard() const { return heard_.load(std::memory_order_relaxed); }
  // How far its client has come: nothing sent yet, some of a request's head, or the whole head, so
  // that its call is under way until the answer has gone. Any thread.
  enum class Said { kNothing, kSomething, kItsCall };
  std::atomic<Said> said = Said::kNothing;
  // Of the budget; any thread.
  size_t Held() const { return held_.load(std::memory_order_relaxed); }
  // How much of its body an upload still coming has sent, or 0; any thread.
  size_t Uploaded() const { return uploaded_.load(std::memory_order_relaxed); }
  // How much of its body such an upload has still to send; any thread.
  size_t ToCome() const { return announced_.load(std::memory_order_relaxed) - Uploaded(); }
  // Cut off to make room for another, who is to have what it gives back; once it has, though it
  // may still be telling its client so.
  std::atomic<bool> is_cut_for_room = false;
  std::atomic<bool> has_made_room = false;
  // An upload whose body has all come, being stored: it is never cut off, since it is about to
  // give back what it holds, and cutting it would throw away all that it sent.
  std::atomic<bool> is_storing = false;
  // A worker is answering its call: what it holds is in use until the worker is done.
  std::atomic<bool> is_worked_on = false;
  // An upload whose body is still to come, from its head on.
  std::atomic<bool> is_uploading = false;

 protected:
  Hub& hub_;
  const std::string address_;
  const uint64_t id_;
  std::atomic<int64_t> heard_ = Now();
  // Of the budget; changed only by the connection's own handlers.
  std::atomic<size_t> held_ = 0;
  std::atomic<size_t> uploaded_ = 0;
  // The length of an upload's body, as its head gives it.
  std::atomic<size_t> announced_ = 0;
  // Of the budget, kept for it while those cut off to make room for it go.
  size_t pledged_ = 0;
  bool is_uploading_ = false;
  bool is_downloading_ = false;
};

}  // namespace soccer::server::web
