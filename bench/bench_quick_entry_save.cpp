// Saving a new profile from the quick entry (offscreen form, its client module and the profile server
// module in process), against the same INSERTs through the bare Firebird OO API with the statements
// prepared once. Each save: the profile, its address with 3 address instances, 4 communications,
// 2 special dates, 3 marketing rows and a primary traveler with 2 communications.
// Ends with the line "ratio quick_entry_save: <quick entry/bare API>".
//
// The database is made anew in a temporary folder on each run.

#include <QLabel>

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/profiles/ui/tfrprofquickentrycomm.h"
#include "features/profiles/ui/tfrprofquickentrymark.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Saves = 200;

using BenchDatabase::databasePath;

class Settings final : public VelorSettingsSource
{
public:
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

/// Every message is answered without a window.
class SilentMessages final : public MessagePresenter
{
public:
    void showError(QWidget *, const QString &text) override { throw std::runtime_error(text.toStdString()); }
    void showInformation(QWidget *, const QString &text) override { throw std::runtime_error(text.toStdString()); }
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &) override { return QMessageBox::Yes; }
};

/// The quick entry on a logged-in client of the benchmark's database.
struct QuickEntry
{
    QuickEntry()
        : session(QStringLiteral("quickentry"), databasePath(), Agency, grantEveryProfileRight)
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        settings.values.defPhoneMarkPerm = 1;
        globalSettings.dmVelorSettings = &settings;
        login.SetAccess(TLoginSecurity::AccessKind::ComProf, TSecAccessTypes(TSecAccessType::atRead) | TSecAccessType::atWrite);
        login.SetProfTabs(TLoginSecurity::ProfileKind::Commercial, ProfileTabTypes::fromBits(0x003E3CFF));
        login.SetLoginName(QStringLiteral("AGENT1"));
        context.connection = &manager;
        context.login = &login;
        context.globalSettings = &globalSettings;
        rules = std::make_unique<TdmProfileMandatoryClient>(&manager);
        TProfManditoryField &r = rules->GetProfMandatory(TProfType::ptCommercial);
        r.Reset();
        for (ProfField field : {ProfField::PrimPhoneNo, ProfField::PrimFAXNo, ProfField::PrimEmailAddr,
                                ProfField::PrimWebAddr, ProfField::SpecialDate1, ProfField::SpecialDate2})
            r.SetFlag(field, QStringLiteral("O"));
        r.Marketing().Add(1, QStringLiteral("O"));
        categories.AddCat(QStringLiteral("Interests"), 1, 1);
        for (int i = 1; i <= 3; ++i)
            codes.Add(100 + i, 1, i, 1, QStringLiteral("Code %1").arg(i), QString(), TCheckedState::csNotChecked, 0);
        sources.rules = rules.get();
        sources.marketingCategories = &categories;
        sources.marketingCodes = &codes;
        sources.moreFieldCats = &moreCats;
        sources.moreFieldItems = &moreItems;
        sources.commDefaults.countryCode = QStringLiteral("1");
        sources.commDefaults.areaCode = QStringLiteral("212");
    }

    /// A filled form on its traveler page, ready for OK.
    TfmProfQuickEntryDSP *fill(int round)
    {
        auto *form = TfmBaseProfile::NewProfile<TfmProfQuickEntryDSP>(context, QStringLiteral("C"), sources);
        form->InitializeNewRecord();
        form->edProfileName->setText(QStringLiteral("Northwind %1").arg(round));
        form->edLastName->setText(QStringLiteral("Brown"));
        form->edFirstName->setText(QStringLiteral("Ann"));
        form->edAddress1->setText(QStringLiteral("%1 Harbour Street").arg(round));
        form->cbCity->setCurrentText(QStringLiteral("Port"));
        TfrProfQuickEntryComm *comm = form->Comm();
        comm->edNumberPhone->setText(QStringLiteral("555-0101"));
        comm->edNumberFax->setText(QStringLiteral("555-0102"));
        comm->edEmail->setText(QStringLiteral("info@northwind.example"));
        comm->edWeb->setText(QStringLiteral("northwind.example"));
        for (int row = 1; row <= 2; ++row) {
            const QString n = QString::number(row);
            form->gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth") + n)->setCurrentIndex(row * 3);
            form->gbSpecialDates->findChild<QLineEdit *>(QStringLiteral("edDay") + n)->setText(QStringLiteral("12"));
        }
        QListWidget *checks = form->Mark()->Groups().Items(0)->CheckListBox();
        for (int i = 0; i < checks->count(); ++i)
            checks->item(i)->setCheckState(Qt::Checked);
        form->NextOKClick();
        form->edTravPhone->setText(QStringLiteral("555-0199"));
        form->edTravEmail->setText(QStringLiteral("ann@northwind.example"));
        return form;
    }

    BenchSession session;
    TDMAppServerClient manager;
    Settings settings;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    ProfileFormContext context;
    std::unique_ptr<TdmProfileMandatoryClient> rules;
    TMarkCatList categories;
    TMarketingList codes;
    TMoreFieldsCats moreCats;
    TMoreFieldItemsList moreItems;
    QuickEntrySources sources;
};

