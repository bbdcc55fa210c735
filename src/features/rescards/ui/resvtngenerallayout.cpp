// The widgets of a reservation's General tab and what their changes do.
#include "features/rescards/ui/resvtngenerallayout.h"

#include "features/rescards/ui/tfrresvtngeneral.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/profileopener.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/gotoprofile.h"
#include "features/rescards/ui/newprofilelookup.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresspgeneral.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

/// An amount edit holding whole hundredths.
TDecimalEdit *amountEdit(QWidget *parent)
{
    auto *edit = new TDecimalEdit(parent);
    // The value is a count of hundredths, so 12345 stands for 123.45 and the limits below are plus
    // and minus 9,999,999,999.99. The percent edits are built here too, which makes a rate of 7.50
    // % the number 750.
    edit->SetDecimals(2);
    // Amounts reach far beyond 2^31 cents.
    edit->SetMin(-999999999999LL);
    edit->SetMax(999999999999LL);
    edit->SetValue(0);
    return edit;
}

// A whole-number edit from 0 to 99999, used for the duration, the units and the travelers. Zero is
// within its range, so a field that must start at one has to be given that value afterwards, as
// eNoPax is.
TDecimalEdit *countEdit(QWidget *parent)
{
    auto *edit = new TDecimalEdit(parent);
    edit->SetDecimals(0);
    edit->SetMin(0);
    edit->SetMax(99999);
    edit->SetBlankZero(true);
    return edit;
}

} // namespace

