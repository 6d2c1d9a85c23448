// The main of a fuzz target built without libFuzzer (the test command builds every target this way):
//   TARGET CORPUS_FOLDER [RUNS]
// runs every file of the folder as it is, then RUNS inputs made from them by a fixed sequence of
// mutations (bit flips, bytes set to edge values, blocks dropped, repeated or cut off), the same on
// every run, so that a failure found once is found again. A crash or an abort fails the test at once;
// the input that caused it is written to TARGET-crash (in the working folder) first.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// xorshift64: small, fast and the same everywhere.
class Sequence {
public:
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : std::size_t(next() % bound); }

private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

Bytes mutated(const Bytes& seed, Sequence& sequence) {
    static constexpr std::uint8_t edges[] = {0x00, 0x01, 0x7f, 0x80, 0xfe, 0xff};
    Bytes input = seed;
    const std::size_t steps = 1 + sequence.below(4);
    for (std::size_t step = 0; step < steps; ++step) {
        const std::size_t at = sequence.below(input.size());
        switch (sequence.below(6)) {
        case 0:
            if (!input.empty()) {
                input[at] = std::uint8_t(input[at] ^ (1u << sequence.below(8)));
            }
            break;
        case 1:
            if (!input.empty()) {
                input[at] = edges[sequence.below(std::size(edges))];
            }
            break;
        case 2:
            if (!input.empty()) {
                input[at] = std::uint8_t(sequence.next());
            }
            break;
        case 3: {
            const std::size_t length = std::min(input.size() - at, 1 + sequence.below(16));
            input.erase(input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(at + length));
            break;
        }
        case 4: {
            const std::size_t length = std::min(input.size() - at, 1 + sequence.below(64));
            const Bytes block(input.begin() + std::ptrdiff_t(at),
                              input.begin() + std::ptrdiff_t(at + length));
            input.insert(input.begin() + std::ptrdiff_t(sequence.below(input.size() + 1)), block.begin(),
                         block.end());
            break;
        }
        default:
            input.resize(at);
            break;
        }
    }
    return input;
}

// What the crash handler reads: plain storage that no destructor touches, so a sanitizer that aborts
// after main has returned (a leak report at exit) still finds it intact.
char crashPath[4096];
const std::uint8_t* volatile runningData = nullptr;
volatile std::size_t runningSize = 0;
volatile std::sig_atomic_t handling = 0;

// Only async-signal-safe calls: the input is written with open and write, then the process ends with
// the signal's status. A second signal while writing ends it at once.
void writeRunningInputAndExit(int signal) {
    if (handling != 0) {
        _exit(128 + signal);
    }
    handling = 1;
    const std::uint8_t* data = runningData;
    std::size_t left = runningSize;
    if (data != nullptr) {
        const int file = open(crashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        while (file >= 0 && left > 0) {
            const ssize_t written = write(file, data, left);
            if (written <= 0) {
                break;
            }
            data += written;
            left -= std::size_t(written);
        }
        if (file >= 0) {
            close(file);
        }
    }
    _exit(128 + signal);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizerReportsFaults = true;
#elif defined(__has_feature)
constexpr bool sanitizerReportsFaults = __has_feature(address_sanitizer);
#else
constexpr bool sanitizerReportsFaults = false;
#endif

// Under AddressSanitizer a fault is the sanitizer's to report (with its stack); it then aborts, and the
// abort is caught here.
void catchCrashes() {
    struct sigaction action {};
    action.sa_handler = writeRunningInputAndExit;
    sigemptyset(&action.sa_mask);
    sigaction(SIGABRT, &action, nullptr);
    if (!sanitizerReportsFaults) {
        for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
            sigaction(signal, &action, nullptr);
        }
    }
}

void run(const Bytes& input) {
    runningSize = input.size();
    runningData = input.data();
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
    runningData = nullptr;
    runningSize = 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER [RUNS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    const long runs = argc == 3 ? std::atol(argv[2]) : 0;
    const std::string crashName = std::filesystem::path(argv[0]).filename().string() + "-crash";
    if (crashName.size() >= sizeof crashPath) {
        std::fprintf(stderr, "%s: the name of the crash file is too long\n", argv[0]);
        return 2;
    }
    std::memcpy(crashPath, crashName.c_str(), crashName.size() + 1);
    catchCrashes();

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seeds in %s\n", argv[0], corpus.c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    for (const Bytes& seed : seeds) {
        run(seed);
    }
    Sequence sequence;
    for (long n = 0; n < runs; ++n) {
        run(mutated(seeds[std::size_t(n) % seeds.size()], sequence));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A leak is reported after this, at exit.
    std::printf("%zu seeds and %ld mutated inputs in %.1f s, no crash\n", seeds.size(), runs, seconds);
    return 0;
}
