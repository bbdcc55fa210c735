/*
 * Shows the payments of the profile open in the surrounding form, fetched when a run is asked for
 * and not when the frame loads. DoOnCreateFrame has to come first, since it makes the query and
 * the filter dialog. A run turns the dialog's filter into query values and gives the resulting
 * rows to the list, whose cells are drawn through GetFieldText. The selected row and the login
 * decide whether a receipt can be re-printed. The receipt format window and the re-print share one
 * group of remark sets, reloaded before each use.
 */
#include "features/accounting/ui/tfrprofpayhistorydsp.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "data/numberformat.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/ui/receiptremarksets.h"
#include "features/accounting/ui/tfminvoicesettings.h"
#include "features/accounting/ui/tfmreceiptrep.h"
#include "features/accounting/ui/tfrresremarks.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "ui/listtabwidgets.h"
#include "features/accounting/client/tdmlocalpaymentquery.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

namespace {

struct PayColumn
{
    const char *caption;
    const char *field;
    int width;
};

const PayColumn PayColumns[] = {
    {"Payment #", "PAYMENTNO", 64},        {"Payment Date", "PAYMENTDATE", 208},
    {"Check/CC Number", "CKCCNO", 214},    {"Payment Method", "PAYMETHOD_LINKNO", 92},
    {"Amount", "AMOUNT", 124},             {"Payment Type", "PayType_LinkNo", 124},
    {"Bank Account", "BANK_LINKNO", 80},   {"Remarks", "REMARKS", 500},
};

QString historyText(const char *source)
{
    return QCoreApplication::translate("frProfPayHistoryDSP", source);
}

// Code 0 is a real method (Voucher), so a null or empty field has to be answered before the number
// is read. An unknown code gives an empty cell and, unlike an unknown payment type, no log entry.
QString payMethodText(const Field &field)
{
    if (field.isNull() || field.asString().isEmpty())
        return {};
    switch (field.asLargeInt()) {
    case 0:
        return historyText("Voucher");
    case 1:
        return historyText("Cash");
    case 2:
        return LookupString(QStringLiteral("TEXTPAYMETHOD_CHECK"), historyText("Check"));
    case 3:
        return historyText("Credit Card");
    case 4:
        return historyText("Other");
    case 5:
        return historyText("CC Merchant");
    case 6:
        return historyText("EFT");
    case 7:
        return historyText("ACH");
    default:
        return {};
    }
}

bool payHistoryOfVendor(const QString &type)
{
    return type == QLatin1String("V") || type == QLatin1String("S");
}

} // namespace

TfrProfPayHistoryDSP::TfrProfPayHistoryDSP(QWidget *parent)
    : TfrListView(parent)
{
    setObjectName(QStringLiteral("frProfPayHistoryDSP"));
    // The order of PayColumns fixes the column indexes that GetFieldText later receives. It finds
    // the field through the column definition and not by position, so reordering the table is
    // harmless to it.
    for (const PayColumn &column : PayColumns)
        listview->DefinedColumns().Add(historyText(column.caption), QString::fromLatin1(column.field)).Width = column.width;

    btnRunQuery = new QPushButton(historyText("Run Query"), this);
    btnRunQuery->setObjectName(QStringLiteral("btnRunQuery"));
    btnCustomQuery = new QPushButton(historyText("Custom Query"), this);
    btnCustomQuery->setObjectName(QStringLiteral("btnCustomQuery"));
    btnReceiptFormat = new QPushButton(historyText("Receipt Format"), this);
    btnReceiptFormat->setObjectName(QStringLiteral("btnReceiptFormat"));
    btnReprint = new QPushButton(historyText("Re-print Receipt"), this);
    btnReprint->setObjectName(QStringLiteral("btnReprint"));
    MakeListTabPanel(this, QString(), {btnRunQuery, btnCustomQuery, btnReceiptFormat, btnReprint});

    miAdd->setVisible(false);
    miModify->setVisible(false);
    miDelete->setVisible(false);
    // Each menu action takes its text from the matching button and is connected to the same slot
    // below, so the two stay alike. Enabling or hiding one does not affect the other; code that
    // changes the re-print button must change its action too.
    miRunQuery = pmListView->addAction(btnRunQuery->text());
    miCustomQuery = pmListView->addAction(btnCustomQuery->text());
    miReceiptFormat = pmListView->addAction(btnReceiptFormat->text());
    miReprint = pmListView->addAction(btnReprint->text());

    connect(btnRunQuery, &QPushButton::clicked, this, &TfrProfPayHistoryDSP::RunPaymentHistoryQuery);
    connect(miRunQuery, &QAction::triggered, this, &TfrProfPayHistoryDSP::RunPaymentHistoryQuery);
    connect(btnCustomQuery, &QPushButton::clicked, this, &TfrProfPayHistoryDSP::CustomQueryClick);
    connect(miCustomQuery, &QAction::triggered, this, &TfrProfPayHistoryDSP::CustomQueryClick);
    connect(btnReceiptFormat, &QPushButton::clicked, this, &TfrProfPayHistoryDSP::ReceiptFormatClick);
    connect(miReceiptFormat, &QAction::triggered, this, &TfrProfPayHistoryDSP::ReceiptFormatClick);
    connect(btnReprint, &QPushButton::clicked, this, &TfrProfPayHistoryDSP::ReprintClick);
    connect(miReprint, &QAction::triggered, this, &TfrProfPayHistoryDSP::ReprintClick);
}

