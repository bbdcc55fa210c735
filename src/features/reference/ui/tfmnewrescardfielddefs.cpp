/*
 * Shows and saves the defaults row for new res cards, plus one default per more-field category, on
 * up to four tab pages. The constructor builds the controls, loads the data, fills the lists, adds
 * the more-field rows and then calls showDefaults, and each of these steps needs the one before
 * it. User edits reach changed(), which sets m_changed unless m_showing is set; FormCloseQuery
 * uses that flag to decide whether to ask before closing. OK goes through Validate to
 * saveDefaults, which writes the row, one agency setting and the more-field rows. Most check boxes
 * are tied to their columns by object name through FlagColumns and Check.
 */
#include "features/reference/ui/tfmnewrescardfielddefs.h"

#include "data/dataset/field.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/newrecordagencysettings.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tdmnewrescardmorefielddefaultclient.h"
#include "features/reference/model/referencecolumns.h"
#include "ui/comboboxfuncs.h"
#include "ui/formbuilder.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QLocale>
#include <QTime>
#include <QVBoxLayout>

#include <set>

namespace NewRescardDefaultCols = ReferenceTables::NewRescardDefaultCols;
namespace NewResMoreFieldDefaultCols = ReferenceTables::NewResMoreFieldDefaultCols;

namespace {

// This number selects the list in the agency settings, while ResCycleBuffer identifies it to the
// list editor; the two are separate numberings.
constexpr int ResCycleCategory = 23;
constexpr int ResCycleBuffer = 26;
// 24 hours of 4 quarters each.
constexpr int QuartersOfADay = 96;

// The flags of the defaults row, each with its check box.
struct FlagColumn
{
    // The object name given to the check box when its page is built. It must match exactly, since
    // Check() finds the box by this name and its result is used without a null test.
    const char *control;
    ColumnName column;
};

// The order must match the flags array in showDefaults, which is paired with this table by
// position. The loop there runs over the length of this table, so a new entry here needs its value
// at the same place there, or the loop reads past the array or sets the wrong box. Saving needs no
// second change, because it walks this table alone.
const FlagColumn FlagColumns[] = {
    {"ckDefProfPass", NewRescardDefaultCols::DEFALLPROFPASSENGER},
    {"ckFilterVendor", NewRescardDefaultCols::FILTERVENDORPROF},
    {"ckFilterSPProf", NewRescardDefaultCols::FILTERPROVPROF},
    {"ckDefSPName", NewRescardDefaultCols::DEFAULTSPNAME},
    {"ckInvOutOfKSP", NewRescardDefaultCols::DEFAULTINVOUTOFKSP},
    {"ckPrintAddrHotel", NewRescardDefaultCols::PRINTITINADDRHOTEL},
    {"ckPrintAddrCar", NewRescardDefaultCols::PRINTITINADDRCAR},
    {"ckPrintAddrIns", NewRescardDefaultCols::PRINTITINADDRINS},
    {"ckPrintAddrMisc", NewRescardDefaultCols::PRINTITINADDRMISC},
    {"ckPrintAddrTour", NewRescardDefaultCols::PRINTITINADDRTOUR},
    {"ckPrintAddrTrans", NewRescardDefaultCols::PRINTITINADDRTRANSPO},
    {"cbkAutoLaunchTW", NewRescardDefaultCols::AUTOLAUNCHTIDEWIRE},
    {"chCreatePaymentRemindersTWBook", NewRescardDefaultCols::AUTOREMINDERTW},
};

QString storedFlag(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

void selectByData(QComboBox *combo, qint64 value)
{
    // findData returns -1 for a value that is not in the list, which clears the selection. A
    // booking status of 2 selects "Confirmed", while -1 selects nothing there.
    combo->setCurrentIndex(combo->findData(value));
}

} // namespace

TfmNewRescardFieldDefs::TfmNewRescardFieldDefs(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmNewRescardFieldDefs"));
    setWindowTitle(tr("Field Defaults for Res Cards"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pcDefaults"));
    m_pages->addTab(buildResCardPage(), tr("Res Card"));
    m_pages->addTab(buildReservationPage(), tr("Reservation"));
    m_pages->addTab(buildMoreFieldsPage(), tr("Res Card More Fields"));
    // The page is built even when its tab stays hidden, because showDefaults and
    // arrangeAlarmControls look up its check boxes and use them unchecked.
    const int reminders = m_pages->addTab(buildPaymentRemindersPage(), tr("Payment Reminders"));
    // A synchronised copy makes no payment reminders of its own.
    m_pages->setTabVisible(reminders, !m_sources.syncCopy);
    m_ok = NamedButton(this, "btnOK", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "btnCancel", tr("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfmNewRescardFieldDefs::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(ButtonRow({m_ok, m_cancel}));

    m_sources.defaults->PrepareQuery();
    m_sources.defaults->LoadNewRescardDefault();
    fillLists();
    buildMoreFieldRows();
    // Has to follow the two calls above, since it selects among the items and more-field rows they
    // create. It also resets m_changed, which filling the controls may have set.
    showDefaults();
    if (m_sources.syncCopy)
        setReadOnly();
}

TfmNewRescardFieldDefs::~TfmNewRescardFieldDefs() = default;

QCheckBox *TfmNewRescardFieldDefs::addCheck(QLayout *layout, const char *name, const QString &caption, bool watched)
{
    auto *check = new QCheckBox(caption);
    check->setObjectName(QLatin1String(name));
    layout->addWidget(check);
    // clicked is raised by the user but not by setChecked, so showing stored values does not count
    // as a change.
    if (watched)
        connect(check, &QCheckBox::clicked, this, [this] { changed(); });
    return check;
}

QComboBox *TfmNewRescardFieldDefs::addList(const char *name, const QStringList &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    // QComboBox selects the first item added to an empty list by itself. The selection is cleared
    // so that an unset default shows as nothing chosen, and the signal is connected only
    // afterwards.
    combo->setCurrentIndex(-1);
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    return combo;
}

QWidget *TfmNewRescardFieldDefs::buildResCardPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    m_resCycle = new QComboBox;
    m_resCycle->setObjectName(QStringLiteral("cbResCycle"));
    m_resCycle->setMinimumWidth(240);
    // currentTextChanged covers typed text as well as an item picked from the list.
    connect(m_resCycle, &QComboBox::currentTextChanged, this, [this] { changed(); });
    auto *resCycle = new THyperLabel;
    resCycle->setObjectName(QStringLiteral("hlResCycle"));
    resCycle->setText(tr("Reservation Cycle"));
    resCycle->SetBufferID(ResCycleBuffer);
    if (m_sources.lists)
        resCycle->SetMasterControler(m_sources.lists);
    resCycle->SetOnMasterReturn([this](THyperLabel *, QStringList &) {
        // The settings are reloaded before the combo because loadResCycles reads its items from
        // them.
        m_sources.settings->ReloadLookupItems();
        loadResCycles();
        if (m_resCycle->isEnabled())
            m_resCycle->setFocus();
    });
    form->addRow(resCycle, m_resCycle);
    // The stored number is the position in this list plus one, so "Reservations" is 1 and "Edit
    // History" is 8. Inserting or moving an entry would change the meaning of stored rows.
    m_defaultTab = addList("cbDefaultTab", {tr("Reservations"), tr("Invoices"), tr("Activities"), tr("Agent Remarks"),
                                            tr("Client Feedback about Trip"), tr("Attachment"), tr("More Fields"),
                                            tr("Edit History")});
    form->addRow(tr("Default Tab to Display"), m_defaultTab);
    layout->addLayout(form);
    addCheck(layout, "ckDefProfPass", tr("Default All Travelers for Leisure Profiles"));
    addCheck(layout, "ckPromptMatchTravelers", tr("Prompt to Match Tide Wire/PNR Travelers with Res Card Travelers"));
    layout->addStretch();
    return page;
}

QWidget *TfmNewRescardFieldDefs::buildReservationPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    m_bookingStatus = addList("cbBookingStatus", {});
    // Here the stored number travels as item data, so unlike the tab list these entries do not
    // depend on their order.
    for (const auto &[text, number] : {std::pair{tr("Quoted"), 1}, {tr("Confirmed"), 2}, {tr("Cancelled"), 3}})
        m_bookingStatus->addItem(text, number);
    // Adding the first item to the empty combo selected it, so the selection is cleared again.
    m_bookingStatus->setCurrentIndex(-1);
    form->addRow(tr("Booking Status"), m_bookingStatus);
    m_travelCat = addList("cbTravelCat", {});
    form->addRow(tr("Travel Category"), m_travelCat);
    m_hostCode = addList("cbHostCode", {});
    form->addRow(tr("Host Code"), m_hostCode);
    layout->addLayout(form);
    addCheck(layout, "ckFilterVendor", tr("Filter Vendor Profiles for Travel Category Selected"));
    addCheck(layout, "ckFilterSPProf", tr("Filter Service Provider Profiles for Travel Category Selected"));
    addCheck(layout, "ckDefSPName", tr("Default Service Provider Name to Vendor Name"));
    addCheck(layout, "ckInvOutOfKSP",
             tr("Reservations Imported from PNR Default to ") + u'"' + tr("Invoiced Outside KS") + u'"');
    auto *addresses = new QGridLayout;
    const struct
    {
        const char *name;
        QString caption;
    } printChecks[] = {
        {"ckPrintAddrHotel", tr("Print Address on Itin/Invoice for Hotel")},
        {"ckPrintAddrCar", tr("Print Address on Itin/Invoice for Car")},
        {"ckPrintAddrIns", tr("Print Address on Itin/Invoice for Insurance")},
        {"ckPrintAddrMisc", tr("Print Address on Itin/Invoice for Miscellaneous")},
        {"ckPrintAddrTour", tr("Print Address on Itin/Invoice for Tour")},
        {"ckPrintAddrTrans", tr("Print Address on Itin/Invoice for Transportation")},
    };
    int at = 0;
    for (const auto &check : printChecks) {
        auto *box = new QCheckBox(check.caption);
        box->setObjectName(QLatin1String(check.name));
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
        // Fills a grid of three rows from top to bottom, then starts the next column. Tour is
        // number 4 in the list, so it lands in row 4 % 3 = 1 and column 4 / 3 = 1, next to Car.
        addresses->addWidget(box, at % 3, at / 3);
        ++at;
    }
    layout->addLayout(addresses);
    auto *options = new QFormLayout;
    // Position 1, the sorting by date, is stored as "Y"; position 0 and no selection are stored as
    // "N".
    m_cruiseOption = addList("cbCruiseOption",
                             {tr("Do Not Sort/List Depart then Arrive"), tr("Sort by Date/List Arrive then Depart")});
    options->addRow(tr("Print Cruise Itin Option"), m_cruiseOption);
    // Stored as position plus one, like the default tab: "Print all Itemization Details" is 1 and
    // "Do Not Print Itemization" is 5.
    m_itemOption = addList("cbItemOption", {tr("Print all Itemization Details"), tr("Summarize By Traveler"),
                                            tr("Summarize By Category/Traveler"),
                                            tr("Summarize By Description/Traveler"), tr("Do Not Print Itemization")});
    options->addRow(tr("Print Itemization Option"), m_itemOption);
    layout->addLayout(options);
    addCheck(layout, "cbkAutoLaunchTW", tr("Automatically Launch Tide Wire for Tide Wire Vendors"));
    layout->addStretch();
    return page;
}

QWidget *TfmNewRescardFieldDefs::buildMoreFieldsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_moreFields = new TResMoreFieldsBox(page);
    m_moreFields->setObjectName(QStringLiteral("mfMoreFields"));
    m_moreFields->SetTopOffset(4);
    // The more-field captions get a controller of their own rather than the application's. A click
    // therefore arrives at openMoreFieldList first, which can refuse it or add the category before
    // passing it on.
    m_moreFieldLists = new THyperControler(this);
    m_moreFieldLists->SetMasterColor(QColor(Qt::blue));
    m_moreFieldLists->SetOnMasterLabelClick(
        [this](THyperLabel *sender, QStringList &buffer, bool &valid) { openMoreFieldList(sender, buffer, valid); });
    layout->addWidget(m_moreFields);
    return page;
}

QWidget *TfmNewRescardFieldDefs::buildPaymentRemindersPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    QCheckBox *alarms = addCheck(layout, "chCreatePaymentRemindersWithAlarms",
                                 tr("Default alarms to enabled for new Payment Reminders"), false);
    m_alarms = new QGroupBox;
    m_alarms->setObjectName(QStringLiteral("gbPaymentReminderAlarms"));
    auto *alarmLayout = new QFormLayout(m_alarms);
    m_reminderStartTime = new QComboBox;
    m_reminderStartTime->setObjectName(QStringLiteral("teReminderStartTime"));
    for (int quarter = 0; quarter < QuartersOfADay; ++quarter) {
        // Quarter 36 gives 36 * 15 * 60 = 32400 seconds, which is 9:00. The list runs from 12:00
        // AM to 11:45 PM.
        const QTime time = QTime(0, 0).addSecs(quarter * 15 * 60);
        // The text uses the C locale so that it reads the same under any user locale. The time
        // itself is the item data, which is what showDefaults searches and writeDefaultsRow saves.
        m_reminderStartTime->addItem(QLocale::c().toString(time, QStringLiteral("h:mm AP")), time);
    }
    alarmLayout->addRow(tr("Start Time"), m_reminderStartTime);
    layout->addWidget(m_alarms);
    QCheckBox *automatic = addCheck(
        layout, "chCreatePaymentRemindersTWBook",
        tr("Create Payment Reminders automatically for Tide Wire and PNR Import Bookings"), false);
    for (QCheckBox *check : {alarms, automatic})
        connect(check, &QCheckBox::clicked, this, [this] { arrangeAlarmControls(); });
    layout->addStretch();
    return page;
}

// Searches the whole tree of children, so a box is found whichever page it is on. An unknown name
// gives null, and the callers here do not test for it.
QCheckBox *TfmNewRescardFieldDefs::Check(const QString &name) const
{
    return findChild<QCheckBox *>(name);
}

void TfmNewRescardFieldDefs::loadResCycles()
{
    const NewRecordAgencySettings::PickList cycles = m_sources.settings->LookupItems(ResCycleCategory);
    const QString typed = m_resCycle->currentText();
    // Reloading the list must not mark the dialog as changed. The current text is read before the
    // items are replaced and selected again afterwards.
    const QSignalBlocker quiet(m_resCycle);
    ComboBoxFuncs::LoadComboItems(m_resCycle, cycles.items, cycles.maxLength, cycles.freeText);
    ComboBoxFuncs::SelectComboItemByText(m_resCycle, typed, true);
}

void TfmNewRescardFieldDefs::fillLists()
{
    loadResCycles();
    const QSignalBlocker quietCategories(m_travelCat);
    // The blank entry carries -1, the same value writeDefaultsRow stores when nothing is selected,
    // so a stored -1 comes back as the blank entry.
    m_travelCat->addItem(QString(), -1);
    for (const LookupList::Item &category : m_sources.settings->TravelCategories())
        m_travelCat->addItem(category.text, category.object);
    // Without a home host client the host list simply stays empty.
    if (m_sources.homeHosts) {
        const QSignalBlocker quietHosts(m_hostCode);
        ComboBoxFuncs::AddLookupItems(m_hostCode, m_sources.homeHosts->HostCodeList());
    }
}

void TfmNewRescardFieldDefs::buildMoreFieldRows()
{
    const TRescardMoreFieldsCats *cats = m_sources.moreFieldCategories;
    // Without a category list the page stays empty, and no more-field row is shown or written.
    if (!cats)
        return;
    m_moreFields->SetCategories(cats, TMoreFieldsBox::TTextCheck::tcOnChange);
    for (int i = 0; i < cats->Count(); ++i) {
        const TRescardMoreFieldCat *cat = cats->GetItems(i);
        // Categories without read access get no row. Those with read but no write access are
        // shown, and their last argument to Add is true.
        if (!cat->Access().testFlag(TSecAccessType::atRead))
            continue;
        const int catNo = cat->CategoryNo();
        // Numbered by the place in the whole list: a category the login may not read leaves a gap.
        m_moreFields->Add(QString::number(i + 1) + QStringLiteral(". ") + cat->CategoryName(), tr("Print On Invoice"),
                          catNo, !cat->Access().testFlag(TSecAccessType::atWrite));
        // The row index is taken from the box and not from i, because skipped categories make the
        // two differ. With three categories of which the second is unreadable, the rows are 0 and
        // 1 while their captions read "1." and "3.".
        const int row = m_moreFields->Count() - 1;
        reloadPickList(catNo);
        connect(m_moreFields->ComboBoxes(row), &QComboBox::editTextChanged, this, [this] { changed(); });
        connect(m_moreFields->CheckBoxes(row), &QCheckBox::clicked, this, [this] { changed(); });
        THyperLabel *caption = m_moreFields->Labels(row);
        // The buffer ID carries the category number, which lets openMoreFieldList and the return
        // callback tell which category a caption belongs to.
        caption->SetBufferID(catNo);
        caption->SetMasterControler(m_moreFieldLists);
        caption->SetOnMasterReturn([this](THyperLabel *sender, QStringList &) { reloadPickList(sender->BufferID()); });
    }
}

void TfmNewRescardFieldDefs::openMoreFieldList(THyperLabel *sender, QStringList &buffer, bool &valid)
{
    // Starts as refused, so each early return below leaves the click without effect: when the
    // lists are locked, when there is no application controller, or when that controller has no
    // handler.
    valid = false;
    if (m_sources.listsLocked && m_sources.listsLocked())
        return;
    if (!m_sources.lists || !m_sources.lists->OnMasterLabelClick())
        return;
    // The application's handler is given the category number and the name of the list in place of
    // the original buffer. valid is set before the call so that the handler can still turn the
    // click down.
    buffer = {QString::number(sender->BufferID()), QStringLiteral("dResCardMoreFieldItems")};
    valid = true;
    m_sources.lists->OnMasterLabelClick()(sender, buffer, valid);
}

void TfmNewRescardFieldDefs::reloadPickList(int catNo)
{
    const int row = m_moreFields->IndexOfCatNo(catNo);
    const TMoreFieldItemsList *items = m_sources.moreFieldItems;
    // A category without a shown row, or a dialog without item lists, leaves nothing to fill.
    if (row < 0 || !items)
        return;
    const int at = items->IndexOfCatNo(catNo);
    // A category that has no items gets an empty list, which also removes any entries shown
    // before.
    m_moreFields->SetPickList(row, at >= 0 ? items->GetMoreFieldItems(at).texts() : QStringList());
}

void TfmNewRescardFieldDefs::showDefaults()
{
    // While this is set, changed() ignores the signals raised by the assignments below.
    m_showing = true;
    const TNewRescardDefaults &defaults = m_sources.defaults->NewRescardDefaults();
    ComboBoxFuncs::SelectComboItemByText(m_resCycle, defaults.ResCycle, true);
    // A stored cycle that is not among the items is put into the edit field as text.
    if (m_resCycle->currentIndex() < 0)
        m_resCycle->setEditText(defaults.ResCycle);
    // Paired by position with FlagColumns, from DefProfPass for its first entry to
    // AutoReminderTWPNR for its last.
    const bool flags[] = {defaults.DefProfPass,        defaults.FilterVenProf,      defaults.FilterProvProf,
                          defaults.DefaultSPName,      defaults.DefaultInvOutOfKSP, defaults.PrintItinAddrHotel,
                          defaults.PrintItinAddrCar,   defaults.PrintItinAddrIns,   defaults.PrintItinAddrMisc,
                          defaults.PrintItinAddrTour,  defaults.PrintItinAddrTrans, defaults.AutoLaunchTidewire,
                          defaults.AutoReminderTWPNR};
    for (size_t i = 0; i < std::size(FlagColumns); ++i)
        Check(QLatin1String(FlagColumns[i].control))->setChecked(flags[i]);
    // Turns the stored number, which starts at 1, into a list position: 3 gives 2, "Activities",
    // and 0 gives -1, no selection. The max keeps a negative stored number from going below -1.
    m_defaultTab->setCurrentIndex(std::max(-1, defaults.DefResTab - 1));
    selectByData(m_bookingStatus, defaults.BookingStatus);
    selectByData(m_travelCat, defaults.TravelCategory);
    // Host keys start above 0; anything else means that no host is set.
    m_hostCode->setCurrentIndex(defaults.DefHostCode > 0 ? m_hostCode->findData(defaults.DefHostCode) : -1);
    showMoreFieldDefaults();
    Check(QStringLiteral("ckPromptMatchTravelers"))->setChecked(m_sources.settings->PromptMatchTravelers());
    m_cruiseOption->setCurrentIndex(defaults.CruiseItinByDate ? 1 : 0);
    m_itemOption->setCurrentIndex(std::max(-1, defaults.ItemPrintOption - 1));
    Check(QStringLiteral("chCreatePaymentRemindersWithAlarms"))->setChecked(defaults.CreatePaymentRemindersWithAlarms);
    // With alarms off, 9:00 is offered as a starting point instead of the stored time.
    const QTime start = defaults.CreatePaymentRemindersWithAlarms ? defaults.PaymentReminderTime : QTime(9, 0);
    int at = m_reminderStartTime->findData(start);
    // A stored time that is not on a quarter of an hour, such as 9:10, is added at the end of the
    // list and selected. Without this the combo would show no time, and saving would lose the
    // stored one.
    if (at < 0) {
        m_reminderStartTime->addItem(QLocale::c().toString(start, QStringLiteral("h:mm AP")), start);
        at = m_reminderStartTime->count() - 1;
    }
    m_reminderStartTime->setCurrentIndex(at);
    arrangeAlarmControls();
    m_showing = false;
    // Cleared last, so that changes noted while the constructor filled the lists are forgotten and
    // the dialog starts out unchanged.
    m_changed = false;
}

void TfmNewRescardFieldDefs::showMoreFieldDefaults()
{
    const TResMoreFieldDefaults &stored = m_sources.defaults->NewRescardDefaults().ResMoreField;
    for (int i = 0; i < stored.Count(); ++i) {
        const TResMoreFieldDefault &item = stored.GetItem(i);
        const int row = m_moreFields->IndexOfCatNo(item.FieldNo());
        // A stored default may belong to a category that has no row, because it is gone or not
        // readable by this login. It is skipped here.
        if (row < 0)
            continue;
        m_moreFields->ComboBoxes(row)->setEditText(item.DefVal());
        m_moreFields->CheckBoxes(row)->setChecked(item.PrinInvVal());
    }
}

void TfmNewRescardFieldDefs::arrangeAlarmControls()
{
    const bool on = Check(QStringLiteral("chCreatePaymentRemindersWithAlarms"))->isChecked() && !m_sources.syncCopy;
    // Disabling the group box also disables the start time inside it.
    m_alarms->setEnabled(on);
}

void TfmNewRescardFieldDefs::changed()
{
    if (!m_showing)
        m_changed = true;
}

// Saves as part of validating, so true means the defaults are stored. On a synchronised copy it
// refuses before anything is written.
bool TfmNewRescardFieldDefs::Validate()
{
    if (m_sources.syncCopy)
        return false;
    saveDefaults();
    return true;
}

bool TfmNewRescardFieldDefs::FormCloseQuery()
{
    // Unchanged data and a synchronised copy close without a question.
    if (!m_changed || m_sources.syncCopy)
        return true;
    switch (MessagePresenter::instance().askYesNoCancel(this, tr("Save changes before closing?"))) {
    case QMessageBox::Yes:
        OkClicked();
        // Closed with OK once saved; a refused save keeps the dialog open.
        return false;
    case QMessageBox::No:
        return true;
    default:
        // Cancelling the question, or closing it in some other way, keeps the dialog open with its
        // edits.
        return false;
    }
}

void TfmNewRescardFieldDefs::saveDefaults()
{
    writeDefaultsRow();
    m_sources.settings->SavePromptMatchTravelers(Check(QStringLiteral("ckPromptMatchTravelers"))->isChecked());
    writeMoreFieldRows();
    // The two write functions only post to the datasets. This call therefore comes after both,
    // once the defaults row and the more-field rows are complete.
    m_sources.defaults->SaveNewRescardDefault();
    // Reached only when no call above has thrown. It lets FormCloseQuery pass after a successful
    // save, while a failed one leaves the flag set and the question in place.
    m_changed = false;
}

void TfmNewRescardFieldDefs::writeDefaultsRow()
{
    TdmNewRescardDefaultClient &module = *m_sources.defaults;
    DataSet &rows = module.GetMainQueryDataset();
    // There is a single defaults row: it is inserted when the dataset is empty and edited
    // otherwise, and the field writes below go to whichever row this made current.
    if (rows.recordCount() == 0) {
        module.InsertNewRescardDefault();
    } else {
        rows.first();
        rows.edit();
    }
    rows.fieldByName(NewRescardDefaultCols::RESCYCLE).setAsString(m_resCycle->currentText());
    for (const FlagColumn &flag : FlagColumns)
        rows.fieldByName(flag.column).setAsString(storedFlag(Check(QLatin1String(flag.control))->isChecked()));
    // The reverse of showDefaults: no selection is -1 and is stored as 0, "Reservations" as 1.
    rows.fieldByName(NewRescardDefaultCols::DEFAULTTAB).setAsInteger(m_defaultTab->currentIndex() + 1);
    // Without a selection currentData() is invalid and would convert to 0, so -1 is written
    // explicitly here and for the travel category.
    const int bookingStatus = m_bookingStatus->currentIndex() < 0 ? -1 : m_bookingStatus->currentData().toInt();
    rows.fieldByName(NewRescardDefaultCols::BOOKINGSTATUS).setAsInteger(bookingStatus);
    const int travelCat = m_travelCat->currentIndex() < 0 ? -1 : m_travelCat->currentData().toInt();
    rows.fieldByName(NewRescardDefaultCols::TRAVELCATEGORY).setAsInteger(travelCat);
    Field &host = rows.fieldByName(NewRescardDefaultCols::DEFHOMEHOST_LINKNO);
    const qint64 hostKey = m_hostCode->currentIndex() < 0 ? 0 : m_hostCode->currentData().toLongLong();
    // No host is stored as a null link and not as 0, so the column never holds a key that belongs
    // to no host.
    if (hostKey > 0)
        host.setAsLargeInt(hostKey);
    else
        host.clear();
    rows.fieldByName(NewRescardDefaultCols::CRUISEITINSORTBYDATE)
        .setAsString(storedFlag(m_cruiseOption->currentIndex() == 1));
    rows.fieldByName(NewRescardDefaultCols::ITEMIZEPRINTOPTION).setAsInteger(m_itemOption->currentIndex() + 1);
    Field &reminderTime = rows.fieldByName(NewRescardDefaultCols::PAYMENTREMINDERTIME);
    // The alarms box has no flag column in this function. Its state shows only in the time, which
    // is set when the box is ticked and null when it is not.
    if (Check(QStringLiteral("chCreatePaymentRemindersWithAlarms"))->isChecked())
        reminderTime.setValue(m_reminderStartTime->currentData().toTime());
    else
        reminderTime.clear();
    rows.post();
}

void TfmNewRescardFieldDefs::writeMoreFieldRows()
{
    DataSet &rows = m_sources.defaults->dmNewResCardMoreFieldDefault().GetMainQueryDataset();
    std::set<int> listed;
    if (const TRescardMoreFieldsCats *cats = m_sources.moreFieldCategories) {
        // Collected from the full category list and not from the rows on the page, so categories
        // hidden from this login count as existing and keep their defaults.
        for (int i = 0; i < cats->Count(); ++i)
            listed.insert(cats->GetItems(i)->CategoryNo());
    }
    // A default of a category that is gone goes too; one the login may not read stays as it is.
    rows.first();
    while (!rows.eof()) {
        // The loop steps on only when a row is kept. After a deletion it relies on the following
        // row having become current, so calling next() there as well would skip a row.
        if (!listed.count(int(rows.fieldByName(NewResMoreFieldDefaultCols::RESCARDMOREFIELDCAT_LINKNO).asLargeInt())))
            rows.deleteRow();
        else
            rows.next();
    }
    // Writes one record for each row on the page, even when its text is empty and its box is
    // unticked.
    for (int row = 0; row < m_moreFields->Count(); ++row) {
        const int catNo = m_moreFields->MoreFieldsCatNo().at(row);
        bool found = false;
        // On a match the loop stops with the cursor on the record, which is the one edit() then
        // opens. The search starts from the first record for each category, so the order of the
        // records does not matter.
        for (rows.first(); !rows.eof(); rows.next()) {
            if (rows.fieldByName(NewResMoreFieldDefaultCols::RESCARDMOREFIELDCAT_LINKNO).asLargeInt() == catNo) {
                found = true;
                break;
            }
        }
        if (found) {
            rows.edit();
        } else {
            m_sources.defaults->dmNewResCardMoreFieldDefault().InsertNewResCardMoreField();
            // The link is set only for a new record; an existing one was found by it.
            rows.fieldByName(NewResMoreFieldDefaultCols::RESCARDMOREFIELDCAT_LINKNO).setAsLargeInt(catNo);
        }
        rows.fieldByName(NewResMoreFieldDefaultCols::DEFAULTVALUE)
            .setAsString(m_moreFields->ComboBoxes(row)->currentText());
        rows.fieldByName(NewResMoreFieldDefaultCols::PRINTONINVOICE)
            .setAsString(storedFlag(m_moreFields->CheckBoxes(row)->isChecked()));
        // Posted before the next round, because the search for the next category moves the cursor.
        rows.post();
    }
}

void TfmNewRescardFieldDefs::setReadOnly()
{
    m_ok->setEnabled(false);
    // m_alarms stands for its whole group, since disabling it disables the start time too.
    for (QWidget *control : std::initializer_list<QWidget *>{m_resCycle, m_defaultTab, m_bookingStatus, m_travelCat,
                                                             m_hostCode, m_cruiseOption, m_itemOption, m_alarms})
        control->setEnabled(false);
    // Finds the check boxes on all pages by type, including those in the more-field rows, so a box
    // added later is covered without being listed.
    for (QCheckBox *check : findChildren<QCheckBox *>())
        check->setEnabled(false);
    // The captions are disabled as well, because clicking one would open the list editor for its
    // category.
    for (THyperLabel *label : m_moreFields->LabelList())
        label->setEnabled(false);
    m_moreFields->SetReadOnly(true);
}
