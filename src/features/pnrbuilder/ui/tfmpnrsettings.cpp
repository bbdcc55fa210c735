/*
 * Edits one system's settings row, held in a dataset shared through m_sources, on a general page
 * and a page of three name formats. Choosing a system runs crsChosen, which first deals with
 * pending edits; fillDelivery and loadCrs then copy the stored row into the controls, and
 * SaveSettings makes the return trip. m_currentCrs names the system the controls show, and during
 * a switch it still holds the old one while the combo box already shows the new. m_changed records
 * the user's edits. The m_loading counter is raised while code fills controls, so that those fills
 * count neither as edits nor as a choice of system.
 */
#include "features/pnrbuilder/ui/tfmpnrsettings.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/pnrbuilder/client/entrysettings.h"
#include "features/pnrbuilder/ui/ruletextkeys.h"
#include "features/pnrbuilder/ui/tfmpnrsymbol.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace PNRSettingCols = ReferenceTables::PNRSettingCols;

namespace {

// The insert fields of the traveler format; childNameFields starts with the same six. The texts
// are not only captions: insertField wraps the chosen one as a merge field, so changing a text
// changes what goes into the format.
const QStringList &adultNameFields()
{
    static const QStringList fields{QStringLiteral("Courtesy Title"), QStringLiteral("First Name"),
                                    QStringLiteral("Last Name"),      QStringLiteral("Middle Initial"),
                                    QStringLiteral("Middle Name"),    QStringLiteral("No. Of Travelers")};
    return fields;
}

// The six adult fields followed by thirteen about initials, age and birthdate, 19 in all. Child
// and infant formats share this list.
QStringList childNameFields()
{
    return adultNameFields()
        + QStringList{QStringLiteral("First Name Initial"),     QStringLiteral("2 Digit Age In Months"),
                      QStringLiteral("2 Digit Age In Years"),   QStringLiteral("Birthdate DD MMM YY"),
                      QStringLiteral("Birthdate DD MMM YYYY"),  QStringLiteral("Birthdate DDMMMYY"),
                      QStringLiteral("Birthdate DDMMMYYYY"),    QStringLiteral("Birthdate MM/DD/YY"),
                      QStringLiteral("Birthdate MM/DD/YYYY"),   QStringLiteral("Birthdate DD/MM/YY"),
                      QStringLiteral("Birthdate DD/MM/YYYY"),   QStringLiteral("Birthdate YY/MM/DD"),
                      QStringLiteral("Birthdate YYYY/MM/DD")};
}

// Suggestions only: the size box is editable, so other sizes can be typed and SaveSettings has to
// check the text.
const QStringList FontSizes{QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                            QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                            QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                            QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};

// Upper bound of the search in entryGroupNumber, which tries numbers 0 to 27. A group numbered
// beyond that would not be found and would be left out of the order string SaveSettings builds.
constexpr int EntryGroups = 28;

// Reverses CRSFuncs::EntryGroupName by trying each number in turn. The match is exact, including
// case, and an unknown name gives -1, which the caller skips.
int entryGroupNumber(const QString &name)
{
    for (int group = 0; group < EntryGroups; ++group)
        if (CRSFuncs::EntryGroupName(group) == name)
            return group;
    return -1;
}

// For the columns that store Y or N. The one-transmission column stores T or F instead and does
// not go through here.
QString yesNo(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// The order matters: the controls are built, the systems listed, m_currentCrs set, and only then
// are the delivery choices and the row loaded, since both depend on m_currentCrs.
TfmPNRSettings::TfmPNRSettings(const PnrMaintenanceSources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmPNRSettings"));
    setWindowTitle(tr("Merge to PNR Settings"));
    buildForm();
    {
        // Adding the first item to an empty combo box already signals an index change. The raised
        // counter makes crsChosen ignore it, as m_currentCrs is not set yet.
        ++m_loading;
        const QStringList systems = CRSFuncs::MaintenanceGdsNames(sources.edition);
        for (const QString &system : systems)
            m_crs->addItem(system, CRSFuncs::GdsNumber(system));
        // A user system missing from the list gives -1, which becomes 0 and selects the first
        // entry.
        m_crs->setCurrentIndex(std::max(0, int(systems.indexOf(sources.userCrs))));
        --m_loading;
    }
    m_currentCrs = m_crs->currentText();
    fillDelivery();
    // Connected before the first load; the raised counter and the reset of m_changed in loadCrs
    // keep that load from counting as an edit.
    watchChanges();
    applySyncCopy();
    loadCrs();
}

TfmPNRSettings::~TfmPNRSettings() = default;

void TfmPNRSettings::buildForm()
{
    m_crs = new QComboBox;
    m_crs->setObjectName(QStringLiteral("cbCRS"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pcSettings"));
    auto *general = new QWidget;
    buildGeneralPage(general);
    m_pages->addTab(general, tr("General"));
    auto *names = new QWidget;
    buildNamePage(names);
    m_pages->addTab(names, tr("Traveler Name Format"));
    m_ok = new QPushButton(tr("&OK"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel = new QPushButton(tr("&Cancel"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));

    auto *top = new QFormLayout;
    top->addRow(tr("GDS"), m_crs);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(720, 520);

    connect(m_crs, &QComboBox::currentIndexChanged, this, [this] { crsChosen(); });
    connect(m_ok, &QPushButton::clicked, this, &TfmPNRSettings::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmPNRSettings::buildGeneralPage(QWidget *page)
{
    m_order = new QListWidget;
    m_order->setObjectName(QStringLiteral("lbEntryOrder"));
    m_up = new QPushButton(tr("Up"));
    m_up->setObjectName(QStringLiteral("btnUp"));
    m_down = new QPushButton(tr("Down"));
    m_down->setObjectName(QStringLiteral("btnDown"));
    auto *orderBox = new QGroupBox(tr("Order of Entries"));
    auto *orderLayout = new QHBoxLayout(orderBox);
    auto *moves = new QVBoxLayout;
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addStretch();
    orderLayout->addWidget(m_order, 1);
    orderLayout->addLayout(moves);

    m_fontName = new QComboBox;
    m_fontName->setObjectName(QStringLiteral("cbFontName"));
    m_fontName->setEditable(true);
    m_fontName->addItems(QFontDatabase::families());
    m_fontSize = new QComboBox;
    m_fontSize->setObjectName(QStringLiteral("cbFontSize"));
    m_fontSize->setEditable(true);
    m_fontSize->addItems(FontSizes);
    auto *fontBox = new QGroupBox(tr("Font"));
    auto *fontLayout = new QFormLayout(fontBox);
    fontLayout->addRow(tr("Name"), m_fontName);
    fontLayout->addRow(tr("Size"), m_fontSize);

    m_delivery = new QComboBox;
    m_delivery->setObjectName(QStringLiteral("cbDelivery"));
    m_oneTransmission = new QCheckBox(tr("Send as one transmission"));
    m_oneTransmission->setObjectName(QStringLiteral("chOneTransmission"));
    m_timeoutLabel = new QLabel;
    m_timeoutLabel->setObjectName(QStringLiteral("lbTimeout"));
    m_timeout = new QSpinBox;
    m_timeout->setObjectName(QStringLiteral("edTimeout"));
    // The spin box clamps what loadCrs puts in, so a stored value of 150 would show as 100.
    m_timeout->setRange(0, 100);
    m_specialKeys = new QLineEdit;
    m_specialKeys->setObjectName(QStringLiteral("edSpecialKeys"));
    m_specialKeysButton = new QPushButton(tr("Special Keys"));
    m_specialKeysButton->setObjectName(QStringLiteral("btnSpecialKeys"));
    m_emailSymbol = new QLineEdit;
    m_emailSymbol->setObjectName(QStringLiteral("edEmailSymbol"));
    m_emailSymbol->setMaxLength(5);
    m_emailSymbolButton = new QPushButton(tr("E-mail @ symbol"));
    m_emailSymbolButton->setObjectName(QStringLiteral("btnEmailSymbol"));

    auto *grid = new QGridLayout;
    grid->addWidget(m_delivery, 0, 0, 1, 2);
    grid->addWidget(m_oneTransmission, 1, 0, 1, 2);
    grid->addWidget(m_timeoutLabel, 2, 0);
    grid->addWidget(m_timeout, 2, 1);
    grid->addWidget(m_specialKeysButton, 3, 0);
    grid->addWidget(m_specialKeys, 3, 1);
    grid->addWidget(m_emailSymbolButton, 4, 0);
    grid->addWidget(m_emailSymbol, 4, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(fontBox);
    right->addLayout(grid);
    right->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(orderBox, 1);
    layout->addLayout(right, 1);

    // The step is added to the row number, so -1 moves an entry up and 1 moves it down.
    connect(m_up, &QPushButton::clicked, this, [this] { moveEntry(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveEntry(1); });
    connect(m_fontName, &QComboBox::currentTextChanged, this, [this] { applyFont(); });
    connect(m_fontSize, &QComboBox::currentTextChanged, this, [this] { applyFont(); });
    // activated fires only when the user picks an entry, not on setCurrentIndex. With
    // currentIndexChanged, loading a row would run deliveryChosen as well and could change the
    // tick read from the row.
    connect(m_delivery, &QComboBox::activated, this, [this] { deliveryChosen(); });
    connect(m_specialKeysButton, &QPushButton::clicked, this, [this] { pickSymbol(m_specialKeys); });
    connect(m_emailSymbolButton, &QPushButton::clicked, this, [this] { pickSymbol(m_emailSymbol); });
}

// Builds three alike blocks. Index 0 is the traveler, 1 the child and 2 the infant format in
// m_formats, m_formatKeys, m_fieldButtons and m_fieldLists; applyCombineRule, loadCrs and
// SaveSettings rely on the same order.
void TfmPNRSettings::buildNamePage(QWidget *page)
{
    static const char *const captions[3] = {QT_TR_NOOP("Traveler Name Insert Fields"),
                                            QT_TR_NOOP("Child Name Insert Fields"),
                                            QT_TR_NOOP("Infant Name Insert Fields")};
    static const char *const names[3] = {"Traveler", "Child", "Infant"};
    static const char *const labels[3] = {QT_TR_NOOP("Traveler Name Format"), QT_TR_NOOP("Child Name Format"),
                                          QT_TR_NOOP("Infant Name Format")};
    auto *layout = new QVBoxLayout(page);
    for (int i = 0; i < 3; ++i) {
        m_formats[i] = new QPlainTextEdit;
        m_formats[i]->setObjectName(QStringLiteral("mm%1Format").arg(QLatin1String(names[i])));
        m_formats[i]->setMaximumHeight(60);
        m_formatKeys[i] = new RuleTextKeys(m_formats[i]);
        m_fieldButtons[i] = new QPushButton(tr(captions[i]));
        m_fieldButtons[i]->setObjectName(QStringLiteral("btn%1Fields").arg(QLatin1String(names[i])));
        m_fieldLists[i] = new QListWidget;
        m_fieldLists[i]->setObjectName(QStringLiteral("lb%1Fields").arg(QLatin1String(names[i])));
        m_fieldLists[i]->addItems(i == 0 ? adultNameFields() : childNameFields());
        m_fieldLists[i]->setVisible(false);
        // Lets eventFilter see the list lose focus, which is what closes it when the user goes
        // elsewhere.
        m_fieldLists[i]->installEventFilter(this);
        auto *box = new QGroupBox(tr(labels[i]));
        auto *boxLayout = new QGridLayout(box);
        boxLayout->addWidget(m_formats[i], 0, 0);
        boxLayout->addWidget(m_fieldButtons[i], 0, 1, Qt::AlignTop);
        boxLayout->addWidget(m_fieldLists[i], 1, 0, 1, 2);
        layout->addWidget(box);
        connect(m_fieldButtons[i], &QPushButton::clicked, this, [this, i] {
            QListWidget *list = m_fieldLists[i];
            list->setVisible(list->isHidden());
            // Focus is needed for the closing to work: a list that never had focus would never
            // send the focus-out event that hides it.
            if (list->isVisible())
                list->setFocus();
        });
        connect(m_fieldLists[i], &QListWidget::itemClicked, this,
                [this, i](QListWidgetItem *item) { insertField(i, item->text()); });
    }
    m_combine = new QCheckBox(tr("Combine same Last Name entries"));
    m_combine->setObjectName(QStringLiteral("chCombine"));
    m_autoDetect = new QCheckBox(tr("Auto Detect and Format Children and Infants"));
    m_autoDetect->setObjectName(QStringLiteral("chAutoDetect"));
    layout->addWidget(m_combine);
    layout->addWidget(m_autoDetect);
    connect(m_combine, &QCheckBox::toggled, this, [this] { applyCombineRule(); });
}

bool TfmPNRSettings::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving an insert list hides it; its own button toggles it.
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 3; ++i) {
            // When focus moves to the list's own button the list is left alone. Otherwise the
            // press would hide it and the following click would show it again, so the button could
            // never close it.
            if (watched == m_fieldLists[i] && QApplication::focusWidget() != m_fieldButtons[i])
                m_fieldLists[i]->setVisible(false);
        }
    }
    return TfmKSBase::eventFilter(watched, event);
}

// The entry order list is not among these controls because moveEntry calls markChanged itself. An
// input added to the form has to be added here too, or its edits alone would not be saved by
// Validate.
void TfmPNRSettings::watchChanges()
{
    const QList<QWidget *> edits{m_fontName, m_fontSize,  m_delivery,   m_oneTransmission, m_timeout,
                                 m_specialKeys, m_emailSymbol, m_formats[0], m_formats[1], m_formats[2],
                                 m_combine, m_autoDetect};
    for (QWidget *edit : edits)
        EditControls::ConnectChanged(edit, this, [this] { markChanged(); });
}

// Ignores changes made while code fills the controls, and those on a synchronised copy, where
// nothing is to be saved.
void TfmPNRSettings::markChanged()
{
    if (m_loading == 0 && !m_sources.syncCopy)
        m_changed = true;
}

// The items keep the order of DeliveryChoices, so a position in the box is also an index into that
// list; deliveryChosen and SaveSettings depend on this. m_currentCrs must already name the new
// system.
void TfmPNRSettings::fillDelivery()
{
    ++m_loading;
    m_delivery->clear();
    for (const CRSFuncs::DeliveryChoice &choice : CRSFuncs::DeliveryChoices(m_currentCrs))
        m_delivery->addItem(choice.text);
    --m_loading;
}

// Copies the stored row of m_currentCrs into the controls and ends with m_changed false.
// fillDelivery must have run for the same system, since the delivery index is looked up among its
// choices.
void TfmPNRSettings::loadCrs()
{
    ++m_loading;
    const DataSet *rows = m_sources.pnrSettings ? &m_sources.pnrSettings->GetMainQueryDataset() : nullptr;
    const int number = CRSFuncs::GdsNumber(m_currentCrs);
    // With no module, a closed dataset or no row under this number, a default PNRSettings is
    // shown, so the code below needs no separate path for a missing row.
    const PNRSettings settings =
        (rows && rows->isActive() ? PNRSettings::ByNumber(*rows, number) : std::nullopt).value_or(PNRSettings{});
    const bool teskar = m_currentCrs == QLatin1String("Teskar");
    const bool timeout = CRSFuncs::HasTerminalTimeout(m_currentCrs);

    m_fontName->setCurrentText(settings.fontName);
    // A size of 0 or less shows as an empty box, which SaveSettings turns back into a cleared
    // column.
    m_fontSize->setCurrentText(settings.fontSize > 0 ? QString::number(settings.fontSize) : QString());
    applyFont();
    m_delivery->setCurrentIndex(CRSFuncs::DeliveryChoiceIndex(m_currentCrs, settings.useClipboard, settings.crsCommType));
    m_oneTransmission->setChecked(settings.oneTransmission == QLatin1String("T"));
    // Entry 0 is treated as the clipboard choice, for which one transmission and the timeout do
    // not apply. deliveryChosen keeps the same rule when the user picks.
    const bool clipboard = m_delivery->currentIndex() == 0;
    for (QWidget *control : std::initializer_list<QWidget *>{m_oneTransmission, m_timeoutLabel, m_timeout})
        control->setEnabled(!clipboard);
    m_timeout->setValue(settings.apolloTimeout.value_or(0));
    m_combine->setChecked(settings.combineSameNameEntry == QLatin1String("Y"));
    m_autoDetect->setChecked(settings.autoDetectChildInfantFormat == QLatin1String("Y"));
    const QString formats[3] = {settings.passNameFormat, settings.childNameFormat, settings.infantNameFormat};
    for (int i = 0; i < 3; ++i) {
        m_formats[i]->setPlainText(CRSFuncs::StoredToRuleText(formats[i], m_sources.edition));
        m_formatKeys[i]->SetEnterBreaksLine(teskar);
    }
    // Called directly because toggled does not fire when the tick stays the same, and placed after
    // both boxes are set. If a row stores Y for both, the second setChecked ticks auto-detect
    // again and this call clears it, leaving only combine ticked.
    applyCombineRule();
    m_specialKeys->setText(CRSFuncs::StoredToSpecialKeys(settings.specialKeys));
    m_emailSymbol->setText(settings.emailSymbol);

    QStringList order;
    // An empty order is the groups in number order.
    const QString sort = settings.entrySort.isEmpty() ? CRSFuncs::CompleteEntrySort(QString()) : settings.entrySort;
    // Numbers without a group name are skipped here, and groups absent from the stored order are
    // added afterwards, so an older or partial order still gives a usable list.
    for (int group : CRSFuncs::EntrySortNumbers(sort)) {
        const QString name = CRSFuncs::EntryGroupName(group);
        if (!name.isEmpty())
            order << name;
    }
    CRSFuncs::AddMissingEntryGroups(order);
    m_order->clear();
    m_order->addItems(order);

    m_oneTransmission->setVisible(timeout || teskar);
    m_timeoutLabel->setVisible(timeout);
    m_timeout->setVisible(timeout);
    m_timeoutLabel->setText(m_currentCrs + u' ' + tr("timeout"));
    m_delivery->setEnabled(m_currentCrs != QLatin1String("Vivaru") && !m_sources.syncCopy);
    // Must come after the lines above, since several of them, such as the clipboard rule, enable
    // controls again without looking at syncCopy.
    applySyncCopy();
    // Cleared last, so that a freshly loaded system does not prompt for saving at the next switch.
    m_changed = false;
    --m_loading;
}

// Runs on each index change of the system box. Until m_currentCrs is reassigned near the end it
// still names the old system, which is the one SaveSettings writes and the prompt mentions.
void TfmPNRSettings::crsChosen()
{
    if (m_loading > 0)
        return;
    const QString chosen = m_crs->currentText();
    if (m_changed) {
        const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
            this, m_currentCrs + tr(" Settings has been changed. Save Changes?"));
        if (answer == QMessageBox::Yes) {
            try {
                SaveSettings();
            } catch (const Exception &error) {
                MessagePresenter::instance().showError(this, error.message());
                // The save failed, so the box goes back to the system whose edits are still on the
                // form. The raised counter keeps this index change from entering crsChosen again
                // and asking a second time.
                ++m_loading;
                m_crs->setCurrentIndex(m_crs->findText(m_currentCrs));
                --m_loading;
                return;
            }
        }
    }
    m_currentCrs = chosen;
    fillDelivery();
    loadCrs();
}

// Combining same-name entries rules out separate child and infant formats: auto-detect is cleared
// and locked, and formats 1 and 2 become read-only and take the read-only background. Format 0,
// the traveler's, stays as it is, hence the loop from 1.
void TfmPNRSettings::applyCombineRule()
{
    const bool combine = m_combine->isChecked();
    if (combine)
        m_autoDetect->setChecked(false);
    const bool open = !combine && !m_sources.syncCopy;
    m_autoDetect->setEnabled(open);
    for (int i = 1; i < 3; ++i) {
        m_fieldButtons[i]->setEnabled(open);
        m_formats[i]->setReadOnly(!open);
        EditControls::SetBackground(m_formats[i], open ? QColor(Qt::white) : ReadOnlyColor());
    }
}

// Only ever locks controls and never unlocks them, so it can be run again after any step that
// enabled some. The system box and Cancel are left out, so other systems can still be viewed and
// the window closed.
void TfmPNRSettings::applySyncCopy()
{
    if (!m_sources.syncCopy)
        return;
    for (QLineEdit *edit : {m_specialKeys, m_emailSymbol})
        edit->setReadOnly(true);
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_fontName, m_fontSize, m_delivery, m_specialKeysButton, m_emailSymbolButton, m_oneTransmission, m_timeout,
             m_up, m_down, m_combine, m_fieldButtons[0], m_fieldButtons[1], m_fieldButtons[2], m_autoDetect, m_ok})
        control->setEnabled(false);
    for (QPlainTextEdit *format : m_formats)
        format->setReadOnly(true);
}

// Previews the chosen font in the symbol fields and the three formats. While the size text is not
// a positive whole number, as when the box is empty, the font keeps its default size instead of
// failing.
void TfmPNRSettings::applyFont()
{
    QFont font(m_fontName->currentText());
    bool numeric = false;
    const int size = m_fontSize->currentText().toInt(&numeric);
    if (numeric && size > 0)
        font.setPointSize(size);
    for (QWidget *edit : std::initializer_list<QWidget *>{m_specialKeys, m_emailSymbol, m_formats[0], m_formats[1],
                                                          m_formats[2]})
        edit->setFont(font);
}

// Follows a pick by the user with a matching tick: entry 0 clears one transmission, a choice whose
// useClipboard is N sets it, and any other choice leaves it alone. The tick remains free to change
// afterwards, except for entry 0, which disables it.
void TfmPNRSettings::deliveryChosen()
{
    const int choice = m_delivery->currentIndex();
    const QList<CRSFuncs::DeliveryChoice> choices = CRSFuncs::DeliveryChoices(m_currentCrs);
    if (choice == 0)
        m_oneTransmission->setChecked(false);
    else if (choice >= 0 && choice < choices.size() && choices.at(choice).useClipboard == QLatin1String("N"))
        m_oneTransmission->setChecked(true);
    for (QWidget *control : std::initializer_list<QWidget *>{m_oneTransmission, m_timeoutLabel, m_timeout})
        control->setEnabled(choice != 0);
}

void TfmPNRSettings::moveEntry(int step)
{
    const int row = m_order->currentRow();
    const int target = row + step;
    // Covers no selection, where row is -1, and both ends: row 0 with step -1 gives target -1, and
    // the last of 28 rows with step 1 gives 28, which equals the count.
    if (row < 0 || target < 0 || target >= m_order->count())
        return;
    // takeItem hands the item over to the caller and closes the gap, so the same target works in
    // both directions. Moving row 2 down, the old row 3 slides to 2 and the item goes in at 3,
    // right after it.
    QListWidgetItem *item = m_order->takeItem(row);
    m_order->insertItem(target, item);
    m_order->setCurrentRow(target);
    // Moving an item is not covered by watchChanges, so it is recorded here.
    markChanged();
}

// The picker works on the given line edit and lives only for this call. The hook runs before exec,
// which blocks until the picker closes.
void TfmPNRSettings::pickSymbol(QLineEdit *target)
{
    TfmPNRSymbol picker(target, this);
    if (m_symbolShown)
        m_symbolShown(picker);
    picker.exec();
}

void TfmPNRSettings::insertField(int format, const QString &entry)
{
    m_fieldLists[format]->setVisible(false);
    QPlainTextEdit *editor = m_formats[format];
    // The list is already hidden by now, so a click on a read-only format still closes it without
    // changing the text.
    if (editor->isReadOnly())
        return;
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(CRSFuncs::WrapMergeField(entry));
    // textCursor returns a copy. Setting it back puts the caret behind the inserted field, so that
    // several fields can be inserted in a row.
    editor->setTextCursor(cursor);
    editor->setFocus();
}

// Writes the form into the row of m_currentCrs and sends it to the database. Both input checks
// throw before the dataset is touched, so a rejected form leaves no row in edit state. On any
// exception m_changed stays true.
void TfmPNRSettings::SaveSettings()
{
    if (m_autoDetect->isChecked()
        && (m_formats[1]->toPlainText().trimmed().isEmpty() || m_formats[2]->toPlainText().trimmed().isEmpty()))
        throw Exception(tr("Child or Infant Name Format cannot be blank if Auto Detect and Format Children and Infants "
                           "is checked."));
    if (m_currentCrs.isEmpty() || !m_sources.pnrSettings)
        return;
    // Starts as true so that an empty box, which skips toInt, passes as size 0. " 12 " is trimmed
    // and gives 12, while "12pt" fails the conversion and throws.
    bool numeric = true;
    const QString sizeText = m_fontSize->currentText().trimmed();
    const int size = sizeText.isEmpty() ? 0 : sizeText.toInt(&numeric);
    if (!numeric)
        throw Exception(tr("'%1' is not a valid integer value").arg(sizeText));

    TdmPNRSettingsClient &module = *m_sources.pnrSettings;
    DataSet &rows = module.GetMainQueryDataset();
    // The shared dataset may not have been opened yet; locate needs its rows to tell an existing
    // setting from a new one.
    if (!rows.isActive()) {
        module.PrepareQuery();
        module.Load();
    }
    const int number = CRSFuncs::GdsNumber(m_currentCrs);
    if (rows.locate(QString(PNRSettingCols::PNRSETTINGNO), {number})) {
        rows.edit();
    } else {
        // The editor and the builder find a system's row by its number: a missing row is added under it.
        rows.append();
        rows.fieldByName(PNRSettingCols::PNRSETTINGNO).setAsInteger(number);
    }
    rows.fieldByName(PNRSettingCols::CRS).setAsString(CRSFuncs::CRSToStoredName(m_currentCrs));
    rows.fieldByName(PNRSettingCols::FONTNAME).setAsString(m_fontName->currentText());
    if (size > 0)
        rows.fieldByName(PNRSettingCols::FONTSIZE).setAsInteger(size);
    else
        rows.fieldByName(PNRSettingCols::FONTSIZE).clear();
    const QList<CRSFuncs::DeliveryChoice> choices = CRSFuncs::DeliveryChoices(m_currentCrs);
    const int choice = m_delivery->currentIndex();
    // With nothing selected the index is -1 and both delivery columns keep what the row already
    // had.
    if (choice >= 0 && choice < choices.size()) {
        rows.fieldByName(PNRSettingCols::USECLIPBOARD).setAsString(choices.at(choice).useClipboard);
        rows.fieldByName(PNRSettingCols::CRSCOMMTYPE).setAsInteger(choices.at(choice).commType);
    }
    rows.fieldByName(PNRSettingCols::ONETRANSMISSION)
        .setAsString(m_oneTransmission->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
    rows.fieldByName(PNRSettingCols::COMBINESAMENAMEENTRY).setAsString(yesNo(m_combine->isChecked()));
    rows.fieldByName(PNRSettingCols::AUTODETECTCHDINFFORMAT).setAsString(yesNo(m_autoDetect->isChecked()));
    const QString formatColumns[3] = {PNRSettingCols::PASSNAMEFORMAT, PNRSettingCols::CHILDNAMEFORMAT,
                                      PNRSettingCols::INFANTNAMEFORMAT};
    for (int i = 0; i < 3; ++i)
        rows.fieldByName(formatColumns[i])
            .setAsString(CRSFuncs::RuleTextToStored(m_formats[i]->toPlainText(), m_sources.edition));
    rows.fieldByName(PNRSettingCols::SPECIALKEYS).setAsString(CRSFuncs::SpecialKeysToStored(m_specialKeys->text()));
    rows.fieldByName(PNRSettingCols::EMAILSYMBOL).setAsString(m_emailSymbol->text());
    // Builds the order as group numbers, each followed by a semicolon: groups 3, 0 and 5 from top
    // to bottom give "3;0;5;". CompleteEntrySort has the last word on the stored text.
    QString order;
    for (int row = 0; row < m_order->count(); ++row) {
        const int group = entryGroupNumber(m_order->item(row)->text());
        if (group >= 0)
            order += QString::number(group) + u';';
    }
    rows.fieldByName(PNRSettingCols::ENTRYSORT).setAsString(CRSFuncs::CompleteEntrySort(order));
    // An empty result clears the column instead of storing 0, so no timeout and a timeout of zero
    // stay distinct.
    const std::optional<int> timeout = CRSFuncs::TimeoutToStore(m_currentCrs, m_timeout->value());
    if (timeout)
        rows.fieldByName(PNRSettingCols::APOLLOTIMEOUT).setAsInteger(*timeout);
    else
        rows.fieldByName(PNRSettingCols::APOLLOTIMEOUT).clear();
    // post only puts the row into the dataset; the database is written by ApplyUpdates below.
    rows.post();
    try {
        module.ApplyUpdates(tr("PNR Setting"));
    } catch (...) {
        // The shared rows keep what the database holds; the form keeps the agent's changes.
        rows.cancelUpdates();
        // Thrown on so that the caller learns of the failure; crsChosen shows the message and
        // stays on the old system.
        throw;
    }
    m_changed = false;
}

// An untouched form is accepted without running the checks in SaveSettings or writing to the
// database. If the save throws, true is not returned.
bool TfmPNRSettings::Validate()
{
    if (m_changed)
        SaveSettings();
    return true;
}
