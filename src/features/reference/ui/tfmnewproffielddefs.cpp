/*
 * Shows one stored row of defaults on four tab pages and writes it back on OK. The constructor
 * builds the pages, loads the row and the pick lists, fills the controls, and only then connects
 * the signals that react to the user. OK leads to Validate, which checks the starting number, may
 * ask about the mask, and then calls saveDefaults. Two stores are involved: the defaults row goes
 * through the defaults client, while the unique ID flag and the starting number go through the
 * agency settings. m_storedInterfaceIDNo keeps the number as loaded and is the yardstick for later
 * checks.
 */
#include "features/reference/ui/tfmnewproffielddefs.h"

#include "data/dataset/field.h"
#include "features/reference/client/newrecordagencysettings.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "features/reference/model/referencecolumns.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/formbuilder.h"
#include "ui/hyperlabel.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace NewProfDefaultCols = ReferenceTables::NewProfDefaultCols;

namespace {

constexpr int CourtesyTitleCategory = 6;
// The buffers of the lists the captions open: courtesy titles, cities, states and zip codes.
constexpr int TitleBuffer = 1;
constexpr int CityBuffer = 2;
constexpr int StateBuffer = 3;
constexpr int ZipBuffer = 4;
// Used twice: as the longest starting number accepted and as the shortest mask that passes without
// a question.
constexpr int InterfaceIDNoDigits = 10;
// This and MaskFormat are positions in the format list of buildInterfaceIDPage, where the blank
// entry takes 0: <GENERATOR> is the fourth text, so 4, and <MASK> the fifth, so 5. Reordering that
// list breaks both constants and the meaning of stored rows.
constexpr int GeneratorFormat = 4;
constexpr int MaskFormat = 5;

QComboBox *editableCombo(const char *name, int maxLength)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    // The combo has a line edit only once it is editable, so this must come before setMaxLength.
    // NoInsert keeps text confirmed with Enter from being added to the list.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(maxLength);
    combo->setMinimumWidth(220);
    return combo;
}

void fillFormats(QComboBox *combo, const QStringList &items)
{
    // The blank entry at 0 stands for no format, which makes the combo's index equal to the stored
    // format number. showDefaults and saveDefaults pass the index straight through and rely on
    // this.
    combo->addItem(QString(), 0);
    for (int i = 0; i < items.size(); ++i)
        combo->addItem(items.at(i), i + 1);
    combo->setCurrentIndex(0);
}

} // namespace

