#include "sandbox/Worker.h"

#include "sandbox/Channel.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace glyphmason::sandbox {

namespace {

// A helper that ended holding at least this share of its memory limit ran out of it.
constexpr std::uint64_t outOfMemoryShare = 2;

// The environment of a helper: ours, and in a sanitizer's build the resident-memory limit that stands
// for the address-space limit (the sanitizers reserve far more address space than any limit allows).
std::vector<std::string> helperEnvironment(std::uint64_t addressSpaceBytes) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
#ifdef GLYPHMASON_SANITIZED
    const std::string limit = "hard_rss_limit_mb=" + std::to_string(addressSpaceBytes / (1024 * 1024));
    for (const char* name : {"ASAN_OPTIONS", "TSAN_OPTIONS"}) {
        const std::string prefix = std::string(name) + "=";
        bool found = false;
        for (std::string& entry : entries) {
            if (entry.starts_with(prefix)) {
                entry += ":" + limit;
                found = true;
            }
        }
        if (!found) {
            entries.push_back(prefix + limit);
        }
    }
#else
    static_cast<void>(addressSpaceBytes);
#endif
    return entries;
}

// The address-space limit the helper got; nothing when it could not be limited.
std::optional<std::uint64_t> limitHelper(pid_t pid, std::uint64_t addressSpaceBytes) {
    const rlimit noCore{0, 0};
    if (::prlimit(pid, RLIMIT_CORE, &noCore, nullptr) != 0) {
        return std::nullopt;
    }
#ifdef GLYPHMASON_SANITIZED
    return addressSpaceBytes;
#else
    // A limit we run under ourselves stays the helper's where it is the lower one.
    rlimit space{};
    if (::prlimit(pid, RLIMIT_AS, nullptr, &space) != 0) {
        return std::nullopt;
    }
    const rlim_t limit = std::min<rlim_t>(addressSpaceBytes, space.rlim_max);
    space.rlim_cur = limit;
    space.rlim_max = limit;
    if (::prlimit(pid, RLIMIT_AS, &space, nullptr) != 0) {
        return std::nullopt;
    }
    return std::uint64_t(limit);
#endif
}

} // namespace

std::unique_ptr<Worker> Worker::start(const std::string& program, std::uint64_t addressSpaceBytes) {
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    // What the libraries print about a damaged document is not ours to show.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> environment = helperEnvironment(addressSpaceBytes);
    std::vector<char*> environmentPointers;
    environmentPointers.reserve(environment.size() + 1);
    for (std::string& entry : environment) {
        environmentPointers.push_back(entry.data());
    }
    environmentPointers.push_back(nullptr);
    std::string name = program;
    char* arguments[] = {name.data(), nullptr};
    // The CPU-time limit ends the helper by SIGXCPU even where we ignore it, and no signal we block
    // stays blocked there.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXCPU);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environmentPointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(sockets[1]);
    if (spawned != 0) {
        ::close(sockets[0]);
        return nullptr;
    }
    std::unique_ptr<Worker> worker(new Worker(pid, sockets[0], addressSpaceBytes));
    // The limits are in force before the helper is given anything to read.
    const std::optional<std::uint64_t> limit = limitHelper(pid, addressSpaceBytes);
    if (!limit) {
        static_cast<void>(worker->finish(true));
        return nullptr;
    }
    worker->addressSpaceBytes_ = *limit;
    return worker;
}

Worker::Worker(pid_t pid, int socket, std::uint64_t addressSpaceBytes)
    : pid_(pid), socket_(socket), addressSpaceBytes_(addressSpaceBytes) {}

Worker::~Worker() {
    if (running()) {
        static_cast<void>(finish(true));
    }
}

Ending Worker::finish(bool kill) {
    ::close(socket_);
    socket_ = -1;
    if (kill) {
        ::kill(pid_, SIGKILL);
    }
    int status = 0;
    rusage usage{};
    pid_t ended = -1;
    do {
        ended = ::wait4(pid_, &status, 0, &usage);
    } while (ended < 0 && errno == EINTR);
    pid_ = -1;
    if (ended < 0) {
        return Ending::Crashed;
    }
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || (kill && WTERMSIG(status) == SIGKILL))) {
        return Ending::OverTime;
    }
    // ru_maxrss is in KiB.
    if (std::uint64_t(usage.ru_maxrss) * 1024 >= addressSpaceBytes_ / outOfMemoryShare) {
        return Ending::OutOfMemory;
    }
    return Ending::Crashed;
}

Exchange Worker::exchange(std::span<const std::uint8_t> request, std::chrono::milliseconds wall) {
    Exchange result;
    if (!running()) {
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + wall;
    if (sendFrame(socket_, wall, false, request, deadline)) {
        if (std::optional<Frame> reply = receiveFrame(socket_, deadline)) {
            result.ending = Ending::Replied;
            result.reply = std::move(reply->body);
            if (reply->last) {
                static_cast<void>(finish(false));
            }
            return result;
        }
    }
    // No reply: the helper is past its deadline, or it has ended on its own.
    const bool pastDeadline = std::chrono::steady_clock::now() >= deadline;
    result.ending = finish(true);
    if (pastDeadline && result.ending == Ending::Crashed) {
        result.ending = Ending::OverTime;
    }
    return result;
}

} // namespace glyphmason::sandbox
