#include "features/accounting/ui/tfrbaseressettings.h"

#include "features/reference/client/tdmselectbranchclient.h"
#include "client/tkscache.h"

PrintSettingsSources PrintSettingsSources::FromCache(TKSCache &cache)
{
    PrintSettingsSources sources;
    sources.branches = &cache.dmSelectBranch().opBranchCache();
    sources.headerFooters = &cache.dmReportHeaderFooter();
    return sources;
}

TfrBaseResSettings::TfrBaseResSettings(QWidget *parent)
    : TfrBaseRecord(parent)
{
}
