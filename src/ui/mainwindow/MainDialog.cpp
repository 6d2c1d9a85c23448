/*
 * Builds the main window from a table of controls and connects them to the commands that work on
 * the shared working set. Buttons, shortcuts and the row menu reach their commands by control
 * number, and a common guard reports exhausted memory and refreshes the title afterwards. The
 * options travel as a map between the controls and the stored settings, once per run and once per
 * workspace. Construction order matters, since the preview and the commands use controls and
 * objects made in earlier steps. Leaving by any route passes through one exit command, which may
 * be refused.
 */
#include "mainwindow/MainDialog.h"

#include "colorpicker/ColorPicker.h"
#include "commands/AddFilesCommand.h"
#include "commands/ClearAllCommand.h"
#include "commands/DroppedFilesCommand.h"
#include "commands/ExportCommand.h"
#include "commands/ImportCommand.h"
#include "commands/LoadCommand.h"
#include "commands/SaveCommand.h"
#include "commands/ToPngCommand.h"
#include "commands/UnsavedWork.h"
#include "effectdialogs/EffectDialog.h"
#include "exporting/InterpolationTable.h"
#include "listview/DroppedFiles.h"
#include "listview/ImgListCtrl.h"
#include "mainwindow/AboutBox.h"
#include "mainwindow/Application.h"
#include "mainwindow/MainTemplate.h"
#include "mainwindow/ProgramIcon.h"
#include "mainwindow/RunSettings.h"
#include "mainwindow/ToolbarSetDialog.h"
#include "preview/StripPreviewWindow.h"
#include "widgets/ControlId.h"
#include "widgets/DialogUnits.h"
#include "widgets/FlatButton.h"
#include "workspace/UnsavedChanges.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSettings>
#include <QShortcut>

#include <algorithm>
#include <array>

#include <new>

