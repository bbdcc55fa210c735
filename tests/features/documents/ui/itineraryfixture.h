/*
 * Builds a res card row by row through one client module, saves it, loads it into a second module
 * and turns the loaded card into document text that tests can compare. Tests add travelers first,
 * then each reservation with its providers and their segments, because each helper works on the
 * row that the one before left current. saveAndLoad() fills m_loaded, which the document forms
 * read, so it has to run before a form is made. The text then goes through SaveToFile and is
 * compared directly, by its words, or with a golden file.
 */
#pragma once

#include "features/documents/ui/tfmbaseitinrep.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"

#include "client/clientmodulefixture.h"
#include "data/currency.h"
#include "data/dataset/field.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

/// An itinerary body as the reservation-order document walks it: each reservation, its providers and their itineraries.
class TfmWalkItinRep final : public TfmBaseItinRep
{
    Q_OBJECT

public:
    using TfmBaseItinRep::TfmBaseItinRep;

protected:
    // Walks three levels by moving the datasets' current rows. No filter is set here, so the walk
    // relies on the provider and segment datasets following the current reservation and provider.
    void PrintBody(ReportCanvas &report) override
    {
        DataSet &reservations = dmRes()->cdsResvtn();
        for (reservations.first(); !reservations.eof(); reservations.next()) {
            report.RestoreTabs(2);
            PrintReservation(report);
            DataSet &providers = dmRes()->cdsResvtnProv();
            for (providers.first(); !providers.eof(); providers.next()) {
                PrintProvider(report);
                // A provider whose segments hold no places keeps its printed block but gets no
                // table, and no closing empty line either.
                if (!HasItineraryPlaces(dmRes()->cdsProvItin()))
                    continue;
                const bool byDate =
                    providers.fieldByName(RescardsTables::RescardProviderCols::SORTITINBYDATE).asString() == u"Y";
                LoadProviderItinerary(byDate);
                // Trackers carry state from row to row, so they start afresh for each provider;
                // otherwise its first row would be judged against the last row of the provider
                // before.
                ResetItineraryTrackers();
                report.NewLine();
                if (byDate)
                    SetItineraryTabs(report, true);
                for (size_t row = 0; row < dsProvItin().size(); ++row) {
                    SetItineraryRow(row);
                    PrintItineraryRow(report, byDate);
                }
                // A row can leave the output part way along a line, with TabNo above zero. That
                // line is ended first, so the NewLine after it gives the gap below the table.
                if (TabNo > 0)
                    report.NewLine();
                report.NewLine();
            }
        }
    }
};

/*
 * Res cards written through the res card module on a fresh agency database and loaded again
 * through a second module, as the res card window holds them when it prints a trip document.
 * Dates and times print in US English.
 */
class ItineraryFixture : public ClientModuleFixture
{
protected:
    using Values = std::initializer_list<std::pair<const char *, QVariant>>;

    // Keys of the profiles that SetUp inserts. They lie within 5000050000 to 5000050999, the range
    // SetUp clears; a key outside it would still be there on the next run and collide with the
    // insert.
    static constexpr qint64 Client = 5000050101;
    static constexpr qint64 Agent = 5000050105;
    static constexpr qint64 Vendor = 5000050111;

    // Settings held in memory. Callers read them through the const interface, while values() lets
    // setCountry() change the same object after the modules have been given it.
    class FixedSettings : public VelorSettingsSource
    {
    public:
        FixedSettings() { m_values.agencyCurrCode = QStringLiteral("USD"); }
        const VelorSettingsValues &velorSettingsValues() const override { return m_values; }
        VelorSettingsValues &values() { return m_values; }

    private:
        VelorSettingsValues m_values;
    };

