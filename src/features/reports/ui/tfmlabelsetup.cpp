/*
 * Edits one label layout in a tabbed window, either for the stored layouts (m_frmGlobalDef) or for
 * the runs of a report. In the first mode the default layout is loaded when the window is first
 * shown, and closing asks about unsaved changes; in the second the caller fills the window with
 * ShowLabelRec and, if ReRunLabel says so, takes the values back with UpdateLabelRec. showRecord
 * writes a record to the controls and windowRecord reads them back on top of m_shown, the record
 * last shown. Edits reach markChanged, which ignores them while m_isShowLabel marks a fill by the
 * code.
 */
#include "features/reports/ui/tfmlabelsetup.h"

#include "features/reports/client/labelfields.h"
#include "features/reports/ui/tfmlabelpos.h"
#include "client/tdmappserverclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/lookuplist.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const QString FontSampleText = QStringLiteral("AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz");
const QString CustomStock = QLatin1String(LabelFields::CustomStock);

// windowRecord stores the chosen text as FColor and showRecord looks a colour up by its name, so
// the spelling here has to match what LabelColorToName returns. The first entry is the fallback
// for a colour not in the list.
const QStringList &colorNames()
{
    static const QStringList names{"clBlack",  "clMaroon", "clGreen", "clOlive",  "clNavy", "clPurple",
                                   "clTeal",   "clGray",   "clLtGray", "clRed",   "clLime", "clYellow",
                                   "clBlue",   "clFuchsia", "clAqua",  "clWhite"};
    return names;
}

// The edit takes free text without a validator; it is checked when inchesOf reads it.
QLineEdit *inchEdit(QWidget *parent, const char *name, const QString &hint = {})
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setToolTip(hint);
    return edit;
}

// A spin box moves a value outside its range to the nearest limit without an error, so the range
// also limits what a loaded record can show.
QSpinBox *spin(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    return box;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *push = new QPushButton(caption, parent);
    push->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default, so Enter would press the one with the focus. With
    // this off, Enter goes to bOK, the default button.
    push->setAutoDefault(false);
    return push;
}

QString inches(double value)
{
    return QLocale().toString(value, 'f', 2);
}

// A text still showing `shown` as it was put there keeps its full precision (sheets are measured in thousandths).
double inchesOf(const QLineEdit *edit, double shown)
{
    // A stored 0.156 shows as 0.16 and, left alone, is read back as 0.156; typing 0.20 gives 0.2.
    // Without this, each save would round the measures that were not edited.
    if (edit->text() == inches(shown))
        return shown;
    bool ok = false;
    const double value = QLocale().toDouble(edit->text().trimmed(), &ok);
    // An empty text fails here too. Saving shows the error through guarded, while UpdateLabelRec
    // passes it on to its caller.
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid floating point value").arg(edit->text()));
    return value;
}

} // namespace

