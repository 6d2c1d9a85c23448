#include "mainwindow/MainDialog.h"
#include "mainwindow/NameOnlyIconProvider.h"
#include "mainwindow/QtUserDialogs.h"
#include "mainwindow/RunSettings.h"

#include "listview/ImgListCtrl.h"
#include "support/ExportFixtures.h"
#include "support/TempDir.h"
#include "widgets/ControlId.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

namespace glyphmason::mainwindow {
namespace {

std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Answers the modal windows that come up, in turn: each step looks at the active modal window and,
// when it is the one it waits for, gives the answer to make. The answer is made from a timer of its
// own, not in the looking timer's slot: an answer may open the next modal window, whose loop would
// otherwise hold that timer.
class ModalScript {
public:
    using Answer = std::function<void()>;
    using Step = std::function<Answer(QWidget*)>;

    explicit ModalScript(std::deque<Step> steps) : steps_(std::move(steps)) {
        answer_.setSingleShot(true);
        // Taken out before it runs: the next answer may be set while this one's modal loop runs.
        QObject::connect(&answer_, &QTimer::timeout, [this] {
            const Answer answer = std::move(pending_);
            answer();
        });
        look_.setInterval(10);
        QObject::connect(&look_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || steps_.empty() || !modal->isVisible() || answer_.isActive()) {
                return;
            }
            Answer answer = steps_.front()(modal);
            if (!answer) {
                return;
            }
            steps_.pop_front();
            pending_ = std::move(answer);
            answer_.start(0);
        });
        look_.start();
    }
    [[nodiscard]] bool finished() const { return steps_.empty() && !answer_.isActive(); }

private:
    std::deque<Step> steps_;
    Answer pending_;
    QTimer look_;
    QTimer answer_;
};

// A message box: its text is kept, then `key` is pressed on it, or `button` clicked.
ModalScript::Step messageBox(QString& text, std::optional<Qt::Key> key,
                             QMessageBox::StandardButton button = QMessageBox::NoButton) {
    return [&text, key, button](QWidget* modal) -> ModalScript::Answer {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            return {};
        }
        text = box->text();
        return [box, key, button] {
            if (key) {
                QTest::keyClick(box, *key);
            } else {
                QTest::mouseClick(box->button(button), Qt::LeftButton);
            }
        };
    };
}

// A file chooser: its folder and selection are kept, then `path` is typed and accepted, or, when
// empty, the chooser is cancelled with Escape.
ModalScript::Step fileChooser(QString& folder, QString& offered, const std::string& path) {
    return [&folder, &offered, path](QWidget* modal) -> ModalScript::Answer {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            return {};
        }
        folder = dialog->directory().absolutePath();
        offered = dialog->selectedFiles().value(0);
        return [dialog, path] {
            if (path.empty()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(QString::fromStdString(path));
            QTest::keyClick(name, Qt::Key_Return);
        };
    };
}

session::FileChooser saveChooser(const std::string& title) {
    session::FileChooser chooser;
    chooser.title = title;
    chooser.filters = {{"PNG File(*.png)", "*.png"}};
    chooser.defaultExtension = "png";
    return chooser;
}

