#include "features/reference/server/tdmprivlabelsegcodesserver.h"

void TdmPrivLabelSegCodesServer::CreateQueryParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateQueryParams(params);
    params.createParam(ftLargeint, QStringLiteral("PRIVLABELNO"));
}

void TdmPrivLabelSegCodesServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    MainQuery().setSql(QStringLiteral("select PRIVLABELNO, SEGNUMBER, SEGNAME, SEGNOTES from PRIVLABELSEGCODES "
                                      "where PRIVLABELNO = :PRIVLABELNO order by SEGNUMBER"));
}