void BM_QuickEntrySave(benchmark::State &state)
{
    SilentMessages messages;
    MessagePresenter *previous = MessagePresenter::setInstance(&messages);
    QuickEntry entry;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TfmProfQuickEntryDSP *form = entry.fill(++round);
        state.ResumeTiming();
        form->NextOKClick();
        state.PauseTiming();
        if (!form->SaveOccurred())
            state.SkipWithError("the quick entry did not save");
        delete form;
        state.ResumeTiming();
    }
    MessagePresenter::setInstance(previous);
}

/// One INSERT prepared once; its parameters bound as text, which the server converts to each column's type.
class BareInsert
{
public:
    BareInsert(Firebird::ThrowStatusWrapper &status, Firebird::IAttachment *attachment,
               Firebird::ITransaction *transaction, const char *sql)
        : m_status(status)
    {
        using namespace Firebird;
        m_statement = attachment->prepare(&status, transaction, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *described = m_statement->getInputMetadata(&status);
        IMetadataBuilder *builder = described->getBuilder(&status);
        m_count = described->getCount(&status);
        for (unsigned i = 0; i < m_count; ++i) {
            builder->setType(&status, i, SQL_VARYING + 1);
            builder->setLength(&status, i, 200);
            builder->setCharSet(&status, i, 0);
        }
        m_meta = builder->getMetadata(&status);
        builder->release();
        described->release();
        m_buffer.resize(m_meta->getMessageLength(&status));
    }
    ~BareInsert()
    {
        // Never throws: it may run while a failure unwinds.
        Firebird::IStatus *raw = Firebird::fb_get_master_interface()->getStatus();
        Firebird::CheckStatusWrapper quiet(raw);
        m_meta->release();
        m_statement->free(&quiet);
        raw->dispose();
    }
    BareInsert(const BareInsert &) = delete;
    BareInsert &operator=(const BareInsert &) = delete;

    void run(Firebird::ITransaction *transaction, const std::vector<std::string> &values)
    {
        for (unsigned i = 0; i < m_count; ++i) {
            auto *value = reinterpret_cast<paramvary *>(m_buffer.data() + m_meta->getOffset(&m_status, i));
            value->vary_length = ISC_USHORT(values[i].size());
            std::memcpy(value->vary_string, values[i].data(), values[i].size());
            *reinterpret_cast<short *>(m_buffer.data() + m_meta->getNullOffset(&m_status, i)) = 0;
        }
        m_statement->execute(&m_status, transaction, m_meta, m_buffer.data(), nullptr, nullptr);
    }

private:
    Firebird::ThrowStatusWrapper &m_status;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_meta = nullptr;
    std::vector<unsigned char> m_buffer;
    unsigned m_count = 0;
};

void bareInserts(benchmark::State &state);

void BM_BareInsertsPrepared(benchmark::State &state)
{
    try {
        bareInserts(state);
    } catch (const Firebird::FbException &error) {
        char text[1024];
        Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, error.getStatus());
        state.SkipWithError(text);
    }
}