namespace glyphmason::mainwindow {

namespace {

// The width the other three columns ask for: 26 + 150 + 33.
constexpr int otherColumnsWidth = 209;
constexpr int minimumInterpolationDropWidth = 150;
// The preview's check box, in dialog units: below "&Bottom", in the right-hand column's free space.
constexpr int previewBoxX = 424;
constexpr int previewBoxY = 122;
constexpr int previewBoxWidth = 59;
constexpr int previewBoxHeight = 10;
// "Export toolbar set ..." within reach without a right click: a button below the preview's box.
constexpr int toolbarSetButtonY = 136;
constexpr int toolbarSetButtonHeight = 14;
const QString previewShownKey = QStringLiteral("preview/shown");
// After the window is shown, its frame is looked for every 20 ms, at most 25 times. After about
// half a second the preview is placed anyway, as some window systems never report a frame.
constexpr int previewPlacementInterval = 20;
constexpr int previewPlacementLooks = 25;
// Room left for a window manager's frame when the minimum size is kept within the screen.
constexpr int screenFrameAllowance = 48;
// How long after a change of the list the title looks whether the work is saved.
constexpr int titleRefreshDelay = 100;

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// Without a screen there is nothing to show a window on; the null result makes runApplication end
// with its no-window exit code.
std::unique_ptr<MainDialog> MainDialog::create(session::WorkingSet& workingSet,
                                               session::UserDialogs& dialogs) {
    if (QGuiApplication::primaryScreen() == nullptr) {
        return nullptr;
    }
    return std::make_unique<MainDialog>(workingSet, dialogs);
}

MainDialog::MainDialog(session::WorkingSet& workingSet, session::UserDialogs& dialogs)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      workingSet_(workingSet), dialogs_(dialogs), layout_(this) {
    setObjectName(QStringLiteral("129"));
    setWindowTitle(QString::fromStdString(productNameAndVersion));
    setFont(widgets::dialogFont());
    setModal(false);
    // The order is fixed: buildControls creates the list and the colour button that initialise
    // sets up, initialise creates the option controls that buildPreview hands on, and bindCommands
    // looks up buttons by number, so they must exist by then.
    buildControls();
    initialise();
    buildPreview();
    bindCommands();
    buildRowMenu();
    // Files dropped anywhere on the window outside the list go at its end.
    setAcceptDrops(true);
    connect(list_, &listview::ImgListCtrl::filesDropped, this, &MainDialog::dropFiles);
    // Starting a running timer restarts it, so a burst of list changes leads to one look at the
    // unsaved state, 100 ms after the last of them, instead of one for each change.
    titleRefresh_.setSingleShot(true);
    titleRefresh_.setInterval(titleRefreshDelay);
    connect(&titleRefresh_, &QTimer::timeout, this, &MainDialog::updateTitle);
    connect(list_, &listview::ImgListCtrl::listNotify, &titleRefresh_, qOverload<>(&QTimer::start));
    // Both are watched because key events go to the list itself, while mouse and drop events
    // arrive at its viewport.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    // Where the window stood when the last run ended; the first run keeps it centred.
    restoreGeometry(runsettings::windowGeometry());
}

void MainDialog::buildControls() {
    const widgets::DialogUnits units(font());
    resize(units.size(mainDialogWidth, mainDialogHeight));
    QWidget* previous = nullptr;
    // The table's order is also the tab order: each control that takes focus is chained to the
    // previous one that does, and labels are passed over. Moving a row in the table therefore
    // changes how Tab walks through the window.
    for (const TemplateControl& entry : mainTemplate) {
        QWidget* control = nullptr;
        switch (entry.kind) {
        case ControlKind::PushButton:
            control = new widgets::FlatButton(text(entry.text), this);
            break;
        case ControlKind::Label:
            control = new QLabel(text(entry.text), this);
            break;
        case ControlKind::RightLabel: {
            auto* label = new QLabel(text(entry.text), this);
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            control = label;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(this);
            // Must come before lineEdit() is used, which is null for a combo box that cannot be
            // edited. With NoInsert, typed text stays in the edit field and does not become a new
            // entry, so the indexes of the list stay as they were filled.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // Files dropped on it are for the window, not text for the box.
            combo->lineEdit()->setAcceptDrops(false);
            control = combo;
            break;
        }
        case ControlKind::CheckBox:
            control = new QCheckBox(text(entry.text), this);
            break;
        case ControlKind::NumberBox: {
            auto* box = new QLineEdit(this);
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The pattern keeps signs, points and letters from being typed, but it also matches an
            // empty text and any number of digits. Whoever reads the box must still handle an
            // empty or very large value.
            box->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
            box->setAcceptDrops(false);
            control = box;
            break;
        }
        case ControlKind::ImageList:
            list_ = new listview::ImgListCtrl(workingSet_.list, this);
            control = list_;
            break;
        case ControlKind::ColourButton:
            colourButton_ = new colorpicker::ColorPicker(this);
            control = colourButton_;
            break;
        }
        // This number is how button() and control() find the widget later, so it has to be set
        // before any step that looks a control up.
        widgets::setControlId(control, controlNumber(entry.id));
        QRect place = units.rect(entry.x, entry.y, entry.width, entry.height);
        if (entry.kind == ControlKind::ComboBox) {
            // The template's height is the drop-down's; the box itself is one line high.
            place.setHeight(control->sizeHint().height());
        }
        control->setGeometry(place);
        if (previous != nullptr && control->focusPolicy() != Qt::NoFocus) {
            setTabOrder(previous, control);
        }
        if (control->focusPolicy() != Qt::NoFocus) {
            previous = control;
        }
        layout_.add(control, entry.anchor);
    }
    button(MainControl::ToPngButton)->setDefault(true);
}

// Runs after initialise, because the preview window is given a reference to the option controls
// made there. The check box is the one switch for the preview: the stored setting, the preview's
// own close box and the window's showing all go through its state.
void MainDialog::buildPreview() {
    const widgets::DialogUnits units(font());
    auto* box = new QCheckBox(QStringLiteral("Pre&view"), this);
    widgets::setControlId(box, controlNumber(MainControl::PreviewBox));
    box->setGeometry(units.rect(previewBoxX, previewBoxY, previewBoxWidth, previewBoxHeight));
    layout_.add(box, Anchor::RightEdge);
    preview_ = new preview::StripPreviewWindow(workingSet_, *optionControls_, this);
    // Set before the toggled signal is connected, so restoring the stored state neither writes the
    // setting again nor tries to show the preview. showEvent reads the box and brings the preview
    // up later.
    box->setChecked(QSettings().value(previewShownKey, false).toBool());
    connect(box, &QCheckBox::toggled, this, [this](bool shown) {
        QSettings().setValue(previewShownKey, shown);
        showPreview(shown);
    });
    // Clearing the box emits toggled, which stores the setting as off and hides the preview, so a
    // preview the user closed stays closed in the next run.
    connect(preview_, &preview::StripPreviewWindow::closed, box, [box] { box->setChecked(false); });
    auto* toolbarSet = new widgets::FlatButton(QStringLiteral("T&oolbar set ..."), this);
    widgets::setControlId(toolbarSet, controlNumber(MainControl::ToolbarSetButton));
    toolbarSet->setToolTip(QStringLiteral("Export toolbar set ..."));
    toolbarSet->setGeometry(
        units.rect(previewBoxX, toolbarSetButtonY, previewBoxWidth, toolbarSetButtonHeight));
    layout_.add(toolbarSet, Anchor::RightEdge);
    connect(toolbarSet, &QPushButton::clicked, this, [this] { runGuarded([this] { exportToolbarSet(); }); });
    previewPlacement_.setInterval(previewPlacementInterval);
    connect(&previewPlacement_, &QTimer::timeout, this, [this, box] {
        // Equal rectangles mean that the window has no frame yet, and placePreview needs the
        // frame's margins to set the preview beside the window without overlap. The count is
        // raised only while the frame is missing.
        if (frameGeometry() == geometry() && ++placementLooks_ < previewPlacementLooks) {
            return;
        }
        previewPlacement_.stop();
        showPreview(box->isChecked());
    });
}

// The preview is placed only when it is about to appear. While it is visible, another call leaves
// it where the user has moved it; after being hidden it goes back beside the main window.
void MainDialog::showPreview(bool shown) {
    if (!shown) {
        preview_->hide();
        return;
    }
    if (!isVisible()) {
        // Shown with the main window.
        return;
    }
    if (!preview_->isVisible()) {
        placePreview();
    }
    preview_->show();
}

void MainDialog::placePreview() {
    // Beside the main window, so that it covers none of its controls: right of it, below, left or above,
    // whichever the screen holds; over the window, inside the screen, when none does.
    const QRect main = frameGeometry();
    const QScreen* screen = this->screen();
    // With no screen known, the window's own frame serves as the area. None of the four places
    // outside it can then fit, and the preview ends up over the window.
    const QRect area = screen != nullptr ? screen->availableGeometry() : main;
    // The preview gets a frame like this window's. Its place is given for its client area: whether a
    // hidden window's position counts its frame differs from one window system to another.
    const QRect client = geometry();
    const QMargins frame(client.left() - main.left(), client.top() - main.top(),
                         main.right() - client.right(), main.bottom() - client.bottom());
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    // Never larger than the screen, so that all of it can be seen and its title bar reached.
    const QSize previewSize = preview_->size().boundedTo(area.size() - frameExtra);
    // The size with its frame is never larger than the area, so in the fallback at the end each
    // clamp's lower bound cannot exceed its upper one, which std::clamp requires.
    const QSize size = previewSize + frameExtra;
    const auto place = [this, &frame, &previewSize](const QPoint& frameAt) {
        preview_->setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), previewSize));
    };
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. Take an area of 1920
    // x 1040 at 0,0, a window frame of 700 x 500 at 1100,200 and a preview of 400 x 300 with its
    // frame. Right of the window would be x 1800 to 2199, off the screen; below it is 1100,700,
    // ending at y 999, which fits and is taken.
    const std::array<QPoint, 4> places{
        QPoint(main.right() + 1, main.top()), QPoint(main.left(), main.bottom() + 1),
        QPoint(main.left() - size.width(), main.top()), QPoint(main.left(), main.top() - size.height())};
    for (const QPoint& at : places) {
        if (area.contains(QRect(at, size))) {
            place(at);
            return;
        }
    }
    // Its right edge on the window's, as near the window's top as the screen allows.
    place(QPoint(std::clamp(main.right() + 1 - size.width(), area.left(), area.right() + 1 - size.width()),
                 std::clamp(main.top(), area.top(), area.bottom() + 1 - size.height())));
}

