/*
 * Starts Qt, names the application and hands runApplication a function that creates the main
 * dialog.
 */
#include "app/window/Application.h"
#include "app/window/MainDialog.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphmason"));
    return glyphmason::app::runApplication([] { return glyphmason::app::MainDialog::create(); });
}
