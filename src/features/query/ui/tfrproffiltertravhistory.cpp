/*
 * Builds the filter form for travel history and passes frame creation, clearing and validation on
 * to TfrBaseFilter. The constructor does nearly all the work: a layout helper makes each input
 * under an object name and a number, the input is kept in a member, and a captioned row places it
 * on the grid. Booking and invoice fields share the frame's own grid, while the client totals and
 * the top count sit in group boxes with grids of their own.
 */
#include "features/query/ui/tfrproffiltertravhistory.h"

#include "features/query/ui/filterframelayout.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TfrProfFilterTravHistory::TfrProfFilterTravHistory(QWidget *parent) : TfrBaseFilter(parent)
{
    setObjectName(QStringLiteral("frProfFilterTravHistory"));
    // The helper is a local that ends with the constructor; the controls it makes live on in the
    // members. The numbers given to make are distinct across the whole frame, nested boxes
    // included, and do not follow the rows: the first three inputs carry 13, 1 and 15. Keep them
    // distinct when a control is added.
    FilterFrameLayout f(this);
    const auto edit = [&](const QString &name, int tag) { return f.make<QLineEdit>(name, tag); };
    const auto amount = [&](const QString &name, int tag) {
        auto *e = f.make<TDecimalEdit>(name, tag);
        // A blank has to be allowed because the amounts come in From/To pairs: one bound, or both,
        // can then stay unset instead of standing at a number.
        e->SetAllowBlank(true);
        return e;
    };
    // The accepted profile types travel as an int mask. One type is passed as it is, and several
    // are or-ed together, as edClient does for individuals and commercial clients.
    const auto profile = [&](const QString &name, int tag, ProfileTypeSet types) {
        auto *e = f.make<TVLProfileEdit>(name, tag);
        e->SetProfileTypes(types);
        e->setMaxLength(150);
        return e;
    };

    f.section(tr("Booking"));
    // Qt's default Tab order follows the order in which widgets are constructed, so moving a make
    // call can change how the keyboard walks through the form, not just where the field stands.
    edVendor = profile(QStringLiteral("edVendor"), 13, int(ProfileTypeValue::prVendor));
    f.add(tr("Vendor"), edVendor);
    ccTravCats = f.make<TVLComboCheckList>(QStringLiteral("ccTravCats"), 1);
    f.add(tr("Travel Categories"), ccTravCats);
    deTotalFareFrom = amount(QStringLiteral("deTotalFareFrom"), 15);
    deTotalFareTo = amount(QStringLiteral("deTotalFareTo"), 16);
    f.add(tr("Total Fare"), deTotalFareFrom, deTotalFareTo);
    deBookCommAmtFrom = amount(QStringLiteral("deBookCommAmtFrom"), 23);
    deBookCommAmtTo = amount(QStringLiteral("deBookCommAmtTo"), 24);
    f.add(tr("Commission Amount"), deBookCommAmtFrom, deBookCommAmtTo);
    cbTravHisAgent = profile(QStringLiteral("cbTravHisAgent"), 2, int(ProfileTypeValue::prAgent));
    f.add(tr("Agent Name"), cbTravHisAgent);
    edTicketNo = edit(QStringLiteral("edTicketNo"), 3);
    f.add(tr("Ticket Number"), edTicketNo);
    edConfirmNo = edit(QStringLiteral("edConfirmNo"), 50);
    f.add(tr("Confirmation #"), edConfirmNo);
    edPassenger = edit(QStringLiteral("edPassenger"), 4);
    edPassenger->setMaxLength(150);
    // The check box has no caption row of its own: it carries its text itself and shares the
    // traveler name's row.
    chAllPassengers = f.make<QCheckBox>(QStringLiteral("chAllPassengers"), 5);
    chAllPassengers->setText(tr("All Travelers"));
    f.add(tr("Traveler Name"), edPassenger, chAllPassengers);
    deDepartFrom = f.make<TVlDateEdit>(QStringLiteral("deDepartFrom"), 6);
    deDepartTo = f.make<TVlDateEdit>(QStringLiteral("deDepartTo"), 7);
    f.add(tr("Depart Dates"), deDepartFrom, deDepartTo);
    edUDID = edit(QStringLiteral("edUDID"), 33);
    f.add(tr("UDID"), edUDID);

    f.section(tr("Invoice"));
    edClient = profile(QStringLiteral("edClient"), 14,
                       int(ProfileTypeValue::prIndividual) | int(ProfileTypeValue::prCommercial));
    f.add(tr("Client"), edClient);
    cbInvGroup = f.make<TVlComboBox>(QStringLiteral("cbInvGroup"), 22);
    // This has to come before the lineEdit() call below: a QComboBox that is not editable has no
    // line edit and returns null there.
    cbInvGroup->setEditable(true);
    // Typed text serves as a value only; pressing Enter does not add it to the drop-down list.
    cbInvGroup->setInsertPolicy(QComboBox::NoInsert);
    cbInvGroup->lineEdit()->setMaxLength(128);
    f.add(tr("Group"), cbInvGroup);
    edInvoiceNo = edit(QStringLiteral("edInvoiceNo"), 8);
    f.add(tr("Invoice No."), edInvoiceNo);
    ccInvTypes = f.make<TVLComboCheckList>(QStringLiteral("ccInvTypes"), 9);
    f.add(tr("Invoice Type"), ccInvTypes);
    ccInvStatus = f.make<TVLComboCheckList>(QStringLiteral("ccInvStatus"), 10);
    f.add(tr("Invoice Status"), ccInvStatus);
    deIssueFrom = f.make<TVlDateEdit>(QStringLiteral("deIssueFrom"), 11);
    deIssueTo = f.make<TVlDateEdit>(QStringLiteral("deIssueTo"), 12);
    f.add(tr("Issue Dates"), deIssueFrom, deIssueTo);
    deInvTotalFareFrom = amount(QStringLiteral("deInvTotalFareFrom"), 17);
    deInvTotalFareTo = amount(QStringLiteral("deInvTotalFareTo"), 18);
    f.add(tr("Invoice Total Fare"), deInvTotalFareFrom, deInvTotalFareTo);
    deInvTotCommFrom = amount(QStringLiteral("deInvTotCommFrom"), 25);
    deInvTotCommTo = amount(QStringLiteral("deInvTotCommTo"), 26);
    f.add(tr("Invoice Total Commission"), deInvTotCommFrom, deInvTotCommTo);

    gbClientSales = new QGroupBox(tr("Client Totals"), this);
    gbClientSales->setObjectName(QStringLiteral("gbClientSales"));
    // A second helper bound to the group box: whatever is made through cs lands in the box's grid,
    // not in the frame's.
    FilterFrameLayout cs(gbClientSales);
    lbSalesTotal = cs.label(QStringLiteral("lbSalesTotal"), tr("Total"));
    cbTotalType = cs.make<TVlComboBox>(QStringLiteral("cbTotalType"), 48);
    cs.add(lbSalesTotal, cbTotalType);
    deClientSalesTotalFrom = cs.make<TDecimalEdit>(QStringLiteral("deClientSalesTotalFrom"), 19);
    deClientSalesTotalTo = cs.make<TDecimalEdit>(QStringLiteral("deClientSalesTotalTo"), 20);
    // The amount lambda above is tied to the frame's own helper, so these two, made through cs,
    // have their blank state allowed here.
    for (TDecimalEdit *e : {deClientSalesTotalFrom, deClientSalesTotalTo})
        e->SetAllowBlank(true);
    cs.add(tr("From"), deClientSalesTotalFrom, deClientSalesTotalTo);
    gbSalesTotalONLY = new QGroupBox(gbClientSales);
    gbSalesTotalONLY->setObjectName(QStringLiteral("gbSalesTotalONLY"));
    // The row is a fixed number, unlike the rowCount() used on the frame's grid: a row added to cs
    // above this line means this 2 must change too. The box spans four columns.
    cs.grid()->addWidget(gbSalesTotalONLY, 2, 0, 1, 4);
    FilterFrameLayout only(gbSalesTotalONLY);
    deCSIssueFrom = only.make<TVlDateEdit>(QStringLiteral("deCSIssueFrom"), 27);
    deCSIssueTo = only.make<TVlDateEdit>(QStringLiteral("deCSIssueTo"), 28);
    only.add(tr("Invoice Issue Dates"), deCSIssueFrom, deCSIssueTo);
    deCSDepartFrom = only.make<TVlDateEdit>(QStringLiteral("deCSDepartFrom"), 29);
    deCSDepartTo = only.make<TVlDateEdit>(QStringLiteral("deCSDepartTo"), 30);
    only.add(tr("Booking Depart Dates"), deCSDepartFrom, deCSDepartTo);
    ccCSTravCats = only.make<TVLComboCheckList>(QStringLiteral("ccCSTravCats"), 31);
    only.add(tr("Travel Categories"), ccCSTravCats);
    edCSVendor = only.make<TVLProfileEdit>(QStringLiteral("edCSVendor"), 32);
    // Made through the inner helper, out of reach of the profile lambda, so the vendor type is set
    // directly.
    edCSVendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    only.add(tr("Vendor"), edCSVendor);
    f.section(QString());
    // rowCount() is read at the moment of the call, which puts the box below everything the grid
    // holds by then.
    f.grid()->addWidget(gbClientSales, f.grid()->rowCount(), 0, 1, 4);

    gbTopX = new QGroupBox(tr("Client Total"), this);
    gbTopX->setObjectName(QStringLiteral("gbTopX"));
    FilterFrameLayout top(gbTopX);
    neTopX = top.make<TNumEdit>(QStringLiteral("neTopX"), 21);
    neTopX->SetAllowBlank(true);
    top.add(tr("Top X Sales Totals:"), neTopX);
    // Read again here: the client totals box has taken a row since, so this box lands beneath it
    // instead of on top of it.
    f.grid()->addWidget(gbTopX, f.grid()->rowCount(), 0, 1, 4);
}