TfrProfPayHistoryDSP::~TfrProfPayHistoryDSP()
{
    // The list lets go of the query's rows before they go.
    listview->SetDataset(nullptr);
}

PayHistoryQueryValues TfrProfPayHistoryDSP::QueryValues(const QString &profileType, qint64 profileNo,
                                                        const PayHistoryFilter &filter)
{
    PayHistoryQueryValues values;
    values.profileNo = profileNo;
    // The client filter counts only for types V and S. With filter client 12, type "V" passes 12,
    // while type "C" passes -1 whatever the dialog holds.
    values.invoiceClientNo = payHistoryOfVendor(profileType) ? filter.invoiceClientNo : -1;
    // An unset date is passed on as an invalid QDateTime, a set one as midnight at the start of
    // that day.
    values.payFrom = filter.payFrom.isValid() ? QDateTime(filter.payFrom, QTime(0, 0)) : QDateTime();
    values.payTo = filter.payTo.isValid() ? QDateTime(filter.payTo, QTime(0, 0)) : QDateTime();
    values.ckCcNo = filter.ckCcNo;
    values.amountFrom = filter.amountFrom;
    values.amountTo = filter.amountTo;
    values.payType = filter.payType;
    values.payMethod = filter.payMethod;
    values.invoiceNumber = filter.invoiceNumber;
    return values;
}

QString TfrProfPayHistoryDSP::PayTypeText(const QVariant &code)
{
    if (code.isNull() || !code.isValid())
        return {};
    static const char *const Texts[] = {"Received", "Made", "Deposit", "Withdrawal", "ARC"};
    bool ok = false;
    const qint64 number = code.toLongLong(&ok);
    // Codes start at 1 and the table at 0: code 1 gives "Received" and code 5 "ARC". Text that is
    // no number leaves ok false and is treated like an out-of-range code.
    if (ok && number >= 1 && number <= 5)
        return historyText(Texts[number - 1]);
    // Drawing a cell never fails: the cell stays empty and the log tells once.
    const QString value = code.toString();
    // The same cell is drawn again and again, so the codes already reported are remembered for the
    // life of the frame.
    if (!m_unknownPayTypes.contains(value)) {
        m_unknownPayTypes.insert(value);
        DebugLog().Add(QStringLiteral("PayType of \"") + value + QStringLiteral("\" is unknown."));
    }
    return {};
}

// The owner form may be the profile form itself. If not, the search starts at the parent of the
// owner form, or at the frame's own parent while there is no owner form. The const_cast only gives
// both branches one type; nothing is changed through it.
ProfileFormView *TfrProfPayHistoryDSP::profileForm() const
{
    if (auto *form = dynamic_cast<ProfileFormView *>(OwnerForm()))
        return form;
    QWidget *from = OwnerForm() ? OwnerForm() : const_cast<TfrProfPayHistoryDSP *>(this);
    return ProfileFormViewOf(from->parentWidget());
}

// Looked up anew on each call and not cached, so the callers follow the form when it shows another
// profile. Without a form the result is a default Shown, which is why callers test its pointers
// before use.
ProfileFormView::Shown TfrProfPayHistoryDSP::shown() const
{
    ProfileFormView *form = profileForm();
    return form ? form->ShownProfile() : ProfileFormView::Shown();
}