// Sets up everything that needs the controls to exist but no user action yet: the window's minimum
// size and place, the options from the working set, the colour button, the interpolation choices
// and the list's columns. Stored options and geometry are applied later and override what is set
// here.
void MainDialog::initialise() {
    layout_.start();
    setMinimumSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Never a minimum the screen cannot hold with the frame (large scale factors, small screens):
        // the window can always be made to fit.
        setMinimumSize(size().boundedTo(area.size() - QSize(screenFrameAllowance, screenFrameAllowance)));
        move(area.center() - rect().center());
    }
    writeOptions();

    // The current colour stays the default marker, which stands for the default colour.
    colourButton_->setCurrentColour(std::nullopt);
    colourButton_->setDefaultColour(session::defaultBackground);
    colourButton_->setDefaultText(QStringLiteral("Default"));
    colourButton_->setUserDialogs(&dialogs_);
    colourButton_->update();

    // An entry's index in the box is its position in the table, and that index is what
    // shownOptions stores. Reordering the table would make stored settings select another method.
    auto* interpolation = control<QComboBox>(MainControl::InterpolationBox);
    for (const exporting::InterpolationEntry& entry : exporting::interpolationEntries) {
        interpolation->addItem(QString::fromUtf8(entry.text.data(), qsizetype(entry.text.size())));
    }
    interpolation->view()->setMinimumWidth(std::max(minimumInterpolationDropWidth, interpolation->width()));
    // Comes after the entries are added, since an index can only be selected once its entry
    // exists.
    interpolation->setCurrentIndex(exporting::initialInterpolation);
    interpolation->setToolTip(
        QStringLiteral("How pictures are resized to their cells.\nShrinking averages the pixels each cell "
                       "pixel covers, whatever the method,\nexcept \u201cNearest neighbour\u201d, which "
                       "takes the nearest one, so that pixel art keeps its hard edges."));

    list_->setEmptyHint(QStringLiteral("Add pictures with \"Add ...\", or drop them here."));
    workingSet_.list.cellFocus = true;
    list_->viewport()->update();
    workingSet_.effectIds.startFromClock();
    workingSet_.list.appendStandardColumns(list_->clientWidth() - otherColumnsWidth);

    setWindowIcon(programIcon());
    // The export, the toolbar set and the preview all read the options through this object, so it
    // must be there before buildPreview runs and before a command can be started.
    optionControls_ = std::make_unique<QtOptionControls>(this, colourButton_);
}