TfmLabelSetup::TfmLabelSetup(TDMAppServerClient &connection, bool mayChange, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_dmLab(CreateClientDM<TdmLabelClient>(&connection))
    , m_mayChange(mayChange)
{
    setObjectName(QStringLiteral("fmLabelSetup"));
    setWindowTitle(tr("Label Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_dmLab->PrepareQuery();
    m_dmLab->RunQuery();

    auto *top = new QWidget(this);
    buildTopRow(top);
    pcLabel = new QTabWidget(this);
    pcLabel->setObjectName(QStringLiteral("pcLabel"));
    pcLabel->addTab(buildSheetTab(), tr("Sheet Properties"));
    pcLabel->addTab(buildLabelTab(), tr("Label Properties"));
    pcLabel->addTab(buildTextTab(), tr("Text Properties"));
    pcLabel->addTab(buildOptionsTab(), tr("Options"));
    pcLabel->addTab(buildStartTab(), tr("Start Position"));
    pcLabel->addTab(buildFieldsTab(), tr("Field Layout"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(pcLabel);
    // Taken once the tabs are built, so the size fits their contents and is at least 620 by 380.
    setFixedSize(sizeHint().expandedTo(QSize(620, 380)));

    // The other controls stay editable without the right to change layouts, since their values may
    // still serve a report's run. SetIsNewLabel checks m_mayChange again for the two buttons it
    // switches.
    if (!m_mayChange) {
        for (QPushButton *command : {bNew, bSave, bSaveAs, bDelete})
            command->setEnabled(false);
        eLabelName->setReadOnly(true);
    }
    fillNameList();
    // Connected last, because adding the first item to a combo box changes its index and would
    // count as an edit.
    watchChanges();
}

TfmLabelSetup::~TfmLabelSetup() = default;

void TfmLabelSetup::buildTopRow(QWidget *top)
{
    cbLabelName = new QComboBox(top);
    cbLabelName->setObjectName(QStringLiteral("cbLabelName"));
    cbLabelName->setMinimumWidth(220);
    eLabelName = new QLineEdit(top);
    eLabelName->setObjectName(QStringLiteral("eLabelName"));
    eLabelName->setMinimumWidth(220);
    // The edit takes the place of the combo box while a new label is being named; newClick and
    // saveLabel swap the two.
    eLabelName->hide();
    bOK = button(top, "bOK", tr("&OK"));
    bOK->setDefault(true);
    bNew = button(top, "bNew", tr("&New"));
    bSave = button(top, "bSave", tr("&Save"));
    bSaveAs = button(top, "bSaveAs", tr("Save &As"));
    bDelete = button(top, "bDelete", tr("&Delete"));
    bCancel = button(top, "bCancel", tr("&Cancel"));
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("Label Name"), top));
    row->addWidget(cbLabelName);
    row->addWidget(eLabelName);
    row->addStretch();
    for (QPushButton *command : {bOK, bNew, bSave, bSaveAs, bDelete, bCancel})
        row->addWidget(command);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bNew, &QPushButton::clicked, this, &TfmLabelSetup::newClick);
    connect(bSave, &QPushButton::clicked, this, &TfmLabelSetup::saveClick);
    connect(bSaveAs, &QPushButton::clicked, this, &TfmLabelSetup::saveAsClick);
    connect(bDelete, &QPushButton::clicked, this, &TfmLabelSetup::deleteClick);
    // `activated` comes from a choice by the user alone, so selecting a name in showRecord does
    // not load the label again.
    connect(cbLabelName, &QComboBox::activated, this, &TfmLabelSetup::nameChosen);
}

QWidget *TfmLabelSetup::buildSheetTab()
{
    auto *tab = new QWidget;
    seLabelsAcross = spin(tab, "seLabelsAcross", 1, 100);
    seLabelsDown = spin(tab, "seLabelsDown", 1, 100);
    eHorizGap = inchEdit(tab, "eHorizGap", tr("Horizontal Gap between Labels"));
    eVertGap = inchEdit(tab, "eVertGap", tr("Vertical Gap between Labels"));
    eSpacingLeft = inchEdit(tab, "eSpacingLeft", tr("Spacing between Left Margin and Label"));
    eSpacingTop = inchEdit(tab, "eSpacingTop", tr("Spacing between Top Margin and Label"));
    // Hidden and not placed in the form: the box just carries the orientation from showRecord to
    // windowRecord, so that a save does not lose it.
    cbLandscape = check(tab, "cbLandscape", tr("Landscape"));
    cbLandscape->hide();
    auto *form = new QFormLayout(tab);
    form->addRow(tr("Labels Across"), seLabelsAcross);
    form->addRow(tr("Labels Down"), seLabelsDown);
    form->addRow(tr("Horizontal Gap"), eHorizGap);
    form->addRow(tr("Vertical Gap"), eVertGap);
    form->addRow(tr("Spacing Left"), eSpacingLeft);
    form->addRow(tr("Spacing Top"), eSpacingTop);
    return tab;
}

QWidget *TfmLabelSetup::buildLabelTab()
{
    auto *tab = new QWidget;
    eLabelWidth = inchEdit(tab, "eLabelWidth");
    eLabelHeight = inchEdit(tab, "eLabelHeight");
    cbLabelShape = new QComboBox(tab);
    cbLabelShape->setObjectName(QStringLiteral("cbLabelShape"));
    // The index in this list is what is stored as LShape, so reordering the shapes would change
    // the meaning of saved layouts.
    cbLabelShape->addItems(LabelFields::LabelShapes());
    eNoOfCopies = spin(tab, "eNoOfCopies", 1, 9999);
    auto *form = new QFormLayout(tab);
    form->addRow(tr("Label Width"), eLabelWidth);
    form->addRow(tr("Label Height"), eLabelHeight);
    form->addRow(tr("Label Shape"), cbLabelShape);
    form->addRow(tr("No. of Copies"), eNoOfCopies);
    return tab;
}

QWidget *TfmLabelSetup::buildTextTab()
{
    auto *tab = new QWidget;
    eFontSample = new QLineEdit(FontSampleText, tab);
    eFontSample->setObjectName(QStringLiteral("eFontSample"));
    eFontSample->setReadOnly(true);
    bFont = button(tab, "bFont", tr("Font..."));
    cbFontColor = new QComboBox(tab);
    cbFontColor->setObjectName(QStringLiteral("cbFontColor"));
    cbFontColor->addItems(colorNames());
    eTextLeft = inchEdit(tab, "eTextLeft");
    eTextTop = inchEdit(tab, "eTextTop");
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(eFontSample, 1);
    fontRow->addWidget(bFont);
    auto *form = new QFormLayout(tab);
    form->addRow(tr("Font"), fontRow);
    form->addRow(tr("Font Color"), cbFontColor);
    form->addRow(tr("Text Left"), eTextLeft);
    form->addRow(tr("Text Top"), eTextTop);
    connect(bFont, &QPushButton::clicked, this, &TfmLabelSetup::fontClick);
    return tab;
}

QWidget *TfmLabelSetup::buildOptionsTab()
{
    auto *tab = new QWidget;
    cbUseAddress = new QComboBox(tab);
    cbUseAddress->setObjectName(QStringLiteral("cbUseAddress"));
    // UseAddr is the index in this list plus 1, so the order of the choices is part of the stored
    // data.
    cbUseAddress->addItems(LabelFields::AddressChoices());
    cbSetAsDefault = check(tab, "cbSetAsDefault", tr("Set as Default"));
    cbUseUpper = check(tab, "cbUseUpper", tr("Use Upper Case"));
    cbPrintBarcode = check(tab, "cbPrintBarcode", tr("Print ") + LabelCaptions::Current().zipCode + tr(" Barcode"));
    cbDontPrintBlank = check(tab, "cbDontPrintBlank", tr("Don't Print Blank Fields"));
    auto *form = new QFormLayout(tab);
    form->addRow(tr("Use Profile Address"), cbUseAddress);
    form->addRow(cbSetAsDefault);
    form->addRow(cbUseUpper);
    form->addRow(cbPrintBarcode);
    form->addRow(cbDontPrintBlank);
    // `clicked` is not emitted by setChecked, so filling the window with a record does not add or
    // remove a barcode line in the field text.
    connect(cbPrintBarcode, &QCheckBox::clicked, this, &TfmLabelSetup::barcodeClicked);
    return tab;
}

QWidget *TfmLabelSetup::buildStartTab()
{
    auto *tab = new QWidget;
    // The limit of 10 holds until a record is shown; showRecord then sets it to the labels across
    // and down.
    seStartCol = spin(tab, "seStartCol", 1, 10);
    seStartRow = spin(tab, "seStartRow", 1, 10);
    bSelectPos = button(tab, "bSelectPos", tr("Select Pos"));
    auto *form = new QFormLayout(tab);
    form->addRow(new QLabel(tr("Start printing on which label?"), tab));
    form->addRow(tr("Column"), seStartCol);
    form->addRow(tr("Row"), seStartRow);
    form->addRow(bSelectPos);
    connect(bSelectPos, &QPushButton::clicked, this, &TfmLabelSetup::selectPosClick);
    return tab;
}

QWidget *TfmLabelSetup::buildFieldsTab()
{
    auto *tab = new QWidget;
    mFields = new QPlainTextEdit(tab);
    mFields->setObjectName(QStringLiteral("mFields"));
    mFields->setLineWrapMode(QPlainTextEdit::NoWrap);
    mFields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mFields->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bInsertField = button(tab, "bInsertField", tr("Insert Field"));
    lbFields = new QListWidget(tab);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    lbFields->addItems(LabelFields::InsertTokens());
    lbFields->hide();
    auto *side = new QVBoxLayout;
    side->addWidget(bInsertField);
    side->addWidget(lbFields, 1);
    side->addStretch();
    auto *row = new QHBoxLayout(tab);
    row->addWidget(mFields, 2);
    row->addLayout(side, 1);
    connect(bInsertField, &QPushButton::clicked, this, &TfmLabelSetup::insertFieldClick);
    connect(lbFields, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { tokenChosen(item->text()); });
    return tab;
}

// The edits are split by what a pre-defined layout can save: sheet and label measures, shape and
// copies count as properties, while field text, text position, options and start position do not.
// A new control has to be connected in the right group, or its change is lost without a question.
// The font has no control to watch, so fontClick reports it itself.
void TfmLabelSetup::watchChanges()
{
    const auto property = [this] { markChanged(true); };
    const auto other = [this] { markChanged(false); };
    for (QSpinBox *box : {seLabelsAcross, seLabelsDown, eNoOfCopies})
        connect(box, &QSpinBox::valueChanged, this, property);
    for (QLineEdit *edit : {eHorizGap, eVertGap, eSpacingLeft, eSpacingTop, eLabelWidth, eLabelHeight})
        connect(edit, &QLineEdit::textChanged, this, property);
    connect(cbLabelShape, &QComboBox::currentIndexChanged, this, property);
    connect(mFields, &QPlainTextEdit::textChanged, this, other);
    for (QLineEdit *edit : {eTextLeft, eTextTop})
        connect(edit, &QLineEdit::textChanged, this, other);
    for (QSpinBox *box : {seStartCol, seStartRow})
        connect(box, &QSpinBox::valueChanged, this, other);
    for (QCheckBox *box : {cbSetAsDefault, cbUseUpper, cbPrintBarcode, cbDontPrintBlank})
        connect(box, &QCheckBox::toggled, this, other);
    for (QComboBox *box : {cbUseAddress, cbFontColor})
        connect(box, &QComboBox::currentIndexChanged, this, other);
}

// A property change also counts as a label change, so m_propChanged is not set without
// m_lblChanged. The two are cleared together.
void TfmLabelSetup::markChanged(bool property)
{
    if (m_isShowLabel)
        return;
    m_lblChanged = true;
    if (property)
        m_propChanged = true;
}

// Each name carries its label number as item data, which nameChosen reads back. Signals are
// blocked because clearing and refilling move the current index; the first name is then current
// until showRecord selects one.
void TfmLabelSetup::fillNameList()
{
    LookupList names;
    names.setSorted(true);
    m_dmLab->GetLabelNames(names);
    const QSignalBlocker block(cbLabelName);
    cbLabelName->clear();
    for (qsizetype i = 0; i < names.count(); ++i)
        cbLabelName->addItem(names.text(i), names.object(i));
}

// A label not yet stored has nothing to copy or delete, so Save As and Delete are off for it.
void TfmLabelSetup::SetIsNewLabel(bool isNew)
{
    m_isNewLabel = isNew;
    bSaveAs->setEnabled(!isNew && m_mayChange);
    bDelete->setEnabled(!isNew && m_mayChange);
}

void TfmLabelSetup::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Done on the first show alone: hiding and showing the window again must not replace what the
    // user has typed.
    if (m_frmGlobalDef && !m_shownDefault) {
        m_shownDefault = true;
        LoadLabel(m_dmLab->DefaultLabelNo());
    }
}

void TfmLabelSetup::LoadLabel(qint64 labelNo)
{
    TLabelRec rec;
    // When the label is not found, -1 comes back and the empty record is shown instead.
    const qint64 shown = m_dmLab->LocateLabel(labelNo);
    if (shown != -1)
        m_dmLab->LoadLabelRecord(shown, rec);
    {
        // While this holds, the controls' signals do not count as edits. The old value returns at
        // the end of the block, even if the fill throws.
        const QScopedValueRollback fill(m_isShowLabel, true);
        m_labelBrand = rec.LBrand;
        showRecord(rec);
        // The default label's tick cannot be taken off here; another label has to be made the
        // default instead.
        cbSetAsDefault->setEnabled(!rec.SetAsDef);
    }
    m_shown = rec;
    // Cleared after the fill, so closing right after a load asks nothing.
    m_lblChanged = false;
    m_propChanged = false;
    SetIsNewLabel(false);
    pcLabel->setCurrentIndex(0);
}

void TfmLabelSetup::ShowLabelRec(const TLabelRec &rec)
{
    // Report mode: the fill counts as a change, so OK always hands the values back.
    m_labelBrand = rec.LBrand;
    m_shown = rec;
    showRecord(rec);
    markChanged(false);
}

void TfmLabelSetup::showRecord(const TLabelRec &rec)
{
    // A name that is not in the list gives -1, which leaves the box without a selection.
    cbLabelName->setCurrentIndex(cbLabelName->findText(rec.LName));
    mFields->setPlainText(LabelFields::ToDisplayLabelFields(rec.LFields));
    seLabelsAcross->setValue(rec.LAcross);
    seLabelsDown->setValue(rec.LDown);
    eHorizGap->setText(inches(rec.HGap));
    eVertGap->setText(inches(rec.VGap));
    eSpacingLeft->setText(inches(rec.SLeft));
    eSpacingTop->setText(inches(rec.STop));
    eLabelWidth->setText(inches(rec.LWidth));
    eLabelHeight->setText(inches(rec.LHeight));
    // A shape outside the list goes to the nearest end, so that windowRecord does not read back an
    // index of -1.
    cbLabelShape->setCurrentIndex(std::clamp(rec.LShape, 0, cbLabelShape->count() - 1));
    cbLandscape->setChecked(rec.IsLandscape);
    QFont font(rec.LFont.isEmpty() ? QStringLiteral("Arial") : rec.LFont);
    font.setPointSize(rec.FSize > 0 ? rec.FSize : 10);
    font.setBold(rec.FBold);
    font.setItalic(rec.FItalic);
    font.setUnderline(rec.FUnderline);
    font.setStrikeOut(rec.FStrikeout);
    showFont(font);
    // The name is turned into a colour and back to get the spelling of the list; one that is still
    // not found shows as the first entry, clBlack.
    const int color = cbFontColor->findText(LabelFields::LabelColorToName(LabelFields::LabelNameToColor(rec.FColor)));
    cbFontColor->setCurrentIndex(std::max(color, 0));
    eTextLeft->setText(inches(rec.TLeft));
    eTextTop->setText(inches(rec.TTop));
    // The record says whether blank fields are printed and the box says that they are not, so the
    // value is inverted here and again in windowRecord.
    cbDontPrintBlank->setChecked(!rec.PrintBlnkFlds);
    cbPrintBarcode->setChecked(rec.PrintBC);
    cbUseUpper->setChecked(rec.UseUpper);
    cbSetAsDefault->setChecked(rec.SetAsDef);
    // UseAddr counts from 1: 2 selects index 1 and is read back as 2. A 0 selects the first choice
    // and is read back as 1.
    cbUseAddress->setCurrentIndex(std::clamp(rec.UseAddr - 1, 0, cbUseAddress->count() - 1));
    // The limit has to be set before the value, or the value would be cut to the limit of the
    // label shown before. With 3 labels across, a stored start column of 5 becomes 3; a count of 0
    // is taken as 1.
    seStartCol->setMaximum(std::max(rec.LAcross, 1));
    seStartCol->setValue(rec.StrtCol);
    seStartRow->setMaximum(std::max(rec.LDown, 1));
    seStartRow->setValue(rec.StrtRow);
    eNoOfCopies->setValue(rec.NoOfCopies);
}

void TfmLabelSetup::showFont(const QFont &font)
{
    // windowRecord reads the font from m_font, not from the sample, so a font has to be set
    // through this method to be saved.
    m_font = font;
    eFontSample->setFont(font);
}

TLabelRec TfmLabelSetup::windowRecord() const
{
    // Starting from the record shown keeps what has no control, such as LNo and LCustom. m_shown
    // therefore has to belong to the label in the window, also because inchesOf compares the texts
    // with its measures.
    TLabelRec rec = m_shown;
    rec.LName = m_isNewLabel ? eLabelName->text() : cbLabelName->currentText();
    rec.LBrand = m_labelBrand;
    rec.LFields = LabelFields::ToStoredLabelFields(mFields->toPlainText());
    rec.LAcross = seLabelsAcross->value();
    rec.LDown = seLabelsDown->value();
    rec.HGap = inchesOf(eHorizGap, m_shown.HGap);
    rec.VGap = inchesOf(eVertGap, m_shown.VGap);
    rec.SLeft = inchesOf(eSpacingLeft, m_shown.SLeft);
    rec.STop = inchesOf(eSpacingTop, m_shown.STop);
    rec.LWidth = inchesOf(eLabelWidth, m_shown.LWidth);
    rec.LHeight = inchesOf(eLabelHeight, m_shown.LHeight);
    rec.TLeft = inchesOf(eTextLeft, m_shown.TLeft);
    rec.TTop = inchesOf(eTextTop, m_shown.TTop);
    rec.LShape = cbLabelShape->currentIndex();
    rec.IsLandscape = cbLandscape->isChecked();
    rec.LFont = m_font.family();
    rec.FSize = m_font.pointSize();
    rec.FBold = m_font.bold();
    rec.FItalic = m_font.italic();
    rec.FUnderline = m_font.underline();
    rec.FStrikeout = m_font.strikeOut();
    rec.FColor = cbFontColor->currentText();
    rec.StrtCol = seStartCol->value();
    rec.StrtRow = seStartRow->value();
    rec.NoOfCopies = eNoOfCopies->value();
    rec.PrintBlnkFlds = !cbDontPrintBlank->isChecked();
    rec.PrintBC = cbPrintBarcode->isChecked();
    rec.UseUpper = cbUseUpper->isChecked();
    rec.UseAddr = cbUseAddress->currentIndex() + 1;
    rec.SetAsDef = cbSetAsDefault->isChecked();
    return rec;
}

void TfmLabelSetup::UpdateLabelRec(TLabelRec &rec) const
{
    // Read before `rec` is touched: a number that cannot be read throws here and leaves the
    // caller's record as it was.
    const TLabelRec shown = windowRecord();
    // The number, brand and custom mark tell which label the record is, and stay the caller's; the
    // rest, the name included, comes from the window.
    const qint64 number = rec.LNo;
    const QString brand = rec.LBrand;
    const bool custom = rec.LCustom;
    rec = shown;
    rec.LNo = number;
    rec.LBrand = brand;
    rec.LCustom = custom;
}

// The result tells just whether the action threw. An action that can also refuse, such as
// saveLabel, has to pass its own answer out through a captured variable, as done() does.
bool TfmLabelSetup::guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
}