TfmNewProfFieldDefs::TfmNewProfFieldDefs(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmNewProfFieldDefs"));
    setWindowTitle(tr("Field Defaults for New Profiles"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pcDefaults"));
    m_pages->addTab(buildGeneralPage(), tr("General"));
    m_pages->addTab(buildAddressPage(), tr("Address"));
    m_pages->addTab(buildSalutationPage(), tr("Salutation"));
    m_pages->addTab(buildInterfaceIDPage(), tr("Interface ID"));
    m_ok = NamedButton(this, "btnOk", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "btnCancel", tr("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfmNewProfFieldDefs::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(ButtonRow({m_ok, m_cancel}));

    // The controls exist by now, and the lists are filled before showDefaults so that it can pick
    // from them. setReadOnly follows last because it also recolours fields that were just filled.
    m_sources.defaults->PrepareQuery();
    m_sources.defaults->LoadNewProfDefaults();
    loadCourtesyTitles();
    loadPlaces();
    showDefaults();
    if (m_sources.syncCopy)
        setReadOnly();
    // Connected only after showDefaults, so that filling the controls is not taken for input by
    // the user. showDefaults calls arrangeInterfaceIDControls itself for the first layout.
    connect(m_zip, &QComboBox::currentTextChanged, this, [this] { zipChanged(); });
    connect(m_interfaceIDFormat, &QComboBox::currentIndexChanged, this, [this] { arrangeInterfaceIDControls(); });
    connect(m_interfaceIDNo, &QLineEdit::textChanged, this, [this] { arrangeInterfaceIDControls(); });
    connect(m_interfaceIDNo, &QLineEdit::editingFinished, this, [this] { CheckInterfaceIDNo(); });
}

TfmNewProfFieldDefs::~TfmNewProfFieldDefs() = default;

// Builds a caption that can open the list editor for the given buffer. Without a list controller
// the caption is still created, but no controller is attached to it.
THyperLabel *TfmNewProfFieldDefs::listCaption(const QString &text, int bufferId, const std::function<void()> &reload)
{
    auto *label = new THyperLabel;
    label->setText(text);
    label->SetBufferID(bufferId);
    if (m_sources.lists)
        label->SetMasterControler(m_sources.lists);
    // The callback is captured by value because the label outlives the reference passed in.
    label->SetOnMasterReturn([reload](THyperLabel *, QStringList &) { reload(); });
    return label;
}

QWidget *TfmNewProfFieldDefs::buildGeneralPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    m_courtesyTitle = editableCombo("cbCourtesyTitle", 15);
    THyperLabel *title = listCaption(tr("Courtesy Title"), TitleBuffer, [this] {
        // The settings must reload first, since loadCourtesyTitles takes its items from them.
        m_sources.settings->ReloadLookupItems();
        loadCourtesyTitles();
        // On a synchronised copy the combo is disabled and cannot take the focus.
        if (m_courtesyTitle->isEnabled())
            m_courtesyTitle->setFocus();
    });
    title->setObjectName(QStringLiteral("hlTitle"));
    form->addRow(title, m_courtesyTitle);
    return page;
}

QWidget *TfmNewProfFieldDefs::buildAddressPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    m_zip = editableCombo("cbZip", 12);
    m_city = editableCombo("cbCity", 80);
    m_state = editableCombo("cbState", 30);
    m_country = new QLineEdit;
    m_country->setObjectName(QStringLiteral("edCountry"));
    m_country->setMaxLength(80);
    // One callback serves all three captions, because loadPlaces refills the zip, city and state
    // lists together.
    auto reload = [this] { loadPlaces(); };
    struct Row
    {
        const char *name;
        QString caption;
        int buffer;
        QComboBox *combo;
    };
    for (const Row &row : {Row{"hlZipCode", tr("Zip Code"), ZipBuffer, m_zip},
                           Row{"hlCity", tr("City"), CityBuffer, m_city},
                           Row{"hlState", tr("State"), StateBuffer, m_state}}) {
        THyperLabel *label = listCaption(row.caption, row.buffer, reload);
        label->setObjectName(QLatin1String(row.name));
        form->addRow(label, row.combo);
    }
    form->addRow(tr("Country"), m_country);
    return page;
}

QWidget *TfmNewProfFieldDefs::buildSalutationPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_salutationFormat = new QComboBox;
    m_salutationFormat->setObjectName(QStringLiteral("cbSalutationFormat"));
    fillFormats(m_salutationFormat, {QStringLiteral("<First Name>"), QStringLiteral("<First Name> <Last Name>"),
                                     QStringLiteral("<Courtesy Title> <Last Name>"),
                                     QStringLiteral("<Courtesy Title> <First Name> <Last Name>")});
    layout->addWidget(new QLabel(tr("Format for generating Salutation")));
    layout->addWidget(m_salutationFormat);
    layout->addStretch();
    return page;
}

QWidget *TfmNewProfFieldDefs::buildInterfaceIDPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_interfaceIDFormat = new QComboBox;
    m_interfaceIDFormat->setObjectName(QStringLiteral("cbInterfaceIDFormat"));
    fillFormats(m_interfaceIDFormat,
                {QStringLiteral("<Area Code><Prefix><Suffix>"), QStringLiteral("<Last Name><First Name><Agent Name>"),
                 QStringLiteral("<PROFILENO>"), QStringLiteral("<GENERATOR>"), QStringLiteral("<MASK>")});
    layout->addWidget(new QLabel(tr("Format for generating Interface ID")));
    layout->addWidget(m_interfaceIDFormat);

    m_maskLabel = new QLabel(tr("Interface ID Mask"));
    m_nflMask = new QComboBox;
    m_nflMask->setObjectName(QStringLiteral("cbNFLMask"));
    m_nflMask->setEditable(true);
    m_nflMask->setInsertPolicy(QComboBox::NoInsert);
    m_nflMask->addItems({QStringLiteral("NNN4567890"), QStringLiteral("NNNNNNNNNN"), QStringLiteral("N6N7N8N9N0")});
    // The mask is kept in upper case, as typed.
    connect(m_nflMask->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited fires for typing but not for setEditText, so changing the text here does not
        // call this handler again. The cursor position is saved and put back because setting the
        // text moves the cursor to the end, which would disturb typing in the middle of a mask.
        if (text != text.toUpper()) {
            const int at = m_nflMask->lineEdit()->cursorPosition();
            m_nflMask->setEditText(text.toUpper());
            m_nflMask->lineEdit()->setCursorPosition(at);
        }
    });
    // The link target is never followed; it is there so that a click raises linkActivated.
    m_maskHelp = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(tr("(click here for help)")));
    m_maskHelp->setObjectName(QStringLiteral("lbMaskExp"));
    connect(m_maskHelp, &QLabel::linkActivated, this, [this] { ShowMaskExamples(); });
    auto *maskRow = new QHBoxLayout;
    maskRow->addWidget(m_maskLabel);
    maskRow->addWidget(m_nflMask, 1);
    maskRow->addWidget(m_maskHelp);
    layout->addLayout(maskRow);

    m_interfaceIDNoLabel = new QLabel(tr("Starting Interface ID Number"));
    m_interfaceIDNo = new QLineEdit;
    m_interfaceIDNo->setObjectName(QStringLiteral("neInterfaceIDNo"));
    // At most 18 digits can be typed, which fits a qint64, so toLongLong in saveDefaults cannot
    // overflow on typed input. The pattern also admits an empty text, which toLongLong reads as 0.
    // The tighter limit of 10 digits is applied by CheckInterfaceIDNo.
    m_interfaceIDNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), m_interfaceIDNo));
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(m_interfaceIDNoLabel);
    numberRow->addWidget(m_interfaceIDNo, 1);
    layout->addLayout(numberRow);

    m_uniqueIFID = new QCheckBox(tr("Require Unique I/F ID"));
    m_uniqueIFID->setObjectName(QStringLiteral("chNewProfReqUnqIFID"));
    layout->addWidget(m_uniqueIFID);
    layout->addStretch();
    return page;
}