TDMAppServerClient *TfrProfPayHistoryDSP::connection() const
{
    return shown().connection;
}

QString TfrProfPayHistoryDSP::profileType() const
{
    return shown().profileType;
}

// Returns 0 when there is no profile, or its main query is closed or has no row. Callers pass that
// 0 on without a test of their own, both to the payment query and to the remark sets.
qint64 TfrProfPayHistoryDSP::profileNo() const
{
    TdmProfileClient *profile = profileData();
    if (!profile || !profile->GetMainQueryDataset().isActive() || profile->GetMainQueryDataset().isEmpty())
        return 0;
    return profile->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
}

QString TfrProfPayHistoryDSP::profileName() const
{
    TdmProfileClient *profile = profileData();
    if (!profile || !profile->GetMainQueryDataset().isActive() || profile->GetMainQueryDataset().isEmpty())
        return {};
    // Uses findField, so a profile query without a name column gives an empty name.
    const Field *name = profile->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::Name);
    return name ? name->asString() : QString();
}

void TfrProfPayHistoryDSP::setupDialog()
{
    if (m_dialog)
        m_dialog->SetupForProfile(profileType(), profileNo(), profileName());
}

void TfrProfPayHistoryDSP::DoOnCreateFrame(QWidget *sender)
{
    // The sender is tried first, then the widgets the frame sits in, so the frame also works when
    // a host other than the profile form creates it.
    ProfileFormView *form = dynamic_cast<ProfileFormView *>(sender);
    if (!form)
        form = ProfileFormViewOf(parentWidget());
    TDMAppServerClient *manager = form ? form->ShownProfile().connection : nullptr;
    // Made only once, and only with a connection. Without one GetDataSet returns nullptr and a run
    // ends at once, but a later call that finds a connection still makes the query.
    if (!m_query && manager)
        m_query = CreateClientDM<TDMLocalPaymentQuery>(manager);
    // The frame is the dialog's parent and so deletes it; m_dialog is a plain pointer.
    if (!m_dialog)
        m_dialog = new TfmPayHistoryQuery(manager, this);
    TfrListView::DoOnCreateFrame(sender);
}

QWidget *TfrProfPayHistoryDSP::GetOwnerForm(QWidget *sender)
{
    // A profile form that sends the call is its own answer, which lets profileForm find it
    // directly through OwnerForm.
    if (dynamic_cast<ProfileFormView *>(sender))
        return sender;
    return TfrListView::GetOwnerForm(sender);
}

void TfrProfPayHistoryDSP::LoadFrameFromData()
{
    TfrListView::LoadFrameFromData();
    UpdateAddEnabled(true);
    setupDialog();
    const QString type = profileType();
    const bool clientSide = type == QLatin1String("I") || type == QLatin1String("C");
    btnReprint->setVisible(clientSide);
    miReprint->setVisible(clientSide);
    ClearSelection();
    // Row -1 stands for no selection and turns re-print off until a row is picked.
    ItemSelected(-1, false);
}

void TfrProfPayHistoryDSP::ClearFrame()
{
    TfrListView::ClearFrame();
    ClearSelection();
    // There is no dataset while the query has not been made, and only an open one needs closing.
    if (DataSet *rows = GetDataSet(); rows && rows->isActive())
        rows->close();
    listview->SetDataset(nullptr);
    setupDialog();
    ItemSelected(-1, false);
}

DataSet *TfrProfPayHistoryDSP::GetDataSet()
{
    return m_query ? &m_query->GetMainQueryDataset() : nullptr;
}

bool TfrProfPayHistoryDSP::PaymentHistoryOpen() const
{
    return m_query && m_query->GetMainQueryDataset().isActive();
}

void TfrProfPayHistoryDSP::GetColumnsRegKey(QString &key)
{
    const TKSEnvironment *environment = shown().environment;
    key = environment ? environment->GetPROFPAYHISTORYGRIDREGKEY() : QString();
}