TEST(SafeChoosers, TheSaveChooserAsksBeforeAFileIsReplacedAndNoKeepsItChoosing) {
    testing::TempDir folder;
    const std::string existing = folder.file("strip.png");
    std::ofstream(existing) << "the user's strip";
    QtUserDialogs userDialogs;
    QString shownIn;
    QString offered;
    QString question;
    QString ignored;
    {
        // Typed without its extension: the chooser adds it, and still sees the file it would replace.
        const ModalScript script({fileChooser(shownIn, offered, folder.file("strip")),
                                  messageBox(question, std::nullopt, QMessageBox::No),
                                  fileChooser(shownIn, offered, "")});
        EXPECT_EQ(userDialogs.chooseSaveFile(saveChooser("Replace test")), std::nullopt);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(question.contains(QStringLiteral("strip.png"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("replace"))) << question.toStdString();
    {
        const ModalScript script(
            {fileChooser(shownIn, offered, existing), messageBox(ignored, std::nullopt, QMessageBox::Yes)});
        EXPECT_EQ(userDialogs.chooseSaveFile(saveChooser("Replace test")), existing);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(contentOf(existing), "the user's strip") << "choosing writes nothing";
}

TEST(SafeChoosers, TheSaveChooserOffersTheSuggestedFile) {
    testing::TempDir folder;
    const std::string workspace = folder.file("icons.jex");
    std::ofstream(workspace) << "JEX";
    session::FileChooser chooser = saveChooser("Suggestion test");
    chooser.suggestedPath = workspace;
    QtUserDialogs userDialogs;
    QString shownIn;
    QString offered;
    const ModalScript script({fileChooser(shownIn, offered, "")});

    EXPECT_EQ(userDialogs.chooseSaveFile(chooser), std::nullopt);

    EXPECT_EQ(offered.toStdString(), workspace);
    EXPECT_EQ(shownIn.toStdString(), folder.path().string());
}

TEST(SafeChoosers, AFolderIsRememberedOnlyOnceAFileWasWrittenInIt) {
    testing::TempDir folder;
    testing::TempDir failed;
    const session::FileChooser chooser = saveChooser("Remember test");
    // Left by an earlier run that exported into /proc: never opened again.
    QSettings().setValue(QStringLiteral("folders/Remember test"), QStringLiteral("/proc"));
    QtUserDialogs userDialogs;
    QString shownIn;
    QString offered;
    const auto choose = [&](const std::string& path) {
        const ModalScript script({fileChooser(shownIn, offered, path)});
        std::optional<std::string> chosen = userDialogs.chooseSaveFile(chooser);
        EXPECT_TRUE(script.finished());
        return chosen;
    };

    EXPECT_EQ(choose(failed.file("a.png")), failed.file("a.png"));
    EXPECT_EQ(shownIn, QDir::homePath());
    // The command could not write there: the next chooser does not start there.
    userDialogs.fileNotWritten(failed.file("a.png"), "Permission denied");
    EXPECT_EQ(choose(folder.file("b.png")), folder.file("b.png"));
    EXPECT_EQ(shownIn, QDir::homePath());
    userDialogs.chosenFileWritten(folder.file("b.png"));
    EXPECT_EQ(choose(""), std::nullopt);
    EXPECT_EQ(shownIn.toStdString(), folder.path().string());
}

TEST(SafeChoosers, NoFolderOfTheKernelNorAnUnwritableOneIsOpenedForSaving) {
    testing::TempDir folder;
    for (const char* kernel : {"/proc", "/proc/self", "/sys", "/dev", "/dev/shm"}) {
        EXPECT_FALSE(runsettings::remembersFolder(QString::fromLatin1(kernel), false)) << kernel;
    }
    EXPECT_TRUE(runsettings::remembersFolder(QString::fromStdString(folder.path().string()), true));
    EXPECT_FALSE(runsettings::remembersFolder(QString::fromStdString(folder.file("missing")), false));
    if (::access("/", W_OK) != 0) {
        EXPECT_FALSE(runsettings::remembersFolder(QStringLiteral("/"), true));
        EXPECT_TRUE(runsettings::remembersFolder(QStringLiteral("/"), false));
    }
}

TEST(SafeChoosers, TheChooserTellsAFileTypeByItsNameWithoutReadingIt) {
    testing::TempDir folder;
    // A PNG by its content but not by its name: a reader of the content would call it a PNG image.
    const std::string path =
        testing::writePicture(folder, "picture.png", testing::solidPicture(2, 2, testing::red));
    std::filesystem::rename(path, folder.file("picture"));
    const QFileInfo unnamed(QString::fromStdString(folder.file("picture")));
    ASSERT_EQ(QFileIconProvider().type(unnamed), QStringLiteral("PNG image"))
        << "the usual provider reads it";

    const NameOnlyIconProvider provider;
    EXPECT_NE(provider.type(unnamed), QStringLiteral("PNG image"));
    EXPECT_EQ(provider.type(QFileInfo(QString::fromStdString(path))), QStringLiteral("PNG image"));
    EXPECT_EQ(provider.type(QFileInfo(QString::fromStdString(folder.path().string()))),
              QStringLiteral("Folder"));
}

class SafeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainDialog>(workingSet, userDialogs);
        userDialogs.setOwner(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        source = testing::writePicture(folder, "open.bmp", testing::solidPicture(5, 3, testing::red));
        ASSERT_TRUE(workingSet.list.addFile(source));
        std::ofstream(folder.file("5-3-open.png")) << "the user's own";
    }

    testing::TempDir folder;
    std::string source;
    // Declared before the window, which refers to them.
    session::WorkingSet workingSet;
    QtUserDialogs userDialogs;
    std::unique_ptr<MainDialog> window;
};

TEST_F(SafeWindow, AStrayReturnAsksFirstAndASecondOneWritesNothing) {
    // Return on the list, which leaves Enter to the window's default button, To PNG.
    window->imageList()->setFocus();
    QString question;
    const ModalScript script({messageBox(question, Qt::Key_Return)});
    QTest::keyClick(window->imageList(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.finished(); }));

    EXPECT_EQ(question.toStdString(), "To PNG will write 1 file:\n    " + folder.file("5-3-open.png") +
                                          "\n\n1 of them exists already and will be replaced:\n    " +
                                          folder.file("5-3-open.png") + "\n\nWrite it?");
    EXPECT_EQ(contentOf(folder.file("5-3-open.png")), "the user's own");
    EXPECT_EQ(testing::fileNames(folder), (std::vector<std::string>{"5-3-open.png", "open.bmp"}));
}

TEST_F(SafeWindow, YesWritesAndTellsHowManyAndWhere) {
    QString question;
    QString report;
    const ModalScript script(
        {messageBox(question, std::nullopt, QMessageBox::Yes), messageBox(report, Qt::Key_Return)});
    QTest::mouseClick(window->button(MainControl::ToPngButton), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.finished(); }));

    EXPECT_EQ(report.toStdString(), "Wrote 1 PNG file in " + folder.path().string() + ".");
    const auto written = testing::readPicture(folder.file("5-3-open.png"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width(), 5);
}

} // namespace
} // namespace glyphmason::mainwindow

namespace glyphmason::mainwindow {
namespace {

TEST_F(SafeWindow, AnOutOfRangeCellWidthTakesTheFocusBeforeTheExportChooser) {
    auto* cellWidth = widgets::findControl<QLineEdit>(window.get(), controlNumber(MainControl::CellWidthBox));
    cellWidth->clear();
    QTest::keyClicks(cellWidth, QStringLiteral("300"));
    // A chooser, should one open, is cancelled; the script tells whether it came.
    QString shownIn;
    QString offered;
    const ModalScript script({fileChooser(shownIn, offered, "")});

    QTest::mouseClick(window->button(MainControl::ExportButton), Qt::LeftButton);
    QTest::qWait(100);

    EXPECT_FALSE(script.finished()) << "no chooser opened";
    EXPECT_EQ(QApplication::focusWidget(), cellWidth);
}

} // namespace
} // namespace glyphmason::mainwindow