void MainDialog::writeOptions() {
    const session::StripOptions& options = workingSet_.options;
    // A stored check state outside 0..2 counts as 0.
    const auto checkState = [](std::int32_t state) {
        // The working set counts 1 as checked and 2 as partially checked, while Qt::CheckState has
        // them the other way round (PartiallyChecked is 1, Checked is 2). A plain cast here would
        // swap the two.
        return state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
    };
    control<QCheckBox>(MainControl::AutoCenterBox)->setCheckState(checkState(options.autoCenter));
    control<QCheckBox>(MainControl::AutoResizeBox)->setCheckState(checkState(options.autoResize));
    control<QLineEdit>(MainControl::CellWidthBox)->setText(QString::number(options.cellWidth));
    control<QLineEdit>(MainControl::CellHeightBox)->setText(QString::number(options.cellHeight));
    control<QLineEdit>(MainControl::BitsPerPixelBox)->setText(QString::number(options.bitsPerPixel));
    control<QCheckBox>(MainControl::TransparentBox)->setCheckState(checkState(options.transparent));
}

// Fills the table of commands by control number, then connects each button to its number. The row
// menu and the Save shortcut use the same table, so a command changed here changes for all of
// them.
void MainDialog::bindCommands() {
    session::WorkingSet& ws = workingSet_;
    commands_ = {
        {MainControl::AddButton,
         [this] {
             // Counted before the command so that showAddedRows can tell whether rows were really
             // added; a cancelled file dialog leaves the count, and so the view, unchanged.
             const int countBefore = workingSet_.list.itemCount();
             commands::addFilesCommand(workingSet_, dialogs_);
             fitPathColumn();
             showAddedRows(countBefore);
         }},
        {MainControl::RemoveButton, [this] { removeSelectedRows(); }},
        {MainControl::ClearAllButton, [this] { commands::clearAllCommand(workingSet_, dialogs_); }},
        {MainControl::TopButton, [&ws] { ws.list.moveSelectedTop(); }},
        {MainControl::UpButton, [&ws] { ws.list.moveSelectedUp(); }},
        {MainControl::DownButton, [&ws] { ws.list.moveSelectedDown(); }},
        {MainControl::BottomButton, [&ws] { ws.list.moveSelectedBottom(); }},
        {MainControl::EffectButton,
         [this] {
             effectdialogs::runEffectDialog(
                 workingSet_, dialogs_, [this] { repaintList(); }, this);
         }},
        {MainControl::ToPngButton, [this] { commands::toPngCommand(workingSet_, dialogs_); }},
        {MainControl::ExportButton,
         [this] { commands::exportCommand(workingSet_, *optionControls_, dialogs_); }},
        {MainControl::ImportButton,
         [this] {
             const int countBefore = workingSet_.list.itemCount();
             commands::importCommand(workingSet_, dialogs_);
             fitPathColumn();
             showAddedRows(countBefore);
         }},
        {MainControl::LoadButton,
         [this] {
             // Stored options are looked up by the workspace's path, so they are restored only
             // once the load has succeeded. After any other outcome the controls keep what the
             // user had set.
             if (commands::loadCommand(workingSet_, dialogs_) == workspace::LoadStatus::Success) {
                 restoreWorkspaceOptions();
             }
             fitPathColumn();
         }},
        {MainControl::SaveButton,
         [this] {
             if (commands::saveCommand(workingSet_, dialogs_) == workspace::SaveStatus::Success) {
                 keepWorkspaceOptions();
             }
         }},
        {MainControl::AboutButton,
         [this] {
             AboutBox box(this);
             box.exec();
         }},
        {MainControl::ExitButton, [this] { exitCommand(); }},
    };
    for (const auto& [id, command] : commands_) {
        // The handler outlives the loop, so it keeps its own copy of the number and looks the
        // command up at each click.
        const MainControl commandId = id;
        connect(button(id), &QPushButton::clicked, this, [this, commandId] { runCommand(commandId); });
    }
    // Save writes the open workspace; "Save As" (its context menu, or Ctrl+Shift+S) asks for another.
    QPushButton* saveButton = button(MainControl::SaveButton);
    saveButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(saveButton, &QWidget::customContextMenuRequested, this, [this, saveButton](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Save &As ..."), this, &MainDialog::saveAs);
        menu.exec(saveButton->mapToGlobal(at));
    });
    auto* saveShortcut = new QShortcut(QKeySequence::Save, this);
    connect(saveShortcut, &QShortcut::activated, this, [this] { runCommand(MainControl::SaveButton); });
    auto* saveAsShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
    connect(saveAsShortcut, &QShortcut::activated, this, &MainDialog::saveAs);
    QPushButton* exportButton = button(MainControl::ExportButton);
    exportButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(exportButton, &QWidget::customContextMenuRequested, this, [this, exportButton](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Export toolbar &set ..."), this, &MainDialog::exportToolbarSet);
        menu.exec(exportButton->mapToGlobal(at));
    });
}

