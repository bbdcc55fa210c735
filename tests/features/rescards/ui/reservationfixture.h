#pragma once

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmfarecodeclient.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/settings/client/cachesessionfixture.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "ui/tvlprofileedit.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QMdiArea>
#include <QPointer>
#include <QStringList>

#include <memory>

/// The agency settings a reservation test sets.
class ReservationTestSettings : public VelorSettingsSource
{
public:
    // Hands out a reference to the public member, so a test can change `values` after set-up and
    // the next call here sees the change.
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

/// Records every message; answers the close question with `closeAnswer` and Yes/No questions with `yes`.
class ReservationMessages final : public MessagePresenter
{
public:
    // Keeps the instance it displaces so the destructor can put it back. Two of these alive at
    // once must be destroyed in reverse order of creation, or the wrong presenter is left
    // installed.
    ReservationMessages() : m_previous(MessagePresenter::setInstance(this)) {}
    ~ReservationMessages() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { shown << text; }
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        // Recorded before answering, so questions and plain messages share one list in the order
        // they appeared.
        shown << text;
        return closeAnswer;
    }
    bool askYesNo(QWidget *, const QString &text) override
    {
        shown << text;
        return yes;
    }
    QStringList shown;
    QMessageBox::StandardButton closeAnswer = QMessageBox::No;
    bool yes = true;

private:
    MessagePresenter *m_previous;
};

/// The res card window's side of the return: each reopening is recorded.
class RecordingRescardOpener final : public RescardWindowOpener
{
public:
    RecordingRescardOpener() : m_previous(SetInstance(this)) {}
    ~RecordingRescardOpener() override { SetInstance(m_previous); }
    void OpenRescardWindow(qint64 rescardNo, TdmRescardClient *module, QWidget *, bool isNewRescard) override
    {
        // Stores one line per call, such as "7 module 0" for card 7 reopened with a module and not
        // as new. The module is reduced to present or absent, so a test cannot tell from this
        // which module was passed.
        calls << QStringLiteral("%1 %2 %3").arg(rescardNo).arg(module ? "module" : "none").arg(isNewRescard);
    }
    QStringList calls;

private:
    RescardWindowOpener *m_previous;
};

/// The back-office look-up answering a fixed booking.
class FixedBookingLookup final : public VaviRezezInvoiceLookup
{
public:
    FixedBookingLookup() : m_previous(SetInstance(this)) {}
    ~FixedBookingLookup() override { SetInstance(m_previous); }
    // Ignores both arguments. A test fills `booking` before the look-up; until then the answer is
    // a default-constructed booking.
    Booking GetVaviRezezInvoice(qint64, qint64) override { return booking; }
    Booking booking;

private:
    VaviRezezInvoiceLookup *m_previous;
};

/**
 * One agency's session with a saved res card of client 100 with two
 * travelers (ANN and BEN SMITH), and vendors: 200 a hotel (rate 10.00 %),
 * 201 without a rate, 202 with a rate of 0, 203 an airline "AC".
 */
