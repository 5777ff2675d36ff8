#pragma once

namespace soccer::server {

// Where the services other than the web server listen. In a server's options 0 picks a free port.
struct Ports {
  int realtime_tcp = 0;
  int realtime_udp = 0;
  int master = 0;
  int rendezvous_tcp = 0;
  int rendezvous_udp = 0;
  int punch = 0;
};

}  // namespace soccer::server
