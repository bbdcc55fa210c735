// The Travelers pricing page of a group reservation with 500 priced
// travelers, in one run, offscreen: our path opens the page in its
// data-entry dialog over the res card module's rows (list, entry, totals),
// changes one traveler's base and applies it with Update, and reads the
// reservation totals the General tab takes back; the baseline sums the same
// rows' amounts, held in a plain std::vector, once for the load and once
// after the one changed row. Ends with
//   "ratio reservation_traveler_totals: <page/plain vector>".

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrmdataentrylistview.h"
#include "features/rescards/ui/tfrreservationdelvpassengers.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmclientdmfactory.h"
#include "features/settings/client/velorsettingssource.h"
#include "ui/cdslistview.h"
#include "ui/velorctl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Travelers = 500;
constexpr qint64 Agency = 1;

class Settings : public VelorSettingsSource
{
public:
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

/// One priced traveler as the baseline holds it.
struct PricedTraveler
{
    qint64 base = 0;
    qint64 tax = 0;
    qint64 commission = 0;
    qint64 clientGst = 0;
    qint64 commGst = 0;
};

struct Totals
{
    qint64 base = 0;
    qint64 tax = 0;
    qint64 commission = 0;
    qint64 clientGst = 0;
    qint64 commGst = 0;
};

qint64 baseOf(int traveler)
{
    return 10000 + 100 * traveler;
}

/// Hundredths as the user types them.
QString centsText(qint64 cents)
{
    return QString::number(cents / 100) + QLocale().decimalPoint() + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

/// The open reservation window over a res card of 500 priced travelers.
struct Reservation
{
    std::unique_ptr<BenchSession> session;
    std::unique_ptr<TdmClientDMFactory> factory;
    Settings settings;
    TKSGlobalSettings globalSettings;
    std::unique_ptr<TdmRescardClient> module;
    QMdiArea mdi;
    QPointer<TfmReservation> window;
    std::vector<PricedTraveler> plain;
};

// Made and dropped by main() while the application object lives: the window and its module go first.
std::unique_ptr<Reservation> &reservationHolder()
{
    static std::unique_ptr<Reservation> r;
    return r;
}

Reservation &reservation()
{
    return *reservationHolder();
}

void prepare(const QString &folder)
{
    Reservation &r = reservation();
    const QString path = folder + QStringLiteral("/pricing.fdb");
    {
        FbAttachment attachment;
        BenchDatabase::createWithoutForcedWrites(attachment, path);
        FbScript::run(attachment, QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                                 "AGENCY_LINKNO) values (100, 'C', 'GROUP TOURS', 1);"));
    }
    r.session = std::make_unique<BenchSession>(QStringLiteral("/pricing"), path, Agency, [](TBaseDatabaseDataModule &s) {
        grantEveryProfileRight(s);
        s.KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                     | TSecAccessType::atDelete);
    });
    r.factory = std::make_unique<TdmClientDMFactory>();
    TDMAppServerClient *manager = r.factory->dmDBConnection();
    manager->Connect();
    manager->SetLocalDatabaseConnection(&r.session->module);
    r.settings.values.agencyCurrCode = QStringLiteral("CAD");
    r.settings.values.dbCountryCode = TCountryCodeType::Ver_Canada;
    r.globalSettings.dmVelorSettings = &r.settings;
    r.module = CreateClientDM<TdmRescardClient>(manager);
    r.module->SetGlobalSettings(&r.globalSettings);

