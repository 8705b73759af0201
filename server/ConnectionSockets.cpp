/*
 * Walks the process's open descriptors in /proc/self/fd, picks the IPv4 sockets connected on a
 * local port, and shuts them down on request. The descriptors themselves stay open, because
 * closing them is left to their owner.
 */
#include "ConnectionSockets.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>

namespace localserver {
namespace {

bool IsAcceptedOn(int fd, int port) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) return false;
    sockaddr_in local{}, peer{};
    socklen_t length = sizeof local;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET ||
        ntohs(local.sin_port) != port)
        return false;
    length = sizeof peer;
    // A listening socket has no peer, so this call fails on it and leaves it out.
    return getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
}

}  // namespace

std::vector<int> AcceptedSockets(int port) {
    std::vector<int> found;
    if (port <= 0) return found;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return found;
    const int own = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers, and the descriptor of this listing itself,
        // which closedir releases below.
        if (end == entry->d_name || *end != '\0' || fd == own) continue;
        if (IsAcceptedOn(static_cast<int>(fd), port)) found.push_back(static_cast<int>(fd));
    }
    closedir(folder);
    return found;
}

int CutAcceptedConnections(int port) {
    int cut = 0;
    for (int fd : AcceptedSockets(port))
        if (::shutdown(fd, SHUT_RDWR) == 0) ++cut;
    return cut;
}

}  // namespace localserver
