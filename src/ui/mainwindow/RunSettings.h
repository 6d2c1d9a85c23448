#pragma once

#include "session/UserDialogs.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace glyphmason::mainwindow {

// What the program remembers from one run to the next, in the user's settings: where the main window
// stood, the folder each file chooser was last left in, and the strip options of the last run and of
// each workspace saved.
namespace runsettings {

// The strip options as the window's controls show them (and the toolbar set's choice), as a run left
// them and as each workspace was last saved with; empty when none are kept.
[[nodiscard]] QVariantMap lastOptions();
void setLastOptions(const QVariantMap& options);
[[nodiscard]] QVariantMap workspaceOptions(const QString& workspacePath);
void setWorkspaceOptions(const QString& workspacePath, const QVariantMap& options);

[[nodiscard]] QByteArray windowGeometry();
void setWindowGeometry(const QByteArray& geometry);

// The last folder of the chooser, or an empty text when it has none yet, it no longer exists or it is
// no place for the user's files (see remembersFolder).
[[nodiscard]] QString chooserFolder(const session::FileChooser& chooser, bool forSaving);
// Remembers the folder of `path` for the chooser, when remembersFolder allows it.
void rememberChosenFile(const session::FileChooser& chooser, const QString& path, bool forSaving);
// Whether a chooser may start in `folder`: an existing folder outside the kernel's own file systems
// (/proc, /sys, /dev and their kind, whose files may block a reader), and for a save chooser one the
// user may write into.
[[nodiscard]] bool remembersFolder(const QString& folder, bool forSaving);

} // namespace runsettings

} // namespace glyphmason::mainwindow
