#pragma once
// The sockets of the connections a server accepted on a loopback port, found
// among the process's open files: the HTTP library keeps them to itself, and
// a stop has to cut the idle ones instead of waiting out their keep-alive.
#include <vector>

namespace localserver {

// Every open socket of this process whose local end is `port` and which has a
// peer (so not the listening socket, and not a client's own connection to it).
std::vector<int> AcceptedSockets(int port);

// Shuts both directions of each accepted socket: a connection waiting for its
// next request reads the end at once and closes. The number cut.
int CutAcceptedConnections(int port);

}  // namespace localserver
