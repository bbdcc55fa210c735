/*
 * Shows a res card's reservations as a list with totals below and runs the commands on them. List
 * and totals are read from the data sets of the res card's client module, which the form, the list
 * selection and this frame share, so methods bring the module's current record in line with the
 * selection before reading it. Adding, modifying and pasting end in openReservationEditor, which
 * closes the res card window and opens the reservation editor. An inventory pull goes from filter
 * to pick to ApplyInventoryPull, which reloads the res card, and may then open the editor too.
 */
#include "features/rescards/ui/tfrresreservations.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/rescards/client/inventorypull.h"
#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/client/rescardinventorypull.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/inventorypullservices.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/client/rescardpnrservices.h"
#include "features/rescards/client/supplierconnectionlauncher.h"
#include "features/rescards/ui/supplierbookingtargets.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/rescards/ui/tfmrescardcurrview.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/commonstrings.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace RescardCols = RescardsTables::RescardCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// The values are the one-based places in the category names of GetFieldText: 4 reads
// categories[3], "Cruise", 8 "Insurance" and 9 "Service Fee". They are stored in
// TRAVELCATEGORY_LINKNO and handed to the editor, so neither the numbers nor the order of those
// names can change alone.
enum ResvtnCategory { ResvtnCruise = 4, ResvtnInsurance = 8, ResvtnServiceFee = 9 };
// Matches the second entry of the status names in GetFieldText; populateSelectedTotals gives
// amounts other than zero just for this status.
constexpr int ResvtnConfirmed = 2;

/// The numbers of the reservations the res card's reservation rows hold.
QList<qint64> reservationNumbers(const DataSet &reservations)
{
    // An inactive data set or one without the number column gives an empty list. Rows are read by
    // index and not by moving the current record, so the selection is left alone.
    QList<qint64> numbers;
    const Field *number = reservations.isActive() ? reservations.findField(RescardsTables::RescardReservationCols::RESERVATIONNO) : nullptr;
    if (!number)
        return numbers;
    for (int row = 0; row < reservations.recordCount(); ++row)
        numbers.append(reservations.valueAt(row, *number).toLongLong());
    return numbers;
}

/// The last reservation a pull added: the highest number that `before` did not hold; 0 when none is new.
qint64 lastAddedReservation(const QList<qint64> &before, const QList<qint64> &after)
{
    // With 101 and 102 before and 101, 102, 104 and 105 after, the result is 105. Starting from 0
    // also passes over zero or negative numbers, so the caller can take any positive result as a
    // real reservation.
    qint64 added = 0;
    for (const qint64 number : after) {
        if (number > added && !before.contains(number))
            added = number;
    }
    return added;
}

// One list column: the caption's source text, the field it reads and its default width. The
// caption is kept untranslated here and goes through tr() when the frame is built, since a static
// table is filled before a translator need be installed.
struct ResvtnColumn
{
    const char *caption;
    QStringView field;
    int width;
};

// The order here is the order in which the columns are defined in the list. The translation
// context must stay the class name, because the constructor looks the captions up with the class's
// tr(). Translate() finds the vendor column by its field name, VENDORNAME, to replace its caption.
const ResvtnColumn kResvtnColumns[] = {
    {QT_TRANSLATE_NOOP("TfrResReservations", "Booking Status"), RescardReservationCols::RESCONFSTATUS_LINKNO, 84},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Type"), RescardReservationCols::TRAVELCATEGORY_LINKNO, 64},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Res Date"), RescardReservationCols::RESDATE, 150},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Vendor"), u"VENDORNAME", 484},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Reservation Status"), RescardReservationCols::STATUS, 124},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Conf #"), RescardReservationCols::CONFIRMATIONNUMBER, 124},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Base"), RescardReservationCols::CALCTOTALBASE, 64},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Tax"), RescardReservationCols::CALCTOTALTAX, 64},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Comm"), RescardReservationCols::CALCTOTALCOMM, 64},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Total Fare"), RescardReservationCols::CALCTOTALFARE, 64},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Charge As"), RescardReservationCols::CHARGEDAS, 64},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Booking Method"), RescardReservationCols::SOURCEOFBOOKING, 154},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Start Date"), RescardReservationCols::STARTDATE, 208},
    {QT_TRANSLATE_NOOP("TfrResReservations", "End Date"), RescardReservationCols::ENDDATE, 150},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Deposit Due"), RescardReservationCols::DEPOSITDUEDATE, 150},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Final Pay Due"), RescardReservationCols::FINALPYMNTDUEDATE, 150},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Rec Locator"), RescardReservationCols::RECORDLOCATOR, 124},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Last Modified"), RescardReservationCols::LASTMODIFIEDDATE, 150},
    {QT_TRANSLATE_NOOP("TfrResReservations", "No of Pax"), RescardReservationCols::NOOFPAX, 64},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Duration"), RescardReservationCols::DURATION, 64},
    {QT_TRANSLATE_NOOP("TfrResReservations", "No of Units"), RescardReservationCols::NOOFUNITS, 72},
    {QT_TRANSLATE_NOOP("TfrResReservations", "Invoice outside KS"), RescardReservationCols::INVOICEOUTOFKSP, 102},
};

// Indexed by Amount, like the columns array in PopulateTotals and the values array in
// populateSelectedTotals. A new or moved amount must be changed in the enum and in these three
// places together, or figures appear under the wrong caption.
const char *const kResvtnAmountCaptions[] = {
    QT_TRANSLATE_NOOP("TfrResReservations", "Res Total"), QT_TRANSLATE_NOOP("TfrResReservations", "Invoiced Total"),
    QT_TRANSLATE_NOOP("TfrResReservations", "Comm Total"), QT_TRANSLATE_NOOP("TfrResReservations", "Balance"),
    QT_TRANSLATE_NOOP("TfrResReservations", "Net Total")};

// A missing column and a null value both read as 0, so callers can treat 0 as "none", as with a
// reservation number or an inventory link, without testing the field first.
qint64 resvtnNumber(const DataSet &row, QStringView column)
{
    const Field *field = row.findField(column);
    return !field || field->isNull() ? 0 : field->asLargeInt();
}

// Trimmed, so that flag columns compare equal to "Y" or "N" even when the stored text is padded
// with blanks.
QString resvtnText(const DataSet &row, QStringView column)
{
    const Field *field = row.findField(column);
    return !field || field->isNull() ? QString() : field->asString().trimmed();
}

// Missing and null amounts count as zero, which lets the totals be added and subtracted without a
// test for each field.
Currency resvtnAmount(const DataSet &row, QStringView column)
{
    const Field *field = row.findField(column);
    return !field || field->isNull() ? Currency() : field->asAmount();
}

// Formats through whole cents, so what is shown never carries more than two decimals' worth of the
// amount.
QString resvtnMoney(const Currency &amount)
{
    return FormatCents(amount.toCents());
}