void TfmLabelSetup::newClick()
{
    // Covers the whole method, so neither the fill nor the new limits count as edits. The button
    // reads Clear from here on, and pressing it again starts over with the same blank values.
    const QScopedValueRollback fill(m_isShowLabel, true);
    SetIsNewLabel(true);
    m_labelBrand = CustomStock;
    cbLabelName->hide();
    eLabelName->clear();
    eLabelName->show();
    eLabelName->setFocus();
    bNew->setText(tr("Clear"));
    TLabelRec blank;
    blank.LAcross = 1;
    blank.LDown = 1;
    blank.LFont = QStringLiteral("Arial");
    blank.FSize = 10;
    blank.FColor = QStringLiteral("clBlack");
    blank.TLeft = 0.25;
    blank.TTop = 0.15;
    blank.UseAddr = 1;
    blank.StrtCol = 1;
    blank.StrtRow = 1;
    blank.NoOfCopies = 1;
    blank.LBrand = CustomStock;
    blank.LCustom = true;
    // The blank record replaces the one shown before, so the number and measures of that label do
    // not get into the new one.
    m_shown = blank;
    showRecord(blank);
    cbSetAsDefault->setEnabled(true);
    // Has to follow showRecord, which sets both limits to 1 for a blank label of one across and
    // one down.
    seStartCol->setMaximum(10);
    seStartRow->setMaximum(10);
    m_lblChanged = false;
    m_propChanged = false;
}

