#pragma once

#include <functional>

namespace glyphmason::session {

// What a long command tells while it runs, and how it learns that the user cancelled it. The work may
// run on a thread of its own: whatever changes the working set or talks to the user goes through
// `apply`, which runs it where the window lives and waits for it.
class TaskProgress {
public:
    virtual ~TaskProgress() = default;
    // `done` of `total` steps.
    virtual void step(int done, int total) = 0;
    [[nodiscard]] virtual bool cancelled() = 0;
    virtual void apply(const std::function<void()>& change) = 0;
};

// Runs everything at once where it is called, and is never cancelled: the command line and the tests.
class ImmediateProgress : public TaskProgress {
public:
    void step(int /*done*/, int /*total*/) override {}
    [[nodiscard]] bool cancelled() override { return false; }
    void apply(const std::function<void()>& change) override { change(); }
};

} // namespace glyphmason::session
