/*
 * Prepares the database, settings and helpers that turn a res card into a document and compare it
 * with golden files. SetUp() leaves an unsaved new card open in m_module; the helpers fill it
 * through the module's datasets, and save() stores it and notes which stored key belongs to each
 * reservation. Only after that can invoice(), preview() and proposal() work, since they refer to
 * stored rows. textOf() brings each output format to plain text, which expectGolden() compares or,
 * on request, writes.
 */
#pragma once

#include "features/reports/client/invoicereport.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"

#include "client/clientmodulefixture.h"
#include "data/currency.h"
#include "data/dataset/field.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

/*
 * Res cards written through the res card module on a fresh agency database, turned into the
 * invoice or trip-proposal document. The client "Ada Client" bills to a profile address; the
 * vendors, the agent and the branch are stored rows. Dates and times print in US English.
 */
class InvoiceDocumentFixture : public ClientModuleFixture
{
protected:
    using Values = std::initializer_list<std::pair<const char *, QVariant>>;

    // The profile keys lie between 5000040000 and 5000040999, the range SetUp() deletes from
    // PROFILE, so a new profile needs a key in that range or the next insert may collide. The
    // tables for invoices and more-field categories are emptied completely.
    static constexpr qint64 Client = 5000040101;
    static constexpr qint64 Agent = 5000040105;
    static constexpr qint64 Branch = 931;
    static constexpr qint64 HotelVendor = 5000040111;
    static constexpr qint64 AirVendor = 5000040112;
    static constexpr qint64 CruiseVendor = 5000040113;
    static constexpr qint64 CarVendor = 5000040114;
    static constexpr qint64 Invoice = 5000041001;
    static constexpr qint64 MoreFieldCategory = 5000040201;

    // Supplies settings from memory, with US dollars as the agency currency, so amounts don't
    // depend on stored settings.
    class FixedSettings : public VelorSettingsSource
    {
    public:
        FixedSettings() { m_values.agencyCurrCode = QStringLiteral("USD"); }
        const VelorSettingsValues &velorSettingsValues() const override { return m_values; }