void bareInserts(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IStatus *rawStatus = master->getStatus();
    ThrowStatusWrapper status(rawStatus);
    IAttachment *attachment = bareAttach(status, databasePath());
    ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
    BareInsert profile(status, attachment, transaction,
                       "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, ISACTIVE, "
                       "PREFERREDVENDOR, CREATIONDATE, CREATEBY, MODIFYBY, MODIFYDATETIME, AGENCY_LINKNO) values "
                       "(?, 'C', ?, ?, ?, 'Y', 'N', current_date, ?, ?, current_timestamp, 1)");
    BareInsert address(status, attachment, transaction,
                       "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) values (?, ?, ?, ?, 1)");
    BareInsert instance(status, attachment, transaction,
                        "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values "
                        "(?, ?, ?, 1)");
    BareInsert profileComm(status, attachment, transaction,
                           "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, "
                           "PERMITMARKET, SORTNO, ISVALID, AGENCY_LINKNO) values (?, ?, 'Y', ?, ?, ?, ?, 'Y', 1)");
    BareInsert specialDate(status, attachment, transaction,
                           "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, AGENCY_LINKNO) values "
                           "(?, ?, ?, 1)");
    BareInsert marketing(status, attachment, transaction,
                         "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values "
                         "(?, ?, 'Y', 1)");
    BareInsert passenger(status, attachment, transaction,
                         "insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values "
                         "(?, ?, ?, ?, 1)");
    BareInsert link(status, attachment, transaction,
                    "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO) "
                    "values (?, ?, 'Y', 0, 1)");
    BareInsert travelerComm(status, attachment, transaction,
                            "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, "
                            "PERMITMARKET, SORTNO, ISVALID, AGENCY_LINKNO) values (?, ?, 'Y', ?, ?, 'N', ?, 'Y', 1)");
    transaction->commit(&status);
    long long key = 50'000'000;
    int round = 0;
    for (auto _ : state) {
        ++round;
        ITransaction *save = attachment->startTransaction(&status, 0, nullptr);
        const std::string profileNo = std::to_string(++key);
        const std::string addressNo = std::to_string(++key);
        const std::string name = "Northwind " + std::to_string(round);
        profile.run(save, {profileNo, name, "Brown", "Ann", "AGENT1", "AGENT1"});
        address.run(save, {addressNo, profileNo, std::to_string(round) + " Harbour Street", "Port"});
        for (const char *type : {"1", "2", "3"})
            instance.run(save, {profileNo, type, addressNo});
        const char *const values[] = {"+1 (212) 555-0101", "+1 (212) 555-0102", "info@northwind.example",
                                      "northwind.example"};
        for (int type = 1; type <= 4; ++type)
            profileComm.run(save, {std::to_string(++key), profileNo, std::to_string(type), values[type - 1],
                                   type == 2 ? "Y" : "N", std::to_string(type)});
        specialDate.run(save, {std::to_string(++key), profileNo, "0312"});
        specialDate.run(save, {std::to_string(++key), profileNo, "0612"});
        for (const char *code : {"101", "102", "103"})
            marketing.run(save, {profileNo, code});
        const std::string passengerNo = std::to_string(++key);
        passenger.run(save, {passengerNo, "Brown/Ann", "Brown", "Ann"});
        link.run(save, {profileNo, passengerNo});
        travelerComm.run(save, {std::to_string(++key), passengerNo, "2", "+1 (212) 555-0199", "5"});
        travelerComm.run(save, {std::to_string(++key), passengerNo, "3", "ann@northwind.example", "6"});
        save->commit(&status);
    }
    attachment->detach(&status);
    rawStatus->dispose();
}

BENCHMARK(BM_QuickEntrySave)->Iterations(Saves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInsertsPrepared)->Iterations(Saves)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window positions the form keeps go to the run's own folder, not the user's.
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path() + QStringLiteral("/config")));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    if (!BenchReport::start(argc, argv))
        return 1;
    if (!BenchDatabase::prepareInFolder(folder, [&] {
            databasePath() = folder.path() + QStringLiteral("/quickentry.fdb");
            FbAttachment attachment;
            BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
        }))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("quick_entry_save", "BM_QuickEntrySave", "BM_BareInsertsPrepared");
    return 0;
}
