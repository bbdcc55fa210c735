// The widgets of the res card window: the header fields, the tabs and the buttons, and what
// their changes do.
#include "features/rescards/ui/rescardwindowlayout.h"

#include "features/rescards/ui/tfmrescard.h"
#include "features/rescards/ui/rescardwindowprofile.h"
#include "features/rescards/ui/rescardwindowtrip.h"

#include "features/rescards/ui/rescardwindowdocuments.h"
#include "features/rescards/ui/rescardwindowmerge.h"
#include "features/rescards/ui/rescardwindowsave.h"
#include "features/rescards/ui/rescardwindowtabs.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfrresreservations.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/profiles/client/nameaddresslines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/profileopener.h"
#include "ui/editcontrols.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "ui/tibbranchcombobox.h"
#include "features/rescards/client/cachedrescardservices.h"
#include "features/rescards/client/rescardinvoicedtotals.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tksdatasetlist.h"
#include "features/rescards/ui/newprofilelookup.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/rescardtotalsband.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// One page of the tab control. Both pointers refer to string literals, so the table needs no
// storage of its own.
struct RescardTabSheet
{
    const char *name;
    // The untranslated text, marked for the "TfmRescard" context and translated by tr() when the
    // page is made. It is the lookup key for the translation, so it has to match exactly, down to
    // the trailing space in "Client Feedback ".
    const char *caption;
};

// Page order; every frame here comes with later work, so the pages stay empty and disabled.
constexpr RescardTabSheet kRescardTabs[] = {
    {"tsReservations", QT_TRANSLATE_NOOP("TfmRescard", "Reservations")},
    {"tsInvoices", QT_TRANSLATE_NOOP("TfmRescard", "Invoices")},
    {"tsActivities", QT_TRANSLATE_NOOP("TfmRescard", "Activities")},
    {"tsAgentRemarks", QT_TRANSLATE_NOOP("TfmRescard", "Agent Remarks")},
    {"tsClientFeedback", QT_TRANSLATE_NOOP("TfmRescard", "Client Feedback ")},
    {"tsAttachments", QT_TRANSLATE_NOOP("TfmRescard", "Attachments")},
    {"tsMoreFields", QT_TRANSLATE_NOOP("TfmRescard", "More Fields")},
    {"tsMultiCurrency", QT_TRANSLATE_NOOP("TfmRescard", "Multi Currency")},
    {"tsEditHistory", QT_TRANSLATE_NOOP("TfmRescard", "Edit History")},
};

} // namespace

