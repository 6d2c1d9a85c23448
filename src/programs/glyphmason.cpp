#include "mainwindow/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphmason"));
    glyphmason::mainwindow::Application application;
    return application.run();
}
