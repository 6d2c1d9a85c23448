#include "mainwindow/Application.h"
#include "mainwindow/MainDialog.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphmason"));
    return glyphmason::mainwindow::runApplication(
        [] { return glyphmason::mainwindow::MainDialog::create(); });
}
