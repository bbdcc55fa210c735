#include "features/reports/ui/reportswindowsregistration.h"

#include "features/reports/client/currentquerylookups.h"
#include "features/reports/ui/currentqueryreportopener.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "ui/desktopfeatures.h"

namespace {

class CurrentViewReportsOfLogin final : public DesktopLoginPart
{
public:
    CurrentViewReportsOfLogin()
        : m_opener([] { return Cache()->MyLogin().LoginName(); }, CurrentQueryLookupsFromCache(*Cache()))
    {
        CurrentViewReportOpener::SetInstance(&m_opener);
    }
    ~CurrentViewReportsOfLogin() override { CurrentViewReportOpener::SetInstance(nullptr); }

private:
    CurrentQueryReportOpener m_opener;
};

} // namespace

void RegisterReportsWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("reports");
    feature.login = [](DesktopHost &) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<CurrentViewReportsOfLogin>();
    };
    DesktopFeatures::Register(std::move(feature));
}
