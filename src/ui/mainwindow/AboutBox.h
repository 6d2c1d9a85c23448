#pragma once

#include "model/Version.h"

#include <QDialog>

#include <string>

namespace glyphmason::mainwindow {

// The About box's first line and the window's title.
inline const std::string productNameAndVersion = "Glyphmason V" + std::string(model::version);

// Box 100: the program icon, the product name and version, and OK.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent);
};

} // namespace glyphmason::mainwindow
