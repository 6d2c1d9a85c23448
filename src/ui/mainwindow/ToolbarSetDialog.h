#pragma once

#include "commands/ToolbarSetCommand.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace glyphmason::mainwindow {

// What "Export toolbar set ..." writes besides the strip: sizes, layout, state strips, cell files and
// manifests. Opened from the Export button's context menu, so the main window's controls stay as they
// are; the window keeps the last choice for the run.
class ToolbarSetDialog : public QDialog {
    Q_OBJECT

public:
    // Entries of the arrangement box, in order.
    enum Arrangement { OneRow = 0, Grid = 1, TopToBottom = 2 };

    ToolbarSetDialog(QWidget* parent, const commands::ToolbarSetChoice& choice);

    // The choice as the controls show it.
    [[nodiscard]] commands::ToolbarSetChoice choice() const;

private:
    QLineEdit* sizes_ = nullptr;
    QComboBox* arrangement_ = nullptr;
    QSpinBox* columns_ = nullptr;
    QSpinBox* padding_ = nullptr;
    QCheckBox* cellFiles_ = nullptr;
    QCheckBox* disabled_ = nullptr;
    QCheckBox* hot_ = nullptr;
    QCheckBox* manifest_ = nullptr;
    QCheckBox* header_ = nullptr;
    QCheckBox* resource_ = nullptr;
};

} // namespace glyphmason::mainwindow