    private:
        VelorSettingsValues m_values;
    };

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The expected dates and times are in US format, and expectGolden() also uses the default
        // locale to find today's date.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Rows that refer to others go first: BOOKING before INVOICE, RESCARDRESERVATION before
        // RESCARD, ADDRINSTANCE before ADDRESS, and all of them before PROFILE and BRANCH below. A
        // new table belongs ahead of those it links to.
        for (const char *table : {"BOOKING", "INVOICE", "CHANGELOG", "ACTIVITY", "RESCARDMOREFIELD", "RESCARDRESERVATION",
                                  "RESCARD", "RESCARDMOREFIELDCAT", "ITININVDEFAULTS", "ADDRINSTANCE", "ADDRESS"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run(QStringLiteral("delete from PROFILE where PROFILENO between 5000040000 and 5000040999"));
        run(QStringLiteral("delete from BRANCH where BRANCHNO = 931"));
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values "
                 "(5000040101, 'I', 'Client, Ada', 'Ada', 'Client', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                 "(5000040105, 'A', 'Di Seller', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                 "(5000040111, 'V', 'Harbour Hotels', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                 "(5000040112, 'V', 'North Air', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                 "(5000040113, 'V', 'Blue Seas', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                 "(5000040114, 'V', 'Rent Co', 1)",
                 "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) values "
                 "(5000040301, 5000040101, '1 Main Street', 'Springfield', 'IL', '62701', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values "
                 "(5000040101, 2, 5000040301, 1)",
                 "insert into BRANCH (BRANCHNO, NAME, MISC1, AGENCY_LINKNO) values (931, 'Harbour Branch', 'ABN-77', 1)",
                 "insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, SORTNO, ISACTIVE) values "
                 "(5000040201, 'Cost Centre', 1, 'Y')",
             })
            run(QString::fromUtf8(sql));
        setCountry(1);
        connectClient(1);
        // Both settings objects are members handed over by address, so they must live at least as
        // long as the module that uses them.
        m_settings.dmVelorSettings = &m_settingsSource;
        m_module = CreateClientDM<TdmRescardClient>(m_manager.get());
        m_module->SetGlobalSettings(&m_settings);
        m_module->NewResCard();
        // Only fills the open card; nothing is stored until the test calls save().
        put(m_module->GetMainQueryDataset(),
            {{"PROFILE_LINKNO", Client}, {"CREATEAGENT_LINKNO", Agent}, {"BRANCH_LINKNO", Branch},
             {"TRIPTITLE", QStringLiteral("Summer")}});
        m_options.Language = 1;
    }

    void TearDown() override
    {
        // The module is released while its client connection still exists, and only then is the
        // client disconnected.
        m_module.reset();
        disconnectClient();
        QLocale::setDefault(QLocale::system());
    }

    // Updates the agency's row if there is one and inserts it otherwise, so a test can change the
    // country repeatedly without leaving duplicates.
    static void setCountry(int country)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, APPTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (39, '%1', 2000, 1) matching (AGENCY_LINKNO, FIELDNO)")
                .arg(country));
    }

    /// Sets the fields of the current row: money in whole hundredths, date-times as given.
    static void put(DataSet &rows, Values values)
    {
        // After append() the row is already being inserted and must not be switched to edit. Each
        // call ends with post(), so a second call on the same row finds it in Browse and opens it
        // again.
        if (rows.state() == DataSetState::Browse)
            rows.edit();
        for (const auto &[name, value] : values) {
            Field &field = rows.fieldByName(QString::fromLatin1(name));
            // A money field takes its number as hundredths, so 12500 becomes 125.00. The field's
            // type is asked before the value's type, so a plain integer is enough for an amount.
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

    // The year is fixed, so the golden files don't age: at(6, 1, 9, 15) is 1 June 2027, 9:15, and
    // without a time it is midnight.
    static QDateTime at(int month, int day, int hour = 0, int minute = 0)
    {
        return QDateTime(QDate(2027, month, day), QTime(hour, minute));
    }

    // Call this before reservation(), which puts the card's travelers on the new reservation at
    // the moment it is made.
    void traveler(const QString &last, const QString &first)
    {
        append(m_module->cdsResPass(), {{"PASSLASTNAME", last}, {"PASSFIRSTNAME", first}, {"PASSNAME", last + u'/' + first}});
    }

    /// A reservation of `category` with `status` (0 for none) and its fields, every res card traveler on it.
    qint64 reservation(int category, int status, Values values)
    {
        DataSet &rows = m_module->cdsResvtn();
        rows.append();
        // The category, the status and the caller's fields are posted one after the other, so the
        // caller's values have the last word over anything set by the earlier posts.
        put(rows, {{"TRAVELCATEGORY_LINKNO", category}});
        if (status != 0)
            put(rows, {{"RESCONFSTATUS_LINKNO", status}});
        put(rows, values);
        m_module->DefaultReservationPassengers();
        // This key is valid only until the card is saved. Its place in m_unsaved is what save()
        // later uses to find the stored key, so every reservation must be recorded here, even one
        // a test never prints.
        const qint64 unsaved = rows.fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt();
        m_unsaved << unsaved;
        return unsaved;
    }

    /// The fields of the reservation's travelers in their order; the travelers past the list leave it.
    void onReservation(std::initializer_list<Values> travelers)
    {
        DataSet &rows = m_module->cdsResvtnPass();
        rows.first();
        for (const Values &values : travelers) {
            put(rows, values);
            rows.next();
        }
        // After the loop the cursor stands on the first traveler without an entry. With two
        // travelers and one entry, the second row is current and the count is 2 > 1, so it is
        // deleted and the loop ends. With an entry for each traveler, nothing is deleted.
        while (!rows.eof() && rows.recordCount() > int(travelers.size()))
            rows.deleteRow();
    }

    void provider(int category, Values values)
    {
        // The new provider becomes the current row, and the segments added next belong to it.
        append(m_module->cdsResvtnProv(), {{"TRAVELCATEGORY_LINKNO", category}});
        put(m_module->cdsResvtnProv(), values);
    }

    void segment(Values values) { append(m_module->cdsProvItin(), values); }

    void moreField(DataSet &rows, const QString &value)
    {
        append(rows, {{"RESCARDMOREFIELDCAT_LINKNO", MoreFieldCategory}, {"FIELDVALUE", value}, {"PRINTONINVOICE", "Y"}});
    }

    /// Saves the res card; the reservations' keys the server gave are found in their sort order.
    qint64 save()
    {
        const qint64 key = m_module->RescardNo();
        m_module->ApplyUpdates(QStringLiteral("Res Card"));
        // Matches by position: the third reservation made (i = 2) is looked up with "rows 3 to 3"
        // in SORTNO order. This holds only while the stored sort order is the order of creation.
        for (qsizetype i = 0; i < m_unsaved.size(); ++i)
            m_saved.insert(m_unsaved[i], value(QStringLiteral("select RESERVATIONNO from RESCARDRESERVATION where "
                                                              "RESCARD_LINKNO = %1 order by SORTNO rows %2 to %2")
                                                   .arg(key)
                                                   .arg(i + 1))
                                             .toLongLong());
        return key;
    }

    /// The stored keys of reservations named by the keys reservation() answered.
    QList<qint64> saved(const QList<qint64> &reservations) const
    {
        QList<qint64> keys;
        // A key that save() didn't map is passed through unchanged, so stored keys can be given as
        // well.
        for (const qint64 reservation : reservations)
            keys << m_saved.value(reservation, reservation);
        return keys;
    }

    /// A stored invoice of the res card with one booking on each of `reservations`.
    void invoice(qint64 rescard, std::initializer_list<qint64> reservations, const QString &remarks = QString())
    {
        // The remark is the last argument filled in, so a percent sign with a digit inside it
        // isn't taken for a placeholder. Its single quotes are doubled to keep the SQL literal
        // whole.
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
                           "CLIENT_LINKNO, ITININVREMARKS, AGENCY_LINKNO) values (%1, '2027-05-02', 88, %2, 'S', %3, '%4', 1)")
                .arg(Invoice)
                .arg(Branch)
                .arg(Client)
                .arg(QString(remarks).replace(u'\'', QStringLiteral("''"))));
        // Raised before each use, so the first booking gets 5000041101.
        qint64 booking = 5000041100;
        for (const qint64 reservation : saved(reservations))
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, "
                               "CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (%1, %2, %3, 10000, 'O', 1)")
                    .arg(++booking)
                    .arg(Invoice)
                    .arg(reservation));
        Q_UNUSED(rescard);
    }

    /// The document's text: text formats as written, PDF through pdftotext -layout; lines end in "\n".
    static QString textOf(const QByteArray &bytes, DocumentFormat format)
    {
        if (format != DocumentFormat::PDF)
            return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
        process.write(bytes);
        // Marks the end of the input. Without it pdftotext would keep waiting for more bytes, and
        // the wait below would run into its 60 second limit.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QByteArray preview(TInvoiceReport &report, qint64 rescard, std::initializer_list<qint64> booked,
                       DocumentFormat format = DocumentFormat::Text, const QString &remarks = QString(), int lang = 1,
                       const InvoiceDocumentExtras &given = {})
    {
        // Each booked reservation gets one booking with the same amount and agent, so differences
        // between previews come from the card and the options.
        std::vector<TResCardInvoiceBooking> bookings;
        for (const qint64 reservation : saved(booked)) {
            TResCardInvoiceBooking booking;
            booking.ReservationNo = reservation;
            booking.SubmitTo = QStringLiteral("A");
            booking.InvBaseAmount = 10000;
            booking.Agents.push_back({Agent, QStringLiteral("I"), 0, QString()});
            bookings.push_back(booking);
        }
        // Works on a copy, and `format` replaces whatever output format the caller had set in
        // `given`.
        InvoiceDocumentExtras extras = given;
        extras.OutputFormat = format;
        const std::optional<QByteArray> bytes =
            report.PreviewInvoice(at(5, 3), QDate(), rescard, Agent, m_options.InvoiceOnly ? 1 : 0, Branch, lang, remarks,
                                  m_options, bookings, extras);
        // Records a failure but lets the test go on with an empty document, as an ASSERT can't be
        // used in a function that returns a value.
        EXPECT_TRUE(bytes.has_value());
        return bytes.value_or(QByteArray());
    }

    QByteArray proposal(TInvoiceReport &report, qint64 rescard, DocumentFormat format = DocumentFormat::Text,
                        const QStringList &remarks = {})
    {
        InvoiceDocumentExtras extras;
        extras.OutputFormat = format;
        const std::optional<QByteArray> bytes = report.PrintTripProposal(rescard, Agent, remarks, true, m_options, extras);
        EXPECT_TRUE(bytes.has_value());
        return bytes.value_or(QByteArray());
    }

    /// The preview as text and as PDF, each compared with its golden file (`name` and `name`.pdf); answers the text.
    QString previewGoldens(const QString &name, qint64 rescard, std::initializer_list<qint64> booked, int lang = 1)
    {
        // Each format gets its own report object. The PDF golden holds the text extracted from the
        // PDF, not its bytes, and its file name ends in ".pdf.txt".
        TInvoiceReport textReport(m_manager.get());
        const QString text = textOf(preview(textReport, rescard, booked, DocumentFormat::Text, QString(), lang),
                                    DocumentFormat::Text);
        expectGolden(name, text);
        TInvoiceReport pdfReport(m_manager.get());
        expectGolden(name + QStringLiteral(".pdf"),
                     textOf(preview(pdfReport, rescard, booked, DocumentFormat::PDF, QString(), lang), DocumentFormat::PDF));
        return text;
    }

    /// Compares `text` with the golden file `name`.txt; KV_UPDATE_GOLDEN=1 writes the file instead.
    static void expectGolden(const QString &name, QString text)
    {
        // Replaces the print date, which changes daily, with a fixed mark, both when comparing and
        // when writing a golden file.
        text.replace(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), QStringLiteral("<today>"));
        const QString path = QStringLiteral(KV_INVOICE_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
        // In update mode nothing is compared, so such a run says nothing about whether the output
        // is right.
        if (qEnvironmentVariableIntValue("KV_UPDATE_GOLDEN") == 1) {
            QDir().mkpath(QStringLiteral(KV_INVOICE_GOLDEN_DIR));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
            return;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(text.toStdString(), QString::fromUtf8(in.readAll()).toStdString()) << name.toStdString();
    }

    // Keys in order of creation; save() reads them by index to fill m_saved, which maps each one
    // to its stored key.
    QList<qint64> m_unsaved;
    QHash<qint64, qint64> m_saved;
    FixedSettings m_settingsSource;
    TKSGlobalSettings m_settings;
    std::unique_ptr<TdmRescardClient> m_module;
    // Starts afresh for each test, since GoogleTest constructs a new fixture object every time.
    // Changes last until the end of the test, so cases in a loop must set every option they depend
    // on.
    TResInvSettings m_options;
};
