#include "features/reference/client/tdmnewrescarddefaultclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/tdmnewrescardmorefielddefaultclient.h"
#include "features/reference/client/savechanges.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/reference/server/referencetables.h"
#include "features/reference/server/tdmnewrescarddefaultserver.h"
#include "remote/remotemethodcatalogue.h"


TdmNewRescardDefaultClient::TdmNewRescardDefaultClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::NewRescardDefault)
{
}

TdmNewRescardDefaultClient::~TdmNewRescardDefaultClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmNewRescardDefaultClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmNewRescardDefaultServer>();
}

TNewRescardDefaults &TdmNewRescardDefaultClient::NewRescardDefaults()
{
    if (!m_defaults)
        m_defaults = std::make_unique<TNewRescardDefaults>();
    return *m_defaults;
}

TdmNewResCardMoreFieldDefaultClient &TdmNewRescardDefaultClient::dmNewResCardMoreFieldDefault()
{
    if (!m_moreFields) {
        m_moreFields = CreateClientDM<TdmNewResCardMoreFieldDefaultClient>(&DMAppServerClient());
        m_moreFields->SetNewRescardDefaults(&NewRescardDefaults());
    }
    return *m_moreFields;
}

void TdmNewRescardDefaultClient::LoadNewRescardDefault()
{
    Load();
    TNewRescardDefaults &defaults = NewRescardDefaults();
    defaults.ResetValues();
    DataSet &rows = GetMainQueryDataset();
    if (rows.isActive() && rows.recordCount() > 0) {
        auto value = [&rows](const char *column) {
            return rows.valueAt(0, rows.fieldByName(QLatin1String(column)));
        };
        // Flags are set only by an exact 'Y'; numbers without a value read as 0.
        auto flag = [&value](const char *column) { return value(column).toString() == QLatin1String("Y"); };
        auto number = [&value](const char *column) { return value(column).toInt(); };
        defaults.ResCycle = value("RESCYCLE").toString();
        defaults.DefProfPass = flag("DEFALLPROFPASSENGER");
        defaults.DefResTab = number("DEFAULTTAB");
        defaults.BookingStatus = number("BOOKINGSTATUS");
        defaults.TravelCategory = number("TRAVELCATEGORY");
        defaults.FilterVenProf = flag("FILTERVENDORPROF");
        defaults.FilterProvProf = flag("FILTERPROVPROF");
        defaults.DefaultSPName = flag("DEFAULTSPNAME");
        defaults.DefaultInvOutOfKSP = flag("DEFAULTINVOUTOFKSP");
        defaults.PrintItinAddrHotel = flag("PRINTITINADDRHOTEL");
        defaults.PrintItinAddrCar = flag("PRINTITINADDRCAR");
        defaults.PrintItinAddrIns = flag("PRINTITINADDRINS");
        defaults.PrintItinAddrMisc = flag("PRINTITINADDRMISC");
        defaults.PrintItinAddrTour = flag("PRINTITINADDRTOUR");
        defaults.PrintItinAddrTrans = flag("PRINTITINADDRTRANSPO");
        defaults.CruiseItinByDate = flag("CRUISEITINSORTBYDATE");
        defaults.ItemPrintOption = number("ITEMIZEPRINTOPTION");
        defaults.AutoLaunchTidewire = flag("AUTOLAUNCHTIDEWIRE");
        // A stored time switches the alarms on; without one they stay off at midnight.
        const QVariant reminderTime = value("PAYMENTREMINDERTIME");
        defaults.CreatePaymentRemindersWithAlarms = !reminderTime.isNull() && reminderTime.isValid();
        defaults.PaymentReminderTime = defaults.CreatePaymentRemindersWithAlarms ? reminderTime.toTime() : QTime(0, 0);
        defaults.AutoReminderTWPNR = flag("AUTOREMINDERTW");
        defaults.DefHostCode = value("DEFHOMEHOST_LINKNO").toLongLong();
    }
    TdmNewResCardMoreFieldDefaultClient &moreFields = dmNewResCardMoreFieldDefault();
    moreFields.PrepareQuery();
    moreFields.LoadNewResCardMoreFields();
}

void TdmNewRescardDefaultClient::SaveNewRescardDefault()
{
    DataSet &settingsRows = GetMainQueryDataset();
    DataSet &moreFieldRows = dmNewResCardMoreFieldDefault().GetMainQueryDataset();
    // Both deltas go to one server operation, which stores them in one transaction; it has no remote form.
    auto *server = dynamic_cast<TdmNewRescardDefaultServer *>(LocalAppServer());
    if (!server) {
        throw SaveChangesFailure(Exception(RemoteMethodCatalogue::notServedMessage(
            QStringLiteral("TdmNewRescardDefaultServer.ApplyNewRescardDefaults"))));
    }
    DataSet settingsDelta;
    DataSet moreFieldDelta;
    TakePendingChanges(settingsRows, settingsDelta);
    TakePendingChanges(moreFieldRows, moreFieldDelta);
    try {
        RunDSMethod(
            QStringLiteral("TdmNewRescardDefaultClient.SaveNewRescardDefault"),
            [&] { server->ApplyNewRescardDefaults(settingsDelta, moreFieldDelta); }, Repeat::Never);
    } catch (const std::exception &error) {
        throw SaveChangesFailure(error);
    }
    MergeSavedChanges(settingsRows);
    MergeSavedChanges(moreFieldRows);
    PrepareQuery();
    LoadNewRescardDefault();
}

qint64 TdmNewRescardDefaultClient::InsertNewRescardDefault()
{
    return InsertRow();
}