void TfmLabelSetup::saveClick()
{
    guarded([this] { saveLabel(m_isNewLabel, {}); });
}

void TfmLabelSetup::saveAsClick()
{
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("SaveAsDialog"));
    ask.setWindowTitle(tr("Save As"));
    ask.setLabelText(tr("Label Name"));
    ask.setTextValue(QString());
    if (ask.exec() != QDialog::Accepted)
        return;
    // Set before saveLabel runs, because windowRecord takes the brand from m_labelBrand: the copy
    // is custom stock whatever brand it was made from.
    m_labelBrand = CustomStock;
    const QString name = ask.textValue();
    guarded([this, &name] { saveLabel(true, name); });
}

bool TfmLabelSetup::saveLabel(bool isNew, const QString &name)
{
    TLabelRec rec = windowRecord();
    // An existing label keeps the name in the list. A new one takes the name given by Save As, or
    // the text of the name edit when none is given.
    rec.LName = !isNew ? cbLabelName->currentText() : (name.isEmpty() ? eLabelName->text() : name);
    bool textAndOptionsOnly = false;
    // This applies to a pre-defined label whose measures were changed: after the user agrees, the
    // save is limited to text and options, and a No ends it with nothing stored. With text or
    // options alone changed there is no question.
    if (!isNew && !m_shown.LCustom && m_propChanged) {
        if (!MessagePresenter::instance().askYesNo(
                this, tr("Only Text Properties and Options can be saved for %1. Save these changes?")
                          .arg(rec.LName.left(9))))
            return false;
        textAndOptionsOnly = true;
    }
    if (isNew && rec.LName.trimmed().isEmpty()) {
        MessagePresenter::instance().showError(this, tr("LabelName cannot be blank."));
        if (eLabelName->isVisible())
            eLabelName->setFocus();
        return false;
    }
    // The copy must not carry the number of the label it was made from.
    if (isNew)
        rec.LNo = 0;
    const qint64 saved = m_dmLab->SaveLabelRecord(rec, isNew, textAndOptionsOnly);
    // Noted before LoadLabel, which clears m_lblChanged.
    if (m_lblChanged)
        m_reRunLabel = true;
    // The names are read again before the label is loaded, or showRecord would not find a new name
    // in the list.
    fillNameList();
    eLabelName->hide();
    cbLabelName->show();
    bNew->setText(tr("&New"));
    LoadLabel(saved);
    afterSave();
    return true;
}

