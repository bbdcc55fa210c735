/*
 * Writes a new select for each request from the parameters that came with it. CreateQueryParams
 * declares the three parameters a request may carry. BeforeGetRecordsHook reads them, adds a
 * condition for each filter in use, and calls the base hook once the statement and its flag are
 * set.
 */
#include "features/suppliers/server/tdmselectvendortidewireserver.h"

namespace {

const QString ActiveParam = QStringLiteral("ISACTIVE");
const QString VendorParam = QStringLiteral("PROFILENO");
const QString ProviderParam = QStringLiteral("TIDEWIRENO");
// Bound by the module itself: the request's flag with its default.
const QString ActiveFlagParam = QStringLiteral("ACTIVEFLAG");

} // namespace

TdmSelectVendorTidewireServer::TdmSelectVendorTidewireServer() = default;

void TdmSelectVendorTidewireServer::CreateQueryParams(Params &params)
{
    TdmBaseDSProvider::CreateQueryParams(params);
    params.createParam(ftString, ActiveParam);
    params.createParam(ftLargeint, VendorParam);
    params.createParam(ftLargeint, ProviderParam);
}

void TdmSelectVendorTidewireServer::BeforeGetRecordsHook()
{
    const Params &request = SourceParams();
    const Param *active = request.findParam(ActiveParam);
    // An empty text is not null, so it stays empty and leaves the ISACTIVE condition out.
    const QString flag = !active || active->isNull() ? QStringLiteral("Y") : active->asString();
    const Param *provider = request.findParam(ProviderParam);
    // 0 counts as a provider number: TIDEWIRENO 0 adds the condition, -1 does not.
    const bool byProvider = provider && !provider->isNull() && provider->asLargeInt() >= 0;

    QString sql = QStringLiteral(
        "select VT.PROFILE_LINKNO, VT.TIDEWIRE_LINKNO, VT.VENDORCODE, VT.AGENCY_LINKNO, TP.PROVIDERNAME, TP.PROVURL "
        "from VENDORTIDEWIRE VT join TIDEWIREPROVIDER TP on TP.TIDEWIRENO=VT.TIDEWIRE_LINKNO "
        "where VT.AGENCY_LINKNO=:AGENCY_LINKNO and VT.PROFILE_LINKNO=:PROFILENO");
    if (!flag.isEmpty())
        sql += QStringLiteral(" and TP.ISACTIVE=:ACTIVEFLAG");
    if (byProvider)
        sql += QStringLiteral(" and TP.TIDEWIRENO=:TIDEWIRENO");
    sql += QStringLiteral(" order by TP.PROVIDERNAME, TP.TIDEWIRENO");
    ServerQuery &query = MainQuery();
    query.setSql(sql);
    // ACTIVEFLAG is in the statement only if the same test added it above, so the two tests must
    // stay alike.
    if (!flag.isEmpty())
        query.paramByName(ActiveFlagParam).setValue(flag);
    TdmBaseDSProvider::BeforeGetRecordsHook();
}
