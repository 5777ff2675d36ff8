#include "server/web/hub.h"

#include <malloc.h>

#include <algorithm>

#include <fmt/format.h>
#include <openssl/ssl.h>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/error.hpp>

#include "server/store/store.h"
#include "server/web/connection.h"

namespace soccer::server::web {
namespace {

namespace beast = boost::beast;

constexpr int kBacklog = 1024;
// Once clients have let go of that much, the allocator is made to give it back to the system a
// moment later, as it would keep it for good.
constexpr size_t kTrimAfter = 4 << 20;
constexpr auto kTrimDelay = std::chrono::milliseconds(200);
// When out of descriptors, the listener waits that long for some to be let go.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// Most connections cut off at once to make room in the budget for one.
constexpr size_t kMostCut = 64;

// Returns to the system what the allocator holds freed. The address sanitizer's allocator is one
// of its own, which the C library's cannot trim.
void GiveBackFreedMemory() {
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
  malloc_trim(0);
#endif
#else
  malloc_trim(0);
#endif
}

}  // namespace

Link::~Link() {
  if (const size_t held = Held(); held > 0) hub_.Give(address_, held, is_cut_for_room);
  if (is_uploading_) hub_.EndUpload(address_);
  if (is_downloading_) hub_.EndDownload(address_);
  if (pledged_ > 0) hub_.Unpledge(pledged_);
  hub_.Forget(address_, id_);
}

Hub::Hub(Store& store_, Policy& policy_, const WebServer::Options& options)
    : store(store_),
      policy(policy_),
      limits(options.limits),
      downloads(options.downloads),
      budget(options.budget),
      busy_(loop_.get_executor()),
      listener_(net::make_strand(loop_)),
      pause_(listener_.get_executor()),
      trim_(net::make_strand(loop_)),
      workers_({.threads = options.limits.web_threads,
                .most_waiting =
                    std::max<size_t>(256, 4 * static_cast<size_t>(options.limits.web_threads)),
                // Enough that a hash starts as soon as another ends, and that logins which hash
                // nothing, waiting for the store, do not keep the others long from their turns;
                // never so many that logins hold the workers that other calls need.
                .password_turns =
                    std::max<size_t>(2 * policy_.hashing.Places(), options.limits.web_threads / 4),
                .reading_turns = 2 * Store::kReaders,
                .patience = PasswordHashing::kPatience}) {
  if (!options.tls_certificate.empty()) {
    tls.emplace(ssl::context::tls_server);
    beast::error_code error;
    tls->use_certificate_chain_file(options.tls_certificate.string(), error);
    if (!error) tls->use_private_key_file(options.tls_key.string(), ssl::context::pem, error);
    if (error || SSL_CTX_check_private_key(tls->native_handle()) != 1) {
      throw std::runtime_error("cannot use the TLS certificate and key");
    }
    // An idle connection need not keep the library's buffers.
    SSL_CTX_set_mode(tls->native_handle(), SSL_MODE_RELEASE_BUFFERS);
  }
  beast::error_code error;
  const auto address = net::ip::make_address_v4(options.address, error);
  const tcp::endpoint at(address, static_cast<uint16_t>(options.port));
  // Usable again at once after a restart. Sharing the port as well would let a second server
  // take half of the calls, silently.
  if (!error) listener_.open(at.protocol(), error);
  if (!error) listener_.set_option(net::socket_base::reuse_address(true), error);
  if (!error) listener_.bind(at, error);
  // Taken over by every connection accepted.
  if (!error) listener_.set_option(net::socket_base::send_buffer_size(kSendBuffer), error);
  if (!error) listener_.listen(kBacklog, error);
  if (error) {
    throw std::runtime_error(fmt::format("cannot listen on {}:{}", options.address, options.port));
  }
  port_ = listener_.local_endpoint().port();
  Accept();
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop_.run(); });
}