    // The order matters: old cards go before the profiles they refer to, the country is stored
    // before the client connects, and the settings source is attached before newCard() hands the
    // settings to a module.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        for (const char *table : {"CHANGELOG", "ACTIVITY", "RESCARDRESERVATION", "RESCARD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run(QStringLiteral("delete from PROFILE where PROFILENO between 5000050000 and 5000050999"));
        setCountry(1);
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values "
                 "(5000050101, 'I', 'Client, Ada', 'Ada', 'Client', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                 "(5000050105, 'A', 'Di Seller', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                 "(5000050111, 'V', 'Harbour Travel', 1)",
             })
            run(QString::fromUtf8(sql));
        connectClient(1);
        m_settings.dmVelorSettings = &m_settingsSource;
        newCard();
    }

    // Both modules were created from the client's manager, so they are released before the client
    // disconnects. The default locale is process-wide and has to be put back for other tests.
    void TearDown() override
    {
        m_loaded.reset();
        m_module.reset();
        disconnectClient();
        QLocale::setDefault(QLocale::system());
    }

    /// The database's country edition (1 the US, 5 Australia).
    void setCountry(int country)
    {
        // The country is kept in two places, the settings in memory and the database row, and both
        // are set so that they agree. The statement updates an existing row, so it can be called
        // again in the middle of a test.
        m_settingsSource.values().dbCountryCode = TCountryCodeType(country);
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, APPTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (39, '%1', 2000, 1) matching (AGENCY_LINKNO, FIELDNO)")
                .arg(country));
    }

    // Starts a card in a new module, which replaces the former one. The module gets its settings
    // before NewResCard() runs.
    void newCard()
    {
        m_module = CreateClientDM<TdmRescardClient>(m_manager.get());
        m_module->SetGlobalSettings(&m_settings);
        m_module->NewResCard();
        put(m_module->GetMainQueryDataset(),
            {{"PROFILE_LINKNO", Client}, {"CREATEAGENT_LINKNO", Agent}, {"TRIPTITLE", QStringLiteral("Island Summer")},
             {"BILLTOADDRESS", QStringLiteral("Ada Client\n1 Main Street\nSpringfield IL 62701")}});
    }

    /// Sets the fields of the current row: money in whole hundredths, date-times as given.
    static void put(DataSet &rows, Values values)
    {
        // A row just appended is already open for input, so edit() is called for a row at rest
        // only. This lets the same method fill new rows and change posted ones.
        if (rows.state() == DataSetState::Browse)
            rows.edit();
        for (const auto &[name, value] : values) {
            Field &field = rows.fieldByName(QString::fromLatin1(name));
            // The field decides how a number is read: 4000 put in a money field is 40.00, while 2
            // put in a plain field stays 2.
            if (field.isMoney())
                field.setAsAmount(Currency::fromCents(value.toLongLong()));
            else if (value.typeId() == QMetaType::QDateTime)
                field.setAsDateTime(value.toDateTime());
            else
                field.setValue(value);
        }
        rows.post();
    }

    static void append(DataSet &rows, Values values)
    {
        rows.append();
        put(rows, values);
    }

    // The year is fixed, so the printed dates in golden files do not move: at(3, 1, 9, 15) is 1
    // March 2027, 9:15.
    static QDateTime at(int month, int day, int hour = 0, int minute = 0)
    {
        return QDateTime(QDate(2027, month, day), QTime(hour, minute));
    }

    // Call this before reservation(), which puts on a reservation the travelers the card has by
    // then. "Client" and "Ada" give the PASSNAME "Client/Ada".
    void traveler(const QString &last, const QString &first)
    {
        append(m_module->cdsResPass(), {{"PASSLASTNAME", last}, {"PASSFIRSTNAME", first}, {"PASSNAME", last + u'/' + first}});
    }

    /// A reservation of `category` with `status` and its fields, every res card traveler on it.
    void reservation(int category, int status, Values values)
    {
        DataSet &rows = m_module->cdsResvtn();
        rows.append();
        // The common fields are posted first and the test's own values go on the same row
        // afterwards, so a test can replace the vendor or any other default. The travelers are
        // added once the row is complete.
        put(rows, {{"TRAVELCATEGORY_LINKNO", category}, {"RESCONFSTATUS_LINKNO", status}, {"VENDOR_LINKNO", Vendor}});
        put(rows, values);
        m_module->DefaultReservationPassengers();
    }

    /// The fields of the reservation's travelers in their order.
    void onTravelers(std::initializer_list<Values> travelers)
    {
        // Entries and traveler rows are paired by position, the first entry with the first row, so
        // pass no more entries than the reservation has travelers.
        DataSet &rows = m_module->cdsResvtnPass();
        rows.first();
        for (const Values &values : travelers) {
            put(rows, values);
            rows.next();
        }
    }

    // Appends to the providers of the current reservation and leaves the new row current, ready
    // for segment().
    void provider(int category, Values values)
    {
        append(m_module->cdsResvtnProv(), {{"TRAVELCATEGORY_LINKNO", category}});
        put(m_module->cdsResvtnProv(), values);
    }

    void segment(Values values) { append(m_module->cdsProvItin(), values); }

    /// An itemized amount row: BASE and TAX in currency units, QTY in hundredths.
    void amount(const QString &passenger, const QString &description, const char *base, const char *tax, int qty,
                bool plus = true, const char *commission = "0")
    {
        // Amounts are decimal text here, unlike in put(): "12.50" here equals 1250 there. A
        // quantity of two is 200.
        DataSet &rows = m_module->cdsResvtnAmt();
        rows.append();
        rows.fieldByName(QStringLiteral("PASSENGER")).setAsString(passenger);
        rows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(description);
        rows.fieldByName(QStringLiteral("BASE")).setAsAmount(Currency::fromString(QString::fromLatin1(base)));
        rows.fieldByName(QStringLiteral("TAX")).setAsAmount(Currency::fromString(QString::fromLatin1(tax)));
        rows.fieldByName(QStringLiteral("QTY")).setAsLargeInt(qty);
        rows.fieldByName(QStringLiteral("PLUSMINUS")).setAsString(plus ? QStringLiteral("T") : QStringLiteral("F"));
        rows.fieldByName(QStringLiteral("COMMISSION")).setAsAmount(Currency::fromString(QString::fromLatin1(commission)));
        rows.post();
    }

    /// Saves the res card and loads it into a second module, as a window opening it does.
    TdmRescardClient &saveAndLoad()
    {
        // The number is read before the save as a fallback. After the save the card is loaded by
        // the module's current number if that is positive, otherwise by the one read here.
        const qint64 key = m_module->RescardNo();
        m_module->ApplyUpdates(QStringLiteral("Res Card"));
        // Replaces an earlier loaded module, so references and forms made from a previous call
        // must no longer be used.
        m_loaded = CreateClientDM<TdmRescardClient>(m_manager.get());
        m_loaded->SetGlobalSettings(&m_settings);
        m_loaded->LoadResCard(m_module->RescardNo() > 0 ? m_module->RescardNo() : key);
        return *m_loaded;
    }

    /// A form over the loaded res card, with amounts.
    std::unique_ptr<TfmWalkItinRep> form(bool amounts = true)
    {
        // The form gets a plain pointer to the loaded module, so saveAndLoad() comes first and the
        // form must not be used after m_loaded is replaced.
        auto rep = std::make_unique<TfmWalkItinRep>();
        rep->SetdmRes(m_loaded.get());
        rep->IncAmounts = amounts;
        rep->AgentName = QStringLiteral("Di Seller");
        rep->ProfileNo = Client;
        rep->Passengers = {QStringLiteral("CLIENT/ADA"), QStringLiteral("Client/Bo")};
        return rep;
    }

    /// The document as text through SaveToFile, lines end in "\n", today's date as <today>.
    static QString textOf(TfmBaseItinRep &rep)
    {
        // The format is set on the form itself, so one form can be written as text and then as RTF
        // by calling textOf() and rtfTextOf() in turn.
        rep.InvSettings().IsTextFormat = true;
        const QString file = rep.SaveToFile();
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("TXT"))) << file.toStdString();
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The document prints the day it is made; without the placeholder a golden file would
        // match on a single day. The format follows the default locale chosen in SetUp.
        return text.replace(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), QStringLiteral("<today>"));
    }

    /// The lines of `text` with runs of blanks made one and empty lines, form feeds and unrtf's comments left out.
    static QStringList words(const QString &text)
    {
        // Text output and unrtf space their columns differently, so the two are compared by the
        // words on each line and not by layout.
        QStringList lines;
        for (QString line : text.split(u'\n')) {
            line = line.simplified();
            line.remove(u'\f');
            if (!line.isEmpty() && !line.startsWith(QStringLiteral("###")) && !line.startsWith(QStringLiteral("-----")))
                lines << line;
        }
        return lines;
    }

    /// The RTF of the document through `unrtf --text`.
    static QString rtfTextOf(TfmBaseItinRep &rep)
    {
        rep.InvSettings().IsTextFormat = false;
        const QString file = rep.SaveToFile();
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("RTF"))) << file.toStdString();
        QProcess unrtf;
        unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), file});
        // Needs the unrtf program on the path. If it cannot start or runs longer than a minute,
        // the expectation fails.
        EXPECT_TRUE(unrtf.waitForFinished(60000));
        return QString::fromUtf8(unrtf.readAllStandardOutput())
            .replace(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), QStringLiteral("<today>"));
    }

    /// Compares `text` with the golden file `name`.txt; KV_UPDATE_GOLDEN=1 writes the file instead.
    static void expectGolden(const QString &name, const QString &text)
    {
        const QString path = QStringLiteral(KV_ITINERARY_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
        // In update mode the file is written and nothing is compared, so the new content has to be
        // read by a person before it is kept.
        if (qEnvironmentVariableIntValue("KV_UPDATE_GOLDEN") == 1) {
            QDir().mkpath(QStringLiteral(KV_ITINERARY_GOLDEN_DIR));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
            return;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(text.toStdString(), QString::fromUtf8(in.readAll()).toStdString()) << name.toStdString();
    }

    // Declared before the settings that point to it and the modules that use those settings.
    // Members are destroyed in reverse order, so each outlives its users.
    FixedSettings m_settingsSource;
    TKSGlobalSettings m_settings;
    std::unique_ptr<TdmRescardClient> m_module;
    std::unique_ptr<TdmRescardClient> m_loaded;
};
