/*
 * Builds the form for a toolbar set export from a given choice and reads the controls back into a
 * new one. The controls hold the whole state between the constructor and choice(); nothing is
 * written back to the caller's choice. Accepting or cancelling only ends the dialog, so the caller
 * has to look at the result before using choice().
 */
#include "mainwindow/ToolbarSetDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace glyphmason::mainwindow {

namespace {

// Upper limits of the spin boxes. QSpinBox clamps what it is given, so a choice with padding 300
// is shown, and returned, as 256.
constexpr int largestPadding = 256;
constexpr int mostColumns = 65536;

QCheckBox* checkBox(QWidget* parent, const QString& text, const QString& name, bool checked) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

ToolbarSetDialog::ToolbarSetDialog(QWidget* parent, const commands::ToolbarSetChoice& choice)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Export toolbar set"));
    auto* form = new QFormLayout;

    sizes_ = new QLineEdit(QString::fromStdString(choice.sizes), this);
    sizes_->setObjectName(QStringLiteral("sizes"));
    sizes_->setPlaceholderText(QStringLiteral("CX x CY of the main window"));
    sizes_->setToolTip(QStringLiteral("One strip per size, such as 16,24,32,48 or 16x24: tb-16.png, ..."));
    form->addRow(QStringLiteral("&Sizes:"), sizes_);

    arrangement_ = new QComboBox(this);
    arrangement_->setObjectName(QStringLiteral("arrangement"));
    // The order has to match the Arrangement enum, because the box's index is compared with its
    // values.
    arrangement_->addItems(
        {QStringLiteral("One row"), QStringLiteral("Grid, row by row"), QStringLiteral("Top to bottom")});
    // Vertical wins over columns: a choice with vertical set and 4 columns opens as "Top to
    // bottom", and choice() then returns 0 columns.
    arrangement_->setCurrentIndex(choice.layout.vertical      ? TopToBottom
                                  : choice.layout.columns > 0 ? Grid
                                                              : OneRow);
    form->addRow(QStringLiteral("&Cells:"), arrangement_);

    columns_ = new QSpinBox(this);
    columns_->setObjectName(QStringLiteral("columns"));
    columns_->setRange(1, mostColumns);
    // The 8 is only a starting value for someone who switches to the grid; choice() ignores the
    // box in the other arrangements.
    columns_->setValue(choice.layout.columns > 0 ? choice.layout.columns : 8);
    // Set by hand because the connection below is made after the arrangement was selected and
    // doesn't hear of that first change.
    columns_->setEnabled(arrangement_->currentIndex() == Grid);
    form->addRow(QStringLiteral("C&olumns:"), columns_);
    connect(arrangement_, &QComboBox::currentIndexChanged, columns_,
            [this](int index) { columns_->setEnabled(index == Grid); });

    padding_ = new QSpinBox(this);
    padding_->setObjectName(QStringLiteral("padding"));
    padding_->setRange(0, largestPadding);
    padding_->setSuffix(QStringLiteral(" px"));
    padding_->setValue(choice.layout.padding);
    form->addRow(QStringLiteral("&Padding:"), padding_);

    cellFiles_ = checkBox(this, QStringLiteral("Every cell as a &file (a folder per size)"),
                          QStringLiteral("cellFiles"), choice.cellFiles);
    disabled_ = checkBox(this, QStringLiteral("&Disabled strip (-disabled)"), QStringLiteral("disabled"),
                         choice.disabled);
    hot_ = checkBox(this, QStringLiteral("&Hot strip (-hot)"), QStringLiteral("hot"), choice.hot);
    manifest_ =
        checkBox(this, QStringLiteral("&Manifest (.json)"), QStringLiteral("manifest"), choice.manifest);
    header_ = checkBox(this, QStringLiteral("C/C++ h&eader (.h)"), QStringLiteral("header"), choice.header);
    resource_ =
        checkBox(this, QStringLiteral("&Resource script (.rc)"), QStringLiteral("resource"), choice.resource);
    for (QCheckBox* box : {cellFiles_, disabled_, hot_, manifest_, header_, resource_}) {
        form->addRow(box);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton =
        buttons->addButton(QStringLiteral("&Export ..."), QDialogButtonBox::AcceptRole);
    exportButton->setObjectName(QStringLiteral("export"));
    // Enter in the form then presses Export.
    exportButton->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Columns is 0 unless the grid is selected, which is also how the constructor tells a grid from
// one row, so a choice survives being shown again.
commands::ToolbarSetChoice ToolbarSetDialog::choice() const {
    commands::ToolbarSetChoice choice;
    // Spaces inside the text go too, so "16, 24, 32" becomes "16,24,32". The text isn't checked
    // here.
    choice.sizes = sizes_->text().trimmed().remove(QLatin1Char(' ')).toStdString();
    choice.layout.columns = arrangement_->currentIndex() == Grid ? columns_->value() : 0;
    choice.layout.vertical = arrangement_->currentIndex() == TopToBottom;
    choice.layout.padding = padding_->value();
    choice.cellFiles = cellFiles_->isChecked();
    choice.disabled = disabled_->isChecked();
    choice.hot = hot_->isChecked();
    choice.manifest = manifest_->isChecked();
    choice.header = header_->isChecked();
    choice.resource = resource_->isChecked();
    return choice;
}

} // namespace glyphmason::mainwindow