Hub::~Hub() {
  {
    const std::lock_guard lock(mutex_);
    is_stopping_ = true;
  }
  net::post(listener_.get_executor(), [this] {
    beast::error_code ignored;
    listener_.close(ignored);
    pause_.cancel();
  });
  workers_.Stop();
  std::vector<std::shared_ptr<Link>> open;
  {
    const std::lock_guard lock(mutex_);
    for (auto& [address, peer] : peers_) {
      for (auto& [id, entry] : peer.open) {
        if (auto link = entry.owner.lock()) open.push_back(std::move(link));
      }
    }
  }
  for (const auto& link : open) link->Cut();
  open.clear();
  busy_.reset();
  loop_.stop();
  threads_.clear();
}

void Hub::Accept() {
  listener_.async_accept(net::make_strand(loop_),
                         [this](beast::error_code error, tcp::socket socket) {
                           if (error == net::error::operation_aborted || !listener_.is_open())
                             return;
                           if (error) {
                             // Out of descriptors the listener stays ready: give the others time to
                             // let some go.
                             pause_.expires_after(kAcceptPause);
                             return pause_.async_wait([this](beast::error_code paused) {
                               if (!paused) Accept();
                             });
                           }
                           Admit(std::move(socket));
                           Accept();
                         });
}

void Hub::Admit(tcp::socket socket) {
  beast::error_code error;
  const tcp::endpoint peer = socket.remote_endpoint(error);
  if (error) return;
  socket.set_option(tcp::no_delay(true), error);
  const std::string address = peer.address().to_string();
  uint64_t id = 0;
  std::shared_ptr<Link> cut;
  {
    const std::lock_guard lock(mutex_);
    if (is_stopping_) return;
    const auto found = peers_.find(address);
    const int mine = found == peers_.end() ? 0 : static_cast<int>(found->second.open.size());
    if (mine >= limits.web_connections_per_address) return;
    if (open_ >= limits.web_connections && !MakeRoom(cut)) return;
    id = ++last_id_;
    Peer& own = peers_[address];
    own.open.emplace(id, Entry());
    arrivals_.emplace(id, &own);
    ++open_;
  }
  if (cut) cut->Cut();
  cut.reset();
  std::shared_ptr<Link> connection = Connect(*this, std::move(socket), address, id);
  {
    const std::lock_guard lock(mutex_);
    const auto found = peers_.find(address);
    // Cut off meanwhile to make room for another, or the server is going.
    if (found == peers_.end() || !found->second.open.contains(id) || is_stopping_) return;
    found->second.open[id] = Entry{connection.get(), connection};
  }
  connection->Start();
}

bool Hub::MakeRoom(std::shared_ptr<Link>& cut) {
  Peer* owner = nullptr;
  uint64_t chosen = 0;
  int64_t quietest = INT64_MAX;
  // The first to have come that has said nothing; failing that, the one silent longest.
  for (const auto& [id, peer] : arrivals_) {
    const Link* link = peer->open.at(id).link;
    // One that is still being made has only just come.
    if (!link) continue;
    const Link::Said said = link->said.load(std::memory_order_relaxed);
    if (said == Link::Said::kItsCall) continue;
    if (said == Link::Said::kNothing) {
      owner = peer;
      chosen = id;
      break;
    }
    if (link->Heard() < quietest) {
      quietest = link->Heard();
      owner = peer;
      chosen = id;
    }
  }
  if (!owner) return false;
  const auto entry = owner->open.find(chosen);
  cut = entry->second.owner.lock();
  Unlist(*owner, entry);
  return true;
}

void Hub::Unlist(Peer& peer, std::map<uint64_t, Entry>::iterator entry) {
  arrivals_.erase(entry->first);
  peer.open.erase(entry);
  --open_;
}

void Hub::Forget(const std::string& address, uint64_t id) {
  const std::lock_guard lock(mutex_);
  const auto found = peers_.find(address);
  if (found == peers_.end()) return;
  Peer& peer = found->second;
  if (const auto entry = peer.open.find(id); entry != peer.open.end()) Unlist(peer, entry);
  if (peer.open.empty() && peer.uploads == 0 && peer.downloads == 0 && peer.held == 0) {
    peers_.erase(found);
  }
}

