// The Travelers pricing page of a group reservation with 500 priced
// travelers, in one run, offscreen: our path opens the page in its
// data-entry dialog over the res card module's rows (list, entry, totals),
// changes one traveler's base and applies it with Update, and reads the
// reservation totals the General tab takes back; the baseline sums the same
// rows' amounts, held in a plain std::vector, once for the load and once
// after the one changed row; a second baseline does the page's work with
// plain Qt: a dialog with the same widgets (three tabs, labels, line edits,
// check boxes, combo boxes with the fare code one typed into, the traveler
// picker of every traveler, text boxes, buttons) in box and grid layouts, a
// QTableView over a small table model making the same 17 column texts from
// the plain rows (QLocale for the amounts), the totals summed into their
// edits, the middle row read into the edits, its base changed and written
// back, its row and the totals shown again, then the rows put back. Ends with
//   "ratio reservation_traveler_totals: <page/plain vector>" and
//   "ratio reservation_pricing_plain_qt: <page/plain Qt form>".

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
#include "features/security/client/tdmclientdmfactory.h"
#include "features/settings/client/velorsettingssource.h"
#include "ui/cdslistview.h"
#include "ui/velorctl.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QLocale>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>

#include <cmath>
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
        // Opened as the General tab opens it: the page takes the reservation's settings, then loads its rows.
        TfrmDataEntryListView dialog(r.window.data());
        auto *page = dialog.LoadFrame<TfrReservationDELVPassengers>([&r](TfrReservationDELVPassengers &made) {
            made.GSTRate = 500;
            made.SetForeignCurrShowing(false);
            r.module->cdsResvtnPass().first();
            made.ClearSelection();
        });
        dialog.SetRecordChanged(false);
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

/// The list's 17 columns over the plain rows, each text made when the view asks for it.
class PlainTravelerModel final : public QAbstractTableModel
{
public:
    explicit PlainTravelerModel(std::vector<PricedTraveler> &rows, QObject *parent)
        : QAbstractTableModel(parent), m_rows(rows)
    {
    }
    int rowCount(const QModelIndex &) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex &) const override { return ColumnCount; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const PricedTraveler &row = m_rows[size_t(index.row())];
        switch (index.column()) {
        case 2: return amount(row.base);
        case 3: return amount(row.tax);
        case 4: return amount(row.commission);
        case 7: return QStringLiteral("Y");
        case 8: return amount(row.clientGst);
        case 10: return amount(row.commGst);
        case 15: return QStringLiteral("GUEST%1/ANN").arg(index.row(), 3, 10, QLatin1Char('0'));
        default: return QString();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const titles[ColumnCount] = {
            "Start Ticket #", "End Ticket #", "Base", "Tax", "Commission", "Fare Ladder", "Fare Remarks",
            "Include GST", "Client GST", "Client GST Rate", "Comm GST", "Comm GST Rate", "Foreign Base",
            "Foreign Tax", "Foreign Comm", "Name", "Middle Name"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return QLatin1String(titles[section]);
    }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, ColumnCount - 1)); }
    static QString amount(qint64 cents) { return QLocale().toString(double(cents) / 100, 'f', 2); }

private:
    static constexpr int ColumnCount = 17;
    std::vector<PricedTraveler> &m_rows;
};