void TfrProfPayHistoryDSP::RunPaymentHistoryQuery()
{
    if (!m_query || !m_dialog)
        return;
    DataSet &rows = m_query->GetMainQueryDataset();
    // The list is detached before the rows close, so it cannot read them while they are being
    // replaced.
    listview->SetDataset(nullptr);
    if (rows.isActive())
        rows.close();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Stored before the query is called, so LastQueryValues tells what was asked for even when
        // the call then fails.
        m_lastValues = QueryValues(profileType(), profileNo(), m_dialog->Filter());
        const PayHistoryQueryValues &v = m_lastValues;
        m_query->RunKSPaymentHistoryQuery(v.profileNo, v.invoiceNumber, v.payFrom, v.payTo, v.ckCcNo, v.amountFrom,
                                          v.amountTo, v.payType, v.payMethod, v.invoiceClientNo, QString());
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &error) {
        // Override cursors stack, so each path has to take back exactly one. Here that happens
        // before the message, which would otherwise show under the wait cursor.
        QApplication::restoreOverrideCursor();
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    // Also reached after a failed run. The dataset may then be closed, which GetFieldText answers
    // with empty cells.
    listview->SetDataset(GetDataSet());
    ApplyDefaultSort();
    LoadColumns();
    ClearSelection();
    ItemSelected(-1, false);
}

void TfrProfPayHistoryDSP::RunKSPayHistoryInvNumQuery(qint32 InvNum)
{
    if (!m_dialog)
        return;
    // The invoice number is entered last so that neither Reset nor the profile set-up can
    // overwrite it. Invoice 1205 is entered as "1205"; 0 or a negative number leaves the field
    // empty. The run follows without showing the dialog.
    m_dialog->Reset();
    setupDialog();
    m_dialog->neInvoiceNum->setText(InvNum > 0 ? QString::number(InvNum) : QString());
    RunPaymentHistoryQuery();
}

void TfrProfPayHistoryDSP::CustomQueryClick()
{
    if (!m_dialog)
        return;
    // Set up again right before showing, as the form may have moved to another profile. Cancelling
    // leaves the present rows as they are.
    setupDialog();
    if (m_dialog->exec() == QDialog::Accepted)
        RunPaymentHistoryQuery();
}

void TfrProfPayHistoryDSP::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->DefinedColumns().Count()) {
        text.clear();
        return;
    }
    // Column definitions mix cases ("PayType_LinkNo"), while the comparisons below use upper case.
    // Without toUpper that column would fall through to the base class and miss its special text.
    const QString name = listview->DefinedColumns().Items(columnIndex).FieldName().toUpper();
    const Field *field = rows->findField(name);
    if (!field) {
        text.clear();
        return;
    }
    if (name == QLatin1String("PAYMETHOD_LINKNO")) {
        text = payMethodText(*field);
    } else if (name == QLatin1String("CKCCNO")) {
        // The stored card expiry after the "/" is not shown; a masked number shows whole.
        const QString number = field->asString();
        // For example "1507/0930" shows as "1507", "1507" stays as it is, and "XXXX1507/0930" is
        // shown unchanged.
        text = number.contains(QLatin1String("XXXX")) ? number : number.section(u'/', 0, 0);
    } else if (name == QLatin1String("PAYTYPE_LINKNO")) {
        // A null field becomes an invalid QVariant, which PayTypeText leaves blank without logging
        // it as unknown.
        text = PayTypeText(field->isNull() ? QVariant() : field->value());
    } else if (name == QLatin1String("REMARKS")) {
        text = field->asString();
        // The pair goes first; replacing the single characters first would turn one line break
        // into two spaces.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(u'\n', u' ');
        text.replace(u'\r', u' ');
    } else if (name == QLatin1String("AMOUNT")) {
        // A null amount stays blank, so it can be told from a payment of zero.
        text = field->isNull() ? QString() : FormatCents(field->asAmount().toCents()).trimmed();
    } else {
        TfrListView::GetFieldText(columnIndex, text);
    }
}

void TfrProfPayHistoryDSP::ItemSelected(int row, bool selected)
{
    TfrListView::ItemSelected(row, selected);
    const TLoginSecurity *login = shown().login;
    // No login counts as restricted, so re-print stays off until the form can supply one.
    const bool restricted = !login || login->DisableAbilitytoIssueReceipt();
    // The test of makeReport matters beyond the button: ReprintClick calls that function without
    // checking it and relies on the button being enabled.
    const bool enabled = selected && row >= 0 && HasSelectedRecord() && !restricted && bool(Sources.makeReport);
    btnReprint->setEnabled(enabled);
    miReprint->setEnabled(enabled);
}