namespace {

// Little enough for a client that makes calls one at a time, with a small body.
size_t Little(const engine::ByteBudget& budget) {
  return std::max<size_t>(budget.Most() / 64, 256 << 10);
}

// What of the room must stay free for the addresses that hold little, whatever one that holds
// more asks: a quarter of the budget, and of that a quarter even for the work on an upload that
// has all come.
size_t Reserve(const engine::ByteBudget& budget, bool is_earned) {
  return is_earned ? budget.Most() / 16 : budget.Most() / 4;
}

}  // namespace

bool Hub::Take(const std::string& address, size_t bytes, bool is_earned, size_t pledged) {
  if (!budget) return true;
  const size_t most = budget->Most(), room = Room();
  const std::lock_guard lock(mutex_);
  Peer& peer = peers_[address];
  const size_t after = peer.held + bytes;
  const size_t mine = std::min(pledged, kept_);
  const bool is_little = after <= Little(*budget);
  const size_t held = budget->Held() + bytes + (kept_ - mine);
  if (after > most / 4 || held > room ||
      (!is_little && held + Reserve(*budget, is_earned) > room) || !budget->Take(bytes)) {
    return false;
  }
  peer.held = after;
  kept_ -= mine;
  return true;
}

bool Hub::MakeRoomInBudget(const std::string& address, size_t bytes,
                           std::vector<std::shared_ptr<Link>>& cut) {
  if (!budget) return false;
  const std::lock_guard lock(mutex_);
  const auto found = peers_.find(address);
  const size_t after = (found == peers_.end() ? 0 : found->second.held) + bytes;
  // Only for what every address may have, and only while it is short.
  if (after > Little(*budget) || budget->Held() + bytes + kept_ <= Room()) return false;
  // The addresses that would still hold more than this one, the most first.
  std::vector<Peer*> greedy;
  for (auto peer = peers_.begin(); peer != peers_.end(); ++peer) {
    if (peer != found && peer->second.held > after) greedy.push_back(&peer->second);
  }
  std::ranges::sort(greedy, std::ranges::greater(), &Peer::held);
  size_t freed = 0;
  for (Peer* peer : greedy) {
    if (freed >= bytes || cut.size() >= kMostCut) break;
    std::vector<std::pair<int64_t, uint64_t>> silent;
    // A player's one upload is not thrown away for a newcomer's little, from its head on.
    const bool is_sending_one = peer->uploads <= 1;
    for (const auto& [id, entry] : peer->open) {
      // Of those that give back what they hold as soon as they are cut off.
      if (entry.link && entry.link->Held() > 0 && !entry.link->is_storing &&
          !entry.link->is_worked_on && !(is_sending_one && entry.link->is_uploading)) {
        silent.emplace_back(entry.link->Heard(), id);
      }
    }
    std::ranges::sort(silent);
    for (const auto& [heard, id] : silent) {
      if (freed >= bytes || cut.size() >= kMostCut) break;
      const auto entry = peer->open.find(id);
      freed += entry->second.link->Held();
      if (auto link = entry->second.owner.lock()) {
        link->is_cut_for_room = true;
        cut.push_back(std::move(link));
      }
      Unlist(*peer, entry);
    }
  }
  return !cut.empty();
}

