#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

class QMimeData;

namespace glyphmason::listview {

// A drop target that takes only the formats it was told to accept. On entry it picks the first of
// them that the dragged data offers and keeps that data for the moves that follow; its handlers
// offer actions, and the keys held choose among them (filterDropAction). Points are in the target
// window's client pixels.
class ListDropTarget {
public:
    virtual ~ListDropTarget() = default;

    void addFormat(const QString& format);

    // Each answers with the action the drag is to show; IgnoreAction refuses.
    [[nodiscard]] Qt::DropAction dragEnter(const QMimeData* data, Qt::KeyboardModifiers keys,
                                           const QPoint& point);
    [[nodiscard]] Qt::DropAction dragOver(Qt::KeyboardModifiers keys, const QPoint& point);
    void dragLeave();
    // `allowed` are the actions the drag's source allows. The data is read afresh for the drop.
    [[nodiscard]] Qt::DropAction drop(const QMimeData* data, Qt::KeyboardModifiers keys,
                                      Qt::DropActions allowed, const QPoint& point);

    // The drag in progress offers one of the accepted formats.
    [[nodiscard]] bool isAccepted() const { return accepted_; }
    // The data of that format, as read on entry.
    [[nodiscard]] const QByteArray& currentData() const { return currentData_; }

protected:
    // What the target does with the drag; by default it refuses everything.
    [[nodiscard]] virtual Qt::DropActions onDragEnter(const QString& format, const QByteArray& data,
                                                      Qt::KeyboardModifiers keys, const QPoint& point);
    [[nodiscard]] virtual Qt::DropActions onDragOver(const QString& format, const QByteArray& data,
                                                     Qt::KeyboardModifiers keys, const QPoint& point);
    // False when the drop did not take place.
    [[nodiscard]] virtual bool onDrop(const QString& format, const QByteArray& data, Qt::DropAction action,
                                      const QPoint& point);
    virtual void onDragLeave() {}

private:
    void forgetDrag();

    QStringList acceptedFormats_;
    bool accepted_ = false;
    QString currentFormat_;
    QByteArray currentData_;
};

} // namespace glyphmason::listview
