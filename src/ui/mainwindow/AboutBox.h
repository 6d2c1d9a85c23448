#pragma once

#include <QDialog>

namespace glyphmason::mainwindow {

inline constexpr const char* productNameAndVersion = "Glyphmason V1.01";

// Box 100: the program icon, the product name and version, and OK.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent);
};

} // namespace glyphmason::mainwindow
