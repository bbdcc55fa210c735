/*
 * Shows and edits a provider's contact details, print flag and remarks; each page fills its
 * widgets from the current row of Providers() and writes them back on request. One table ties an
 * address edit to its provider column and its profile column, so loading, writing and copying from
 * a profile walk the same index. The copy runs the profile lookup from the reservation window's
 * context, and the General page supplies the travel category that selects the print default.
 * Change handlers test IsLoading(), so filling a page from data does not count as an edit. Both
 * remarks pages share one memo class bound to different columns.
 */
#include "features/rescards/ui/tfrresspaddress.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresspgeneral.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace RescardProviderCols = RescardsTables::RescardProviderCols;

namespace {

using namespace ProviderCategory;

// Ties one edit to its label, the provider column that stores it and the profile column it can be
// filled from.
struct AddressColumn
{
    const char *edit;
    const char *caption;
    ColumnName column;
    // Looked up with a null check, so a profile result lacking this column gives an empty edit.
    const char *profileColumn;
};

// Order matters: entry i belongs to the edit at place i in edits() and in the constructor's
// targets. Index 2, for example, joins edCity with ADDRCITY and the profile's CITY. A new entry
// needs its edit at the same place in both lists, or the constructor would write past the end of
// targets.
constexpr AddressColumn AddressColumns[] = {
    {"edAddrLine1", QT_TRANSLATE_NOOP("frResSPAddress", "Address Line 1"), RescardProviderCols::ADDRLINE1, "ADDRESS1"},
    {"edAddrLine2", QT_TRANSLATE_NOOP("frResSPAddress", "Address Line 2"), RescardProviderCols::ADDRLINE2, "ADDRESS2"},
    {"edCity", QT_TRANSLATE_NOOP("frResSPAddress", "City"), RescardProviderCols::ADDRCITY, "CITY"},
    {"edState", QT_TRANSLATE_NOOP("frResSPAddress", "State"), RescardProviderCols::ADDRSTATE, "STATE"},
    {"edZip", QT_TRANSLATE_NOOP("frResSPAddress", "Zip Code"), RescardProviderCols::ADDRZIP, "ZIP"},
    {"edCountry", QT_TRANSLATE_NOOP("frResSPAddress", "Country"), RescardProviderCols::ADDRCOUNTRY, "COUNTRY"},
    {"edPhone", QT_TRANSLATE_NOOP("frResSPAddress", "Phone"), RescardProviderCols::ADDRPHONE, "PHONE"},
    {"edFAX", QT_TRANSLATE_NOOP("frResSPAddress", "FAX"), RescardProviderCols::ADDRFAX, "FAX"},
};

// Writes an empty text through clear() instead of as an empty string. Nothing is trimmed, so a
// single space still counts as text.
void addressSetText(DataSet &row, QStringView column, const QString &text)
{
    Field &field = row.fieldByName(column);
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

} // namespace

TfrResSPAddress::TfrResSPAddress(QWidget *parent)
    : TfrBaseResSP(parent)
{
    setObjectName(QStringLiteral("frResSPAddress"));
    auto *grid = new QGridLayout;
    // Holds the addresses of the member pointers, so the loop can create each edit and store it in
    // its member. Until the loop has run, edits() returns null pointers.
    QLineEdit **targets[] = {&edAddrLine1, &edAddrLine2, &edCity, &edState, &edZip, &edCountry, &edPhone, &edFAX};
    int row = 0;
    for (const AddressColumn &column : AddressColumns) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(column.edit));
        *targets[row] = edit;
        // QT_TRANSLATE_NOOP only marks the captions for extraction; the lookup happens here and
        // must use the same context name.
        grid->addWidget(new QLabel(QCoreApplication::translate("frResSPAddress", column.caption), this), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    cbPrint = new QCheckBox(tr("Print on Itin/Invoice"), this);
    cbPrint->setObjectName(QStringLiteral("cbPrint"));
    // The loop leaves row at 8, the first free grid row under the eight edits.
    grid->addWidget(cbPrint, row, 1);
    grid->setColumnStretch(1, 1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->addLayout(grid);
    main->addStretch();
}

QList<QLineEdit *> TfrResSPAddress::edits() const
{
    return {edAddrLine1, edAddrLine2, edCity, edState, edZip, edCountry, edPhone, edFAX};
}

void TfrResSPAddress::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseResSP::DoOnCreateFrame(sender);
    // The General page is fetched once, here. If the owner has none yet, m_general stays null and
    // no category is known later.
    if (OwnerFrame())
        m_general = OwnerFrame()->GeneralIfMade();
    for (QLineEdit *edit : edits())
        watchForChanges(edit);
    // clicked() fires for the user's own action but not for setChecked(), so applying a print
    // default does not mark the record changed through this handler.
    connect(cbPrint, &QCheckBox::clicked, this, [this] {
        if (!IsLoading())
            SetRecordChanged(true);
    });
}

// Answers -1 when no General page was found at frame creation.
int TfrResSPAddress::providerCategory() const
{
    return m_general ? m_general->GetProviderTravelCategoryNo() : -1;
}

// Overwrites the current tick, including one the user set. Without a window or defaults, or for a
// category not listed in the switch, the box ends up unticked.
void TfrResSPAddress::SetPrintAddress(int travelCategory)
{
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    const TNewRescardDefaults *defaults = window ? window->Context().newRescardDefaults : nullptr;
    bool print = false;
    if (defaults) {
        switch (travelCategory) {
        case Hotel: print = defaults->PrintItinAddrHotel; break;
        case Car: print = defaults->PrintItinAddrCar; break;
        case Tour: print = defaults->PrintItinAddrTour; break;
        case Transportation: print = defaults->PrintItinAddrTrans; break;
        case Insurance: print = defaults->PrintItinAddrIns; break;
        case Miscellaneous: print = defaults->PrintItinAddrMisc; break;
        default: break;
        }
    }
    cbPrint->setChecked(print);
}

void TfrResSPAddress::SetAddressFields(qint64 providerNo)
{
    if (providerNo <= 0)
        return;
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    TdmSelectProfileClient *profiles = window ? window->Context().selectProfile : nullptr;
    if (!profiles)
        return;
    // Closes the lookup dataset when the block below ends, also when reading a field throws.
    struct CloseQuery
    {
        DataSet &rows;
        ~CloseQuery()
        {
            if (rows.isActive())
                rows.close();
        }
    };
    // The parameter is set between preparing and running the query, so the run uses this
    // provider's number.
    profiles->PrepareQuery();
    profiles->ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(providerNo);
    profiles->RunQuery();
    DataSet &rows = profiles->GetMainQueryDataset();
    {
        const CloseQuery closing{rows};
        const bool found = rows.isActive() && !rows.isEmpty();
        // A lookup without rows is not an early exit: all eight edits are then emptied, so the
        // previous provider's address does not linger.
        if (found)
            rows.first();
        const QList<QLineEdit *> targets = edits();
        for (int i = 0; i < targets.size(); ++i) {
            const Field *field = found ? rows.findField(QLatin1String(AddressColumns[i].profileColumn)) : nullptr;
            targets.at(i)->setText(field ? field->asString() : QString());
        }
    }
    // Runs after the block has closed the lookup dataset, and also when no profile was found.
    SetPrintAddress(providerCategory());
}

void TfrResSPAddress::ClearAddressFields()
{
    for (QLineEdit *edit : edits())
        edit->clear();
    SetPrintAddress(providerCategory());
}

void TfrResSPAddress::LoadFrameFromData()
{
    DataSet *row = Providers();
    if (!row || !row->isActive() || row->isEmpty())
        return;
    // Covers the widget updates below, so that handlers checking IsLoading() do not take them for
    // user edits.
    const LoadingScope loading(*this);
    const QList<QLineEdit *> targets = edits();
    for (int i = 0; i < targets.size(); ++i)
        targets.at(i)->setText(row->fieldByName(AddressColumns[i].column).asString());
    // Only an exact "Y" ticks the box; an empty field or "N" leaves it unticked.
    cbPrint->setChecked(row->fieldByName(RescardsTables::RescardProviderCols::PRINTPROVADDR).asString() == QLatin1String("Y"));
}

// Fills the fields of the current row but does not post it; that stays with the caller.
void TfrResSPAddress::WriteFrameToData()
{
    DataSet *row = Providers();
    if (!row)
        return;
    const QList<QLineEdit *> targets = edits();
    for (int i = 0; i < targets.size(); ++i)
        addressSetText(*row, AddressColumns[i].column, targets.at(i)->text());
    row->fieldByName(RescardsTables::RescardProviderCols::PRINTPROVADDR).setAsString(cbPrint->isChecked() ? QStringLiteral("Y")
                                                                                       : QStringLiteral("N"));
}

// A cleared page is not fully blank: the print box returns to the default of the provider's
// category.
void TfrResSPAddress::ClearFrame()
{
    TfrBaseResSP::ClearFrame();
    for (QLineEdit *edit : edits())
        edit->clear();
    SetPrintAddress(providerCategory());
}

void TfrResSPAddress::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

// ---------------------------------------------------------------------------

TfrResSPRemarks::TfrResSPRemarks(const char *objectName, const char *memoName, ColumnName column, QWidget *parent)
    : TfrBaseResSP(parent)
    , m_column(column)
{
    setObjectName(QLatin1String(objectName));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QLatin1String(memoName));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(m_memo);
}

