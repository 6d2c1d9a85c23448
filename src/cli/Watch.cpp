/*
 * Runs a build, then repeats it when a file it read changes, until SIGINT or SIGTERM arrives. Both
 * signals are blocked and taken through a signalfd, so one poll waits for them and for inotify
 * events together. FolderWatch watches the folders of the files the last build read and picks out
 * the events that concern them. A change does not start a build at once: it restarts a quiet time,
 * and the build runs when that passes undisturbed.
 */
#include "cli/Watch.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace glyphmason::cli {

namespace {

// A file descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

// The folders of the files, each watched for files written, made, moved in or out and removed; the
// names of the files watched in each.
class FolderWatch {
public:
    explicit FolderWatch(int inotify) : inotify_(inotify) {}

    // Folders are watched, not files, because a watch follows the inode: a file saved by renaming
    // a new one over it would be lost. Starting from nothing makes the watches attach to the
    // folders now at these paths.
    void watch(const std::vector<std::string>& files) {
        for (const auto& [descriptor, folder] : folders_) {
            inotify_rm_watch(inotify_, descriptor);
        }
        folders_.clear();
        for (const std::string& file : files) {
            const std::filesystem::path path(file);
            const std::string folder = path.parent_path().empty() ? "." : path.parent_path().string();
            const int descriptor =
                inotify_add_watch(inotify_, folder.c_str(),
                                  IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                      IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF);
            if (descriptor >= 0) {
                // Adding a folder again gives the same descriptor, so a/x.png and a/y.png share
                // one entry with both names.
                folders_[descriptor].insert(path.filename().string());
            }
        }
    }

    // Reads the events waiting; true when one concerns a watched file, or a watched folder itself.
    [[nodiscard]] bool changed() const {
        alignas(inotify_event) char buffer[16384];
        bool any = false;
        // Reads until the queue is empty, which needs a non-blocking descriptor: a read with
        // nothing waiting must fail instead of stalling.
        for (;;) {
            const ssize_t length = ::read(inotify_, buffer, sizeof buffer);
            if (length <= 0) {
                return any;
            }
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const auto folder = folders_.find(event->wd);
                if (folder != folders_.end() && ((event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) != 0 ||
                                                 (event->len > 0 && folder->second.contains(event->name)))) {
                    any = true;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    int inotify_;
    std::map<int, std::set<std::string>> folders_;
};

} // namespace

// The mask is per thread and inherited, so call this before starting threads; one that leaves the
// signals unblocked could take them and end the process.
void holdStopSignals() {
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int watchAndBuild(Console& console, const Build& build) {
    holdStopSignals();
    const sigset_t held = stopSignals();
    const Descriptor signals(signalfd(-1, &held, SFD_CLOEXEC | SFD_NONBLOCK));
    const Descriptor inotify(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    // Saved now because the build may overwrite errno. The build still runs once when watching is
    // impossible.
    const int watchError = signals.get() < 0 || inotify.get() < 0 ? errno : 0;
    std::vector<std::string> read;
    int status = build(read);
    if (watchError != 0) {
        console.error("--watch", std::string("the files cannot be watched: ") + std::strerror(watchError));
        return status;
    }
    FolderWatch folders(inotify.get());
    folders.watch(read);
    console.line("watching " + std::to_string(read.size()) + " files; Ctrl+C stops");
    // -1: no change waiting; otherwise the quiet that must follow the last change.
    int timeout = -1;
    for (;;) {
        pollfd waiting[2] = {{signals.get(), POLLIN, 0}, {inotify.get(), POLLIN, 0}};
        const int ready = ::poll(waiting, 2, timeout);
        // On EINTR revents stay zero, so the loop just polls again.
        if (ready < 0 && errno != EINTR) {
            console.error("--watch", std::string("watching stopped: ") + std::strerror(errno));
            return status;
        }
        // Checked before the changes, so that a stop wins; one arriving during a build stays
        // pending and is seen at the next poll.
        if ((waiting[0].revents & POLLIN) != 0) {
            return status;
        }
        if ((waiting[1].revents & POLLIN) != 0) {
            if (folders.changed()) {
                timeout = watchQuietMilliseconds;
            }
            continue;
        }
        if (ready == 0 && timeout >= 0) {
            timeout = -1;
            status = build(read);
            // A picture replaced under a folder that was itself replaced is found at its new place.
            folders.watch(read);
        }
    }
}

} // namespace glyphmason::cli
