#include "mainwindow/Application.h"
#include "mainwindow/StartupArguments.h"

#include <QApplication>
#include <QStringList>

#include <csignal>
#include <iostream>

namespace {

std::vector<std::string> argumentsAfterName(const QStringList& arguments) {
    std::vector<std::string> result;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        result.push_back(arguments[i].toStdString());
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    // Past the file-size limit a write fails and is reported, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    using glyphmason::mainwindow::StartupArguments;
    // --help and --version answer without a screen, before Qt looks for one.
    const StartupArguments early =
        glyphmason::mainwindow::parseStartupArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (early.action == StartupArguments::Action::Help) {
        std::cout << glyphmason::mainwindow::startupUsageText();
        return 0;
    }
    if (early.action == StartupArguments::Action::Version) {
        std::cout << glyphmason::mainwindow::startupVersionText() << '\n';
        return 0;
    }

    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphmason"));
    QApplication::setOrganizationName(QStringLiteral("Glyphmason"));
    QApplication::setOrganizationDomain(QStringLiteral("glyphmason.org"));
    // Lets the desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.glyphmason.Glyphmason"));
    // Qt has taken its own options (-platform, ...) from the arguments by now.
    const StartupArguments arguments =
        glyphmason::mainwindow::parseStartupArguments(argumentsAfterName(QApplication::arguments()));
    if (arguments.action == StartupArguments::Action::UsageError) {
        std::cerr << "glyphmason: " << arguments.error << "\nTry 'glyphmason --help'.\n";
        return 2;
    }
    glyphmason::mainwindow::Application application;
    return application.run(arguments);
}