class ReservationFixture : public CacheSessionFixture
{
protected:
    // The SQL literals in `SetUp` repeat 200 and 203, so a change to `HotelVendor` or `Airline`
    // must be made there as well.
    static constexpr qint64 Client = 100;
    static constexpr qint64 HotelVendor = 200;
    static constexpr qint64 NoRateVendor = 201;
    static constexpr qint64 ZeroRateVendor = 202;
    static constexpr qint64 Airline = 203;

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {"BOOKING", "ACTIVITY", "CHANGELOG", "RESCARD", "ATTACHMENT", "RESCARDRESERVATION",
                         "PROFILETRVLCAT", "HOMEHOST", "PROFILE"});
        // Dereferences `m_session`, so it has to follow `startSession`.
        grantEveryRecordRight(*m_session);
        seedProfile(Client, "I", "SMITH/ANN", "null", "null");
        seedProfile(HotelVendor, "V", "GRAND HOTEL", "1000", "null");
        seedProfile(NoRateVendor, "V", "NORATE TOURS", "null", "null");
        seedProfile(ZeroRateVendor, "V", "ZERO CARS", "0", "null");
        seedProfile(Airline, "V", "AIR CANADA", "500", "'AC'");
        // Needs the airline's row to exist already: an update that matches no row changes nothing
        // and raises no SQL error.
        run("update PROFILE set AIRLINENO = 14 where PROFILENO = 203");
        // Links the hotel vendor to travel category 2, the same category `buildRescard` gives the
        // reservation.
        run("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (200, 2, 1)");
        settings.values.agencyCurrCode = QStringLiteral("CAD");
        settings.values.dbCountryCode = TCountryCodeType::Ver_Canada;
        globalSettings.dmVelorSettings = &settings;
        selectProfile = CreateClientDM<TdmSelectProfileClient>(m_factory->dmDBConnection());
        // The context receives raw pointers while the fixture keeps ownership, so these objects
        // have to outlive a window opened with it.
        context.globalSettings = &globalSettings;
        context.selectProfile = selectProfile.get();
        context.connection = m_factory->dmDBConnection();
        fareCodes = CreateClientDM<TdmFareCodeClient>(m_factory->dmDBConnection());
        context.fareCodes = fareCodes.get();
        module = CreateClientDM<TdmRescardClient>(m_factory->dmDBConnection());
        // Set before `buildRescard`, so the card is created with the agency settings already in
        // reach of the module.
        module->SetGlobalSettings(&globalSettings);
        buildRescard();
        mdi.resize(1000, 700);
        // A child widget is not visible on screen until its parents are shown, so the area is
        // shown before a test opens a window in it.
        mdi.show();
    }

    void TearDown() override
    {
        // The window goes first because it works on the module and the clients released below. If
        // it has already closed, the `QPointer` is null and the delete does nothing. The clients
        // in turn go before the base class tears down the session they were created on.
        delete window.data();
        module.reset();
        fareCodes.reset();
        selectProfile.reset();
        CacheSessionFixture::TearDown();
    }

    static void seedProfile(qint64 no, const char *type, const char *name, const char *rate, const char *interfaceId)
    {
        // Rate and interface id are placed in the SQL unquoted, so callers pass "null" for SQL
        // null and bring their own quotes for text, as in "'AC'". Type and name are quoted here.
        // The rate is in hundredths of a percent: 1000 means 10.00 %.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, RATE1, INTERFACEID, "
                           "AGENCY_LINKNO) values (%1, '%2', '%3', %4, %5, 1)")
                .arg(no)
                .arg(QLatin1String(type), QLatin1String(name), QLatin1String(rate), QLatin1String(interfaceId)));
    }

    /// The res card with its two travelers and one Hotel reservation, saved and loaded again.
    void buildRescard()
    {
        module->NewResCard();
        module->GetMainQueryDataset().fieldByName("PROFILE_LINKNO").setAsLargeInt(Client);
        // Both travelers are posted before the reservation is added, so they exist when
        // `DefaultReservationPassengers` runs.
        for (const char *first : {"ANN", "BEN"}) {
            DataSet &pass = module->cdsResPass();
            pass.append();
            pass.fieldByName("PASSLASTNAME").setAsString("SMITH");
            pass.fieldByName("PASSFIRSTNAME").setAsString(QLatin1String(first));
            pass.fieldByName("PASSNAME").setAsString(QStringLiteral("SMITH/%1").arg(QLatin1String(first)));
            pass.post();
        }
        DataSet &res = module->cdsResvtn();
        res.append();
        res.fieldByName("VENDOR_LINKNO").setAsLargeInt(HotelVendor);
        res.fieldByName("VENDORNAME").setAsString("GRAND HOTEL");
        res.fieldByName("RESDATE").setAsDateTime(QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
        res.fieldByName("RESCONFSTATUS_LINKNO").setAsLargeInt(2);
        res.fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(2);
        res.fieldByName("CONFIRMATIONNUMBER").setAsString("H123");
        res.fieldByName("RECORDLOCATOR").setAsString("ABCDEF");
        res.fieldByName("PROMOID").setAsString("SPRING");
        res.fieldByName("GROUPID").setAsString("G1");
        res.fieldByName("GROUPRATECODE").setAsString("RC1");
        res.fieldByName("SOURCEOFBOOKING").setAsString("Phone");
        res.fieldByName("STATUS").setAsString("Held");
        res.fieldByName("INTER_LINKCODE").setAsString("D");
        res.fieldByName("DURATION").setAsInteger(3);
        res.fieldByName("NOOFUNITS").setAsInteger(1);
        res.fieldByName("NOOFPAX").setAsInteger(2);
        res.fieldByName("CHARGEDAS").setAsInteger(1);
        res.fieldByName("ISSUEDTHROUGHARC").setAsString("N");
        res.fieldByName("INVOICEOUTOFKSP").setAsString("N");
        res.fieldByName("ALLOWMULTICURRENCY").setAsString("N");
        // Amounts are in cents and percentages in hundredths of a percent, and they agree with
        // each other: 13.00 % of 450.00 is the tax of 58.50, and 10.00 % is the commission of
        // 45.00. The 5.00 % GST gives 22.50 on the base and 2.25 on the commission. Tests count on
        // these figures, so change them together.
        res.fieldByName("TOTALBASE").setAsAmount(Currency::fromCents(45000));
        res.fieldByName("TOTALTAX").setAsAmount(Currency::fromCents(5850));
        res.fieldByName("TOTALTAXPERCENT").setAsLargeInt(1300);
        res.fieldByName("TOTALCOMMISSION").setAsAmount(Currency::fromCents(4500));
        res.fieldByName("TOTALCOMMPERCENT").setAsLargeInt(1000);
        res.fieldByName("INCLUDEGST").setAsString("Y");
        res.fieldByName("CLIENTGSTAMT").setAsAmount(Currency::fromCents(2250));
        res.fieldByName("CLIENTGSTRATE").setAsLargeInt(500);
        res.fieldByName("COMMGSTAMT").setAsAmount(Currency::fromCents(225));
        res.fieldByName("ITEMIZEPRINTOPTION").setAsInteger(1);
        res.fieldByName("TIDEWIRECREATED").setAsString("N");
        res.post();
        module->DefaultReservationPassengers();
        // Read before saving because it is the key for loading the card again below.
        rescardNo = module->RescardNo();
        module->ApplyUpdates(QStringLiteral("Res Card"));
        // Reloading makes tests start from stored values instead of pending edits.
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
        reservationNo = module->cdsResvtn().fieldByName("RESERVATIONNO").asLargeInt();
    }

    // Builds a new hand-over on each call, since opening a window takes ownership of it.
    // `RescardDM` inside it is a plain pointer; the module stays with the fixture.
    std::unique_ptr<TRescardInfoForReservation> info()
    {
        auto handOver = std::make_unique<TRescardInfoForReservation>();
        handOver->RescardNo = rescardNo;
        handOver->ProfileNo = Client;
        handOver->ProfileType = QStringLiteral("I");
        handOver->RescardDM = module.get();
        handOver->ReservationNo = reservationNo;
        return handOver;
    }

    TfmReservation *openExisting()
    {
        // `window` tracks just the window opened last, and that is the one `TearDown` deletes.
        window = TfmReservation::ShowReservation(context, &mdi, info());
        return window;
    }

    TfmReservation *openNew(qint64 defaultVendor = 0, int defaultCategory = 0, qint64 defaultBase = 0)
    {
        auto handOver = info();
        // The defaults have to be set before the move, which leaves `handOver` empty. The
        // hand-over still carries the existing reservation's number from `info`.
        handOver->DefaultVendor = defaultVendor;
        handOver->DefaultTravelCategory = defaultCategory;
        handOver->DefaultBaseAmount = defaultBase;
        window = TfmReservation::ShowNewReservation(context, &mdi, std::move(handOver));
        return window;
    }

    // Dereferences `window`, so a window must be open.
    TfrResvtnGeneral &general() { return *window->frResGeneral(); }

    /// Every column of the current reservation, by name, with its travelers' rows.
    QStringList snapshot(bool withModified = true)
    {
        QStringList lines;
        DataSet &res = module->cdsResvtn();
        lines << QStringLiteral("rows %1").arg(res.recordCount());
        // Moves the cursors of both datasets and does not restore them; a caller that needs a
        // particular row must position it again.
        for (res.first(); !res.eof(); res.next()) {
            for (int i = 0; i < res.fieldCount(); ++i) {
                const Field &field = res.field(i);
                // Lets two snapshots compare equal when the modification stamp is the one
                // difference.
                if (!withModified && field.fieldName() == QLatin1String("LASTMODIFIEDDATE"))
                    continue;
                // A nested dataset has no single text value; the travelers are listed separately
                // below.
                if (field.dataType() == ftDataSet)
                    continue;
                // Null is spelled out to keep it apart from an empty string: "PROMOID=<null>"
                // against "PROMOID=".
                lines << field.fieldName() + u'=' + (field.isNull() ? QStringLiteral("<null>") : field.asString());
            }
            DataSet &pass = module->cdsResvtnPass();
            // Lists the traveler link alone, so a changed price on a traveler row does not show in
            // the snapshot.
            for (pass.first(); !pass.eof(); pass.next())
                lines << QStringLiteral("  traveler %1").arg(pass.fieldByName("RESCARDPASSENGER_LINKNO").asLargeInt());
        }
        return lines;
    }

    QString stored(const char *column)
    {
        // Queries the table itself, so edits still pending in `module` appear after `ApplyUpdates`
        // and not before. Amounts come back as cents, for example "48000" for 480.00.
        return value(QStringLiteral("select %1 from RESCARDRESERVATION where RESERVATIONNO = %2")
                         .arg(QLatin1String(column))
                         .arg(reservationNo))
            .toString();
    }

    // Declared before `globalSettings`, which points to it, so it is destroyed later.
    ReservationTestSettings settings;
    TKSGlobalSettings globalSettings;
    std::unique_ptr<TdmSelectProfileClient> selectProfile;
    /// The fare codes as the application cache keeps them: read once.
    std::unique_ptr<TdmFareCodeClient> fareCodes;
    std::unique_ptr<TdmRescardClient> module;
    ReservationContext context;
    QMdiArea mdi;
    QPointer<TfmReservation> window;
    // As members, the doubles are in place before `SetUp` and stay until after `TearDown`, so
    // messages raised while the window is being deleted are still caught.
    ReservationMessages messages;
    RecordingRescardOpener opener;
    qint64 rescardNo = 0;
    qint64 reservationNo = 0;
};
