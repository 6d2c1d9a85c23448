// The main of a fuzz target built without libFuzzer (the test command builds every target this way):
//   TARGET CORPUS_FOLDER [RUNS]
// runs every file of the folder as it is, then RUNS inputs made from them by a fixed sequence of
// mutations (bit flips, bytes set to edge values, blocks dropped, repeated or cut off), the same on
// every run, so that a failure found once is found again. A crash or an abort fails the test; the
// input that caused it is written to TARGET-crash (in the working folder) first.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

std::string crashFile;
Bytes current;

void writeCurrentAndDie(int signal) {
    if (std::FILE* file = std::fopen(crashFile.c_str(), "wb")) {
        std::fwrite(current.data(), 1, current.size(), file);
        std::fclose(file);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void run(const Bytes& input) {
    current = input;
    LLVMFuzzerTestOneInput(current.empty() ? nullptr : current.data(), current.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER [RUNS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    const long runs = argc == 3 ? std::atol(argv[2]) : 0;
    crashFile = std::filesystem::path(argv[0]).filename().string() + "-crash";
    std::signal(SIGABRT, writeCurrentAndDie);
    std::signal(SIGSEGV, writeCurrentAndDie);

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
    std::printf("%zu seeds and %ld mutated inputs in %.1f s, no failure\n", seeds.size(), runs, seconds);
    return 0;
}