void TfmNewProfFieldDefs::loadCourtesyTitles()
{
    const NewRecordAgencySettings::PickList titles = m_sources.settings->LookupItems(CourtesyTitleCategory);
    // Whatever stands in the field is read before the items are replaced and put back afterwards,
    // so reloading the list does not lose an entry that is not saved yet.
    const QString typed = m_courtesyTitle->currentText();
    ComboBoxFuncs::LoadComboItems(m_courtesyTitle, titles.items, titles.maxLength, titles.freeText);
    m_courtesyTitle->setEditText(typed);
}

void TfmNewProfFieldDefs::loadPlaces()
{
    // Without a places client the three combos keep empty lists and still take typed text.
    if (!m_sources.places)
        return;
    m_sources.places->LoadCityStateZips();
    const struct
    {
        QComboBox *combo;
        const LookupList &items;
    } lists[] = {{m_zip, m_sources.places->ZipItemList()},
                 {m_city, m_sources.places->CityItemList()},
                 {m_state, m_sources.places->StateItemList()}};
    for (const auto &list : lists) {
        // Once the dialog is connected, clearing the zip combo or putting its text back would run
        // zipChanged and overwrite the city, state and country the user has entered.
        const QSignalBlocker quiet(list.combo);
        const QString typed = list.combo->currentText();
        list.combo->clear();
        list.combo->addItems(list.items.texts());
        list.combo->setEditText(typed);
    }
}

void TfmNewProfFieldDefs::showDefaults()
{
    const TNewProfileDefaults &defaults = m_sources.defaults->NewProfDefaults();
    ComboBoxFuncs::SelectComboItemByText(m_courtesyTitle, defaults.CourtesyTitle, true);
    {
        // Blocked so that showing the stored zip code cannot trigger a lookup that replaces the
        // stored address values set below.
        const QSignalBlocker quiet(m_zip);
        m_zip->setEditText(defaults.Zipcode);
    }
    m_city->setEditText(defaults.City);
    m_state->setEditText(defaults.State);
    m_country->setText(defaults.Country);
    m_salutationFormat->setCurrentIndex(int(defaults.SalFormat));
    m_interfaceIDFormat->setCurrentIndex(int(defaults.InterfaceIDFormat));
    // Remembered before arrangeInterfaceIDControls runs, which compares the field with it to
    // choose the background colour.
    m_storedInterfaceIDNo = m_sources.settings->NextInterfaceIDNo();
    m_interfaceIDNo->setText(QString::number(m_storedInterfaceIDNo));
    m_uniqueIFID->setChecked(m_sources.settings->UniqueInterfaceIDRequired());
    m_nflMask->setEditText(defaults.NFLMask().toUpper());
    arrangeInterfaceIDControls();
}