bool Hub::MakeRoomForUpload(const std::string& address, size_t bytes, size_t body, size_t to_come,
                            bool is_earned, std::vector<std::shared_ptr<Link>>& cut) {
  if (!budget) return false;
  const size_t most = budget->Most();
  const std::lock_guard lock(mutex_);
  const auto own = peers_.find(address);
  if (own == peers_.end()) return false;
  // What Take asks of the address's share, and of the budget as a whole.
  const size_t after = own->second.held + bytes;
  const size_t own_short = after > most / 4 ? after - most / 4 : 0;
  const size_t reserve = after <= Little(*budget) ? 0 : Reserve(*budget, is_earned);
  const size_t whole_most = Room() > reserve ? Room() - reserve : 0;
  const size_t whole_after = budget->Held() + bytes;
  const size_t whole_short = whole_after > whole_most ? whole_after - whole_most : 0;
  if (own_short == 0 && whole_short == 0) return false;
  // An upload that has all come stands by what it holds, since the work on it is soon given back.
  const size_t standing = is_earned ? own->second.held : after;
  // One that sends a single upload, as a player does, is never cut off for one that sends
  // several at once; of those that send several, any may be.
  const bool is_sending_one = own->second.uploads <= 1;

  struct Candidate {
    size_t uploaded;
    Peer* peer;
    uint64_t id;
  };
  std::vector<Candidate> candidates;
  for (auto& [where, peer] : peers_) {
    const bool is_own = &peer == &own->second;
    if (!is_own && whole_short == 0) continue;
    const bool is_greedy = !is_own && peer.uploads > 1;
    // Nor is one cut off for an address that would then hold more than its own.
    if (!is_own && !is_greedy && (!is_sending_one || peer.held <= standing)) continue;
    for (const auto& [id, entry] : peer.open) {
      if (!entry.link) continue;
      const size_t uploaded = entry.link->Uploaded();
      // Of an address that would still hold more, one that has more of its body still to come
      // gives way however far on it is, since it would be stored after this one, if ever.
      const bool is_behind =
          uploaded < body || (!is_own && !is_greedy && entry.link->ToCome() > to_come);
      if (uploaded > 0 && (is_behind || is_greedy) && entry.link->Held() > 0) {
        candidates.push_back({uploaded, &peer, id});
      }
    }
  }
  std::ranges::sort(candidates, {}, &Candidate::uploaded);
  size_t own_freed = 0, whole_freed = 0;
  std::vector<Candidate> chosen;
  for (const Candidate& candidate : candidates) {
    if (own_freed >= own_short && whole_freed >= whole_short) break;
    if (chosen.size() >= kMostCut) return false;
    const bool is_own = candidate.peer == &own->second;
    // Another address's upload does nothing for this one's share.
    if (!is_own && whole_freed >= whole_short) continue;
    const size_t held = candidate.peer->open.at(candidate.id).link->Held();
    whole_freed += held;
    if (is_own) own_freed += held;
    chosen.push_back(candidate);
  }
  if (own_freed < own_short || whole_freed < whole_short) return false;
  for (const Candidate& candidate : chosen) {
    const auto entry = candidate.peer->open.find(candidate.id);
    if (auto link = entry->second.owner.lock()) {
      link->is_cut_for_room = true;
      cut.push_back(std::move(link));
    }
    Unlist(*candidate.peer, entry);
  }
  return !cut.empty();
}

void Hub::Pledge(size_t bytes) {
  const std::lock_guard lock(mutex_);
  pledged_ += bytes;
}

void Hub::Unpledge(size_t bytes) {
  const std::lock_guard lock(mutex_);
  pledged_ -= bytes;
  kept_ = std::min(kept_, pledged_);
}

void Hub::Give(const std::string& address, size_t bytes, bool is_for_room) {
  if (!budget) return;
  {
    // Under the lock, so that no other client of the web server takes what is to be kept.
    const std::lock_guard lock(mutex_);
    budget->Give(bytes);
    if (is_for_room) kept_ = std::min(kept_ + bytes, pledged_);
    peers_[address].held -= bytes;
    released_ += bytes;
    if (released_ < kTrimAfter || is_trimming_ || is_stopping_) return;
    is_trimming_ = true;
  }
  net::post(trim_.get_executor(), [this] {
    trim_.expires_after(kTrimDelay);
    trim_.async_wait([this](beast::error_code error) {
      if (error) return;
      {
        const std::lock_guard lock(mutex_);
        released_ = 0;
        is_trimming_ = false;
      }
      GiveBackFreedMemory();
    });
  });
}

bool Hub::StartUpload(const std::string& address) {
  const std::lock_guard lock(mutex_);
  int& uploads = peers_[address].uploads;
  if (uploads >= limits.web_uploads_per_address) return false;
  ++uploads;
  return true;
}

void Hub::EndUpload(const std::string& address) {
  const std::lock_guard lock(mutex_);
  --peers_[address].uploads;
}

bool Hub::StartDownload(const std::string& address) {
  const std::lock_guard lock(mutex_);
  int& downloads = peers_[address].downloads;
  if (downloads >= limits.web_downloads_per_address) return false;
  ++downloads;
  return true;
}

void Hub::EndDownload(const std::string& address) {
  const std::lock_guard lock(mutex_);
  --peers_[address].downloads;
}

}  // namespace soccer::server::web