// The selection is read before the removal, because afterwards the row numbers are gone. With rows
// 0 to 5 and rows 2 and 4 selected, four rows remain and min(2, 3) selects row 2. If only row 5
// was selected, five remain and min(5, 4) selects the new last row. With nothing selected, or
// nothing left, there is no row to go on with.
void MainDialog::removeSelectedRows() {
    itemlist::ListModel& list = workingSet_.list;
    const std::vector<int> selected = list.selectedItems();
    list.removeSelected();
    // The row now in the first removed one's place is selected, so that Delete goes on with it.
    const int count = list.itemCount();
    if (selected.empty() || count == 0) {
        return;
    }
    const int row = std::min(selected.front(), count - 1);
    list.focusItem = row;
    static_cast<void>(list.selectAt(row, -1, itemlist::NoModifier));
    repaintList();
}

void MainDialog::saveAs() {
    runGuarded([this] {
        if (commands::saveAsCommand(workingSet_, dialogs_) == workspace::SaveStatus::Success) {
            keepWorkspaceOptions();
        }
    });
}

// Only after this call are options stored or restored at all, by run or by workspace; a window
// built without it leaves the stored settings for options alone. The last run's values are laid
// over those writeOptions has shown.
void MainDialog::keepOptionsAcrossRuns() {
    keepOptions_ = true;
    showOptions(runsettings::lastOptions());
}

// Called after the constructor has restored the stored geometry, which may come from a larger
// screen. An available area of 1024 x 728 allows 976 x 680; a window already within that keeps
// both its size and its place, and only one that has to shrink is centred.
void MainDialog::fitScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize fitting = size().boundedTo(area.size() - QSize(screenFrameAllowance, screenFrameAllowance));
    if (fitting != size()) {
        resize(fitting);
        move(area.center() - rect().center());
    }
}

void MainDialog::keepWorkspaceOptions() {
    if (keepOptions_ && !workingSet_.workspacePath.empty()) {
        runsettings::setWorkspaceOptions(QString::fromStdString(workingSet_.workspacePath), shownOptions());
    }
}

void MainDialog::restoreWorkspaceOptions() {
    if (keepOptions_ && !workingSet_.workspacePath.empty()) {
        showOptions(runsettings::workspaceOptions(QString::fromStdString(workingSet_.workspacePath)));
    }
}

// Collects what the controls show, not what the working set holds. Its keys and value types must
// match those in showOptions: a key renamed in one of the two is silently left out when the
// options are read back.
QVariantMap MainDialog::shownOptions() const {
    QVariantMap options;
    for (const MainControl box :
         {MainControl::CellWidthBox, MainControl::CellHeightBox, MainControl::BitsPerPixelBox}) {
        options.insert(QString::number(controlNumber(box)), control<QLineEdit>(box)->text());
    }
    for (const MainControl box :
         {MainControl::TransparentBox, MainControl::AutoResizeBox, MainControl::AutoCenterBox}) {
        options.insert(QString::number(controlNumber(box)), int(control<QCheckBox>(box)->checkState()));
    }
    // A chosen colour is stored as text, for example 255, 128, 0 as "#ff8000". No chosen colour
    // becomes an empty string, which showOptions reads as an invalid colour and turns back into
    // the default marker.
    const colorpicker::PickerColour colour = colourButton_->currentColour();
    options.insert(QStringLiteral("background"),
                   colour ? QColor(colour->red, colour->green, colour->blue).name() : QString());
    options.insert(QStringLiteral("interpolation"),
                   control<QComboBox>(MainControl::InterpolationBox)->currentIndex());
    const commands::ToolbarSetChoice& set = toolbarSetChoice_;
    options.insert(QStringLiteral("set/sizes"), QString::fromStdString(set.sizes));
    options.insert(QStringLiteral("set/columns"), set.layout.columns);
    options.insert(QStringLiteral("set/padding"), set.layout.padding);
    options.insert(QStringLiteral("set/vertical"), set.layout.vertical);
    options.insert(QStringLiteral("set/cellFiles"), set.cellFiles);
    options.insert(QStringLiteral("set/disabled"), set.disabled);
    options.insert(QStringLiteral("set/hot"), set.hot);
    options.insert(QStringLiteral("set/manifest"), set.manifest);
    options.insert(QStringLiteral("set/header"), set.header);
    options.insert(QStringLiteral("set/resource"), set.resource);
    return options;
}