void TfrProfPayHistoryDSP::loadReceiptRemarks()
{
    // The sets are made at first use and kept, but loaded on every call so that their rows belong
    // to the profile shown now. Without a login the agent number is 0.
    if (!m_remarks)
        m_remarks = std::make_unique<ReceiptRemarkSets>(connection());
    const TLoginSecurity *login = shown().login;
    m_remarks->Load(login ? login->DefAgentProfile_LinkNo() : 0, profileNo());
}

void TfrProfPayHistoryDSP::ReceiptFormatClick()
{
    try {
        loadReceiptRemarks();
        // Without a source function the window gets null lists, which its pages have to accept.
        TfmReceiptSettings settings(Sources.printSources ? Sources.printSources() : PrintSettingsSources(), this);
        // The window only borrows these row sets; m_remarks owns them and outlives it. They are
        // assigned before PrepareViewSettings so that they are in place when the pages are
        // prepared.
        settings.Remarks.agent = m_remarks->Agent();
        settings.Remarks.client = m_remarks->Client();
        settings.PrepareViewSettings();
        // No branch remarks are handed over here, so their tab would have nothing to show.
        if (settings.frRemarks)
            settings.frRemarks->HideTab(TfrResRemarks::Branch);
        settings.exec();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfrProfPayHistoryDSP::ReprintClick()
{
    DataSet *rows = listview->Dataset();
    if (!HasSelectedRecord() || !rows || !rows->isActive() || rows->isEmpty() || !m_query || !btnReprint->isEnabled())
        return;
    // The fields below are read from the dataset's current record, so the selected row must be
    // made current first.
    SyncSelectionToRecord();
    try {
        const qint64 paymentNo = rows->fieldByName(AccountingTables::PaymentCols::PaymentNo).asLargeInt();
        loadReceiptRemarks();
        const Field &payType = rows->fieldByName(AccountingTables::PaymentCols::PayType_LinkNo);
        const Field &payMethod = rows->fieldByName(AccountingTables::PaymentCols::PayMethod_LinkNo);
        // 0 would mean Voucher, so a null method becomes -1, which matches none of the methods
        // below.
        const qint64 method = payMethod.isNull() ? -1 : payMethod.asLargeInt();
        // Only received payments (type 1) by Cash, Check, CC Merchant or EFT qualify. The query is
        // asked last, so a payment that fails the local tests costs no call: type 1 with method 3
        // (Credit Card) is refused at once, with method 2 (Check) AllowReprintReceipt decides.
        const bool issuedHere = !payType.isNull() && payType.asLargeInt() == 1
                                && (method == 1 || method == 2 || method == 5 || method == 6)
                                && m_query->AllowReprintReceipt(paymentNo);
        if (!issuedHere) {
            MessagePresenter::instance().showInformation(
                this, historyText("Can only reprint receipts that created vouchers (receipts issued through Kestrovane)."));
            return;
        }
        std::unique_ptr<TfmReceiptRep> report = Sources.makeReport();
        // Stays empty when the profile is closed or has no such field; the re-print goes ahead
        // regardless.
        QString businessNo;
        if (TdmProfileClient *profile = profileData(); profile && profile->GetMainQueryDataset().isActive())
            if (const Field *misc = profile->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::Misc1))
                businessNo = misc->asString();
        // Reading the receipt back writes the "Payment" "View" "Reprint" change-log row on the server.
        report->ReprintReceipt(profileNo(), paymentNo, businessNo, m_remarks->Client(), m_remarks->Agent());
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void RegisterPaymentHistoryTab(TKSCache &cache)
{
    // The cache is captured by reference, here and in both source functions, so it must outlive
    // the registration and every frame made from it. Reports and lists are built when asked for,
    // not when the tab is created.
    ProfileTabRegistry::instance().Register(ProfileTabType::ptPaymentHistory, [&cache](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfPayHistoryDSP(parent);
        frame->Sources.makeReport = [&cache] {
            return std::make_unique<TfmReceiptRep>(ReceiptReportSources(cache));
        };
        frame->Sources.printSources = [&cache] { return PrintSettingsSources::FromCache(cache); };
        return frame;
    });
}