void TfrProfFilterTravHistory::Translate() {}

void TfrProfFilterTravHistory::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    // The base creation step runs first, and only then is the frame's group number applied.
    SetFrameGroupNo(GroupNo);
}

void TfrProfFilterTravHistory::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
}

void TfrProfFilterTravHistory::SaveControlsToDataSet(DataSet &, qint64) {}

void TfrProfFilterTravHistory::ReadControlsFromDataSet(DataSet &) {}

void TfrProfFilterTravHistory::FiltersToStrings(QStringList &) {}

void TfrProfFilterTravHistory::ValidateFrame(FilterErrors &errors)
{
    TfrBaseFilter::ValidateFrame(errors);
}

void TfrProfFilterTravHistory::SaveToBuffer(TManagerQueryBuffer &) {}

void TfrProfFilterTravHistory::LoadFromBuffer(TManagerQueryBuffer &) {}

void TfrProfFilterTravHistory::SetccProfileType(TVLComboCheckList *profileTypes)
{
    m_ccProfileType = profileTypes;
    RefreshClientSales();
}

bool TfrProfFilterTravHistory::CheckIncBooking() const
{
    return false;
}

bool TfrProfFilterTravHistory::CheckIncInvoice() const
{
    return false;
}

void TfrProfFilterTravHistory::RefreshClientSales() {}
