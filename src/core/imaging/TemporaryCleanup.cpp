/*
 * Keeps a lock-free list of temporary files to unlink if a signal ends the process, and sweeps up
 * files left by processes that have gone. Arming an object installs the handlers once, claims a
 * slot, fills in the path and only then marks it armed; disarming hands the slot back for reuse.
 * The handler shares nothing with the other threads but that list and the atomic state of its
 * slots. The naming and sweeping functions are tied by the name's format: the process id written
 * by one is read back by ownerOf for the other.
 */
#include "imaging/TemporaryCleanup.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphmason::imaging {

// One armed path. Slots are never freed: the signal handler walks them while other threads arm and
// disarm, so it may only ever meet a slot that is free, being filled, or armed.
struct ArmedTemporary::Slot {
    // A slot goes from free to filling to armed and back to free. The handler acts on armed alone,
    // so a half-written path is never unlinked.
    enum : int { free = 0, filling = 1, armed = 2 };
    std::atomic<int> state{free};
    // A fixed array inside the slot, so that arming needs no further allocation and the handler
    // follows no pointer that could be freed.
    char path[PATH_MAX]{};
    // Set before the slot is published and not changed afterwards, which lets readers walk the
    // list without a lock.
    Slot* next = nullptr;
};

namespace {

std::atomic<ArmedTemporary::Slot*> slots{nullptr};
// The longest name of a file in a folder.
constexpr std::size_t maxNameBytes = NAME_MAX;
constexpr int cleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Runs as a signal handler, so it keeps to atomic loads and async-signal-safe calls: no locks, no
// allocation. The raised signal is blocked while the handler runs and is delivered with the
// default action once it returns, so the parent sees the process ended by that signal.
extern "C" void removeArmedAndEnd(int signal) {
    for (ArmedTemporary::Slot* slot = slots.load(); slot != nullptr; slot = slot->next) {
        if (slot->state.load() == ArmedTemporary::Slot::armed) {
            ::unlink(slot->path);
        }
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
}

// Only where nobody else has taken the signal: the window's or a caller's own handling stays.
void installHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : cleanedSignals) {
            // With a null new action, sigaction only reports the current one. An ignored signal,
            // such as SIGHUP under nohup, is not SIG_DFL and so stays ignored.
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
                (current.sa_flags & SA_SIGINFO) != 0) {
                continue;
            }
            struct sigaction handler {};
            handler.sa_handler = removeArmedAndEnd;
            sigemptyset(&handler.sa_mask);
            // Blocks all three signals during the handler, so that a second one cannot interrupt
            // the removal.
            for (const int other : cleanedSignals) {
                sigaddset(&handler.sa_mask, other);
            }
            ::sigaction(signal, &handler, nullptr);
        }
    });
}

// Reuses a free slot if the compare-and-exchange wins it, otherwise adds one at the head of the
// list. Either way the caller alone holds the slot, in the filling state, and must store the next
// state.
ArmedTemporary::Slot* claimSlot() {
    for (ArmedTemporary::Slot* slot = slots.load(); slot != nullptr; slot = slot->next) {
        int expected = ArmedTemporary::Slot::free;
        if (slot->state.compare_exchange_strong(expected, ArmedTemporary::Slot::filling)) {
            return slot;
        }
    }
    auto* slot = new ArmedTemporary::Slot;
    slot->state.store(ArmedTemporary::Slot::filling);
    // A failed exchange reloads head, so next is set again on each turn before the slot becomes
    // visible.
    ArmedTemporary::Slot* head = slots.load();
    do {
        slot->next = head;
    } while (!slots.compare_exchange_weak(head, slot));
    return slot;
}

bool isDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isAlphanumeric(std::string_view text) {
    return !text.empty() &&
           text.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
               std::string_view::npos;
}

// The process id in ".NAME.PID-PART.tmp", or 0 for another name.
pid_t ownerOf(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() < 8 || name.front() != '.' || !name.ends_with(suffix)) {
        return 0;
    }
    const std::string_view stem = name.substr(0, name.size() - suffix.size());
    const std::size_t dot = stem.rfind('.');
    if (dot == 0 || dot == std::string_view::npos) {
        return 0;
    }
    const std::string_view tail = stem.substr(dot + 1);
    const std::size_t dash = tail.find('-');
    // The last dot of the stem separates the id, so dots in the target's name do no harm:
    // ".b.png.123-00ff.tmp" gives the tail "123-00ff" and the id 123. At most nine digits are
    // accepted, which keeps the number within 32 bits and stol from throwing.
    if (dash == std::string_view::npos || !isDigits(tail.substr(0, dash)) ||
        !isAlphanumeric(tail.substr(dash + 1)) || dash > 9) {
        return 0;
    }
    return pid_t(std::stol(std::string(tail.substr(0, dash))));
}

// Signal 0 sends nothing and only checks the process. Only ESRCH proves it gone; a refusal for
// lack of permission means that it exists. The id must be positive, as kill gives zero and
// negative values other meanings.
bool running(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

// A path that does not fit with its terminating zero leaves the object unarmed, and disarm() then
// does nothing. The armed state is stored last, after the whole path is in place.
ArmedTemporary::ArmedTemporary(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return;
    }
    installHandlers();
    slot_ = claimSlot();
    std::memcpy(slot_->path, path.c_str(), path.size() + 1);
    slot_->state.store(Slot::armed);
}

ArmedTemporary& ArmedTemporary::operator=(ArmedTemporary&& other) noexcept {
    // The slot held so far is released first, and without the test a self-assignment would disarm
    // the file. The slot taken over stays armed throughout.
    if (this != &other) {
        disarm();
        slot_ = other.slot_;
        other.slot_ = nullptr;
    }
    return *this;
}

void ArmedTemporary::disarm() {
    if (slot_ != nullptr) {
        slot_->state.store(Slot::free);
        slot_ = nullptr;
    }
}

std::string temporaryNameFor(const std::string& target) {
    std::uint64_t random = 0;
    while (::getrandom(&random, sizeof random, 0) != ssize_t(sizeof random)) {
        if (errno != EINTR) {
            break;
        }
    }
    char part[17];
    static const char digits[] = "0123456789abcdef";
    // Sixteen hexadecimal digits, lowest four bits first: a value ending in 0x1a starts the part
    // with "a1".
    for (int i = 0; i < 16; ++i) {
        part[i] = digits[(random >> (4 * i)) & 0xf];
    }
    part[16] = '\0';
    std::filesystem::path name(target);
    const std::string suffix = "." + std::to_string(::getpid()) + "-" + part + ".tmp";
    // A target whose name is near the longest a folder takes lends the temporary name only its start.
    const std::string title = name.filename().string().substr(0, maxNameBytes - 1 - suffix.size());
    name.replace_filename("." + title + suffix);
    return name.string();
}

void removeStaleTemporaries(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    {
        const std::lock_guard lock(mutex);
        // The folder is recorded before the sweep and the lock covers only the set, so a second
        // caller returns at once, even while the first is still sweeping. Folders are compared as
        // spelled.
        if (!cleaned.insert(folder).second) {
            return;
        }
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return;
    }
    const pid_t self = ::getpid();
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const pid_t owner = ownerOf(name);
        // Files of this process may be in use, and so may those of one still running.
        if (owner <= 0 || owner == self || running(owner)) {
            continue;
        }
        // lstat does not follow links, so a symbolic link with a matching name fails the
        // regular-file test and is left alone.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            ::unlink(entry.path().c_str());
        }
    }
}

} // namespace glyphmason::imaging
