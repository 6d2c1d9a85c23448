/*
 * Passes each job to a worker thread and brings the strip back by a queued call. The flags are
 * changed only on the composer's own thread, so they need no lock; request() must be called there.
 */
#include "preview/PreviewComposer.h"

#include <utility>

namespace glyphmason::preview {

PreviewComposer::PreviewComposer(QObject* parent) : QObject(parent) {}

PreviewComposer::~PreviewComposer() {
    // What the thread posts after this point is dropped with the object.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void PreviewComposer::request(exporting::PreviewJob job) {
    if (running_) {
        pending_ = std::move(job);
        return;
    }
    start(std::move(job));
}

void PreviewComposer::start(exporting::PreviewJob job) {
    // This thread has already posted its result, so the wait is short; assigning over a joinable
    // std::thread would terminate the program.
    if (worker_.joinable()) {
        worker_.join();
    }
    running_ = true;
    worker_ = std::thread([this, job = std::move(job)] {
        auto strip = std::make_shared<const exporting::PreviewStrip>(exporting::composePreview(job));
        QMetaObject::invokeMethod(
            this, [this, strip] { finished(strip); }, Qt::QueuedConnection);
    });
}

void PreviewComposer::finished(const std::shared_ptr<const exporting::PreviewStrip>& strip) {
    running_ = false;
    if (pending_) {
        exporting::PreviewJob next = std::move(*pending_);
        pending_.reset();
        start(std::move(next));
    }
    // Sent after the next start, so busy() is still true in the slots when another job follows.
    emit composed(strip);
}

} // namespace glyphmason::preview
