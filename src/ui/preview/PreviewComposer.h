#pragma once

#include "exporting/StripPreview.h"

#include <QObject>

#include <memory>
#include <optional>
#include <thread>

namespace glyphmason::preview {

// Composes preview strips on a thread of its own, one at a time. A request made while one is being
// composed waits; a later request replaces a waiting one, so the last request always wins and the
// window never waits for a composition.
class PreviewComposer : public QObject {
    Q_OBJECT

public:
    explicit PreviewComposer(QObject* parent = nullptr);
    ~PreviewComposer() override;
    PreviewComposer(const PreviewComposer&) = delete;
    PreviewComposer& operator=(const PreviewComposer&) = delete;
    PreviewComposer(PreviewComposer&&) = delete;
    PreviewComposer& operator=(PreviewComposer&&) = delete;

    void request(exporting::PreviewJob job);
    // A composition is running or waiting.
    [[nodiscard]] bool busy() const { return running_ || pending_.has_value(); }

signals:
    // On the thread of the composer's owner, in the order of the requests composed.
    void composed(std::shared_ptr<const glyphmason::exporting::PreviewStrip> strip);

private:
    void start(exporting::PreviewJob job);
    void finished(const std::shared_ptr<const exporting::PreviewStrip>& strip);

    std::thread worker_;
    bool running_ = false;
    std::optional<exporting::PreviewJob> pending_;
};

} // namespace glyphmason::preview