void TfmLabelSetup::afterSave()
{
    SetIsNewLabel(false);
    m_lblChanged = false;
    m_propChanged = false;
    cbSetAsDefault->setEnabled(!cbSetAsDefault->isChecked());
    pcLabel->setCurrentIndex(0);
}

void TfmLabelSetup::deleteClick()
{
    // Both checks look at the record as loaded, not at the boxes: ticking Set as Default without
    // saving does not prevent the deletion.
    if (m_shown.SetAsDef) {
        MessagePresenter::instance().showInformation(this, tr("Cannot delete default label."));
        return;
    }
    if (!m_shown.LCustom) {
        MessagePresenter::instance().showInformation(this, tr("Cannot delete Pre-Defined label."));
        return;
    }
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete?")))
        return;
    guarded([this] {
        m_dmLab->DeleteLabelRecord(m_shown.LNo);
        fillNameList();
        // The deleted label can no longer be shown, so the default one takes its place; it is
        // there because the default cannot be deleted.
        LoadLabel(m_dmLab->DefaultLabelNo());
        m_reRunLabel = true;
    });
}

void TfmLabelSetup::nameChosen(int index)
{
    if (m_isShowLabel || index < 0)
        return;
    LoadLabel(cbLabelName->itemData(index).toLongLong());
    // Set here because LoadLabel clears m_lblChanged: without it, choosing another label and
    // pressing OK would not run the report again.
    m_reRunLabel = true;
}

