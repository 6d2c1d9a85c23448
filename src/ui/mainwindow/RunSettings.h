#pragma once

#include "session/UserDialogs.h"

#include <QByteArray>
#include <QString>

namespace glyphmason::mainwindow {

// What the program remembers from one run to the next, in the user's settings: where the main window
// stood and the folder each file chooser was last left in. The strip options are not among them: every
// run starts with their initial values.
namespace runsettings {

[[nodiscard]] QByteArray windowGeometry();
void setWindowGeometry(const QByteArray& geometry);

// The last folder of the chooser, or an empty text when it has none yet (or it no longer exists).
[[nodiscard]] QString chooserFolder(const session::FileChooser& chooser);
// Remembers the folder of the file chosen last.
void rememberChosenFile(const session::FileChooser& chooser, const QString& path);

} // namespace runsettings

} // namespace glyphmason::mainwindow