void TfrResSPRemarks::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseResSP::DoOnCreateFrame(sender);
    // textChanged() also fires for setPlainText(), unlike clicked() on the print box, so the
    // IsLoading() test is what keeps a load from marking the record changed.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!IsLoading())
            SetRecordChanged(true);
    });
}

void TfrResSPRemarks::LoadFrameFromData()
{
    DataSet *row = Providers();
    if (!row || !row->isActive() || row->isEmpty())
        return;
    const LoadingScope loading(*this);
    QString text = row->fieldByName(m_column).asString();
    // Stored CRLF line ends become LF for the memo. WriteFrameToData() does not turn them back, so
    // a text loaded as "a\r\nb" is written as "a\nb".
    m_memo->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TfrResSPRemarks::WriteFrameToData()
{
    if (DataSet *row = Providers())
        addressSetText(*row, m_column, m_memo->toPlainText());
}

void TfrResSPRemarks::ClearFrame()
{
    TfrBaseResSP::ClearFrame();
    m_memo->clear();
}

void TfrResSPRemarks::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

TfrResSPItinInvRem::TfrResSPItinInvRem(QWidget *parent)
    : TfrResSPRemarks("frResSPItinInvRem", "mmSPInvoiceRem", RescardProviderCols::CLIENTFEEDBACK, parent)
{
    // A second name for the memo made by the base constructor; both pointers refer to the same
    // widget.
    mmSPInvoiceRem = Memo();
}

TfrResSPAgentRem::TfrResSPAgentRem(QWidget *parent)
    : TfrResSPRemarks("frResSPAgentRem", "mmSPAgentRem", RescardProviderCols::AGENTREMARKS, parent)
{
    mmSPAgentRem = Memo();
}
