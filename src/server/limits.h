#pragma once

#include <string_view>

namespace soccer::server {

// What the servers allow any one client, with defaults that a server among friends never
// reaches. Each is a whole number, settable from the server's command line by its name in
// `kLimitSettings`.
struct Limits {
  // The web server.
  // Calls answered at once; more wait in a queue of their own.
  int web_threads = 64;
  // For a TLS handshake, then from there (or from connecting) to the end of a request's head, and
  // from there to the end of its body.
  int web_head_seconds = 5;
  int web_body_seconds = 30;
  // A request's line and headers together.
  int web_head_bytes = 16 << 10;
  int web_header_count = 64;
  // Connections open at once, waiting or being answered, in all and from one address.
  int web_connections = 4096;
  int web_connections_per_address = 256;
  // Uploads, such as replays, being received at once from one address.
  int web_uploads_per_address = 4;
  // Files being sent at once to one address.
  int web_downloads_per_address = 4;

  // What a user may keep.
  int replays_per_user = 100;
  int replay_megabytes_per_user = 64;
  int feedback_per_user = 200;
  // Replays a user sends in a day, those that replace one of his included.
  int replay_megabytes_per_user_per_day = 256;
  // Matches started and never settled are forgotten, oldest first, past this many.
  int unsettled_matches_per_user = 32;
  // Replays and feedback stored from one address in a day, by all its users together.
  int stored_megabytes_per_address_per_day = 512;
  // New guests, and new accounts registered, from one address within an hour.
  int guests_per_address_per_hour = 60;
  int accounts_per_address_per_hour = 60;

  // The realtime server: each player online holds one connection, and friends behind one router
  // share an address. A new connection has that long to log in; the game's client does at once.
  int realtime_connections = 4096;
  int realtime_connections_per_address = 64;
  int realtime_login_seconds = 5;
  // The rendezvous server's TCP ports, few enough to leave the realtime server its share of the
  // process's descriptors. A new connection has that long to send its first frame.
  int rendezvous_connections = 256;
  int rendezvous_connections_per_address = 16;
  int rendezvous_first_frame_seconds = 10;
  // A device that has logged in says nothing while it waits to be called, but no wait of the
  // game's lasts longer than a minute and a half; one that is still silent after this is hung up.
  int rendezvous_waiting_seconds = 600;
  // Devices logged in over UDP, and hosts waiting on the master server, from one address: past
  // it, an address's newest entry takes the place of its longest-silent, or oldest, one.
  int rendezvous_devices_per_address = 16;
  int master_hosts_per_address = 64;

  // After this many failed logins in a row from one address, each further attempt from there
  // must wait, twice as long each time up to the longest wait. After the second count of them at
  // one account, from all addresses together, each address that has failed for that account
  // waits in the same way; one that has not, which is where its owner logs in from, never does.
  int logins_before_delay = 5;
  int logins_before_account_delay = 50;
  int login_delay_seconds = 1;
  int longest_login_delay_seconds = 300;

  // Bytes held for clients at once, by all services together: requests and frames being
  // received, answers being sent, and the working memory of password hashes. Past it new work
  // is refused, so that the whole process stays well under half a gigabyte.
  int memory_megabytes = 256;
};

// One line of the command line's table.
struct LimitSetting {
  std::string_view name;
  int Limits::* value;
  std::string_view meaning;
};

inline constexpr LimitSetting kLimitSettings[] = {
    {"web-threads", &Limits::web_threads, "Web requests answered at once"},
    {"web-head-seconds", &Limits::web_head_seconds, "Time to send a request's head"},
    {"web-body-seconds", &Limits::web_body_seconds, "Time to send a request's body"},
    {"web-head-bytes", &Limits::web_head_bytes, "Largest request head"},
    {"web-header-count", &Limits::web_header_count, "Most headers in a request"},
    {"web-connections", &Limits::web_connections, "Web connections open at once"},
    {"web-connections-per-address", &Limits::web_connections_per_address,
     "Web connections open at once from one address"},
    {"web-uploads-per-address", &Limits::web_uploads_per_address,
     "Uploads received at once from one address"},
    {"web-downloads-per-address", &Limits::web_downloads_per_address,
     "Files sent at once to one address"},
    {"replays-per-user", &Limits::replays_per_user, "Replays kept for each user"},
    {"replay-megabytes-per-user", &Limits::replay_megabytes_per_user,
     "Megabytes of replays kept for each user"},
    {"replay-megabytes-per-user-per-day", &Limits::replay_megabytes_per_user_per_day,
     "Megabytes of replays sent by each user in a day"},
    {"feedback-per-user", &Limits::feedback_per_user, "Feedback messages kept from each user"},
    {"unsettled-matches-per-user", &Limits::unsettled_matches_per_user,
     "Matches started and not yet settled kept for each user"},
    {"stored-megabytes-per-address-per-day", &Limits::stored_megabytes_per_address_per_day,
     "Megabytes of replays and feedback stored from one address in a day"},
    {"guests-per-address-per-hour", &Limits::guests_per_address_per_hour,
     "New guests from one address in an hour"},
    {"accounts-per-address-per-hour", &Limits::accounts_per_address_per_hour,
     "New accounts registered from one address in an hour"},
    {"realtime-connections", &Limits::realtime_connections, "Realtime connections open at once"},
    {"realtime-connections-per-address", &Limits::realtime_connections_per_address,
     "Realtime connections open at once from one address"},
    {"realtime-login-seconds", &Limits::realtime_login_seconds,
     "Time for a new realtime connection to log in"},
    {"rendezvous-connections", &Limits::rendezvous_connections,
     "Rendezvous connections open at once"},
    {"rendezvous-connections-per-address", &Limits::rendezvous_connections_per_address,
     "Rendezvous connections open at once from one address"},
    {"rendezvous-first-frame-seconds", &Limits::rendezvous_first_frame_seconds,
     "Time for a new rendezvous connection to say anything"},
    {"rendezvous-waiting-seconds", &Limits::rendezvous_waiting_seconds,
     "Time a logged-in rendezvous device may wait in silence"},
    {"rendezvous-devices-per-address", &Limits::rendezvous_devices_per_address,
     "Rendezvous devices logged in over UDP from one address"},
    {"master-hosts-per-address", &Limits::master_hosts_per_address,
     "Hosts waiting on the master server from one address"},
    {"logins-before-delay", &Limits::logins_before_delay,
     "Failed logins in a row from one address before each further one must wait"},
    {"logins-before-account-delay", &Limits::logins_before_account_delay,
     "Failed logins to one account before the addresses that failed must wait"},
    {"login-delay-seconds", &Limits::login_delay_seconds, "The first wait, doubled each time"},
    {"longest-login-delay-seconds", &Limits::longest_login_delay_seconds, "The longest wait"},
    {"memory-megabytes", &Limits::memory_megabytes,
     "Megabytes held for clients at once, by all services"},
};

}  // namespace soccer::server
