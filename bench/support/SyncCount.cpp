// Loaded into a child process (LD_PRELOAD) by the start-up benchmark: counts
// the process's syncs to the disk and, at its exit, adds the count as one line
// to the file named by ORCHARD_SYNC_COUNT_FILE.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> g_syncs{0};

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void Report() {
    const char* path = std::getenv("ORCHARD_SYNC_COUNT_FILE");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%ld\n", g_syncs.load());
        std::fclose(f);
    }
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    ++g_syncs;
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static auto real = Next<int (*)(int)>("fdatasync");
    ++g_syncs;
    return real(fd);
}