void TfmLabelSetup::barcodeClicked(bool checked)
{
    if (m_isShowLabel)
        return;
    m_lblChanged = true;
    const QString token = LabelFields::ZipBarcodeToken();
    if (checked) {
        // The line before the barcode holds one space, and it is this line that is taken out again
        // when the box is unticked.
        mFields->appendPlainText(QStringLiteral(" "));
        mFields->appendPlainText(token);
        return;
    }
    // The barcode line and the blank line before it go; a barcode line moved elsewhere is looked for.
    QStringList lines = mFields->toPlainText().split(u'\n');
    // The whole line has to equal the token: a barcode token with other text beside it is left in
    // place. Of several such lines the last one goes.
    const int at = lines.lastIndexOf(token);
    if (at < 0)
        return;
    // Removing the barcode line leaves the index of the line before it unchanged, so at - 1 is
    // still right below. With the barcode on the first line there is none to look at.
    lines.removeAt(at);
    if (at > 0 && lines.at(at - 1).trimmed().isEmpty())
        lines.removeAt(at - 1);
    mFields->setPlainText(lines.join(u'\n'));
}

void TfmLabelSetup::fontClick()
{
    QFontDialog dialog(m_font, this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    showFont(dialog.selectedFont());
    // No watched control changes with the font, so the edit is reported by hand, as a text change
    // that a pre-defined label can save too.
    markChanged(false);
}

void TfmLabelSetup::selectPosClick()
{
    TfmLabelPos position(this);
    bool widthOk = false;
    bool heightOk = false;
    const double width = QLocale().toDouble(eLabelWidth->text().trimmed(), &widthOk);
    const double height = QLocale().toDouble(eLabelHeight->text().trimmed(), &heightOk);
    // A width of 4 and a height of 2 give a ratio of 2. If either text cannot be read, or the
    // height is 0, the ratio stays 0 and the grid keeps its own row height.
    if (widthOk && heightOk && height != 0)
        position.SetLabelWidthHeightRatio(width / height);
    // The grid follows the counts now in the window, saved or not.
    position.SetLabelRowCount(seLabelsDown->value());
    position.SetLabelColCount(seLabelsAcross->value());
    position.SetCurrentPosition(seStartCol->value(), seStartRow->value());
    if (position.exec() != QDialog::Accepted)
        return;
    // The limits may still be those of the loaded record. If it had 3 across and the user has
    // since entered 5, choosing column 5 raises the limit to 5 first; otherwise setValue would cut
    // it to 3. The limits are not lowered here.
    seStartCol->setMaximum(std::max(seStartCol->maximum(), position.CurrentColumn()));
    seStartRow->setMaximum(std::max(seStartRow->maximum(), position.CurrentRow()));
    seStartCol->setValue(position.CurrentColumn());
    seStartRow->setValue(position.CurrentRow());
}

void TfmLabelSetup::insertFieldClick()
{
    lbFields->setHidden(!lbFields->isHidden());
    if (!lbFields->isHidden())
        lbFields->setFocus();
}

void TfmLabelSetup::tokenChosen(const QString &token)
{
    if (!mFields->isReadOnly()) {
        // Inserted at the cursor, in place of any selected text; the focus then goes back to the
        // text so that typing can go on.
        mFields->textCursor().insertText(token);
        mFields->setFocus();
    }
    lbFields->hide();
}

// OK, Cancel, Esc and the close box all end here, so the question about unsaved changes is asked
// for each of them. Returning without the base call keeps the window open: on Cancel, and on Yes
// when the save was refused or failed. No closes it without saving.
void TfmLabelSetup::done(int result)
{
    if (m_frmGlobalDef && m_lblChanged) {
        const QMessageBox::StandardButton answer =
            MessagePresenter::instance().askYesNoCancel(this, tr("Label record has been changed. Save Changes?"));
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes) {
            bool saved = false;
            // `saved` stays false both when saveLabel refuses and when it throws, as guarded has
            // then shown the error.
            guarded([this, &saved] { saved = saveLabel(m_isNewLabel, {}); });
            if (!saved)
                return;
        }
    } else if (!m_frmGlobalDef && m_lblChanged) {
        // In report mode nothing is asked; the caller is told that the values may differ. This is
        // set on a cancelled close too, so the caller has to look at the result of exec first.
        m_reRunLabel = true;
    }
    TfmKSBase::done(result);
}