// A key that is missing leaves its control as it is, so an empty map, as for a workspace without
// stored options, changes nothing. Values come from outside the program and are brought into range
// before use.
void MainDialog::showOptions(const QVariantMap& options) {
    for (const MainControl box :
         {MainControl::CellWidthBox, MainControl::CellHeightBox, MainControl::BitsPerPixelBox}) {
        const QVariant text = options.value(QString::number(controlNumber(box)));
        if (text.isValid()) {
            control<QLineEdit>(box)->setText(text.toString());
        }
    }
    for (const MainControl box :
         {MainControl::TransparentBox, MainControl::AutoResizeBox, MainControl::AutoCenterBox}) {
        const QVariant state = options.value(QString::number(controlNumber(box)));
        if (state.isValid()) {
            // The stored number is Qt's own check state, as shownOptions wrote it, not the working
            // set's. Out-of-range values go to the nearest end: 7 becomes 2, checked, and -1
            // becomes 0, unchecked.
            control<QCheckBox>(box)->setCheckState(Qt::CheckState(std::clamp(state.toInt(), 0, 2)));
        }
    }
    if (const QVariant background = options.value(QStringLiteral("background")); background.isValid()) {
        const QColor colour(background.toString());
        colourButton_->setCurrentColour(
            colour.isValid()
                ? colorpicker::PickerColour(imaging::Rgb{
                      std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())})
                : std::nullopt);
    }
    auto* interpolation = control<QComboBox>(MainControl::InterpolationBox);
    if (const QVariant index = options.value(QStringLiteral("interpolation"));
        index.isValid() && index.toInt() >= 0 && index.toInt() < interpolation->count()) {
        interpolation->setCurrentIndex(index.toInt());
    }
    // The toolbar set's values are stored together, so the presence of the sizes decides for all
    // of them. When they are present, any other missing value is read as 0 or false, and a
    // negative column count or padding becomes 0.
    if (options.contains(QStringLiteral("set/sizes"))) {
        commands::ToolbarSetChoice& set = toolbarSetChoice_;
        set.sizes = options.value(QStringLiteral("set/sizes")).toString().toStdString();
        set.layout.columns = std::max(0, options.value(QStringLiteral("set/columns")).toInt());
        set.layout.padding = std::max(0, options.value(QStringLiteral("set/padding")).toInt());
        set.layout.vertical = options.value(QStringLiteral("set/vertical")).toBool();
        set.cellFiles = options.value(QStringLiteral("set/cellFiles")).toBool();
        set.disabled = options.value(QStringLiteral("set/disabled")).toBool();
        set.hot = options.value(QStringLiteral("set/hot")).toBool();
        set.manifest = options.value(QStringLiteral("set/manifest")).toBool();
        set.header = options.value(QStringLiteral("set/header")).toBool();
        set.resource = options.value(QStringLiteral("set/resource")).toBool();
    }
}

// Gives "name - product" for an open workspace and the product alone otherwise, with a leading
// asterisk while there are unsaved changes. It derives everything afresh from the working set, so
// it may be called at any time and as often as needed.
void MainDialog::updateTitle() {
    QString title = QString::fromStdString(productNameAndVersion);
    if (!workingSet_.workspacePath.empty()) {
        title = QFileInfo(QString::fromStdString(workingSet_.workspacePath)).fileName() +
                QStringLiteral(" - ") + title;
    }
    if (workspace::hasUnsavedChanges(workingSet_)) {
        title.prepend(QLatin1Char('*'));
    }
    setWindowTitle(title);
}

bool MainDialog::eventFilter(QObject* watched, QEvent* event) {
    // A click or a key on the list may have changed it: the title looks again once things settle.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease ||
        event->type() == QEvent::Drop) {
        // A filter sees the event before the list has handled it, so the title cannot be worked
        // out here yet. Starting the timer defers that, and the base class's result lets the event
        // go on to the list.
        titleRefresh_.start();
    }
    return QDialog::eventFilter(watched, event);
}

