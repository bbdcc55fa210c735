// The print remarks of a res card's documents and the branch's print defaults.

#include "features/rescards/client/rescardprintremarks.h"

#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/profiles/client/tdmselectprofileremarksclient.h"
#include "features/profiles/model/profilestables.h"
#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/client/rescardfieldwriter.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/client/tresinvsettings.h"

#include <optional>

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

RescardPrintRemarks::RescardPrintRemarks(TdmRescardClient &card)
    : m_card(card)
{
}

// Builds the dataset at its first use and hands the same one back afterwards, so the accessors can
// be called in any order. Once the dataset is active, `name` has no effect.
DataSet &RescardPrintRemarks::remarkDataSet(DataSet &dataSet, const char *name)
{
    if (!dataSet.isActive()) {
        dataSet.setName(QString::fromLatin1(name));
        FieldDefs defs;
        // From here `name` is the column and hides the parameter, which has already been used
        // above.
        for (const char16_t *name :
             {u"ITININVREMARKSNO", u"DESCRIPTION", u"ALWAYSINCLUDE", u"REMARKS", u"BRANCH_LINKNO", u"PROFILE_LINKNO"}) {
            // Type and size come from the table's declaration, so a column widened there is
            // widened here too.
            const ColumnDecl &column = ProfilesTables::ItinInvRemarks.column(name);
            defs.add(QString::fromUtf16(name), column.fieldType(), column.size);
        }
        // As wide as a profile's name, so that no name is cut.
        const ColumnDecl &profileName = ProfilesTables::Profile.column(u"Name");
        defs.add(QStringLiteral("PROFILENAME"), profileName.fieldType(), profileName.size);
        dataSet.setFieldDefs(defs);
        dataSet.createDataSet();
    }
    return dataSet;
}

void RescardPrintRemarks::GetReportDefaults(int SetupInd, qint64 BranchNo, qint64 AgentNo, qint64 ClientProfileNo,
                                            TResInvSettings &InvSettings)
{
    // Goes through the accessors because they create a dataset that is not built yet. Emptying
    // comes first so that no remark of an earlier call stays.
    for (DataSet *remarks : {&cdsBranchRemarks(), &cdsAgentRemarks(), &cdsVendorRemarks(), &cdsClientRemarks()})
        RescardFieldWriter::deleteAllRows(*remarks);
    // The branch's settings come first, because `InvSettings` is handed on to GetProfileRemarks
    // below.
    m_card.RequiredServices().GetBranchItinInvoiceDefaults(SetupInd, BranchNo, InvSettings, cdsBranchRemarks());
    auto remarks = CreateClientDM<TdmSelectProfileRemarksClient>(&m_card.DMAppServerClient());
    remarks->GetProfileRemarks(SetupInd, AgentNo, ClientProfileNo, GetResVendorNos(), InvSettings, cdsAgentRemarks(),
                               cdsClientRemarks(), cdsVendorRemarks());
}

QList<qint64> RescardPrintRemarks::GetResVendorNos()
{
    QList<qint64> vendors;
    DataSet &res = m_card.cdsResvtn();
    if (!res.isActive())
        return vendors;
    // Stays unset for an empty dataset, which has no row to return to.
    std::optional<Bookmark> position;
    if (!res.isEmpty())
        position = res.bookmark();
    res.disableControls();
    for (res.first(); !res.eof(); res.next()) {
        const Field &vendor = res.fieldByName(RescardReservationCols::VENDOR_LINKNO);
        // Reservations without a vendor are passed over, and a repeated vendor counts once: 7, 3,
        // none, 7 gives 7, 3.
        if (!vendor.isNull() && !vendors.contains(vendor.asLargeInt()))
            vendors.append(vendor.asLargeInt());
    }
    // The caller's row is restored before the controls are enabled, so they don't follow the walk.
    if (position && res.bookmarkValid(*position))
        res.gotoBookmark(*position);
    res.enableControls();
    return vendors;
}