    TdmRescardClient &module = *r.module;
    module.NewResCard();
    module.GetMainQueryDataset().fieldByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(100);
    DataSet &travelers = module.cdsResPass();
    for (int i = 0; i < Travelers; ++i) {
        travelers.append();
        travelers.fieldByName(QStringLiteral("PASSLASTNAME")).setAsString(QStringLiteral("GUEST%1").arg(i, 3, 10, QLatin1Char('0')));
        travelers.fieldByName(QStringLiteral("PASSFIRSTNAME")).setAsString(QStringLiteral("ANN"));
        travelers.post();
    }
    DataSet &res = module.cdsResvtn();
    res.append();
    res.fieldByName(QStringLiteral("VENDORNAME")).setAsString(QStringLiteral("AIR CANADA"));
    res.fieldByName(QStringLiteral("RESCONFSTATUS_LINKNO")).setAsLargeInt(2);
    res.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).setAsLargeInt(1);
    res.fieldByName(QStringLiteral("ALLOWMULTICURRENCY")).setAsString(QStringLiteral("N"));
    res.fieldByName(QStringLiteral("ISSUEDTHROUGHARC")).setAsString(QStringLiteral("N"));
    res.post();
    module.DefaultReservationPassengers();
    DataSet &pass = module.cdsResvtnPass();
    int i = 0;
    for (pass.first(); !pass.eof(); pass.next(), ++i) {
        PricedTraveler priced{baseOf(i), 1300, 1000, 500, 50};
        pass.edit();
        pass.fieldByName(QStringLiteral("BASE")).setAsAmount(Currency::fromCents(priced.base));
        pass.fieldByName(QStringLiteral("TAX")).setAsAmount(Currency::fromCents(priced.tax));
        pass.fieldByName(QStringLiteral("COMMISSION")).setAsAmount(Currency::fromCents(priced.commission));
        pass.fieldByName(QStringLiteral("CLIENTGSTAMT")).setAsAmount(Currency::fromCents(priced.clientGst));
        pass.fieldByName(QStringLiteral("COMMGSTAMT")).setAsAmount(Currency::fromCents(priced.commGst));
        pass.fieldByName(QStringLiteral("INCLUDEGST")).setAsString(QStringLiteral("Y"));
        pass.fieldByName(QStringLiteral("FARECODE")).setAsString(QStringLiteral("Y"));
        pass.post();
        r.plain.push_back(priced);
    }
    // The module keeps the rows in memory as the res card window does before an apply.
    module.ApplyUpdates(QStringLiteral("Res Card"));
    const qint64 rescardNo = module.RescardNo();
    module.LoadResCard(rescardNo);
    module.cdsResvtn().first();

    ReservationContext context;
    context.globalSettings = &r.globalSettings;
    context.connection = manager;
    auto info = std::make_unique<TRescardInfoForReservation>();
    info->RescardNo = rescardNo;
    info->ProfileNo = 100;
    info->ProfileType = QStringLiteral("C");
    info->RescardDM = r.module.get();
    info->ReservationNo = module.cdsResvtn().fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt();
    r.mdi.resize(1000, 700);
    r.mdi.show();
    r.window = TfmReservation::ShowReservation(context, &r.mdi, std::move(info));
    if (!r.window)
        throw std::runtime_error("the reservation window did not open");
    if (module.cdsResvtnPass().recordCount() != Travelers)
        throw std::runtime_error("the reservation lost travelers");
}

Totals sumPlain(const std::vector<PricedTraveler> &rows)
{
    Totals totals;
    for (const PricedTraveler &row : rows) {
        totals.base += row.base;
        totals.tax += row.tax;
        totals.commission += row.commission;
        totals.clientGst += row.clientGst;
        totals.commGst += row.commGst;
    }
    return totals;
}

void BM_PricingPageTotals(benchmark::State &state)
{
    Reservation &r = reservation();
    const qint64 expected = sumPlain(r.plain).base + 1;
    for (auto _ : state) {
        TfrmDataEntryListView dialog(r.window.data());
        auto *page = dialog.LoadFrame<TfrReservationDELVPassengers>();
        page->GSTRate = 500;
        page->SetForeignCurrShowing(false);
        r.module->cdsResvtnPass().first();
        page->ClearSelection();
        page->LoadFrameFromData();
        page->AfterDataEntryApplied();
        page->listview->SelectRow(Travelers / 2);
        page->edBase->SetEditText(centsText(baseOf(Travelers / 2) + 1));
        page->btnUpdate->click();
        benchmark::DoNotOptimize(page->TotalBase() + page->TotalTax() + page->TotalComm() + page->TotalClientGST());
        if (page->TotalBase() != expected) {
            state.SkipWithError("the page's total base is wrong");
            break;
        }
        // Back to the rows as loaded, as Cancel does.
        page->RestoreSavePoints();
    }
}

void BM_PlainVectorTotals(benchmark::State &state)
{
    const std::vector<PricedTraveler> &rows = reservation().plain;
    for (auto _ : state) {
        std::vector<PricedTraveler> copy = rows;
        Totals loaded = sumPlain(copy);
        benchmark::DoNotOptimize(loaded);
        copy[Travelers / 2].base += 1;
        Totals updated = sumPlain(copy);
        benchmark::DoNotOptimize(updated);
    }
}

BENCHMARK(BM_PricingPageTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainVectorTotals)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    QTemporaryDir folder;
    reservationHolder() = std::make_unique<Reservation>();
    if (!BenchDatabase::prepareInFolder(folder, [&] { prepare(folder.path()); })) {
        delete reservation().window.data();
        reservationHolder().reset();
        return 1;
    }
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("reservation_traveler_totals", "BM_PricingPageTotals", "BM_PlainVectorTotals");
    std::fflush(stdout);
    Reservation &r = reservation();
    delete r.window.data();
    r.module.reset();
    r.factory.reset();
    r.session.reset();
    reservationHolder().reset();
    return 0;
}
