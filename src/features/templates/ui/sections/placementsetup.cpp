/*
 * Lets the user edit an element's position, size, page alignment and tag, in inches or
 * centimetres. RunPlacementSetup turns the element's pixels into inches, fills the dialog's panel,
 * runs the dialog and, after OK, turns the values back into pixels. The panel keeps the lengths as
 * inches in m_inches and redraws its editors from them when the unit changes. TfmElementSetup
 * holds the panel and a content column for other dialogs to extend, and refuses OK while a value
 * cannot be read.
 */
#include "features/templates/ui/sections/placementsetup.h"

#include "features/templates/ui/sections/tsectiondesigner.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SectionDesigner;

TPlacementPanel::TPlacementPanel(QWidget *parent) : QWidget(parent)
{
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    auto *groups = new QVBoxLayout;
    columns->addLayout(grid);
    columns->addLayout(groups);
    const QString captions[4] = {tr("Left"), tr("Top"), tr("Width"), tr("Height")};
    const char *names[4] = {"edLeft", "edTop", "edWidth", "edHeight"};
    const char *unitNames[4] = {"lbLeftScale", "lbTopScale", "lbWidthScale", "lbHeightScale"};
    // The row doubles as the index into m_edits and m_units, so captions and names have to follow
    // the order Left, Top, Width, Height of the Value constants.
    for (int row = 0; row < 4; ++row) {
        auto *edit = new TDecimalEdit(this);
        edit->setObjectName(QLatin1String(names[row]));
        edit->SetDecimals(2);
        edit->SetValue(0);
        edit->setFixedWidth(80);
        m_edits[row] = edit;
        m_units[row] = new QLabel(tr("Inches"), this);
        m_units[row]->setObjectName(QLatin1String(unitNames[row]));
        grid->addWidget(new QLabel(captions[row], this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(m_units[row], row, 2);
    }
    edLeft = m_edits[Left];
    edTop = m_edits[Top];
    edWidth = m_edits[Width];
    edHeight = m_edits[Height];

    rgScale = new QGroupBox(tr("Measurment system"), this);
    rgScale->setObjectName(QStringLiteral("rgScale"));
    auto *scaleLayout = new QVBoxLayout(rgScale);
    rbInches = new QRadioButton(tr("Inches"), rgScale);
    rbCm = new QRadioButton(tr("Cm"), rgScale);
    rbInches->setChecked(true);
    scaleLayout->addWidget(rbInches);
    scaleLayout->addWidget(rbCm);
    // Connected to clicked, which setChecked does not emit, so setUnit can check a button itself
    // without being called again.
    connect(rbInches, &QRadioButton::clicked, this, [this] { setUnit(true); });
    connect(rbCm, &QRadioButton::clicked, this, [this] { setUnit(false); });

    gbConAlign = new QGroupBox(tr("Page Alignment"), this);
    gbConAlign->setObjectName(QStringLiteral("gbConAlign"));
    auto *alignLayout = new QVBoxLayout(gbConAlign);
    alignButtons = new QButtonGroup(this);
    const QString aligns[4] = {tr("No Alignment"), tr("Left"), tr("Center"), tr("Right")};
    for (int index = 0; index < 4; ++index) {
        auto *button = new QRadioButton(aligns[index], gbConAlign);
        // The index becomes the button's id, which PageAlign returns and RunPlacementSetup stores
        // in the element. Reordering the captions would change the meaning of stored alignments.
        alignButtons->addButton(button, index);
        alignLayout->addWidget(button);
    }
    alignButtons->button(paNone)->setChecked(true);

    lbTag = new QLabel(tr("Tag"), this);
    edTag = new QSpinBox(this);
    edTag->setObjectName(QStringLiteral("edTag"));
    // A spin box holds 0 to 99 by default and would clip other tags; the full int range lets any
    // tag pass through unchanged.
    edTag->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // Hidden, the editor still carries the element's tag from SetCompTag to CompTag.
    lbTag->hide();
    edTag->hide();

    groups->addWidget(rgScale);
    groups->addWidget(gbConAlign);
    grid->addWidget(lbTag, 4, 0);
    grid->addWidget(edTag, 4, 1);
    grid->setRowStretch(5, 1);
}

double TPlacementPanel::asInches(const TDecimalEdit *edit) const
{
    // The editor counts in hundredths: 254 is 2.54, which is 1 inch when the unit is centimetres.
    // Value() throws on text it cannot read, and the const_cast is there because this const method
    // has to call it.
    const double value = const_cast<TDecimalEdit *>(edit)->Value() / 100.0;
    return InInches() ? value : value / CentimetersPerInch;
}

double TPlacementPanel::LeftAsIn() const
{
    return asInches(edLeft);
}

double TPlacementPanel::TopAsIn() const
{
    return asInches(edTop);
}

double TPlacementPanel::WidthAsIn() const
{
    return asInches(edWidth);
}

double TPlacementPanel::HeightAsIn() const
{
    return asInches(edHeight);
}

// Reads the editor and also keeps the result in m_inches, from which show redraws. The AsIn
// getters read the same editor but leave m_inches alone.
double TPlacementPanel::stored(Value value)
{
    m_inches[value] = asInches(m_edits[value]);
    return m_inches[value];
}

double TPlacementPanel::LeftInches()
{
    return stored(Left);
}

double TPlacementPanel::TopInches()
{
    return stored(Top);
}

double TPlacementPanel::WidthInches()
{
    return stored(Width);
}

double TPlacementPanel::HeightInches()
{
    return stored(Height);
}

void TPlacementPanel::show(Value value)
{
    // The rounding touches just the text shown, while m_inches keeps the full value. One inch in
    // centimetres gives 1 * 100 * 2.54 = 254, shown as 2.54; a third of an inch shows as 0.33.
    const double shown = InInches() ? m_inches[value] * 100 : m_inches[value] * 100 * CentimetersPerInch;
    m_edits[value]->SetValue(RoundHalfEven(shown));
}

void TPlacementPanel::SetLeftInches(double inches)
{
    m_inches[Left] = inches;
    show(Left);
}

void TPlacementPanel::SetTopInches(double inches)
{
    m_inches[Top] = inches;
    show(Top);
}

void TPlacementPanel::SetWidthInches(double inches)
{
    m_inches[Width] = inches;
    show(Width);
}

void TPlacementPanel::SetHeightInches(double inches)
{
    m_inches[Height] = inches;
    show(Height);
}

bool TPlacementPanel::InInches() const
{
    return rbInches->isChecked();
}

// The button has to be checked first, because show asks InInches which unit to use. The lengths
// themselves do not change, so switching back and forth adds no rounding error.
void TPlacementPanel::setUnit(bool inches)
{
    (inches ? rbInches : rbCm)->setChecked(true);
    const QString unit = inches ? rbInches->text() : rbCm->text();
    for (QLabel *label : m_units)
        label->setText(unit);
    for (int value = Left; value <= Height; ++value)
        show(Value(value));
}

// Stores all four lengths before setUnit, which redraws every editor from m_inches.
void TPlacementPanel::SetDimAsIn(double left, double top, double width, double height)
{
    m_inches[Left] = left;
    m_inches[Top] = top;
    m_inches[Width] = width;
    m_inches[Height] = height;
    setUnit(true);
}

void TPlacementPanel::SetDimAsCm(double left, double top, double width, double height)
{
    // The centimetres are kept as inches, like all lengths in the panel; the unit decides just how
    // they are shown.
    m_inches[Left] = left / CentimetersPerInch;
    m_inches[Top] = top / CentimetersPerInch;
    m_inches[Width] = width / CentimetersPerInch;
    m_inches[Height] = height / CentimetersPerInch;
    setUnit(false);
}

int TPlacementPanel::PageAlign() const
{
    return alignButtons->checkedId();
}

void TPlacementPanel::SetPageAlign(int align)
{
    // An id without a button leaves the current choice as it is.
    if (QAbstractButton *button = alignButtons->button(align))
        button->setChecked(true);
}

int TPlacementPanel::CompTag() const
{
    return edTag->value();
}

void TPlacementPanel::SetCompTag(int tag)
{
    edTag->setValue(tag);
}

void TPlacementPanel::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    for (TDecimalEdit *edit : m_edits) {
        edit->setReadOnly(readOnly);
        QPalette colours = edit->palette();
        // Both colours come from the panel's own palette, which is not changed here, so turning
        // read-only off brings the normal background back.
        colours.setColor(QPalette::Base, readOnly ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
        edit->setPalette(colours);
    }
    rgScale->setEnabled(!readOnly);
    gbConAlign->setEnabled(!readOnly);
}

TfmElementSetup::TfmElementSetup(QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmElementSetup"));
    setWindowTitle(tr("Placement"));
    auto *layout = new QVBoxLayout(this);
    m_columns = new QHBoxLayout;
    m_panel = new TPlacementPanel(this);
    m_columns->addWidget(m_panel, 0, Qt::AlignTop);
    m_content = new QVBoxLayout;
    m_columns->addLayout(m_content, 1);
    layout->addLayout(m_columns);
    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK->setDefault(true);
    // accept is virtual, so the click reaches TfmElementSetup::accept with its check of the
    // values.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Takes the panel out of the layout so that a derived dialog can place it elsewhere. The panel
// stays a child of this dialog and m_panel still points to it, so reading and checking the values
// go on working.
TPlacementPanel *TfmElementSetup::TakePlacement()
{
    m_columns->removeWidget(m_panel);
    return m_panel;
}

void TfmElementSetup::readValues()
{
    // The results are dropped on purpose: the calls are made for the exception that Value() throws
    // on unreadable text. The first such editor ends the loop.
    for (TDecimalEdit *edit : {m_panel->edLeft, m_panel->edTop, m_panel->edWidth, m_panel->edHeight})
        edit->Value();
}

// Turns an unreadable value into a message and false, so that the exception does not leave the
// dialog's event handling.
bool TfmElementSetup::ReadableValues()
{
    try {
        readValues();
        return true;
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
}

void TfmElementSetup::accept()
{
    // With an unreadable value the dialog stays open and the user can correct it. Cancel goes
    // through reject and is not checked.
    if (ReadableValues())
        QDialog::accept();
}

bool TfmElementSetup::Execute()
{
    return exec() == QDialog::Accepted;
}

void TfmElementSetup::SetReadOnly(bool readOnly)
{
    m_panel->SetReadOnly(readOnly);
}

bool ShowPlacementSetup(TSDElement &element, TSectionDesigner *designer, bool readOnly, QWidget *parent,
                        const std::function<void(TfmElementSetup &)> &prepare)
{
    TfmElementSetup dialog(parent);
    dialog.SetReadOnly(readOnly);
    // prepare runs inside the callback, after the panel has been filled from the element, so it
    // sees the real values and what it sets is not overwritten.
    return RunPlacementSetup(element, designer, dialog, [&] {
        if (prepare)
            prepare(dialog);
        return dialog.Execute();
    });
}

// Fills the panel, calls execute and writes back if that returns true. Taking execute as a
// function lets dialogs with more content share this conversion. The dialog has to outlive the
// call, since its panel is read after execute returns.
bool RunPlacementSetup(TSDElement &element, TSectionDesigner *designer, TfmElementSetup &dialog,
                       const std::function<bool()> &execute)
{
    const double ppiX = ScreenPixelsPerInchX();
    const double ppiY = ScreenPixelsPerInchY();
    const int scrollX = designer ? designer->horizontalScrollBar()->value() : 0;
    const int scrollY = designer ? designer->verticalScrollBar()->value() : 0;
    // The element's position is relative to the scrolled view, so the scroll is added to get the
    // place on the page. At 96 pixels per inch, Left 96 with a scroll of 48 shows as 144 / 96 =
    // 1.5 inches.
    const double x = (element.Left + scrollX) / ppiX;
    const double y = (element.Top + scrollY) / ppiY;
    TPlacementPanel &panel = dialog.Placement();
    // SetDimAsCm divides by the same factor again, so both branches keep the same inches and
    // differ in the unit shown.
    if (designer && designer->ScaleType() == TScaleType::stCentimeters)
        panel.SetDimAsCm(x * CentimetersPerInch, y * CentimetersPerInch, element.Width / ppiX * CentimetersPerInch,
                         element.Height / ppiY * CentimetersPerInch);
    else
        panel.SetDimAsIn(x, y, element.Width / ppiX, element.Height / ppiY);
    panel.SetPageAlign(element.PageAlign);
    panel.SetCompTag(element.Tag);
    // Nothing has been written to the element yet, so leaving here keeps it as it was.
    if (!execute())
        return false;
    element.PageAlign = panel.PageAlign();
    element.Tag = panel.CompTag();
    // Takes the scroll off again: 1.5 inches with a scroll of 48 gives 96 * (1.5 - 0.5) = 96. The
    // two shown decimals cost little: 100 pixels show as 1.04 inches, and 96 * 1.04 = 99.84 rounds
    // back to 100.
    element.Left = RoundHalfEven(ppiX * (panel.LeftAsIn() - scrollX / ppiX));
    element.Top = RoundHalfEven(ppiY * (panel.TopAsIn() - scrollY / ppiY));
    element.Width = RoundHalfEven(ppiX * panel.WidthAsIn());
    element.Height = RoundHalfEven(ppiY * panel.HeightAsIn());
    // Comes last, when the element already has its new alignment and size. Without a designer the
    // page counts as 7.25 inches wide, the width a designer pane starts with.
    SectionDesigner::RealignToPage(element, designer ? designer->PageWidthInch() : 7.25, scrollX);
    return true;
}
