// Saving and loading a workspace of many items with three effects each. The items' pictures do not
// exist, so a load tries each file and goes on without decoding. "per_item" is the time per item;
// it should stay flat from 1,000 to 20,000 items (linear growth), and the oN fit shows the same.
#include "session/WorkingSet.h"
#include "workspace/WorkspaceFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace glyphmason;
using model::Effect;
using model::EffectKind;

// The id comes from the caller, which has to keep ids distinct; nothing here checks them.
Effect makeEffect(EffectKind kind, std::vector<model::EffectParameter> parameters, std::int32_t id) {
    Effect effect;
    effect.kind = kind;
    effect.parameters = std::move(parameters);
    effect.id = id;
    return effect;
}

// Puts items straight into the list with a null picture, so the set-up reads no image file. Effect
// ids run on from item to item: item 0 gets 0, 1 and 2, item 1 gets 3, 4 and 5.
void fill(session::WorkingSet& workingSet, int itemCount) {
    for (int i = 0; i < itemCount; ++i) {
        model::ImageItem item(true, "CMD_ICON_" + std::to_string(i),
                              "/nonexistent/glyphmason-bench/icons/icon_" + std::to_string(i) + ".png",
                              nullptr);
        item.description = "24 X 24, 32BPP, Transparent";
        item.effects = {makeEffect(EffectKind::Negative, {}, 3 * i),
                        makeEffect(EffectKind::ShiftRgb,
                                   {std::int32_t{10}, std::int32_t{-20}, std::int32_t{0}}, 3 * i + 1),
                        makeEffect(EffectKind::Rotate, {90.0f}, 3 * i + 2)};
        workingSet.list.items().push_back(std::move(item));
    }
}

// Holds a path in the temporary folder for one benchmark run; the file exists from construction
// and is removed on destruction.
class TemporaryFile {
public:
    TemporaryFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphmason-bench-XXXXXX").string();
        // mkstemp overwrites the X's in place, so the pattern must be a writable string, and it
        // holds the real path afterwards.
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            std::abort();
        }
        // Only the name is needed, since saving and loading open the file by path.
        close(fd);
        path_ = pattern;
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Inverting the rate turns items per second into seconds per item: 1,000 items over 50 iterations
// in 2 s is 25,000 items per second, shown as 40 microseconds.
void setPerItem(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void saveWorkspace(benchmark::State& state) {
    session::WorkingSet workingSet;
    fill(workingSet, static_cast<int>(state.range(0)));
    TemporaryFile file;
    for ([[maybe_unused]] auto _ : state) {
        if (workspace::saveWorkspaceTo(workingSet, file.path()) != workspace::SaveStatus::Success) {
            state.SkipWithError("save failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    setPerItem(state);
}

void loadWorkspace(benchmark::State& state) {
    TemporaryFile file;
    {
        session::WorkingSet workingSet;
        fill(workingSet, static_cast<int>(state.range(0)));
        if (workspace::saveWorkspaceTo(workingSet, file.path()) != workspace::SaveStatus::Success) {
            state.SkipWithError("save failed");
            return;
        }
    }
    // Kept across iterations, so from the second one on each load meets the items of the last. The
    // count check then also proves that a load replaces them: appending would give 2,000 instead
    // of 1,000.
    session::WorkingSet loaded;
    for ([[maybe_unused]] auto _ : state) {
        if (workspace::loadWorkspaceFrom(loaded, file.path()) != workspace::LoadStatus::Success ||
            loaded.list.itemCount() != state.range(0)) {
            state.SkipWithError("load failed");
            break;
        }
    }
    setPerItem(state);
}

BENCHMARK(saveWorkspace)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(loadWorkspace)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
