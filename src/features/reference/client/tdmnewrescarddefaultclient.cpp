/*
 * Loads the res card settings row into a shared defaults object and saves it together with the
 * more-field defaults. A load fills the settings first and then has the owned more-field module
 * fill its list in the same object. A save collects the pending changes of both datasets, hands
 * them to the server in one call, and only after success merges them and loads everything again.
 */
#include "features/reference/client/tdmnewrescarddefaultclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/savechanges.h"
#include "features/reference/client/tdmnewrescardmorefielddefaultclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmnewrescarddefaultserver.h"
#include "remote/remotemethodcatalogue.h"


namespace NewRescardDefaultCols = ReferenceTables::NewRescardDefaultCols;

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
    // The module gets a raw pointer to the defaults object. That object is never replaced, and
    // m_defaults is declared before m_moreFields, so it is destroyed after the module that points
    // to it.
    if (!m_moreFields) {
        m_moreFields = CreateClientDM<TdmNewResCardMoreFieldDefaultClient>(&DMAppServerClient());
        m_moreFields->SetNewRescardDefaults(&NewRescardDefaults());
    }
    return *m_moreFields;
}

void TdmNewRescardDefaultClient::LoadNewRescardDefault()
{
    // The query runs before the reset, so if Load throws, the previously loaded defaults stay as
    // they were. The caller prepares the settings query beforehand, as SaveNewRescardDefault does.
    Load();
    TNewRescardDefaults &defaults = NewRescardDefaults();
    defaults.ResetValues();
    DataSet &rows = GetMainQueryDataset();
    if (rows.isActive() && rows.recordCount() > 0) {
        auto value = [&rows](ColumnName column) { return rows.valueAt(0, rows.fieldByName(column)); };
        // Flags are set only by an exact 'Y'; numbers without a value read as 0.
        auto flag = [&value](ColumnName column) { return value(column).toString() == QLatin1String("Y"); };
        // Once a row exists, its columns replace the reset values even when they are null: a null
        // BOOKINGSTATUS gives 0, and a null or lowercase 'y' flag gives false.
        auto number = [&value](ColumnName column) { return value(column).toInt(); };
        defaults.ResCycle = value(NewRescardDefaultCols::RESCYCLE).toString();
        defaults.DefProfPass = flag(NewRescardDefaultCols::DEFALLPROFPASSENGER);
        defaults.DefResTab = number(NewRescardDefaultCols::DEFAULTTAB);
        defaults.BookingStatus = number(NewRescardDefaultCols::BOOKINGSTATUS);
        defaults.TravelCategory = number(NewRescardDefaultCols::TRAVELCATEGORY);
        defaults.FilterVenProf = flag(NewRescardDefaultCols::FILTERVENDORPROF);
        defaults.FilterProvProf = flag(NewRescardDefaultCols::FILTERPROVPROF);
        defaults.DefaultSPName = flag(NewRescardDefaultCols::DEFAULTSPNAME);
        defaults.DefaultInvOutOfKSP = flag(NewRescardDefaultCols::DEFAULTINVOUTOFKSP);
        defaults.PrintItinAddrHotel = flag(NewRescardDefaultCols::PRINTITINADDRHOTEL);
        defaults.PrintItinAddrCar = flag(NewRescardDefaultCols::PRINTITINADDRCAR);
        defaults.PrintItinAddrIns = flag(NewRescardDefaultCols::PRINTITINADDRINS);
        defaults.PrintItinAddrMisc = flag(NewRescardDefaultCols::PRINTITINADDRMISC);
        defaults.PrintItinAddrTour = flag(NewRescardDefaultCols::PRINTITINADDRTOUR);
        defaults.PrintItinAddrTrans = flag(NewRescardDefaultCols::PRINTITINADDRTRANSPO);
        defaults.CruiseItinByDate = flag(NewRescardDefaultCols::CRUISEITINSORTBYDATE);
        defaults.ItemPrintOption = number(NewRescardDefaultCols::ITEMIZEPRINTOPTION);
        defaults.AutoLaunchTidewire = flag(NewRescardDefaultCols::AUTOLAUNCHTIDEWIRE);
        // A stored time switches the alarms on; without one they stay off at midnight.
        const QVariant reminderTime = value(NewRescardDefaultCols::PAYMENTREMINDERTIME);
        // The flag, not the time, tells whether alarms are on. A stored 00:00 gives on at
        // midnight, while a null gives off with the same time.
        defaults.CreatePaymentRemindersWithAlarms = !reminderTime.isNull() && reminderTime.isValid();
        defaults.PaymentReminderTime = defaults.CreatePaymentRemindersWithAlarms ? reminderTime.toTime() : QTime(0, 0);
        defaults.AutoReminderTWPNR = flag(NewRescardDefaultCols::AUTOREMINDERTW);
        defaults.DefHostCode = value(NewRescardDefaultCols::DEFHOMEHOST_LINKNO).toLongLong();
    }
    // Done outside the row check, because more-field defaults can exist without a settings row.
    // Only this module is prepared here; the settings query was already run above.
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
    // Checked before any changes are collected, so a connection without the in-process module
    // fails with both datasets untouched.
    if (!server) {
        throw SaveChangesFailure(Exception(RemoteMethodCatalogue::notServedMessage(
            QStringLiteral("TdmNewRescardDefaultServer.ApplyNewRescardDefaults"))));
    }
    DataSet settingsDelta;
    DataSet moreFieldDelta;
    // The changes are gathered into separate datasets, and the edited rows are not marked as saved
    // until the merges below.
    TakePendingChanges(settingsRows, settingsDelta);
    TakePendingChanges(moreFieldRows, moreFieldDelta);
    try {
        // Repeat::Never because running a save a second time could apply the same inserts and
        // updates twice.
        RunDSMethod(
            QStringLiteral("TdmNewRescardDefaultClient.SaveNewRescardDefault"),
            [&] { server->ApplyNewRescardDefaults(settingsDelta, moreFieldDelta); }, Repeat::Never);
    } catch (const std::exception &error) {
        // The server's error is wrapped so the caller sees one kind of save failure. Neither merge
        // has run at this point, so the user can correct the rows and save again.
        throw SaveChangesFailure(error);
    }
    // Both merges wait for the single server call to succeed. Merging either one earlier would
    // drop its pending changes although nothing had been stored.
    MergeSavedChanges(settingsRows);
    MergeSavedChanges(moreFieldRows);
    // Reading back replaces temporary keys with the stored ones and brings the shared defaults
    // object in line with what was saved. The settings query is prepared here because
    // LoadNewRescardDefault does not do it.
    PrepareQuery();
    LoadNewRescardDefault();
}

qint64 TdmNewRescardDefaultClient::InsertNewRescardDefault()
{
    return InsertRow();
}