/// A whole number of the setting's text, `fallback` when it is not one.
qint64 resvtnWholeSetting(const RescardFormContext &context, int number, qint64 fallback)
{
    // The text must be a whole number once trimmed: " 120 " gives 120, while an empty text or
    // "abc" fails the conversion and gives the fallback. A context without a settings function
    // gives the fallback as well.
    if (!context.agencySetting)
        return fallback;
    bool ok = false;
    const qint64 value = context.agencySetting(number, QString()).trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

// Leaves out the part that holds nothing: 1 May at 00:00 shows the date alone, 1 May at 14:30
// shows both, and null gives an empty text. The test for a missing day comes first, because a bare
// midnight time would otherwise be shown as a date.
QString resvtnDateTimeText(const Field &field)
{
    if (field.isNull())
        return {};
    const QDateTime value = field.asDateTime();
    const QLocale locale;
    // A time without a day (the day before the calendar starts) shows the time alone.
    if (!value.date().isValid() || value.date() == QDate(1899, 12, 30))
        return locale.toString(value.time(), QLocale::ShortFormat);
    if (value.time() == QTime(0, 0))
        return locale.toString(value.date(), QLocale::ShortFormat);
    return locale.toString(value, QLocale::ShortFormat);
}

} // namespace

// Builds the controls, moves the base frame's list into a splitter, connects the commands and sets
// the first enabled states. What depends on the edition waits for DoOnCreateFrame.
TfrResReservations::TfrResReservations(QWidget *parent)
    : TfrRescardListView(parent)
{
    setObjectName(QStringLiteral("frResReservations"));
    // The row order is data here: DoMoveRecord changes it by swapping the SORTNO values of
    // neighbouring rows.
    listview->AllowSort = false;
    pnlListViewRight->show();
    for (const ResvtnColumn &column : kResvtnColumns)
        listview->DefinedColumns().Add(tr(column.caption), column.field.toString()).Width = column.width;

    // The member pointer is taken by reference, so the helper both creates the button and stores
    // it in the frame's field. The object names are fixed identifiers and are not translated.
    auto button = [this](QPushButton *&target, const char *name, const QString &caption) {
        target = new QPushButton(caption, this);
        target->setObjectName(QLatin1String(name));
    };
    button(btnAdd, "btnAdd", tr("Add"));
    button(btnModify, "btnModify", LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify")));
    button(btnDelete, "btnDelete", tr("Delete"));
    button(btnCopy, "btnCopy", tr("Copy"));
    button(btnPaste, "btnPaste", tr("Paste"));
    auto tool = [this](QToolButton *&target, const char *name, const QString &caption) {
        target = new QToolButton(this);
        target->setObjectName(QLatin1String(name));
        target->setText(caption);
        target->setToolButtonStyle(Qt::ToolButtonTextOnly);
    };
    tool(btnPNR, "btnPNR", tr("PNR"));
    tool(btnTidewire, "btnTidewire", tr("Tide Wire"));
    tool(btnInventory, "btnInventory", tr("Inventory"));
    tool(btnServiceFee, "btnServiceFee", tr("Service Fee"));
    // The menu belongs to the button as its child; setMenu() itself takes no ownership. That is
    // why DoOnCreateFrame can detach the menu with setMenu(nullptr) and still use its actions.
    auto *pnrMenu = new QMenu(btnPNR);
    miBtnMergeToPNR = pnrMenu->addAction(tr("Merge To PNR"));
    miBtnPNRImport = pnrMenu->addAction(tr("PNR Import"));
    btnPNR->setMenu(pnrMenu);
    // With instant popup a click opens the menu and the button's clicked signal is not sent, so
    // the handler connected to that signal further down matters once the menu has been removed.
    btnPNR->setPopupMode(QToolButton::InstantPopup);

    miCopy = pmListView->addAction(tr("Copy"));
    miPaste = pmListView->addAction(tr("Paste"));
    miPNR = pmListView->addMenu(tr("PNR"));
    miMergeToPNR = miPNR->addAction(tr("Merge To PNR"));
    miPNRImport = miPNR->addAction(tr("PNR Import"));
    miTidewire = pmListView->addAction(tr("Tide Wire"));
    miInventory = pmListView->addAction(tr("Inventory"));
    miServiceFee = pmListView->addAction(tr("Service Fee"));

    // The totals panel: captions, all confirmed reservations, the selected one.
    pnlTotals = new QWidget(this);
    pnlTotals->setObjectName(QStringLiteral("pnlTotals"));
    auto *grid = new QGridLayout(pnlTotals);
    // Grid column 0 holds the row captions and grid row 0 the amount captions, so the label
    // m_amounts[row][column] sits one place further on in both directions. Index row 0 is for all
    // confirmed reservations, 1 for the selected one.
    for (int column = 0; column < int(Amount::Count); ++column) {
        auto *caption = new QLabel(tr(kResvtnAmountCaptions[column]), pnlTotals);
        caption->setAlignment(Qt::AlignRight);
        grid->addWidget(caption, 0, column + 1);
        for (int row = 0; row < 2; ++row) {
            m_amounts[row][column] = new QLabel(pnlTotals);
            m_amounts[row][column]->setAlignment(Qt::AlignRight);
            m_amounts[row][column]->setMinimumWidth(94);
            grid->addWidget(m_amounts[row][column], row + 1, column + 1);
        }
    }
    lAllCaption = new QLabel(tr("All Confirmed Reservations"), pnlTotals);
    lSelCaption = new QLabel(tr("Selected Reservation"), pnlTotals);
    bMoreCurr = new QPushButton(QStringLiteral("..."), pnlTotals);
    bMoreCurr->setObjectName(QStringLiteral("bMoreCurr"));
    bMoreCurr->setFixedWidth(28);
    // Stays hidden until PopulateTotals finds more than one totals record.
    bMoreCurr->hide();
    grid->addWidget(lAllCaption, 1, 0);
    grid->addWidget(lSelCaption, 2, 0);
    grid->addWidget(bMoreCurr, 1, int(Amount::Count) + 1);
    grid->setColumnStretch(int(Amount::Count) + 2, 1);

    // The list with the totals below it in one splitter, the buttons beside.
    auto *frameLayout = static_cast<QVBoxLayout *>(layout());
    // Relies on the base frame having a QVBoxLayout with the list's container as its first item.
    // The container is taken out of the layout before the splitter adopts it, so that one widget
    // is not managed by both. A change to the base frame's layout must be followed here.
    QWidget *client = frameLayout->itemAt(0)->widget();
    frameLayout->removeWidget(client);
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(client);
    splitter->addWidget(pnlTotals);
    splitter->setStretchFactor(0, 1);
    // The list can't be dragged shut, but the totals panel can: a panel height of 0 is what
    // SaveColumnSettings stores as closed.
    splitter->setCollapsible(0, false);
    // Open, the panel keeps its rows whole; dragged shut it collapses.
    pnlTotals->setMinimumHeight(pnlTotals->sizeHint().height());
    auto *tools = new QHBoxLayout;
    for (QToolButton *b : {btnPNR, btnTidewire, btnInventory, btnServiceFee})
        tools->addWidget(b);
    tools->addStretch();
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btnAdd, btnModify, btnDelete, btnCopy, btnPaste})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(splitter, 1);
    body->addLayout(buttons);
    frameLayout->addLayout(tools);
    frameLayout->addLayout(body, 1);

    connect(btnAdd, &QPushButton::clicked, this, [this] { AddRecord(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { ModifyRecord(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { CopyReservation(); });
    connect(miCopy, &QAction::triggered, this, [this] { CopyReservation(); });
    connect(btnPaste, &QPushButton::clicked, this, [this] { PasteReservation(); });
    connect(miPaste, &QAction::triggered, this, [this] { PasteReservation(); });
    connect(btnServiceFee, &QToolButton::clicked, this, [this] { AddServiceFee(); });
    connect(miServiceFee, &QAction::triggered, this, [this] { AddServiceFee(); });
    connect(btnTidewire, &QToolButton::clicked, this, [this] { Tidewire(); });
    connect(miTidewire, &QAction::triggered, this, [this] { Tidewire(); });
    connect(btnInventory, &QToolButton::clicked, this, [this] { PullInventory(); });
    connect(miInventory, &QAction::triggered, this, [this] { PullInventory(); });
    connect(bMoreCurr, &QPushButton::clicked, this, [this] { showCurrencies(); });
    for (QAction *action : {miBtnMergeToPNR, miMergeToPNR})
        connect(action, &QAction::triggered, this, [this] { MergeToPnr(); });
    for (QAction *action : {miBtnPNRImport, miPNRImport})
        connect(action, &QAction::triggered, this, [this] { ImportPnr(); });
    // Without its drop-down (one edition) the PNR button merges into the PNR itself.
    connect(btnPNR, &QToolButton::clicked, this, [this] {
        if (!btnPNR->menu())
            MergeToPnr();
    });

    // The PNR and group-inventory commands are offered only when those features registered their services.
    const bool pnr = pnrOffered();
    // These are just the starting states; ItemSelected and SetControlsReadOnly set most of them
    // again as the selection and the mode change. Merging has its own test, because a registered
    // PNR service may offer importing without it.
    for (QAction *action : {miBtnPNRImport, miPNRImport})
        action->setEnabled(pnr);
    for (QAction *action : {miBtnMergeToPNR, miMergeToPNR})
        action->setEnabled(mergeOffered());
    btnPNR->setEnabled(pnr);
    miPNR->setEnabled(pnr);
    btnInventory->setEnabled(inventoryOffered());
    miInventory->setEnabled(inventoryOffered());
    // The selected reservation's row of amounts starts hidden, and ItemSelected shows it once a
    // record is selected.
    for (int column = 0; column < int(Amount::Count); ++column)
        m_amounts[1][column]->hide();
    lSelCaption->hide();
}

TfrResReservations::~TfrResReservations() = default;

// --- frame ------------------------------------------------------------------------------------------

void TfrResReservations::DoOnCreateFrame(QWidget *sender)
{
    TfrRescardListView::DoOnCreateFrame(sender);
    m_queryFilter.clear();
    // Removing the menu turns the button into a plain one, whose clicked handler then calls
    // MergeToPnr. The four menu actions are hidden rather than deleted, since other methods go on
    // setting their enabled state.
    if (GlobalConstsCountryEdition == TCountryCodeType::Ver_VIVARU) {
        // A plain button that merges into the PNR; the import is not offered in this edition.
        btnPNR->setMenu(nullptr);
        btnPNR->setFixedWidth(btnTidewire->sizeHint().width());
        miBtnMergeToPNR->setVisible(false);
        miBtnPNRImport->setVisible(false);
        miMergeToPNR->setVisible(false);
        miPNRImport->setVisible(false);
    }
    // Run after the edition's changes, and needed here because the enabled states depend on the
    // login's rights and on the copied reservation, which are reached through the form.
    UpdateButtons();
    updateCopyEnabled();
    updatePasteEnabled();
}

void TfrResReservations::DoOnDestroyFrame()
{
    TfrRescardListView::DoOnDestroyFrame();
}

void TfrResReservations::Translate()
{
    TfrRescardListView::Translate();
    // The column may be absent from the defined columns, hence the test. The caption comes from
    // LookupString, with "Vendor" as the default text, and so replaces the one the constructor
    // set.
    if (TCDSListColumn *vendor = listview->DefinedColumns().ColumnByFieldName(QStringLiteral("VENDORNAME")))
        vendor->Caption = LookupString(QStringLiteral("TEXT_VENDOR"), QStringLiteral("Vendor"));
}

// Null while there is no client module; callers must expect that.
DataSet *TfrResReservations::GetDataSet()
{
    TdmRescardClient *module = ResData();
    return module ? &module->cdsResvtn() : nullptr;
}

void TfrResReservations::GetColumnsRegKey(QString &key)
{
    // Without a form, an environment or a login name the key is empty. The loading and saving of
    // the splitter position below depend on the same three conditions.
    TfmRescard *form = RescardForm();
    TKSEnvironment *environment = form ? form->Context().environment : nullptr;
    key = environment && !environment->LoginName().isEmpty() ? environment->GetRESRESERVGRIDREGKEY() : QString();
}

void TfrResReservations::LoadColumnSettings()
{
    // The splitter may not have been laid out yet, so its size hint stands in when larger. With a
    // total of 600 and a stored height of 150 the list gets 450 and the panel 150; a stored height
    // above the total still leaves the list 1. With nothing stored the splitter keeps its default
    // division.
    TfrRescardListView::LoadColumnSettings();
    TfmRescard *form = RescardForm();
    TKSEnvironment *environment = form ? form->Context().environment : nullptr;
    if (!environment || environment->LoginName().isEmpty())
        return;
    const bool closed = environment->Layout().ResResvtnHotSpotClosed();
    const int height = environment->Layout().ResvtnAmountsWidth();
    const int total = std::max(splitter->height(), splitter->sizeHint().height());
    if (closed)
        splitter->setSizes({total, 0});
    else if (height > 0)
        splitter->setSizes({std::max(total - height, 1), height});
}

void TfrResReservations::SaveColumnSettings()
{
    // The layout value named as a width holds the height of the totals panel. It is written just
    // while the panel is open, so closing the panel keeps the last open height: after 150 and then
    // a close, 150 stays stored next to the closed flag.
    TfrRescardListView::SaveColumnSettings();
    TfmRescard *form = RescardForm();
    TKSEnvironment *environment = form ? form->Context().environment : nullptr;
    if (!environment || environment->LoginName().isEmpty())
        return;
    const int height = splitter->sizes().value(1);
    const bool closed = height == 0;
    environment->Layout().SetResResvtnHotSpotClosed(closed);
    if (!closed)
        environment->Layout().SetResvtnAmountsWidth(height);
}

// Empty on purpose of the override: the columns keep the widths they were defined with or given by
// the loaded settings.
void TfrResReservations::AdjustColumns()
{
}

// Turns stored codes, amounts and dates into the text of a cell and leaves other columns to the
// base class. An index outside the list's columns, or a data set that is not open, also goes to
// the base class, while a column whose field is missing shows blank.
void TfrResReservations::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrRescardListView::GetFieldText(columnIndex, text);
        return;
    }
    // Upper case here lets the comparisons below match however the column's field name was
    // written.
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    const Field *field = rows->findField(name);
    if (!field) {
        text.clear();
        return;
    }
    if (name == QLatin1String("RESCONFSTATUS_LINKNO")) {
        static const char *const statuses[] = {QT_TR_NOOP("Quoted"), QT_TR_NOOP("Confirmed"), QT_TR_NOOP("Cancelled")};
        // Codes count from 1 and the array from 0: 2 shows statuses[1], "Confirmed". Null is read
        // as 0 and, like a code outside the range, shows blank instead of reading past the array.
        // The category and charge codes below work the same way, with ranges of 10 and 3.
        const qint64 status = field->isNull() ? 0 : field->asLargeInt();
        text = status >= 1 && status <= 3 ? tr(statuses[status - 1]) : QString();
    } else if (name == QLatin1String("TRAVELCATEGORY_LINKNO")) {
        static const char *const categories[] = {
            QT_TR_NOOP("Air"),  QT_TR_NOOP("Hotel"),          QT_TR_NOOP("Car"),       QT_TR_NOOP("Cruise"),
            QT_TR_NOOP("Tour"), QT_TR_NOOP("Rail"),           QT_TR_NOOP("Transportation"), QT_TR_NOOP("Insurance"),
            QT_TR_NOOP("Service Fee"), QT_TR_NOOP("Miscellaneous")};
        const qint64 category = field->isNull() ? 0 : field->asLargeInt();
        // The prefix covers the base, tax, commission and total fare columns, and a further
        // CALCTOTAL column would be shown as money without a change here. Null stays blank, so it
        // can be told from a zero amount.
        text = category >= 1 && category <= 10 ? tr(categories[category - 1]) : QString();
    } else if (name.startsWith(QLatin1String("CALCTOTAL"))) {
        text = field->isNull() ? QString() : resvtnMoney(field->asAmount());
    } else if (name == QLatin1String("CHARGEDAS")) {
        static const char *const charges[] = {QT_TR_NOOP("Per Duration"), QT_TR_NOOP("Per Unit"),
                                              QT_TR_NOOP("Per Traveler")};
        const qint64 charge = field->isNull() ? 0 : field->asLargeInt();
        text = charge >= 1 && charge <= 3 ? tr(charges[charge - 1]) : QString();
    } else if (name == QLatin1String("STARTDATE") || name == QLatin1String("ENDDATE") || name == QLatin1String("RESDATE")
               || name == QLatin1String("DEPOSITDUEDATE") || name == QLatin1String("FINALPYMNTDUEDATE")) {
        // A date shows its time of day only when it holds one.
        text = resvtnDateTimeText(*field);
    } else {
        TfrRescardListView::GetFieldText(columnIndex, text);
    }
}

// --- rights and enabled states -----------------------------------------------------------------------

bool TfrResReservations::hasRight(int right) const
{
    // Without a form or a login there is no right at all, so the commands stay disabled until both
    // are present. The right is passed as an int and turned back into its access type here.
    TfmRescard *form = RescardForm();
    const TLoginSecurity *login = form ? form->Context().login : nullptr;
    return login && login->ResCardAccess().testFlag(TSecAccessType(right));
}

bool TfrResReservations::CanAdd()
{
    return hasRight(int(TSecAccessType::atWrite));
}

bool TfrResReservations::CanModify()
{
    return hasRight(int(TSecAccessType::atWrite));
}

bool TfrResReservations::CanDelete()
{
    return hasRight(int(TSecAccessType::atDelete));
}

// The base class handles its own controls; this override and the next two carry the same state
// over to the buttons beside the list, so that both ways to a command agree.
void TfrResReservations::SetAddEnabled(bool value)
{
    TfrRescardListView::SetAddEnabled(value);
    btnAdd->setEnabled(value);
}

void TfrResReservations::SetModifyEnabled(bool value)
{
    TfrRescardListView::SetModifyEnabled(value);
    btnModify->setEnabled(value);
}

void TfrResReservations::SetDeleteEnabled(bool value)
{
    TfrRescardListView::SetDeleteEnabled(value);
    btnDelete->setEnabled(value);
}

// The inventory command needs its registered service besides the wanted state. PNR commands are
// not handled here, because they follow other conditions in ItemSelected and SetControlsReadOnly.
void TfrResReservations::setToolsEnabled(bool enabled)
{
    for (QToolButton *b : {btnTidewire, btnServiceFee})
        b->setEnabled(enabled);
    for (QAction *a : {miTidewire, miServiceFee})
        a->setEnabled(enabled);
    btnInventory->setEnabled(enabled && inventoryOffered());
    miInventory->setEnabled(enabled && inventoryOffered());
}

bool TfrResReservations::pnrOffered()
{
    return RescardPnrServices::Instance() != nullptr;
}

bool TfrResReservations::mergeOffered()
{
    const RescardPnrServices *services = RescardPnrServices::Instance();
    return services && services->OffersMergeToPnr();
}

bool TfrResReservations::inventoryOffered()
{
    return InventoryPullServices::Instance() != nullptr;
}

bool TfrResReservations::passengersBeingEdited()
{
    // Also stores the answer in m_passengersEdited, which updatePasteEnabled reads. ItemSelected
    // therefore has to call this before it updates the paste commands, or they would follow the
    // previous answer.
    TfmRescard *form = RescardForm();
    m_passengersEdited = form && form->RescardPassengersOpenedAndEdited();
    return m_passengersEdited;
}

void TfrResReservations::updateCopyEnabled()
{
    // Copying needs the write right although it changes nothing on this res card.
    const bool enabled = HasSelectedRecord() && !ReadOnlyMode() && hasRight(int(TSecAccessType::atWrite));
    btnCopy->setEnabled(enabled);
    miCopy->setEnabled(enabled);
}

void TfrResReservations::updatePasteEnabled()
{
    // The copied reservation is held in the global settings and not in this frame, so it can come
    // from another res card. Both the table mark and a number other than 0 are needed, since the
    // settings may hold a copied record of another kind.
    TfmRescard *form = RescardForm();
    const TKSGlobalSettings *settings = form ? form->Context().globalSettings : nullptr;
    const bool enabled = !ReadOnlyMode() && hasRight(int(TSecAccessType::atWrite)) && settings
                         && settings->CopyTable == TCopyTable::ctResCardReservation && settings->CopyRecNo != 0
                         && !m_passengersEdited;
    btnPaste->setEnabled(enabled);
    miPaste->setEnabled(enabled);
}

// Brings commands and totals in line with the selection. It starts with the passenger check,
// because adding, the PNR commands, pasting and the refresh of the selected totals all depend on
// its result.
void TfrResReservations::ItemSelected(int row, bool selected)
{
    TfrRescardListView::ItemSelected(row, selected);
    const bool edited = passengersBeingEdited();
    if (edited)
        SetAddEnabled(false);
    // The tools follow the Add menu item, so its state is read after the passenger check above has
    // had the chance to disable adding.
    setToolsEnabled(miAdd->isEnabled());
    const bool pnr = pnrOffered() && !edited;
    // In this edition the button itself merges, so it is switched as a whole. Otherwise the merge
    // entries alone are switched, and the menu with its import entry stays reachable while
    // passengers are being edited.
    if (GlobalConstsCountryEdition == TCountryCodeType::Ver_VIVARU) {
        btnPNR->setEnabled(pnr);
        miPNR->setEnabled(pnr);
    } else {
        miBtnMergeToPNR->setEnabled(pnr && mergeOffered());
        miMergeToPNR->setEnabled(pnr && mergeOffered());
    }
    const bool hasRow = selected && row >= 0 && HasSelectedRecord();
    if (hasRow && !edited)
        populateSelectedTotals();
    updateCopyEnabled();
    updatePasteEnabled();
    lSelCaption->setVisible(hasRow);
    for (int column = 0; column < int(Amount::Count); ++column)
        m_amounts[1][column]->setVisible(hasRow);
}

void TfrResReservations::SetControlsReadOnly(bool readOnly)
{
    TfrRescardListView::SetControlsReadOnly(readOnly);
    SetModifyCaption(false);
    // The button is given its Modify text again whichever way the mode changes, so it reads the
    // same in read-only mode.
    btnModify->setText(LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify")));
    UpdateButtons();
    updateCopyEnabled();
    updatePasteEnabled();
    setToolsEnabled(!readOnly);
    // Importing depends on the mode and on a registered PNR service; ItemSelected doesn't touch
    // these two actions.
    for (QAction *action : {miBtnPNRImport, miPNRImport})
        action->setEnabled(!readOnly && pnrOffered());
}

// --- totals -------------------------------------------------------------------------------------------

QString TfrResReservations::AmountText(bool selectedRow, Amount amount) const
{
    // Row 1 of the labels is the selected reservation, row 0 all confirmed ones.
    return m_amounts[selectedRow ? 1 : 0][int(amount)]->text();
}

// Fills the upper row of amounts from the first totals record and then refreshes the selected
// reservation's row. Further records, which the dialog behind the "..." button lists, are not
// added in. With no record every amount is shown as zero and the caption carries no currency code.
void TfrResReservations::PopulateTotals()
{
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    DataSet &totals = module->cdsRescardTot();
    const bool hasRows = totals.isActive() && !totals.isEmpty();
    bMoreCurr->setVisible(hasRows && totals.recordCount() > 1);
    if (hasRows)
        totals.first();
    const QString code = hasRows ? resvtnText(totals, u"CURRCODE") : QString();
    lAllCaption->setText(code.isEmpty() ? tr("All Confirmed Reservations")
                                        : tr("All Confirmed Res") + QStringLiteral("  ") + code);
    // In the order of Amount, since the loop uses one index for both the field and the label.
    const char16_t *const columns[] = {u"RESTOT", u"TOTALINV", u"RESCOMMTOT", u"BALANCE", u"NETTOT"};
    for (int column = 0; column < int(Amount::Count); ++column)
        m_amounts[0][column]->setText(resvtnMoney(hasRows ? resvtnAmount(totals, columns[column]) : Currency()));
    if (HasSelectedRecord())
        populateSelectedTotals();
}

// Computes the lower row of amounts from the current reservation record. A reservation that isn't
// confirmed keeps the zeros the amounts start with.
void TfrResReservations::populateSelectedTotals()
{
    TdmRescardClient *module = ResData();
    TfmRescard *form = RescardForm();
    if (!module || !form)
        return;
    // The fields below are read from the module's current record, so it must first be moved to the
    // selected row.
    SyncSelectionToRecord();
    DataSet &res = module->cdsResvtn();
    // The number of times a per-piece amount is charged. Null or 0 means once, 1 the duration, 2
    // the units and 3 the travelers; a code outside these gives 0 and so zero for the amounts
    // multiplied by it.
    qint64 count = 0;
    switch (resvtnNumber(res, RescardReservationCols::CHARGEDAS)) {
    case 0: count = 1; break;
    case 1: count = resvtnNumber(res, RescardReservationCols::DURATION); break;
    case 2: count = resvtnNumber(res, RescardReservationCols::NOOFUNITS); break;
    case 3: count = resvtnNumber(res, RescardReservationCols::NOOFPAX); break;
    default: count = 0; break;
    }
    const bool tracks = form->GetResTrackForeignCurr();
    if (tracks) {
        // A reservation without a vendor currency is labelled with the agency's own currency code.
        QString currency = resvtnText(res, RescardReservationCols::VENDORCURRENCY);
        if (currency.isEmpty() && form->Context().globalSettings)
            currency = form->Context().globalSettings->AgencyCurrCode();
        lSelCaption->setText(tr("Selected Res") + QStringLiteral("  ") + currency);
    } else {
        lSelCaption->setText(tr("Selected Reservation"));
    }

    Currency resTotal, commTotal, commGst, invoiced;
    // Vendor amounts are used just when the res card tracks foreign currency and this reservation
    // allows it; either one missing leads to the calculated totals.
    const bool vendorCurrency = tracks && resvtnText(res, RescardReservationCols::ALLOWMULTICURRENCY)
        == QLatin1String("Y");
    if (resvtnNumber(res, RescardReservationCols::RESCONFSTATUS_LINKNO) == ResvtnConfirmed) {
        if (vendorCurrency) {
            // Vendor amounts are per piece: base 100, tax 20 and commission 10 for 3 travelers
            // give a total of (100 + 20) * 3 = 360 and a commission of 30. The commission GST
            // stays zero in this branch.
            resTotal
                = (resvtnAmount(res, RescardReservationCols::VENDORBASEAMT)
                   + resvtnAmount(res, RescardReservationCols::VENDORTAXAMT)) * count;
            commTotal = resvtnAmount(res, RescardReservationCols::VENDORCOMMAMT) * count;
        } else {
            // The calculated totals are taken as they stand, and multiplying them by the count
            // would charge twice. COMMGSTAMT alone is per piece: 5 for 2 units gives 10.
            resTotal = resvtnAmount(res, RescardReservationCols::CALCTOTALAFTERADJUST);
            commTotal = resvtnAmount(res, RescardReservationCols::CALCTOTALCOMM);
            commGst = resvtnAmount(res, RescardReservationCols::COMMGSTAMT) * count;
        }
        // Rounded to cents before the subtractions, so that the balance and the net total agree
        // with the other figures as shown.
        resTotal = Currency::fromCents(resTotal.toCents());
        commTotal = Currency::fromCents(commTotal.toCents());
        commGst = Currency::fromCents(commGst.toCents());
        // A reservation invoiced outside counts as fully invoiced, which makes its balance zero.
        // Otherwise the invoices are asked, provided that the reservation has a positive number
        // and there is a connection; without these the invoiced amount stays zero.
        if (resvtnText(res, RescardReservationCols::INVOICEOUTOFKSP) == QLatin1String("Y")) {
            invoiced = resTotal;
        } else if (const qint64 reservationNo = resvtnNumber(res, RescardReservationCols::RESERVATIONNO);
                   reservationNo > 0 && form->Context().connection) {
            // Created at the first need and kept, so moving through the list doesn't make a new
            // one for each row.
            if (!m_invoices)
                m_invoices = RescardInvoices::Make(form->Context().connection);
            if (m_invoices)
                invoiced = Currency::fromCents(m_invoices->ReservationInvoiceTotal(reservationNo, vendorCurrency).toCents());
        }
    }
    // In the order of Amount. With a total of 1000, 400 invoiced, a commission of 100 and GST of
    // 10, the balance is 600 and the net total 890.
    const Currency values[] = {resTotal, invoiced, commTotal, resTotal - invoiced, resTotal - commTotal - commGst};
    for (int column = 0; column < int(Amount::Count); ++column)
        m_amounts[1][column]->setText(resvtnMoney(values[column]));
}

void TfrResReservations::showCurrencies()
{
    TdmRescardClient *module = ResData();
    TfmRescard *form = RescardForm();
    if (!module || !form)
        return;
    // Recomputed first, so that the dialog lists what the reservations hold now.
    form->RecalcTotals();
    // The dialog works on the module's own totals data set, not on a copy.
    TfmRescardCurrView dialog(this);
    dialog.SetDataSet(&module->cdsRescardTot());
    dialog.SetRescardCurrentViewMode(TResCurrentViewMode::rcvmReservation);
    dialog.exec();
}

// --- add, modify, delete, move --------------------------------------------------------------------------

void TfrResReservations::openReservationEditor(bool newReservation, qint64 vendor, int category, qint64 baseAmount)
{
    // Leaves the res card for the reservation editor. Whatever the editor needs is gathered into
    // local variables before the window closes; callers should do nothing more with the frame once
    // this returns.
    TfmRescard *form = RescardForm();
    TdmRescardClient *module = ResData();
    if (!form || !module)
        return;
    // Read before the transfer is prepared, so the number is that of the record that was current
    // when the command was given.
    const qint64 reservationNo = resvtnNumber(module->cdsResvtn(), RescardReservationCols::RESERVATIONNO);
    std::unique_ptr<TRescardInfoForReservation> info = form->PrepareForReservationFormTransfer();
    if (newReservation) {
        info->DefaultVendor = vendor;
        info->DefaultTravelCategory = category;
        info->DefaultBaseAmount = baseAmount;
    } else {
        info->ReservationNo = reservationNo;
        // The request to start the supplier connection applies to one opening: it is handed over
        // and cleared, so the next Modify doesn't start it again.
        info->LaunchTidewire = InvAndLaunchTW;
        InvAndLaunchTW = false;
    }
    // The form's area, menu and reservation context are fetched now because the form may be gone
    // after close().
    QMdiArea *area = form->MdiArea();
    QMenu *windowsMenu = form->WindowsMenu();
    const ReservationContext reservation = form->Context().reservation;
    form->close();
    try {
        if (newReservation)
            TfmReservation::ShowNewReservation(reservation, area, std::move(info), windowsMenu);
        else
            TfmReservation::ShowReservation(reservation, area, std::move(info), windowsMenu);
    } catch (const Exception &error) {
        // Shown without a parent widget, since this frame's window has just been closed.
        MessagePresenter::instance().showError(nullptr, error.message());
    }
}

// Opens the editor with Cruise preselected. False tells the base class that no record was added to
// this list; the new reservation is made in the editor.
bool TfrResReservations::DoAddRecord()
{
    openReservationEditor(true, -1, ResvtnCruise, 0);
    return false;
}

void TfrResReservations::AddServiceFee()
{
    TfmRescard *form = RescardForm();
    if (!form || !btnServiceFee->isEnabled())
        return;
    // The default vendor and base amount come from agency settings, with -1 and 0 used when a
    // setting holds no whole number.
    const qint64 vendor = resvtnWholeSetting(form->Context(), 2014, -1);
    const qint64 base = resvtnWholeSetting(form->Context(), 2015, 0);
    openReservationEditor(true, vendor, ResvtnServiceFee, base);
}

// Takes the vendor from the caller and presets the Insurance category; like the other ways of
// adding, it closes the res card window.
void TfrResReservations::AddInsuranceReservation(qint64 DefaultVendor)
{
    openReservationEditor(true, DefaultVendor, ResvtnInsurance, 0);
}

bool TfrResReservations::DoModifyRecord()
{
    openReservationEditor(false, 0, 0, 0);
    // The window is gone: nothing here was modified.
    return false;
}

// Asks up to four questions, and a No to any of them leaves the reservation untouched. Nothing is
// changed before the last answer.
bool TfrResReservations::DoDeleteRecord()
{
    TdmRescardClient *module = ResData();
    TfmRescard *form = RescardForm();
    if (!module || !form)
        return false;
    MessagePresenter &messages = MessagePresenter::instance();
    if (!hasRight(int(TSecAccessType::atDelete))) {
        messages.showInformation(this, tr("You do not have adequate rights to delete this record."));
        return false;
    }
    DataSet &res = module->cdsResvtn();
    const qint64 reservationNo = resvtnNumber(res, RescardReservationCols::RESERVATIONNO);
    if (module->IsReservationInvoiced(reservationNo)
        && !messages.askYesNo(this, tr("Invoice(s) exist for this Reservation. The Invoice(s) will remain in Travel "
                                       "History, but will no longer be attached to this Res Card. Do you want to "
                                       "continue?")))
        return false;
    const QString freeInventory =
        tr("This will free the Inventory attached to this Reservation. Do you want to continue?");
    // Inventory can hang on the reservation row itself or on its passengers, so both are tested.
    // When both apply, the same question is asked twice.
    if (resvtnNumber(res, RescardReservationCols::INVENTORYINSTANCE_LINKNO) > 0
        && !messages.askYesNo(this, freeInventory))
        return false;
    if (module->IsPassengerLinkInventory(reservationNo) && !messages.askYesNo(this, freeInventory))
        return false;
    if (!messages.askYesNo(this, tr("Delete Reservation?")))
        return false;
    // deleteRow() removes the current record, so the module is put back on the reservation the
    // questions were about before deleting.
    module->ScrollToReservation(reservationNo);
    res.deleteRow();
    // The res card's dates are worked out again because the deleted reservation may have set the
    // first or last of them.
    form->CalculateRescardDates();
    return true;
}

// Moves a row by swapping SORTNO with its neighbour: moving the row with 4 up past the one with 3
// gives the neighbour 4 and the moved row 3. No row is renumbered beyond these two.
bool TfrResReservations::DoMoveRecord(bool up)
{
    TdmRescardClient *module = ResData();
    if (!module)
        return true;
    DataSet &res = module->cdsResvtn();
    // The bookmark leads back to the moved row after the neighbour has been visited and posted,
    // and again at the end, so the same reservation stays current.
    const Bookmark moved = res.bookmark();
    const int mine = res.fieldByName(RescardReservationCols::SORTNO).asInteger();
    if (up)
        res.prior();
    else
        res.next();
    // Both numbers are read before either row is written; otherwise the first post would overwrite
    // the value the second one needs.
    const int theirs = res.fieldByName(RescardReservationCols::SORTNO).asInteger();
    res.edit();
    res.fieldByName(RescardReservationCols::SORTNO).setAsInteger(mine);
    res.post();
    res.gotoBookmark(moved);
    res.edit();
    res.fieldByName(RescardReservationCols::SORTNO).setAsInteger(theirs);
    res.post();
    res.gotoBookmark(moved);
    module->ReservationSorted = true;
    return true;
}

// --- copy and paste ---------------------------------------------------------------------------------

void TfrResReservations::CopyReservation()
{
    // Stores just the table mark and the reservation number, not the contents. The data is read at
    // pasting, so later changes to the reservation can show up in the pasted one.
    TfmRescard *form = RescardForm();
    TKSGlobalSettings *settings = form ? form->Context().globalSettings : nullptr;
    if (!settings || !btnCopy->isEnabled())
        return;
    // Needed before the number is read, because that comes from the current record and not from
    // the list.
    SyncSelectionToRecord();
    settings->CopyTable = TCopyTable::ctResCardReservation;
    settings->CopyRecNo = resvtnNumber(ResData()->cdsResvtn(), RescardReservationCols::RESERVATIONNO);
    ClearSelection();
}

bool TfrResReservations::currenciesAgree(TdmRescardClient &source)
{
    // Settles the case where one res card tracks foreign currency and the other doesn't. Expects
    // the source to stand on the reservation being copied, which PasteReservation ensures by
    // scrolling first. False means the user declined.
    TfmRescard *form = RescardForm();
    const bool sourceTracks = resvtnText(source.GetMainQueryDataset(), RescardCols::ALLOWTRACKFOREIGNCURR)
        == QLatin1String("Y");
    const bool targetTracks = form->GetResTrackForeignCurr();
    DataSet &copied = source.cdsResvtn();
    if (sourceTracks == targetTracks || resvtnText(copied, RescardReservationCols::ALLOWMULTICURRENCY)
        == QLatin1String("N"))
        return true;
    MessagePresenter &messages = MessagePresenter::instance();
    // The source tracks foreign currency and this res card doesn't, so itemized amounts have to
    // go. They are cleared in the separately loaded source module, before the copy is made from
    // it.
    if (sourceTracks) {
        if (source.cdsResvtnAmt().isActive() && !source.cdsResvtnAmt().isEmpty()) {
            if (!messages.askYesNo(this, tr("Itemization exist and are not supported when balances are not tracked "
                                            "in the Foreign Currency. Continuing will clear any Itemization entered "
                                            "in the Reservation you are pasting.  Continue?")))
                return false;
            source.ClearResvtnItemizeAmounts();
        }
        return true;
    }
    // The opposite case: this res card tracks foreign currency, and the fare savings, markups and
    // discounts are what can't come along.
    if (source.HasResvtnForCurrExpFare()) {
        if (!messages.askYesNo(this, tr("Fare Savings or Markup/Discounts exist and are not supported when balances "
                                        "are tracked in the Foreign Currency.  Continuing will clear any Fare Savings "
                                        "or Markup/Discounts entered in the Reservation you are pasting.  Continue?")))
            return false;
        source.ClearResvtnExpandedFare();
    }
    return true;
}

// Looks for the copied reservation on this res card first and otherwise loads the res card that
// owns it into a module of its own. A reservation copied within the same res card needs no
// currency check.
void TfrResReservations::PasteReservation()
{
    TdmRescardClient *module = ResData();
    TfmRescard *form = RescardForm();
    TKSGlobalSettings *settings = form ? form->Context().globalSettings : nullptr;
    if (!module || !settings || !btnPaste->isEnabled())
        return;
    const qint64 copyNo = settings->CopyRecNo;
    // Stays -1 when the reservation is no longer found or the user declines the currency question;
    // the method then ends without marking the res card changed.
    qint64 newNo = -1;
    try {
        // The loading scope ends with the try block, so the change mark further down is set after
        // it.
        const TfmKSBase::LoadingScope loading(*form);
        if (module->ScrollToReservation(copyNo)) {
            newNo = module->CopyReservation(*module, copyNo, form->GetResTrackForeignCurr());
        } else if (const qint64 owner = module->GetRescardLinkNoFromReservation(copyNo); owner > 0) {
            std::unique_ptr<TdmRescardClient> source = CreateClientDM<TdmRescardClient>(form->Context().connection);
            source->LoadResCard(owner);
            // The order matters: currenciesAgree reads the source's current record, so the scroll
            // must have succeeded before it is asked.
            if (source->ScrollToReservation(copyNo) && currenciesAgree(*source))
                newNo = module->CopyReservation(*source, copyNo, form->GetResTrackForeignCurr());
        }
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return;
    }
    if (newNo == -1)
        return;
    SetRecordChanged(true);
    showPastedReservation(newNo);
}

void TfrResReservations::showPastedReservation(qint64 reservationNo)
{
    // The list is reloaded first so that it has a row for the new reservation. Scrolling follows
    // the reload, which may have moved the current record.
    TdmRescardClient *module = ResData();
    DataSet &res = module->cdsResvtn();
    LoadFrameFromData();
    module->ScrollToReservation(reservationNo);
    // Record numbers count from 1 and list rows from 0: record 5 is row 4.
    listview->SelectRow(res.recNo() - 1);
    ModifyRecord();
}

// --- supplier connection ----------------------------------------------------------------------------

void TfrResReservations::Tidewire()
{
    TfmRescard *form = RescardForm();
    if (!form)
        return;
    // Both a registered launcher and a started runtime are required; without either the user is
    // told to restart and nothing is opened.
    SupplierConnectionLauncher *launcher = SupplierConnectionLauncher::Instance();
    if (!launcher || !launcher->RuntimeStarted()) {
        MessagePresenter::instance().showInformation(
            this, tr("The Chrome/CEFpackage components required for Tide Wire were not detected. Please save your "
                     "work and close then reopen Kestrovane to be prompted to install these necessary files."));
        return;
    }
    // Lives on the stack and is handed over by address, so it is valid until this method returns
    // and must not be used by the launcher after that.
    RescardBookingTarget target(*form);
    SupplierConnectionHandOver data;
    data.Target = &target;
    data.FProfileNo = form->GetProfileNo();
    data.qRescardPassenger = &ResData()->cdsResPass();
    data.RescardNo = RescardNo();
    data.ResData = ResData();
    const std::unique_ptr<TRescardInfoForReservation> info = form->MakeRescardInfo();
    data.ProfileType = info->ProfileType;
    data.ResvtnPassList = info->RescardPassengersList;
    data.ShipToAddr = info->ShipToAddress;
    data.BillToAddr = info->BillToAddress;
    data.Group = info->RescardGroup;
    data.Region = info->RescardRegion;
    data.ResStartDate = info->RescardStartDate;
    data.ResEndDate = info->RescardEndDate;
    data.BranchNo = info->BranchNo;
    launcher->ShowOptions(this, LookupList(), QString(), data);
    // Bookings made through the launcher can change the reservations, so the res card's dates are
    // worked out again afterwards.
    form->CalculateRescardDates();
}

// --- group inventory ----------------------------------------------------------------------------------

DataSet &TfrResReservations::InvDetailList()
{
    // Created at the first use and then kept. PullInventory empties this one list, PickForRescard
    // receives it, and ApplyInventoryPull hands it to the pull.
    if (!m_invDetailList) {
        m_invDetailList = std::make_unique<DataSet>();
        RescardInventoryPull::CreatePullList(*m_invDetailList);
    }
    return *m_invDetailList;
}

void TfrResReservations::PullInventory()
{
    TdmRescardClient *module = ResData();
    TfmRescard *form = RescardForm();
    if (!module || !form)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    // A successful pull reloads the res card and clears its change mark, so unsaved edits would be
    // lost; they have to be applied first.
    if (form->RecordChanged()) {
        messages.showError(this, tr("Apply changes to Res Card before pulling from Inventory."));
        return;
    }
    if (!module->cdsResPass().isActive() || module->cdsResPass().isEmpty()) {
        messages.showError(this, tr("Please enter Res Card travelers."));
        return;
    }
    // Cleared so that a choice made in an earlier pull doesn't carry over when this one is
    // cancelled.
    InvAndLaunchTW = false;
    DataSet &list = InvDetailList();
    // Deletes row by row, which keeps the columns CreatePullList set up and the reference that
    // others hold to the list.
    while (!list.isEmpty()) {
        list.first();
        list.deleteRow();
    }
    InventoryPullServices *services = InventoryPullServices::Instance();
    if (!services)
        return;
    if (!m_inventory)
        m_inventory = services->CreateInventoryModule();
    int adults = 0;
    int children = 0;
    module->GetPassengerTypeCount(-1, adults, children);
    if (!queryAndPickInventory(*services, adults))
        return;
    // Taken before the pull, since the new reservation can be recognised later just by its number
    // being absent from this list.
    const QList<qint64> before = reservationNumbers(module->cdsResvtn());
    if (ApplyInventoryPull(*m_inventory) && InvAndLaunchTW) {
        // The pulled reservation opens in the reservation editor, which starts the supplier connection. The
        // reloaded res card stands on its first reservation: the pulled one is found by its new number.
        const qint64 pulled = lastAddedReservation(before, reservationNumbers(module->cdsResvtn()));
        if (pulled <= 0 || !module->ScrollToReservation(pulled))
            return;
        listview->SelectRow(module->cdsResvtn().recNo() - 1);
        // Leads to openReservationEditor, which passes InvAndLaunchTW on to the editor and clears
        // it.
        ModifyRecord();
    }
}

bool TfrResReservations::queryAndPickInventory(InventoryPullServices &services, int adults)
{
    MessagePresenter &messages = MessagePresenter::instance();
    // Repeats filter and pick until the user cancels the filter, declines a new query or finishes
    // the pick. False stops the pull. A pick that was closed without accepting also returns true,
    // with the supplier connection flag still unset.
    bool first = true;
    for (;;) {
        InventoryPullServices::FilterPresets presets;
        presets.FromRescard = true;
        if (first) {
            // The first filter starts afresh with the res card's group; later ones keep the last filter.
            m_queryFilter.clear();
            presets.GroupName = RescardForm()->MakeRescardInfo()->RescardGroup;
        }
        if (!services.ShowPullInvFilter(this, presets))
            return false;
        first = false;
        if (!services.QueryHasRows()) {
            if (messages.askYesNo(this, tr("No Inventory Records meet your search Criteria. Do you want a new query?")))
                continue;
            return false;
        }
        const InventoryPullServices::Pick pick = services.PickForRescard(
            this, *m_inventory, ResData()->cdsResPass().recordCount(), adults, InvDetailList());
        // An accepted pick can also be a wish for another query; the loop then starts again with
        // the filter and without the group preset.
        if (pick.Accepted && pick.Requery)
            continue;
        if (pick.Accepted)
            InvAndLaunchTW = pick.InvAndLaunchTW;
        return true;
    }
}

// --- PNR ------------------------------------------------------------------------------------------------

void TfrResReservations::MergeToPnr()
{
    TfmRescard *form = RescardForm();
    RescardPnrServices *services = RescardPnrServices::Instance();
    // The credit limit comes last, so it is not asked about when the merge could not take place
    // anyway.
    if (!form || !services || !form->CreditLimitAllowsContinue())
        return;
    const std::unique_ptr<TRescardInfoForReservation> info = form->MakeRescardInfo();
    services->MergeToPnr(form, form->GetProfileNo(), info->ProfileType, -1);
}

void TfrResReservations::ImportPnr()
{
    TfmRescard *form = RescardForm();
    TdmRescardClient *module = ResData();
    RescardPnrServices *services = RescardPnrServices::Instance();
    if (!form || !module || !services)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    // A negative branch number means none has been chosen; this is settled before the import
    // dialog opens.
    if (form->MakeRescardInfo()->BranchNo < 0) {
        messages.showInformation(this, tr("Please specify Res Card Branch No."));
        return;
    }
    // Filled by the import and then saved by the form. An answer that isn't accepted leaves the
    // res card without a save.
    TPnrRescard pnr;
    const RescardPnrServices::Import answer = services->ImportPnr(form, *module, pnr);
    if (!answer.Accepted)
        return;
    try {
        form->SavePNR(pnr, !answer.NamesReservationTravelers, answer.TravelersMatched);
    } catch (const Exception &error) {
        messages.showError(this, error.message());
    }
}

// Carries out the pull for the picked rows and reloads the res card. True means that reservations
// were pulled and the data is loaded anew; the other outcomes return false, with a message except
// when there was nothing to pull.
bool TfrResReservations::ApplyInventoryPull(InventoryPullModule &inventory)
{
    TdmRescardClient *module = ResData();
    TfmRescard *form = RescardForm();
    if (!module || !form)
        return false;
    MessagePresenter &messages = MessagePresenter::instance();
    RescardClientServices *services = module->Services();
    if (!services) {
        messages.showError(this, tr("The res card has no new-res-card defaults."));
        return false;
    }
    RescardInventoryPull::Request request;
    module->GetPassengerTypeCount(-1, request.AdultCnt, request.ChildCnt);
    request.SyncGuidNo = form->Context().reservation.appMethods ? form->Context().reservation.appMethods->SyncGUIDNo() : 0;
    // The window's login; the module's services ask the application cache only when the window has none.
    request.LoginName = form->Context().login ? form->Context().login->LoginName() : services->LoginName();
    RescardInventoryPull pull(*module, inventory, services->dmNewRescardDefault());
    RescardInventoryPull::Outcome outcome = RescardInventoryPull::Outcome::Nothing;
    try {
        outcome = pull.Apply(InvDetailList(), request);
    } catch (const Exception &error) {
        // The list is loaded again before the message appears, so it shows what the data holds
        // after the broken-off pull.
        LoadFrameFromData();
        messages.showError(this, error.message());
        return false;
    }
    switch (outcome) {
    case RescardInventoryPull::Outcome::Nothing: return false;
    case RescardInventoryPull::Outcome::NoDetail:
        messages.showError(this, tr("Inventory has no Detail records."));
        return false;
    case RescardInventoryPull::Outcome::NotAvailable:
        LoadFrameFromData();
        messages.showError(this, tr("There is no more available Inventory."));
        return false;
    case RescardInventoryPull::Outcome::Pulled: break;
    }
    // Read before the reload below, which needs it to find the res card again.
    const qint64 rescardNo = RescardNo();
    {
        const TfmKSBase::LoadingScope loading(*form);
        module->DoDummyRescardUpdate(rescardNo);
        module->LoadResCard(rescardNo);
        DataSet &main = module->GetMainQueryDataset();
        // After loading, the main record is put into edit state so that the form's fields can be
        // changed; a record already in another state is left as it is.
        if (main.state() == DataSetState::Browse)
            main.edit();
    }
    form->RecalcTotals();
    // Comes after the recalculation, so that a change mark set on the way doesn't remain. A mark
    // left standing would make PullInventory refuse the next pull.
    form->SetRecordChanged(false);
    return true;
}