// The accepted choice is kept in the window before the export runs, so the dialog offers it again
// next time and shownOptions can store it, whatever becomes of the export. A cancelled dialog
// leaves the earlier choice untouched.
void MainDialog::exportToolbarSet() {
    ToolbarSetDialog dialog(this, toolbarSetChoice_);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    toolbarSetChoice_ = dialog.choice();
    commands::toolbarSetCommand(workingSet_, *optionControls_, dialogs_, toolbarSetChoice_);
}

void MainDialog::buildRowMenu() {
    rowMenu_ = new QMenu(this);
    const auto addCommand = [this](const char* caption, MainControl id) {
        QAction* action = rowMenu_->addAction(text(caption));
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        return action;
    };
    QAction* remove = addCommand("&Remove", MainControl::RemoveButton);
    // Delete removes the selection while the list has the focus (not while its editor has it).
    remove->setShortcut(QKeySequence::Delete);
    // A widget shortcut works only while a widget holding the action has the focus. That is why
    // the action is added to the list as well as to the menu; in the menu alone, Delete would do
    // nothing in the list.
    remove->setShortcutContext(Qt::WidgetShortcut);
    list_->addAction(remove);
    rowMenu_->addSeparator();
    addCommand("&Top", MainControl::TopButton);
    addCommand("&Up", MainControl::UpButton);
    addCommand("&Down", MainControl::DownButton);
    addCommand("&Bottom", MainControl::BottomButton);
    rowMenu_->addSeparator();
    addCommand("E&ffect ...", MainControl::EffectButton);
    rowMenu_->addSeparator();
    connect(rowMenu_->addAction(text("&Check")), &QAction::triggered, this,
            [this] { workingSet_.list.checkSelected(true); });
    connect(rowMenu_->addAction(text("U&ncheck")), &QAction::triggered, this,
            [this] { workingSet_.list.checkSelected(false); });
    connect(list_, &listview::ImgListCtrl::contextMenuWanted, this,
            [this](const QPoint& where) { rowMenu_->popup(where); });
}

// The last of the new rows is brought into view: with 5 rows before and 8 now, that is row 7. Rows
// are taken to be added at the end.
void MainDialog::showAddedRows(int countBefore) {
    const int count = workingSet_.list.itemCount();
    if (count > countBefore) {
        // A row that cannot be shown (a list too small for one) leaves the view as it is.
        static_cast<void>(list_->bringCellIntoView(count - 1, -1));
    }
}

void MainDialog::dropFiles(const QStringList& paths, int row) {
    std::vector<std::string> files;
    files.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        files.push_back(path.toStdString());
    }
    // A row of -1 comes from a drop outside the list. The drop does not pass through runGuarded,
    // so the title is refreshed here.
    const commands::DropOutcome outcome = commands::droppedFilesCommand(workingSet_, dialogs_, files, row);
    updateTitle();
    if (outcome.added > 0) {
        // With the first file placed at row 3 and two added, the view goes to row 3 + 2 - 1 = 4.
        fitPathColumn();
        // The view follows to the last row dropped.
        static_cast<void>(list_->bringCellIntoView(outcome.firstRow + outcome.added - 1, -1));
    }
}

namespace {

// Local files the drag brings, and the action to take them with: never a move, which would have the
// file manager delete them.
Qt::DropAction fileDropAction(const QDropEvent& event, QStringList& files) {
    files = listview::localFilesOf(event.mimeData()->data(listview::uriListFormat()));
    if (files.isEmpty()) {
        return Qt::IgnoreAction;
    }
    // Copy is preferred and link is the fallback. A source that offers only a move is refused,
    // even though it brings files.
    if (event.possibleActions().testFlag(Qt::CopyAction)) {
        return Qt::CopyAction;
    }
    return event.possibleActions().testFlag(Qt::LinkAction) ? Qt::LinkAction : Qt::IgnoreAction;
}

// Accepts the event with its file action, or ignores it when it brings no files to take; the files
// in `files`.
bool acceptFileDrop(QDropEvent& event, QStringList& files) {
    const Qt::DropAction action = fileDropAction(event, files);
    if (action == Qt::IgnoreAction) {
        event.ignore();
        return false;
    }
    // The action is set explicitly because the one the source proposes may be a move; accept()
    // then confirms the action set here.
    event.setDropAction(action);
    event.accept();
    return true;
}

} // namespace

void MainDialog::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends move and drop events only to a widget that has accepted the enter event, so
    // entering is judged by the same test as moving.
    dragMoveEvent(event);
}

void MainDialog::dragMoveEvent(QDragMoveEvent* event) {
    QStringList files;
    static_cast<void>(acceptFileDrop(*event, files));
}