void TfmNewProfFieldDefs::zipChanged()
{
    if (!m_sources.places)
        return;
    QString city;
    QString state;
    QString country;
    // Only the parts found for the zip code are written. If the lookup yields a city and a state
    // but no country, the country field keeps its text, and a zip code that yields nothing changes
    // nothing.
    m_sources.places->GetZipInfo(city, state, country, m_zip->currentText());
    if (!city.isEmpty())
        m_city->setEditText(city);
    if (!state.isEmpty())
        m_state->setEditText(state);
    if (!country.isEmpty())
        m_country->setText(country);
}

void TfmNewProfFieldDefs::arrangeInterfaceIDControls()
{
    const int format = m_interfaceIDFormat->currentIndex();
    if (format <= 0)
        return;
    // Formats 1 to 3 need no further input, so both rows are hidden for them; 4 shows the starting
    // number and 5 shows the mask with its help link.
    const bool generator = format == GeneratorFormat;
    const bool mask = format == MaskFormat;
    m_interfaceIDNoLabel->setVisible(generator);
    m_interfaceIDNo->setVisible(generator);
    m_maskLabel->setVisible(mask);
    m_nflMask->setVisible(mask);
    m_maskHelp->setVisible(mask);
    // The background tells whether the number still equals the stored one. The texts are compared,
    // so "0123" counts as changed against a stored 123. On a synchronised copy the field keeps the
    // read-only colour instead.
    if (generator && !m_sources.syncCopy) {
        const bool unchanged = m_interfaceIDNo->text() == QString::number(m_storedInterfaceIDNo);
        QPalette palette = m_interfaceIDNo->palette();
        palette.setColor(QPalette::Base, unchanged ? UnchangedColor() : ChangedColor());
        m_interfaceIDNo->setPalette(palette);
    }
}

bool TfmNewProfFieldDefs::CheckInterfaceIDNo()
{
    const QString text = m_interfaceIDNo->text().trimmed();
    // Compares the trimmed text with the limit, so 1234567890 passes and 12345678901 is refused. A
    // stored number that is already longer than that is accepted as long as it is left alone;
    // otherwise the dialog could not be saved at all.
    if (text.size() <= InterfaceIDNoDigits || text == QString::number(m_storedInterfaceIDNo))
        return true;
    // Index 3 is the Interface ID page, the fourth one added in the constructor. Validate can get
    // here while another page is in front, so the field is brought into view before the message
    // appears.
    m_pages->setCurrentIndex(3);
    MessagePresenter::instance().showInformation(
        this, tr("Cannot reset Starting Interface ID Number to more than 10 digits."));
    m_interfaceIDNo->setText(QString::number(m_storedInterfaceIDNo));
    // The focus is moved only in a dialog that is on screen.
    if (isVisible())
        m_interfaceIDNo->setFocus();
    return false;
}

bool TfmNewProfFieldDefs::confirmMask()
{
    // Asks only when the mask format is selected and the mask has fewer than 10 characters:
    // NNN4567890 passes silently, while NN-456 with its 6 characters raises the question.
    // Answering no makes Validate return false.
    if (m_interfaceIDFormat->currentIndex() != MaskFormat || m_nflMask->currentText().size() >= InterfaceIDNoDigits)
        return true;
    return MessagePresenter::instance().askYesNo(
        this, tr("Your mask is less than 10 characters and/or has constant value characters.\rContinue anyway?"));
}