// Makes the widgets as children of the frame, which therefore owns them, and stores them in the
// frame's members before laying them out. It has to run once, before connectReactions, which uses
// those pointers without checking them. A second run would overwrite the pointers while the first
// set of widgets still belonged to the frame.
void ResvtnGeneralLayout::buildControls()
{
    m_w.deDateReserved = new TVlDateEdit(&m_w);
    m_w.cbConfStatus = new QComboBox(&m_w);
    m_w.vlVendor = new TVLProfileEdit(&m_w);
    m_w.vlVendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    m_w.vlVendor->setMaxLength(150);
    m_w.vlVendor->SetShowPreview(true);
    OfferNewProfiles(*m_w.vlVendor, QStringLiteral("V"));
    m_w.bGoToVendor = new QPushButton(m_w.tr("Go To Profile"), &m_w);
    m_w.lVendor = new QLabel(m_w.tr("Vendor"), &m_w);
    m_w.lAir = new QLabel(m_w.tr("Airline"), &m_w);
    m_w.eValidal = new QLineEdit(&m_w);
    m_w.eValidal->setMaxLength(3);
    m_w.cbTravelCat = new QComboBox(&m_w);
    m_w.edConfirmationNo = new QLineEdit(&m_w);
    m_w.edConfirmationNo->setMaxLength(20);
    m_w.edRecordLocator = new QLineEdit(&m_w);
    m_w.edRecordLocator->setMaxLength(20);
    m_w.edPromoID = new QLineEdit(&m_w);
    m_w.edPromoID->setMaxLength(20);
    m_w.edGroupID = new QLineEdit(&m_w);
    m_w.edGroupID->setMaxLength(128);
    m_w.edRateCode = new QLineEdit(&m_w);
    m_w.edRateCode->setMaxLength(128);
    m_w.lHost = new QLabel(m_w.tr("Host"), &m_w);
    m_w.cbHost = new QComboBox(&m_w);
    m_w.cbSourceOfBooking = new QComboBox(&m_w);
    // The box has to become editable first: QComboBox has no line edit until then, and lineEdit()
    // on the next line would return null. The same order holds for cbStatus and cbResCurr.
    m_w.cbSourceOfBooking->setEditable(true);
    m_w.cbSourceOfBooking->lineEdit()->setMaxLength(25);
    m_w.cbStatus = new QComboBox(&m_w);
    m_w.cbStatus->setEditable(true);
    m_w.cbStatus->lineEdit()->setMaxLength(20);
    m_w.cbIndicator = new QComboBox(&m_w);
    m_w.lDuration = new QLabel(m_w.tr("Duration"), &m_w);
    m_w.edDuration = countEdit(&m_w);
    m_w.lNoUnit = new QLabel(&m_w);
    m_w.eNoUnit = countEdit(&m_w);
    m_w.lNoPax = new QLabel(LookupString(QStringLiteral("NOOFTRAVELERSTEXT"), QStringLiteral("No. of Travelers")), &m_w);
    m_w.eNoPax = countEdit(&m_w);
    // One traveler is the starting count, the same answer CountTravelers gives for an empty
    // traveler list.
    m_w.eNoPax->SetValue(1);
    m_w.cbChargedAs = new QComboBox(&m_w);
    m_w.ckARC = new QCheckBox(m_w.tr("Issued through ARC"), &m_w);
    m_w.cbInvoiceOutKSP = new QCheckBox(m_w.tr("Invoiced Outside KS"), &m_w);
    m_w.gPassengers = new QListWidget(&m_w);
    m_w.bPassenger = new QPushButton(m_w.tr("Travelers"), &m_w);
    m_w.lFare = new QLabel(m_w.tr("Total Fare"), &m_w);
    m_w.edFare = amountEdit(&m_w);
    // The total is a result, written by code as base plus tax plus, outside the US edition, client
    // GST. It is never typed, so it stays disabled. The amount after discount further down is
    // treated the same way.
    m_w.edFare->setEnabled(false);
    m_w.edBase = amountEdit(&m_w);
    m_w.lTax = new QLabel(&m_w);
    m_w.edTax = amountEdit(&m_w);
    m_w.edTaxPercent = amountEdit(&m_w);
    m_w.edCommission = amountEdit(&m_w);
    m_w.edCommPercent = amountEdit(&m_w);
    m_w.lClientGST = new QLabel(m_w.tr("Client GST"), &m_w);
    m_w.eClientGst = amountEdit(&m_w);
    m_w.Label54 = new QLabel(m_w.tr("%"), &m_w);
    m_w.dClientGSTRate = amountEdit(&m_w);
    m_w.ckIncGst = new QCheckBox(m_w.tr("Include GST"), &m_w);
    m_w.lAfterAdjust = new QLabel(m_w.tr("After Discount"), &m_w);
    m_w.dAfterAdjAmt = amountEdit(&m_w);
    m_w.dAfterAdjAmt->setEnabled(false);
    m_w.btnItemize = new QPushButton(m_w.tr("Itemize"), &m_w);
    m_w.bTotalIncGST = new QPushButton(m_w.tr("Totals incl. GST"), &m_w);
    m_w.cbResCurr = new QComboBox(&m_w);
    m_w.cbResCurr->setEditable(true);
    // Without this, pressing Enter in the editable box would add whatever was typed to the list of
    // currencies.
    m_w.cbResCurr->setInsertPolicy(QComboBox::NoInsert);
    m_w.cbResCurr->lineEdit()->setMaxLength(3);
    // A code is typed whole: no completion may run the currency change half way.
    m_w.cbResCurr->setCompleter(nullptr);
    m_w.lResCurr = new QLabel(m_w.tr("Currency"), &m_w);
    m_w.bResCurr = new QPushButton(m_w.tr("Currency"), &m_w);
    m_w.lConvRate = new QLabel(m_w.tr("Conversion Rate"), &m_w);
    m_w.eConvRate = new TDecimalEdit(&m_w);
    // Four decimals where the amounts have two: the upper limit below reads as 99,999.9999, and a
    // rate of 1.25 is held as 12500. Code that mixes a rate with amounts must allow for the
    // different scale.
    m_w.eConvRate->SetDecimals(4);
    m_w.eConvRate->SetMin(0);
    m_w.eConvRate->SetMax(999999999LL);
    m_w.eConvRate->SetAllowBlank(true);
    m_w.eConvRate->setToolTip(m_w.tr("Conversion Rate to Agency Currency"));
    m_w.lAgencyCurr = new QLabel(m_w.tr("Agency Currency"), &m_w);
    m_w.edAgencyCurr = new QLineEdit(&m_w);
    m_w.edAgencyCurr->setReadOnly(true);
    m_w.bMultiCurr = new QPushButton(m_w.tr("Multi Currency"), &m_w);
    m_w.btnTidewire = new QPushButton(m_w.tr("Supplier"), &m_w);
    m_w.btnInventory = new QPushButton(m_w.tr("Inventory"), &m_w);
    m_w.lInvLink = new QLabel(m_w.tr("Qty Pulled From Inventory"), &m_w);

    // Each object name repeats the member's name, so findChild and style sheet selectors can reach
    // the widget. The loop dereferences every pointer in the list, so it must stay below the code
    // that creates them.
    for (auto [widget, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {m_w.deDateReserved, "deDateReserved"}, {m_w.cbConfStatus, "cbConfStatus"}, {m_w.vlVendor, "vlVendor"},
             {m_w.eValidal, "eValidal"}, {m_w.cbTravelCat, "cbTravelCat"}, {m_w.edConfirmationNo, "edConfirmationNo"},
             {m_w.edRecordLocator, "edRecordLocator"}, {m_w.edPromoID, "edPromoID"}, {m_w.edGroupID, "edGroupID"},
             {m_w.edRateCode, "edRateCode"}, {m_w.cbHost, "cbHost"}, {m_w.cbSourceOfBooking, "cbSourceOfBooking"},
             {m_w.cbStatus, "cbStatus"}, {m_w.cbIndicator, "cbIndicator"}, {m_w.edDuration, "edDuration"}, {m_w.eNoUnit, "eNoUnit"},
             {m_w.eNoPax, "eNoPax"}, {m_w.cbChargedAs, "cbChargedAs"}, {m_w.ckARC, "ckARC"}, {m_w.cbInvoiceOutKSP, "cbInvoiceOutKSP"},
             {m_w.gPassengers, "gPassengers"}, {m_w.edFare, "edFare"}, {m_w.edBase, "edBase"}, {m_w.edTax, "edTax"},
             {m_w.edTaxPercent, "edTaxPercent"}, {m_w.edCommission, "edCommission"}, {m_w.edCommPercent, "edCommPercent"},
             {m_w.eClientGst, "eClientGst"}, {m_w.dClientGSTRate, "dClientGSTRate"}, {m_w.ckIncGst, "ckIncGst"},
             {m_w.cbResCurr, "cbResCurr"}, {m_w.eConvRate, "eConvRate"}, {m_w.bResCurr, "bResCurr"},
             {m_w.bMultiCurr, "bMultiCurr"}, {m_w.edAgencyCurr, "edAgencyCurr"}, {m_w.bPassenger, "bPassenger"}})
        widget->setObjectName(QLatin1String(name));

    // Stays off until amount entry is open and Include GST is checked; SetAmountEntryMode and
    // LockForItemization in the pricing class turn it on.
    m_w.bTotalIncGST->setEnabled(false);
    m_w.lInvLink->setObjectName(QStringLiteral("lInvLink"));
    // A QLabel has no clicked signal, so the frame watches the label's events through its own
    // eventFilter.
    m_w.lInvLink->installEventFilter(&m_w);

    // The grid has four columns, two caption and box pairs side by side. It is made without a
    // parent and gets one when it is added to the main layout at the end.
    auto *grid = new QGridLayout;
    int row = 0;
    // Puts a caption in column c and its box in column c + 1, so c is 0 for the left pair and 2
    // for the right one. When a label is passed in, the caption text is ignored, which is why
    // those calls give an empty string. The row counter is advanced by the call that finishes a
    // row.
    auto pair = [&](int r, int c, const QString &caption, QWidget *w, QLabel *label = nullptr) {
        if (!label)
            label = new QLabel(caption, &m_w);
        grid->addWidget(label, r, c);
        grid->addWidget(w, r, c + 1);
    };
    // The airline and vendor fields share this row. ckARCClick shows or hides the airline label
    // and box, and a box layout gives hidden widgets no room, so the vendor moves up by itself.
    auto *firstRow = new QHBoxLayout;
    firstRow->addWidget(m_w.lAir);
    firstRow->addWidget(m_w.eValidal);
    firstRow->addWidget(m_w.lVendor);
    firstRow->addWidget(m_w.vlVendor, 2);
    firstRow->addWidget(m_w.bGoToVendor);
    firstRow->addWidget(new QLabel(m_w.tr("Travel Category"), &m_w));
    firstRow->addWidget(m_w.cbTravelCat, 1);
    pair(row, 0, m_w.tr("Date Reserved"), m_w.deDateReserved);
    pair(row++, 2, m_w.tr("Booking Status"), m_w.cbConfStatus);
    m_w.Label4 = new QLabel(m_w.tr("Confirmation #"), &m_w);
    m_w.Label4->setObjectName(QStringLiteral("Label4"));
    pair(row, 0, QString(), m_w.edConfirmationNo, m_w.Label4);
    pair(row++, 2, m_w.tr("Record Locator"), m_w.edRecordLocator);
    pair(row++, 0, m_w.tr("Promo ID"), m_w.edPromoID);
    // The inventory link label, then the group ID, rate code and host, each caption above its box.
    m_w.lGroupID = new QLabel(m_w.tr("Group ID"), &m_w);
    m_w.lRateCode = new QLabel(m_w.tr("Rate Code"), &m_w);
    m_w.m_inventoryRow = new QHBoxLayout;
    m_w.m_inventoryRow->setSpacing(0);
    m_w.m_inventoryRow->addWidget(m_w.lInvLink);
    // The row layout owns this spacer and deletes it with its other items, so the pointer kept in
    // the frame is good only while the spacer stays in m_inventoryRow.
    m_w.m_linkGap = new QSpacerItem(5, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_w.m_inventoryRow->addSpacerItem(m_w.m_linkGap);
    // Stacks a caption on its box and adds the stack with stretch 1, so the three stacks share the
    // width left over by the link label equally. The last one takes no gap, which lets the row end
    // flush with the grid.
    auto column = [this](QLabel *caption, QWidget *box, bool gapAfter) {
        auto *pair = new QVBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(caption);
        pair->addWidget(box);
        m_w.m_inventoryRow->addLayout(pair, 1);
        if (gapAfter)
            m_w.m_inventoryRow->addSpacing(5);
    };
    column(m_w.lGroupID, m_w.edGroupID, true);
    column(m_w.lRateCode, m_w.edRateCode, true);
    column(m_w.lHost, m_w.cbHost, false);
    // Spans all four grid columns, because its three stacks do not line up with the caption and
    // box pairs above and below.
    grid->addLayout(m_w.m_inventoryRow, row++, 0, 1, 4);
    m_w.hlSourceOfBook = new QLabel(m_w.tr("Booking Method"), &m_w);
    m_w.hlSourceOfBook->setObjectName(QStringLiteral("hlSourceOfBook"));
    pair(row, 0, QString(), m_w.cbSourceOfBooking, m_w.hlSourceOfBook);
    pair(row++, 2, m_w.tr("Reservation Status"), m_w.cbStatus);
    pair(row, 0, m_w.tr("Dom/Int'l"), m_w.cbIndicator);
    pair(row++, 2, m_w.tr("Charged"), m_w.cbChargedAs);
    pair(row, 0, QString(), m_w.edDuration, m_w.lDuration);
    pair(row++, 2, QString(), m_w.eNoUnit, m_w.lNoUnit);
    pair(row, 0, QString(), m_w.eNoPax, m_w.lNoPax);
    // Check boxes carry their own text, so they go straight into columns 2 and 3 beside the
    // traveler count instead of through pair.
    grid->addWidget(m_w.ckARC, row, 2);
    grid->addWidget(m_w.cbInvoiceOutKSP, row++, 3);

    // Columns are caption, amount, percent sign and rate. Base has no rate, so its edit spans the
    // last three columns. As above, the row counter moves on only with the last widget of a row,
    // which is how Include GST and the total fare come to share one.
    auto *amounts = new QGridLayout;
    int a = 0;
    amounts->addWidget(new QLabel(m_w.tr("Base"), &m_w), a, 0);
    amounts->addWidget(m_w.edBase, a++, 1, 1, 3);
    amounts->addWidget(m_w.lTax, a, 0);
    amounts->addWidget(m_w.edTax, a, 1);
    amounts->addWidget(new QLabel(m_w.tr("%"), &m_w), a, 2);
    amounts->addWidget(m_w.edTaxPercent, a++, 3);
    amounts->addWidget(new QLabel(m_w.tr("Commission"), &m_w), a, 0);
    amounts->addWidget(m_w.edCommission, a, 1);
    amounts->addWidget(new QLabel(m_w.tr("%"), &m_w), a, 2);
    amounts->addWidget(m_w.edCommPercent, a++, 3);
    amounts->addWidget(m_w.lClientGST, a, 0);
    amounts->addWidget(m_w.eClientGst, a, 1);
    amounts->addWidget(m_w.Label54, a, 2);
    amounts->addWidget(m_w.dClientGSTRate, a++, 3);
    amounts->addWidget(m_w.ckIncGst, a, 0);
    amounts->addWidget(m_w.lFare, a, 2);
    amounts->addWidget(m_w.edFare, a++, 3);
    amounts->addWidget(m_w.lAfterAdjust, a, 2);
    amounts->addWidget(m_w.dAfterAdjAmt, a++, 3);
    auto *currency = new QHBoxLayout;
    currency->addWidget(m_w.lResCurr);
    currency->addWidget(m_w.bResCurr);
    currency->addWidget(m_w.cbResCurr);
    currency->addWidget(m_w.lConvRate);
    currency->addWidget(m_w.eConvRate);
    currency->addWidget(m_w.lAgencyCurr);
    currency->addWidget(m_w.edAgencyCurr);
    currency->addWidget(m_w.bMultiCurr);
    amounts->addLayout(currency, a++, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    for (QWidget *b : {static_cast<QWidget *>(m_w.btnItemize), static_cast<QWidget *>(m_w.bTotalIncGST),
                       static_cast<QWidget *>(m_w.btnTidewire), static_cast<QWidget *>(m_w.btnInventory)})
        buttons->addWidget(b);
    amounts->addLayout(buttons, a++, 0, 1, 4);

    auto *travelers = new QVBoxLayout;
    travelers->addWidget(m_w.gPassengers);
    travelers->addWidget(m_w.bPassenger);

    auto *lower = new QHBoxLayout;
    lower->addLayout(amounts, 2);
    lower->addLayout(travelers, 1);

    // Passing the frame installs this as its layout, and adding the nested layouts hands them over
    // as well. The stretch at the end takes spare height, so the rows stay together at the top.
    auto *main = new QVBoxLayout(&m_w);
    main->addLayout(firstRow);
    main->addLayout(grid);
    main->addLayout(lower);
    main->addStretch();
}

// Every handler captures this and reaches the frame through m_w, so the layout object must live as
// long as the widgets can send signals. With the frame as context object, Qt drops the connections
// when the frame is destroyed. Handlers on the same signal run in the order they are connected
// here.
void ResvtnGeneralLayout::connectReactions()
{
    // The casts give the list a single element type, as it mixes several edit classes. QLineEdit
    // sends textChanged for text set by code as well as for typing, unlike textEdited, so filling
    // one of these fields can reach markChanged too. The computed edFare and dAfterAdjAmt are left
    // out.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_w.deDateReserved), m_w.eValidal,
                            static_cast<QLineEdit *>(m_w.vlVendor), m_w.edConfirmationNo, m_w.edRecordLocator, m_w.edPromoID, m_w.edGroupID,
                            m_w.edRateCode, static_cast<QLineEdit *>(m_w.edDuration), static_cast<QLineEdit *>(m_w.eNoUnit),
                            static_cast<QLineEdit *>(m_w.eNoPax), static_cast<QLineEdit *>(m_w.edBase),
                            static_cast<QLineEdit *>(m_w.edTax), static_cast<QLineEdit *>(m_w.edTaxPercent),
                            static_cast<QLineEdit *>(m_w.edCommission), static_cast<QLineEdit *>(m_w.edCommPercent),
                            static_cast<QLineEdit *>(m_w.eClientGst), static_cast<QLineEdit *>(m_w.dClientGSTRate)})
        QObject::connect(edit, &QLineEdit::textChanged, &m_w, [this] { m_w.markChanged(); });
    // Two of these boxes are editable, and currentTextChanged reports typed text as well as a
    // picked entry.
    for (QComboBox *box : {m_w.cbSourceOfBooking, m_w.cbStatus, m_w.cbHost})
        QObject::connect(box, &QComboBox::currentTextChanged, &m_w, [this] { m_w.markChanged(); });
    // The choice sets the multiplier applied to the amounts, so the totals must follow it.
    // SetAmountEntryMode resets the index inside a LoadingScope, which skips the calculation here;
    // its callers run CalculateResTotals themselves.
    QObject::connect(m_w.cbChargedAs, &QComboBox::currentIndexChanged, &m_w, [this] {
        m_w.markChanged();
        if (!m_w.IsLoading())
            m_w.CalculateResTotals();
    });
    // clicked comes only from the user and not from setChecked, so filling the check boxes from
    // data neither marks a change nor starts the ARC switch below.
    QObject::connect(m_w.cbInvoiceOutKSP, &QCheckBox::clicked, &m_w, [this] { m_w.markChanged(); });
    QObject::connect(m_w.ckARC, &QCheckBox::clicked, &m_w, [this] { m_w.ckARCClick(); });
    QObject::connect(m_w.bPassenger, &QPushButton::clicked, &m_w, [this] { m_w.bPassengerClick(); });
    QObject::connect(m_w.btnItemize, &QPushButton::clicked, &m_w, [this] { m_w.btnItemizeClick(); });
    m_w.connectAmountReactions();
    m_w.connectCurrencyReactions();
    QObject::connect(m_w.vlVendor, &TVLProfileEdit::OnValueChanged, &m_w, [this] { m_w.vlVendorValueChanged(); });
    QObject::connect(m_w.bGoToVendor, &QPushButton::clicked, &m_w, [this] { m_w.vlVendorAltBtnClick(); });
    // Second handler on the vendor's value: it runs after vlVendorValueChanged and before the one
    // that updates the Go To Profile button.
    QObject::connect(m_w.vlVendor, &TVLProfileEdit::OnValueChanged, &m_w, [this] { m_w.LoadVendorProviders(); });
    QObject::connect(m_w.btnTidewire, &QPushButton::clicked, &m_w, [this] { m_w.btnTidewireClick(); });
    QObject::connect(m_w.btnInventory, &QPushButton::clicked, &m_w, [this] { m_w.btnInventoryClick(); });
    m_w.EnableInventoryControls();
    // Opening the vendor's profile needs the profile window, registered by the program.
    auto followVendor = [this] { m_w.bGoToVendor->setEnabled(ProfileOpener::IsAvailable() && m_w.vlVendor->Value() > 0); };
    QObject::connect(m_w.vlVendor, &TVLProfileEdit::OnValueChanged, &m_w, followVendor);
    // No signal has been sent yet, so the button's first state is set by hand.
    followVendor();
    QObject::connect(m_w.eValidal, &QLineEdit::editingFinished, &m_w, [this] { m_w.eValidalExit(); });
    // textEdited is not sent for setText, so replacing the text with capitals does not call this
    // handler again.
    QObject::connect(m_w.eValidal, &QLineEdit::textEdited, &m_w, [this](const QString &text) {
        if (text != text.toUpper())
            m_w.eValidal->setText(text.toUpper());
    });
    for (QLineEdit *upper : {m_w.edConfirmationNo, m_w.edPromoID})
        QObject::connect(upper, &QLineEdit::textEdited, upper, [upper](const QString &text) {
            if (text != text.toUpper()) {
                // setText moves the cursor to the end, which would disturb typing in the middle.
                // Typing c between A and B gives AcB with the cursor at 2; after the change to ACB
                // it would be at 3, so it is put back to 2.
                const int at = upper->cursorPosition();
                upper->setText(text.toUpper());
                upper->setCursorPosition(at);
            }
        });
    // activated is sent only for a choice made by the user. Setting the index while a reservation
    // is loaded does not run the category or status change.
    QObject::connect(m_w.cbTravelCat, &QComboBox::activated, &m_w, [this] { m_w.cbTravelCatChange(); });
    QObject::connect(m_w.cbConfStatus, &QComboBox::activated, &m_w, [this] { m_w.cbConfStatusChange(); });
    // Runs on leaving the field or pressing Enter, so the date can be cleared while typing but an
    // empty one becomes the current date and time.
    QObject::connect(m_w.deDateReserved, &QLineEdit::editingFinished, &m_w, [this] {
        if (m_w.deDateReserved->text().trimmed().isEmpty())
            m_w.deDateReserved->SetDate(QDateTime::currentDateTime());
    });
}