void MainDialog::dropEvent(QDropEvent* event) {
    QStringList files;
    // The files are read again from the drop itself, as those found during the drag were only used
    // to accept or refuse it.
    if (acceptFileDrop(*event, files)) {
        dropFiles(files, -1);
    }
}

QPushButton* MainDialog::button(MainControl id) const {
    return control<QPushButton>(id);
}

// A number without a command does nothing. The command is passed on by reference, so the table
// must not be changed while one runs.
void MainDialog::runCommand(MainControl id) {
    const auto found = commands_.find(id);
    if (found != commands_.end()) {
        runGuarded(found->second);
    }
}

void MainDialog::runGuarded(const std::function<void()>& command) {
    // Running out of memory ends the command, never the window: what the list holds stays.
    try {
        command();
    } catch (const std::bad_alloc&) {
        // Only exhausted memory is handled here; any other exception goes on to the caller and
        // skips the title's refresh below. After this message the title is still updated, because
        // the command may have changed the list before it stopped.
        dialogs_.showMessage("Not enough memory to finish the command!", session::errorCaption,
                             session::MessageIcon::Error);
    }
    updateTitle();
}

// The workspace is loaded first so that the pictures are added to its list. A load that fails does
// not keep the pictures from being added, but running out of memory ends both steps, as they share
// one guard. The repaint stands outside the guard and happens either way.
void MainDialog::openStartupFiles(const StartupArguments& arguments) {
    runGuarded([this, &arguments] {
        if (arguments.workspace) {
            if (commands::loadNamedWorkspace(workingSet_, dialogs_, *arguments.workspace) ==
                workspace::LoadStatus::Success) {
                restoreWorkspaceOptions();
            }
            fitPathColumn();
        }
        if (!arguments.pictures.empty()) {
            commands::addFiles(workingSet_, dialogs_, arguments.pictures);
            fitPathColumn();
        }
    });
    repaintList();
}

// The path column takes the width the others leave: a client width of 700 gives 700 - 209 = 491.
// It has to be called again whenever that width may have changed, which includes a vertical scroll
// bar appearing after rows are added.
void MainDialog::fitPathColumn() {
    // The window's list always has its path column.
    static_cast<void>(workingSet_.list.resizeColumn(2, list_->clientWidth() - otherColumnsWidth));
}

void MainDialog::repaintList() {
    list_->viewport()->update();
}

void MainDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The layout comes first because it resizes the list, whose new client width fitPathColumn
    // then reads. A minimised window has no useful width, so the column is left alone.
    layout_.apply();
    if (!isMinimized()) {
        fitPathColumn();
    }
}

void MainDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list knows its client width only once it has been laid out for showing.
    fitPathColumn();
    if (control<QCheckBox>(MainControl::PreviewBox)->isChecked()) {
        // The preview is not shown directly, since the window may not have its frame yet. The
        // count starts again from zero at each showing, and the timer calls showPreview when the
        // frame is there or the looks run out.
        placementLooks_ = 0;
        previewPlacement_.start();
    }
}

void MainDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Exit hides the window: the next run opens it where it stood. Minimising changes nothing kept.
    if (!event->spontaneous()) {
        runsettings::setWindowGeometry(saveGeometry());
    }
}

void MainDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        layout_.apply();
    }
}

void MainDialog::keyReleaseEvent(QKeyEvent* event) {
    // The buttons do not pass their key releases on; the window and the list take the shortcut.
    const QWidget* focused = focusWidget();
    // With the focus in an option box or on a button, Ctrl+Up and Ctrl+Down do not move rows. No
    // focused widget counts as the window itself having the focus.
    const bool windowHasFocus = focused == nullptr || focused == this || focused == list_;
    if (windowHasFocus && (event->modifiers() & Qt::ControlModifier)) {
        if (event->key() == Qt::Key_Up) {
            workingSet_.list.moveSelectedUp();
            return;
        }
        if (event->key() == Qt::Key_Down) {
            workingSet_.list.moveSelectedDown();
            return;
        }
    }
    QDialog::keyReleaseEvent(event);
}

// QDialog calls this for Escape and for the close box. Without the override it would just hide the
// window, leaving the event loop running with no question about unsaved work. If the exit is
// refused, the window stays visible and QDialog ignores the close.
void MainDialog::reject() {
    exitCommand();
}

void MainDialog::exitCommand() {
    if (!commands::askAboutUnsavedWork(workingSet_, dialogs_)) {
        return;
    }
    // The options are read while the run is certain to end, after the question about unsaved work.
    // hide() then leads to hideEvent, which stores the geometry, and last the event loop is told
    // to end with the code that runApplication returns.
    if (keepOptions_) {
        runsettings::setLastOptions(shownOptions());
    }
    hide();
    QCoreApplication::exit(exitCodeAfterExit);
}

} // namespace glyphmason::mainwindow