void TfmNewProfFieldDefs::ShowMaskExamples()
{
    QDialog examples(this);
    examples.setWindowTitle(tr("New Profile Interface ID Mask Examples"));
    auto *text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("meExamples"));
    text->setReadOnly(true);
    // This text only explains the mask characters to the user. Nothing in this class interprets a
    // mask, so a change to its meaning has to be repeated here by hand.
    text->setPlainText(tr("The mask builds the interface ID of a new profile, one character of the mask at a time:\n"
                          "  N  the next character of the name (last name, then first name, of an individual)\n"
                          "  F  the next character of the first name\n"
                          "  L  the next character of the last name\n"
                          "  1 to 9  the character at that position of the residential phone number\n"
                          "  0  the tenth character of the residential phone number\n"
                          "Any other character is copied as it is.\n\n"
                          "Examples:\n"
                          "  NNN4567890\n  NNNNNNNNNN\n  N6N7N8N9N0\n  FFFF-LLLLL\n  NN-4567890"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, &examples, &QDialog::accept);
    auto *layout = new QVBoxLayout(&examples);
    layout->addWidget(text);
    layout->addWidget(buttons);
    examples.resize(480, 300);
    examples.exec();
}

// Saving is part of the validation: true is returned only once saveDefaults has finished, and an
// exception from it passes through to the caller.
bool TfmNewProfFieldDefs::Validate()
{
    // Refuses on a synchronised copy even if OK is reached by some way other than the disabled
    // button.
    if (m_sources.syncCopy)
        return false;
    // The number is checked first, so the mask question is not asked when the number is refused
    // anyway.
    if (!CheckInterfaceIDNo() || !confirmMask())
        return false;
    saveDefaults();
    return true;
}

void TfmNewProfFieldDefs::saveDefaults()
{
    TdmNewProfDefaultClient &module = *m_sources.defaults;
    DataSet &rows = module.GetMainQueryDataset();
    // The table holds at most the one row used here: it is inserted the first time and edited from
    // then on. Both calls make that row current for the field writes that follow.
    if (rows.recordCount() == 0) {
        module.InsertNewProfDefault();
    } else {
        rows.first();
        rows.edit();
    }
    rows.fieldByName(NewProfDefaultCols::SALFORMATIDX).setAsInteger(m_salutationFormat->currentIndex());
    rows.fieldByName(NewProfDefaultCols::IFIDFORMATIDX).setAsInteger(m_interfaceIDFormat->currentIndex());
    rows.fieldByName(NewProfDefaultCols::COURTESYTITLE).setAsString(m_courtesyTitle->currentText());
    rows.fieldByName(NewProfDefaultCols::ZIPCODE).setAsString(m_zip->currentText());
    rows.fieldByName(NewProfDefaultCols::CITY).setAsString(m_city->currentText());
    rows.fieldByName(NewProfDefaultCols::STATE).setAsString(m_state->currentText());
    rows.fieldByName(NewProfDefaultCols::COUNTRY).setAsString(m_country->text());
    // Converted again because the handler on the line edit sees only typed text, not text set by
    // the program.
    rows.fieldByName(NewProfDefaultCols::NFLMASK).setAsString(m_nflMask->currentText().toUpper());
    rows.post();
    // The row is applied before the agency settings. If it fails, the rethrow skips
    // SaveInterfaceIDSettings, so the settings are not changed without the row.
    try {
        module.ApplyUpdates(windowTitle());
    } catch (const Exception &) {
        // The pending row is dropped: the cached defaults stay as stored.
        module.LoadNewProfDefaults();
        throw;
    }
    m_sources.settings->SaveInterfaceIDSettings(m_uniqueIFID->isChecked(), m_interfaceIDNo->text().toLongLong());
    // Loaded again so that NewProfDefaults() returns the values just stored.
    module.LoadNewProfDefaults();
}

void TfmNewProfFieldDefs::setReadOnly()
{
    m_ok->setEnabled(false);
    // The list type is written out because the pointers have different classes, from which no
    // common element type could be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{m_courtesyTitle, m_zip, m_city, m_state,
                                                             m_salutationFormat, m_interfaceIDFormat, m_nflMask,
                                                             m_uniqueIFID, m_maskHelp})
        control->setEnabled(false);
    // Line edits are made read-only rather than disabled, so their text can still be selected and
    // copied. The colour marks them as not editable.
    for (QLineEdit *edit : {m_country, m_interfaceIDNo}) {
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, ReadOnlyColor());
        edit->setPalette(palette);
    }
}