// Creates the widgets, fills the lists that are known at this point and puts everything into
// layouts. The window is the parent of the widgets, so Qt deletes them with it. The window's
// m_tabs and m_merge must exist before this runs, because they are used near the end, and
// connectHeader can only follow it, as it connects the widgets made here.
void RescardWindowLayout::buildWindow()
{
    auto makeCombo = [this](const char *name) {
        auto *box = new TVlComboBox(&m_w);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    m_w.lRescardNo = new QLabel(&m_w);
    m_w.lRescardNo->setObjectName(QStringLiteral("lRescardNo"));
    m_w.edProfile = new TVLProfileEdit(&m_w);
    m_w.edProfile->setObjectName(QStringLiteral("edProfile"));
    // Profile types are bit flags, so they are joined with |. The client field takes individual
    // and commercial profiles, the agent field below only agents.
    m_w.edProfile->SetProfileTypes(int(ProfileTypeValue::prIndividual) | int(ProfileTypeValue::prCommercial));
    m_w.cbAgent = new TVLProfileEdit(&m_w);
    m_w.cbAgent->setObjectName(QStringLiteral("cbAgent"));
    m_w.cbAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    m_w.cbAgent->setMaxLength(150);
    OfferNewProfiles(*m_w.cbAgent, QStringLiteral("A"));
    // The lookup dataset is optional; without it both fields are built but get no dataset here.
    if (m_w.m_context.selectProfile) {
        m_w.edProfile->SetDataset(m_w.m_context.selectProfile);
        m_w.cbAgent->SetDataset(m_w.m_context.selectProfile);
    }
    m_w.dpCreateDate = new TVlDateEdit(&m_w);
    m_w.dpCreateDate->setObjectName(QStringLiteral("dpCreateDate"));
    m_w.cbStatus = makeCombo("cbStatus");
    // The order matters, because the status handler passes on the index rather than the text: 0 is
    // Active, 1 is Departed and 2 is Cancelled.
    m_w.cbStatus->addItems({m_w.tr("Active"), m_w.tr("Departed"), m_w.tr("Cancelled")});
    m_w.cbResCycle = makeCombo("cbResCycle");
    m_w.cbSource = makeCombo("cbSource");
    m_w.cbGroup = makeCombo("cbGroup");
    m_w.edBranchNo = new TIBBranchComboBox(&m_w);
    m_w.edBranchNo->setObjectName(QStringLiteral("edBranchNo"));
    m_w.edBranchNo->SetFirstLineAllItem(false);
    m_w.edTripName = new QLineEdit(&m_w);
    m_w.edTripName->setObjectName(QStringLiteral("edTripName"));
    m_w.edTripName->setMaxLength(30);
    m_w.edTripLocator = new QLineEdit(&m_w);
    m_w.edTripLocator->setObjectName(QStringLiteral("edTripLocator"));
    m_w.edTripLocator->setMaxLength(20);
    m_w.dTripStartDate = new TVlDateEdit(&m_w);
    m_w.dTripStartDate->setObjectName(QStringLiteral("dTripStartDate"));
    m_w.dTripEndDate = new TVlDateEdit(&m_w);
    m_w.dTripEndDate->setObjectName(QStringLiteral("dTripEndDate"));
    m_w.cbRegion = makeCombo("cbRegion");
    m_w.cbDestination = makeCombo("cbDestination");
    m_w.cbDestinationList = new QListWidget(&m_w);
    m_w.cbDestinationList->setObjectName(QStringLiteral("cbDestinationList"));
    m_w.cbDestinationList->setMaximumHeight(60);
    m_w.mmShipTo = new QPlainTextEdit(&m_w);
    m_w.mmShipTo->setObjectName(QStringLiteral("mmShipTo"));
    m_w.mmBillTo = new QPlainTextEdit(&m_w);
    m_w.mmBillTo->setObjectName(QStringLiteral("mmBillTo"));
    for (QPlainTextEdit *memo : {m_w.mmShipTo, m_w.mmBillTo})
        memo->setMaximumHeight(80);
    m_w.ckUseProfShipTo = new QCheckBox(m_w.tr("Use Profile Ship To"), &m_w);
    m_w.ckUseProfShipTo->setObjectName(QStringLiteral("ckUseProfShipTo"));
    m_w.ckUseProfBillTo = new QCheckBox(m_w.tr("Use Profile Bill To"), &m_w);
    m_w.ckUseProfBillTo->setObjectName(QStringLiteral("ckUseProfBillTo"));
    m_w.gPassengers = new QListWidget(&m_w);
    m_w.gPassengers->setObjectName(QStringLiteral("gPassengers"));
    m_w.gPassengers->setMaximumHeight(80);
    m_w.btnAddTraveler = new QPushButton(m_w.tr("Travelers"), &m_w);
    m_w.btnAddTraveler->setObjectName(QStringLiteral("btnAddTraveler"));

    // Region: the blank entry first, then the regions sorted, each with its number.
    m_w.cbRegion->addItem(QString(), QVariant::fromValue(qint64(0)));
    // Regions numbered 0 are left out, as 0 already belongs to the blank entry. For example, West
    // = 7, East = 3 and an entry with 0 give the rows blank, East and West, with 0, 3 and 7 as
    // their item data. Without a region list, only the blank entry remains.
    if (m_w.m_context.regions) {
        LookupList sorted;
        sorted.setSorted(true);
        for (const LookupList::Item &item : *m_w.m_context.regions)
            if (item.object != 0)
                sorted.add(item.text, item.object);
        for (const LookupList::Item &item : sorted)
            m_w.cbRegion->addItem(item.text, QVariant::fromValue(item.object));
    }

    auto *tools = new QHBoxLayout;
    // Adds each button to the tool bar as it is made, so the order of the calls is the order on
    // screen. The object name is set from `name`, which has to be plain Latin-1 text.
    auto tool = [&](const char *name, const QString &caption, const QString &hint) {
        auto *button = new QToolButton(&m_w);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tools->addWidget(button);
        return button;
    };
    m_w.btnInvoice = tool("btnInvoice", m_w.tr("Invoice"), m_w.tr("Generate Invoice"));
    m_w.btnProposal = tool("btnProposal", m_w.tr("Proposal"), m_w.tr("Print Client Quote"));
    m_w.btnItinerary = tool("btnItinerary", m_w.tr("Itinerary"), m_w.tr("Print Itinerary"));
    m_w.btnStatement = tool("btnStatement", m_w.tr("Statement"), m_w.tr("Print Trip Statement"));
    QObject::connect(m_w.btnProposal, &QToolButton::clicked, &m_w, &TfmRescard::btnTripProposalClick);
    QObject::connect(m_w.btnItinerary, &QToolButton::clicked, &m_w, &TfmRescard::bPrintItinClick);
    QObject::connect(m_w.btnStatement, &QToolButton::clicked, &m_w, &TfmRescard::bTripStmntClick);
    m_w.btnGoTo = tool("btnGoTo", m_w.tr("Go To"), m_w.tr("Go To Profile"));
    m_w.btnRemind = tool("btnRemind", m_w.tr("Remind"), m_w.tr("Reminder"));
    // The opener is asked for once, at this point, so it must be registered before the window is
    // built for the button to start out enabled.
    m_w.btnInvoice->setEnabled(RescardInvoiceOpener::Instance() != nullptr);
    QObject::connect(m_w.btnInvoice, &QToolButton::clicked, &m_w, &TfmRescard::btnNewInvoiceClick);
    m_w.btnLetter = tool("btnLetter", m_w.tr("Letter"), m_w.tr("Merge To Document"));
    m_w.btnEmail = tool("btnEmail", m_w.tr("E-mail"), m_w.tr("Merge To E-mail"));
    m_w.btnLabel = tool("btnLabel", m_w.tr("Label"), m_w.tr("Merge To Label"));
    // The stretch takes up the spare width, which keeps the res card number and the OK, Apply and
    // Close buttons at the right edge.
    tools->addStretch();
    m_w.btnOk = new QPushButton(m_w.tr("OK"), &m_w);
    m_w.btnOk->setObjectName(QStringLiteral("btnOk"));
    m_w.btnApply = new QPushButton(m_w.tr("Apply"), &m_w);
    m_w.btnApply->setObjectName(QStringLiteral("btnApply"));
    m_w.btnClose = new QPushButton(m_w.tr("Close"), &m_w);
    m_w.btnClose->setObjectName(QStringLiteral("btnClose"));
    // Ok and Apply follow the changed flag.
    m_w.btnOk->setEnabled(false);
    m_w.btnApply->setEnabled(false);
    tools->addWidget(m_w.lRescardNo);
    tools->addWidget(m_w.btnOk);
    tools->addWidget(m_w.btnApply);
    tools->addWidget(m_w.btnClose);

    m_w.totalsBand = new RescardTotalsBand(&m_w);
    m_w.totalsBand->setObjectName(QStringLiteral("totalsBand"));

    auto *left = new QFormLayout;
    left->addRow(m_w.tr("Prepared for:"), m_w.edProfile);
    left->addRow(m_w.tr("Agent"), m_w.cbAgent);
    left->addRow(m_w.tr("Create Date"), m_w.dpCreateDate);
    left->addRow(m_w.tr("Status"), m_w.cbStatus);
    left->addRow(m_w.tr("Branch No."), m_w.edBranchNo);
    left->addRow(m_w.tr("Reservation Cycle"), m_w.cbResCycle);
    left->addRow(m_w.tr("Marketing Source"), m_w.cbSource);
    left->addRow(m_w.tr("Group"), m_w.cbGroup);
    auto *middle = new QFormLayout;
    middle->addRow(m_w.tr("Trip Name"), m_w.edTripName);
    middle->addRow(m_w.tr("Locator No."), m_w.edTripLocator);
    middle->addRow(m_w.tr("Start Date"), m_w.dTripStartDate);
    middle->addRow(m_w.tr("End Date"), m_w.dTripEndDate);
    middle->addRow(m_w.tr("Region"), m_w.cbRegion);
    middle->addRow(m_w.tr("Destination"), m_w.cbDestination);
    // The empty label places the check list in the field column, right under the destination box
    // it belongs to.
    middle->addRow(QString(), m_w.cbDestinationList);
    auto *right = new QGridLayout;
    right->addWidget(new QLabel(m_w.tr("Client Ship To Address"), &m_w), 0, 0);
    right->addWidget(m_w.ckUseProfShipTo, 0, 1);
    // The memo spans both columns, so it lies under the caption as well as the check box; the
    // bill-to memo does the same in row 3.
    right->addWidget(m_w.mmShipTo, 1, 0, 1, 2);
    right->addWidget(new QLabel(m_w.tr("Client Bill To Address"), &m_w), 2, 0);
    right->addWidget(m_w.ckUseProfBillTo, 2, 1);
    right->addWidget(m_w.mmBillTo, 3, 0, 1, 2);
    right->addWidget(m_w.gPassengers, 4, 0);
    right->addWidget(m_w.btnAddTraveler, 4, 1, Qt::AlignTop);
    auto *header = new QHBoxLayout;
    header->addLayout(left);
    header->addLayout(middle);
    header->addLayout(right);

    m_w.pcRescard = new QTabWidget(&m_w);
    m_w.pcRescard->setObjectName(QStringLiteral("pcRescard"));
    // The table order becomes the page index, from 0 for Reservations to 8 for Edit History. Other
    // code casts TfmRescard::Tab values to such an index, so the enum and the table have to stay
    // in the same order: Attachments, for instance, is page 5.
    for (const RescardTabSheet &sheet : kRescardTabs) {
        auto *page = new QWidget(m_w.pcRescard);
        page->setObjectName(QLatin1String(sheet.name));
        // The empty layout gives a page somewhere to put its content when it is installed.
        page->setLayout(new QVBoxLayout);
        // addTab returns the new page's index, which is used at once to disable that page.
        m_w.pcRescard->setTabEnabled(m_w.pcRescard->addTab(page, m_w.tr(sheet.caption)), false);
    }
    // The installers run only now, when all nine pages are in the tab control.
    m_w.m_tabs->installInvoicesPage();
    m_w.m_merge->installActivitiesPage();
    m_w.m_tabs->installRecordTabs();

    // Passing the window makes this its top layout. The layouts built above have no owner until
    // they are added here, and their widgets are not placed in the window before that.
    auto *main = new QVBoxLayout(&m_w);
    main->addLayout(tools);
    main->addWidget(m_w.totalsBand);
    main->addLayout(header);
    // With a stretch of 1, the tab control takes the extra height when the window grows, and the
    // rows above keep theirs.
    main->addWidget(m_w.pcRescard, 1);
}

// Connects the header fields to the window's changed flag and to the trip and profile helpers.
// Many signals also fire when code fills a field, so the handlers with side effects return while
// LoadingRecord() is above 0; otherwise loading a res card would mark it as changed, reload lists
// or ask questions. The lambdas hold this object, so it has to live as long as the window can send
// signals.
void RescardWindowLayout::connectHeader()
{
    auto onChange = [this] { m_w.changed(); };
    // textEdited fires for typing but not for setText, so filling these fields from code does not
    // count as a change.
    for (QLineEdit *edit : {m_w.edTripName, m_w.edTripLocator})
        QObject::connect(edit, &QLineEdit::textEdited, &m_w, onChange);
    // Unlike textEdited, this signal also fires when code changes the text, so changed() is
    // reached on such changes too.
    for (QComboBox *box : {m_w.cbResCycle, m_w.cbSource, m_w.cbGroup})
        QObject::connect(box, &QComboBox::currentTextChanged, &m_w, onChange);
    QObject::connect(m_w.edBranchNo, &QComboBox::currentIndexChanged, &m_w, onChange);
    // Keeps the locator in capitals, also when code sets it. setText fires this signal again, and
    // the comparison ends the loop: "ab1" becomes "AB1", and the second call finds nothing to
    // change.
    QObject::connect(m_w.edTripLocator, &QLineEdit::textChanged, &m_w, [this](const QString &text) {
        if (text != text.toUpper())
            m_w.edTripLocator->setText(text.toUpper());
    });
    QObject::connect(m_w.cbGroup, &QComboBox::editTextChanged, &m_w, [this](const QString &text) {
        // lineEdit() is null while the combo box is not editable, hence the extra test. The
        // comparison stops the repeated signal as it does for the locator.
        if (text != text.toUpper() && m_w.cbGroup->lineEdit())
            m_w.cbGroup->lineEdit()->setText(text.toUpper());
    });
    for (TVlDateEdit *date : {m_w.dTripStartDate, m_w.dTripEndDate, m_w.dpCreateDate})
        QObject::connect(date, &QLineEdit::textEdited, &m_w, onChange);
    QObject::connect(m_w.dTripStartDate, &QLineEdit::editingFinished, &m_w, [this] {
        // Leaving the start date fills an empty end date with it.
        try {
            const QDate start = m_w.dTripStartDate->Date();
            // An end date that is already filled in stays, even when it lies before the new start
            // date.
            if (start.isValid() && m_w.dTripEndDate->text().trimmed().isEmpty())
                m_w.dTripEndDate->SetDate(start);
        } catch (const std::exception &) {
            // The edit shows its own message for text that is not a date.
        }
    });
    // A create date left blank becomes today's date when the user leaves the field.
    QObject::connect(m_w.dpCreateDate, &QLineEdit::editingFinished, &m_w, [this] {
        if (m_w.dpCreateDate->text().trimmed().isEmpty())
            m_w.dpCreateDate->SetDate(QDate::currentDate());
    });
    // The index is passed on without a loading test here, so statusChanged is also called when
    // code sets the status.
    QObject::connect(m_w.cbStatus, &QComboBox::currentIndexChanged, &m_w, [this](int index) { m_w.m_trip->statusChanged(index); });
    QObject::connect(m_w.cbRegion, &QComboBox::currentIndexChanged, &m_w, [this] {
        if (m_w.LoadingRecord() > 0)
            return;
        m_w.changed();
        // The destinations on offer depend on the region, so they are loaded again after each
        // choice by the user. During a load this handler does nothing.
        m_w.m_trip->loadDestinationItems();
    });
    QObject::connect(m_w.cbDestination, &QComboBox::editTextChanged, &m_w, [this] {
        if (m_w.LoadingRecord() > 0)
            return;
        // Records that the destination itself was touched, apart from the general changed flag;
        // ticking an entry in the list sets the same flag.
        m_w.m_destinationChanged = true;
        m_w.changed();
    });
    QObject::connect(m_w.cbDestinationList, &QListWidget::itemChanged, &m_w, [this](QListWidgetItem *item) {
        if (m_w.LoadingRecord() > 0)
            return;
        m_w.m_destinationChanged = true;
        // Compares the tick with the list of chosen names, so that a name is added only when it is
        // missing and removed only when it is there. If "Rome" is ticked and its item signals
        // again while still ticked, the list keeps a single "Rome". itemChanged fires for other
        // changes to an item as well, and those leave the list as it is.
        const qsizetype at = m_w.m_chosenDestinations.indexOf(item->text());
        if (item->checkState() == Qt::Checked && at < 0)
            m_w.m_chosenDestinations.add(item->text());
        else if (item->checkState() != Qt::Checked && at >= 0)
            m_w.m_chosenDestinations.removeAt(at);
        m_w.changed();
    });
    // Both addresses work alike, so one loop connects them; the bool tells the handler which one
    // it serves, true for ship-to and false for bill-to.
    for (auto [box, memo, shipTo] : {std::tuple{m_w.ckUseProfShipTo, m_w.mmShipTo, true}, std::tuple{m_w.ckUseProfBillTo, m_w.mmBillTo, false}}) {
        QObject::connect(box, &QCheckBox::toggled, &m_w, [this, memo, shipTo](bool on) {
            if (m_w.LoadingRecord() > 0)
                return;
            // Loads only the address of this box: ship-to calls loadAddressMemos(true, false),
            // bill-to calls it with (false, true). Clearing the box loads nothing and leaves the
            // present text to be edited.
            if (on)
                m_w.m_profile->loadAddressMemos(shipTo, !shipTo);
            // A profile address cannot be typed over while its box is ticked. Clearing the box
            // unlocks the memo, except in a read-only window.
            memo->setReadOnly(on || m_w.ReadOnlyMode());
            m_w.changed();
        });
        // textChanged also fires when code fills the memo, so the loading test keeps a load from
        // counting as a change.
        QObject::connect(memo, &QPlainTextEdit::textChanged, &m_w, [this] {
            if (m_w.LoadingRecord() == 0)
                m_w.changed();
        });
    }
    QObject::connect(m_w.edProfile, &TVLProfileEdit::OnValueChanged, &m_w, [this] {
        if (m_w.LoadingRecord() > 0)
            return;
        const qint64 profileNo = m_w.edProfile->ProfileNo();
        m_w.changed();
        // The new number is set before the addresses are read below, so that they can be read for
        // the new profile rather than the previous one.
        m_w.m_profile->setProfileNo(profileNo);
        // The question comes only for a real profile in a window that can be edited. Answering No
        // keeps the present addresses with the new profile; Yes reads the profile's addresses
        // first and then loads both memos from them.
        if (profileNo > 0 && !m_w.ReadOnlyMode()
            && MessagePresenter::instance().askYesNo(
                &m_w, m_w.tr("Update Res Card Bill To and Ship To Addresses?"))) {
            m_w.m_profile->readProfileAddresses();
            m_w.m_profile->loadAddressMemos(true, true);
        }
    });
    QObject::connect(m_w.cbAgent, &TVLProfileEdit::OnValueChanged, &m_w, [this] {
        if (m_w.LoadingRecord() > 0)
            return;
        m_w.changed();
        const qint64 agentNo = m_w.cbAgent->ProfileNo();
        // Clearing the agent counts as a change but leaves the branch alone, as there is no agent
        // to take one from.
        if (agentNo < 1 || !m_w.m_context.selectProfile)
            return;
        try {
            // Choosing an agent replaces the branch on screen with the agent's own. If the lookup
            // throws, setBranchOrZero is not reached and the branch stays as it was.
            m_w.setBranchOrZero(m_w.m_context.selectProfile->GetProfileBranchNo(agentNo));
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(&m_w, messageOf(error));
        }
    });
    QObject::connect(m_w.btnGoTo, &QToolButton::clicked, &m_w, [this] { m_w.m_profile->goToProfile(); });
    QObject::connect(m_w.btnAddTraveler, &QPushButton::clicked, &m_w, [this] { m_w.m_profile->openTravelers(); });
    QObject::connect(m_w.btnOk, &QPushButton::clicked, &m_w, [this] { m_w.okClicked(); });
    // Apply keeps the window open whether or not saving succeeds; an Exception is shown as a
    // message.
    QObject::connect(m_w.btnApply, &QPushButton::clicked, &m_w, [this] {
        try {
            m_w.ApplyAndRefresh();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(&m_w, error.message());
        }
    });
    // A modal window has to end its dialog run, which reject() does; otherwise close() is used,
    // which goes through the window's close event.
    QObject::connect(m_w.btnClose, &QPushButton::clicked, &m_w, [this] {
        if (m_w.IsModal())
            m_w.reject();
        else
            m_w.close();
    });
}
