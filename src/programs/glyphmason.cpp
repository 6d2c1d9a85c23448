#include "mainwindow/Application.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv) {
    // Past the file-size limit a write fails and is reported, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphmason"));
    glyphmason::mainwindow::Application application;
    return application.run();
}