/// The page built with plain Qt: as many widgets of each kind as the Travelers page, in layouts like its own.
struct PlainPricingForm
{
    explicit PlainPricingForm(QWidget *parent, std::vector<PricedTraveler> &rows)
        : dialog(parent), model(rows, &dialog)
    {
        auto *form = new QVBoxLayout(&dialog);
        auto *tabs = new QTabWidget(&dialog);
        form->addWidget(tabs);
        auto *entry = new QWidget;
        auto *grid = new QGridLayout(entry);
        tabs->addTab(entry, QStringLiteral("Pricing"));
        auto *remarks = new QWidget;
        auto *remarksBox = new QVBoxLayout(remarks);
        tabs->addTab(remarks, QStringLiteral("Fare Ladder / Remarks"));
        remarksBox->addWidget(new QPlainTextEdit);
        remarksBox->addWidget(new QPlainTextEdit);
        // The page's third tab holds the fare code, a combo box the user types into.
        auto *fare = new QWidget;
        auto *fareBox = new QVBoxLayout(fare);
        tabs->addTab(fare, QStringLiteral("Expanded Fare"));
        auto *fareCode = new QComboBox;
        fareCode->setEditable(true);
        fareBox->addWidget(fareCode);
        for (int i = 0; i < 36; ++i) {
            auto *edit = new QLineEdit;
            edits.push_back(edit);
            grid->addWidget(new QLabel(QStringLiteral("Amount %1").arg(i)), i / 4, (i % 4) * 2);
            grid->addWidget(edit, i / 4, (i % 4) * 2 + 1);
        }
        for (int i = 0; i < 6; ++i)
            grid->addWidget(new QCheckBox(QStringLiteral("GST applies %1").arg(i)), 10, i);
        {
            auto *combo = new QComboBox;
            combo->addItems({QStringLiteral("None"), QStringLiteral("Markup"), QStringLiteral("Discount")});
            grid->addWidget(combo, 11, 0);
        }
        // The traveler picker lists every traveler of the res card.
        auto *travelers = new QComboBox;
        QStringList names;
        names.reserve(qsizetype(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            names << QStringLiteral("GUEST%1/ANN").arg(i, 3, 10, QLatin1Char('0'));
        travelers->addItems(names);
        grid->addWidget(travelers, 11, 1);
        auto *buttons = new QHBoxLayout;
        for (const char *caption : {"New", "Update", "Insert", "Delete", "...", "&Ok", "Cancel"})
            buttons->addWidget(new QPushButton(QLatin1String(caption)));
        form->addLayout(buttons);
        list = new QTableView(&dialog);
        list->setModel(&model);
        form->addWidget(list, 1);
        auto *totals = new QHBoxLayout;
        for (int i = 0; i < 9; ++i) {
            auto *label = new QLabel(QStringLiteral("Total %1").arg(i));
            totals->addWidget(label);
            if (i < 6) {
                auto *edit = new QLineEdit;
                totalEdits.push_back(edit);
                totals->addWidget(edit);
            }
        }
        form->addLayout(totals);
    }

    void showTotals(const std::vector<PricedTraveler> &rows)
    {
        const Totals totals = sumPlain(rows);
        const qint64 shown[] = {totals.base, totals.tax, totals.commission, totals.clientGst, totals.commGst,
                                totals.base + totals.tax + totals.clientGst};
        for (int i = 0; i < 6; ++i)
            totalEdits[size_t(i)]->setText(PlainTravelerModel::amount(shown[i]));
    }

    void readRow(const PricedTraveler &row)
    {
        const qint64 amounts[] = {row.base, row.tax, row.commission, row.clientGst, row.commGst};
        for (int i = 0; i < 5; ++i)
            edits[size_t(i)]->setText(PlainTravelerModel::amount(amounts[i]));
    }

    QDialog dialog;
    PlainTravelerModel model;
    QTableView *list = nullptr;
    std::vector<QLineEdit *> edits;
    std::vector<QLineEdit *> totalEdits;
};

void BM_PlainQtPricingForm(benchmark::State &state)
{
    Reservation &r = reservation();
    std::vector<PricedTraveler> rows = r.plain;
    const QString expected = PlainTravelerModel::amount(sumPlain(r.plain).base + 1);
    for (auto _ : state) {
        const std::vector<PricedTraveler> loaded = rows;
        PlainPricingForm form(r.window.data(), rows);
        form.showTotals(rows);
        form.readRow(rows.front());
        form.list->selectRow(Travelers / 2);
        form.readRow(rows[Travelers / 2]);
        form.edits.front()->setText(centsText(baseOf(Travelers / 2) + 1));
        rows[Travelers / 2].base = qint64(std::llround(QLocale().toDouble(form.edits.front()->text()) * 100));
        form.model.rowChanged(Travelers / 2);
        form.showTotals(rows);
        if (form.totalEdits.front()->text() != expected) {
            state.SkipWithError("the plain form's total base is wrong");
            break;
        }
        rows = loaded;
    }
}

BENCHMARK(BM_PricingPageTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQtPricingForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainVectorTotals)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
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
    reporter.printRatio("reservation_pricing_plain_qt", "BM_PricingPageTotals", "BM_PlainQtPricingForm");
    std::fflush(stdout);
    Reservation &r = reservation();
    delete r.window.data();
    r.module.reset();
    r.factory.reset();
    r.session.reset();
    reservationHolder().reset();
    return 0;
}
