/*
 * Prints and previews a seeded invoice through TInvoiceReport against the test database and checks
 * the PDF, the report's public fields and the debug log. The fixture clears old rows, inserts the
 * seed, sets the country and only then connects the client; each test builds its own report on the
 * shared connection. A generation ends in one of two ways: the bytes come back and the file is
 * deleted, or a default PDF program is available, the file stays and no bytes are returned.
 */
#include "features/reports/client/invoicereport.h"

#include "client/clientmodulefixture.h"
#include "data/debuglog.h"
#include "platform/desktopopen.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The long keys lie between 5000030000 and 5000031999, the range removeSeed deletes; a new seed
// row needs a key inside it. The branch number is outside that range and is deleted by its own
// statement.
const qint64 ResCard = 5000030401;
const qint64 ConfirmedReservation = 5000030701;
const qint64 BookedReservation = 5000030702;
const qint64 Invoice = 5000031001;
const qint64 Agent = 5000030105;
const qint64 Branch = 918;

// Rows come before the rows that link to them. The only booking ties the invoice to the second
// reservation; the first has confirmation status 2 but no booking, which the balance test relies
// on. Names in «» in the header and footer are replaced by values when the invoice is printed.
const char *const Seed[] = {
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000030101, 'C', 'Ada Client', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000030105, 'A', 'Di Seller', 1)",
    "insert into BRANCH (BRANCHNO, NAME, AGENCY_LINKNO) values (918, 'Harbour Branch', 1)",
    "insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO) values (5000030001, 918, 1)",
    "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (5000030401, 5000030101, 918, 1)",
    "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, AGENCY_LINKNO) values "
    "(5000030701, 5000030401, 1, 2, 1)",
    "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, AGENCY_LINKNO) values "
    "(5000030702, 5000030401, 2, 1, 1)",
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "ITININVREMARKS, AGENCY_LINKNO) values (5000031001, '2026-05-02', 88, 918, 'S', 5000030101, 'thanks', 1)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, CLIENTPAYSTATUS_LINKCODE, "
    "AGENCY_LINKNO) values (5000031101, 5000031001, 5000030702, 10000, 'O', 1)",
    "insert into REPORTHEADERFOOTER (HEADERFOOTERNO, BRANCH_LINKNO, SETUPIND, HEADER, FOOTER, REPORTHEADER, REPORTFOOTER, "
    "LEFTMARGIN, TOPMARGIN, RIGHTMARGIN, BOTTOMMARGIN, HEADERPAGEIND, FOOTERPAGEIND, APPTYPE_LINKNO, AGENCY_LINKNO) values "
    "(5000031201, 918, 0, '«Report Title» «Branch Name» invoice «Invoice No.»', 'Res card «Res Card  Number»', null, null, "
    "0.5, 0.5, 0.5, 0.5, 0, 0, 2000, 1)",
};

// Pipes the PDF through pdftotext, where the two dashes mean standard input and standard output.
// Closing the write channel marks the end of the input; without it the program would keep waiting
// and the call would run into its one-minute limit. A failed run is recorded as a test failure and
// the text read so far is still returned.
QString pdfText(const QByteArray &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    process.write(pdf);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Gives each test the same stored invoice, a connected client and options in language 1.
class InvoiceReportTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows left by a run that broke off would collide with the fixed keys of the seed.
        removeSeed();
        for (const char *sql : Seed)
            run(QString::fromUtf8(sql));
        setCountry(1);
        connectClient(1);
        m_options.Language = 1;
    }

    // Disconnects before the rows are deleted, and clears the handler override, which would
    // otherwise carry over into later tests.
    void TearDown() override
    {
        disconnectClient();
        removeSeed();
        SetDesktopHandlerOverride(QString());
    }

    // Updates the setting if the agency already has it and inserts it otherwise. The row is not
    // part of removeSeed, so the value outlives a test; SetUp puts it back to 1.
    static void setCountry(int country)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, APPTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (39, '%1', 2000, 1) matching (AGENCY_LINKNO, FIELDNO)")
                .arg(country));
    }

    static void removeSeed()
    {
        const QString range = QStringLiteral(" between 5000030000 and 5000031999");
        // Deletes linking rows before the rows they point to, the reverse of the seed's order.
        // Spelling out std::pair on the first element gives the braced ones after it their type.
        for (const auto &[table, key] :
             {std::pair{"REPORTHEADERFOOTER", "HEADERFOOTERNO"}, {"BOOKING", "BOOKINGNO"}, {"INVOICE", "INVOICENO"},
              {"RESCARDRESERVATION", "RESERVATIONNO"}, {"RESCARD", "RESCARDNO"}, {"ITININVDEFAULTS", "ITININVDEFNO"},
              {"PROFILE", "PROFILENO"}, {"CHANGELOG", "RECNO"}})
            run(QStringLiteral("delete from %1 where %2").arg(QLatin1String(table), QLatin1String(key)) + range);
        run(QStringLiteral("delete from BRANCH where BRANCHNO = 918"));
    }

    // Prints the stored invoice in format 0 with the seeded branch as header and footer branch;
    // only the mode varies.
    std::optional<QByteArray> print(TInvoiceReport &report, int invMode = 1)
    {
        return report.PrintInvoice(Invoice, ResCard, Agent, 0, invMode, Branch, 1, m_options);
    }

    // GoogleTest builds a new fixture object for each test, so an option changed in one does not
    // reach the next.
    TResInvSettings m_options;
};

TEST_F(InvoiceReportTest, an_unknown_res_card_is_refused_logged_and_leaves_no_file)
{
    TInvoiceReport report(m_manager.get());
    // The message is checked as well as the type, hence the catch block. FAIL covers the case that
    // nothing is thrown.
    try {
        report.PrintInvoice(999, 999, Agent, 0, 1, Branch, 1, m_options);
        FAIL() << "no exception";
    } catch (const TInvoicePrintInvalidResCardException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Rescard No 999 not found."));
    }
    EXPECT_TRUE(DebugLog().LogList().contains(QStringLiteral("GenerateInvoiceReport Exception: Rescard No 999 not found.")));
    // Both outcomes are fine: the failure came before a file name was chosen, or the file has been
    // removed again.
    EXPECT_TRUE(report.ReportFileName().isEmpty() || !QFile::exists(report.ReportFileName()));
}

TEST_F(InvoiceReportTest, the_title_and_tax_captions_follow_the_country_edition_and_the_mode)
{
    struct Case
    {
        int country;
        bool preview;
        int invMode;
        const char *title;
        const char *gst;
        const char *currency;
        const char *tax;
    };
    // A preview is titled "DRAFT COPY", but in country 5 "TAX INVOICE" takes its place. Mode 2
    // gives "DUPLICATE COPY", and a plain print in mode 1 has no title. Country 4 has a blank
    // where the others have the dollar sign, and only country 1 says "Tax" instead of "Other Tax".
    const Case cases[] = {
        {5, true, 1, "TAX INVOICE", "GST", "$", "Other Tax"},
        {4, false, 1, "", "VAT", " ", "Other Tax"},
        {1, false, 2, "DUPLICATE COPY", "GST", "$", "Tax"},
        {1, true, 1, "DRAFT COPY", "GST", "$", "Tax"},
        {2, false, 1, "", "GST/HST", "$", "Other Tax"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.country);
        // The country changes while the client is already connected, so the report has to pick up
        // the setting no earlier than its own construction.
        setCountry(c.country);
        TInvoiceReport report(m_manager.get());
        const std::optional<QByteArray> pdf =
            c.preview ? report.PreviewInvoice(QDateTime(QDate(2026, 5, 3), QTime()), QDate(), ResCard, Agent, 0, Branch, 1,
                                              QString(), m_options, {})
                      : print(report, c.invMode);
        // The lines below dereference the optional, so the test must stop here if it is empty.
        ASSERT_TRUE(pdf.has_value());
        EXPECT_TRUE(pdf->startsWith("%PDF"));
        EXPECT_EQ(report.RepTitle, QString::fromLatin1(c.title));
        EXPECT_EQ(report.GSTText, QString::fromLatin1(c.gst));
        EXPECT_EQ(report.CurrText, QString::fromLatin1(c.currency));
        EXPECT_EQ(report.ResTaxText, QString::fromLatin1(c.tax));
        const QString text = pdfText(*pdf);
        // Compares the header only up to the word "invoice", since the preview calls pass no
        // invoice number.
        EXPECT_TRUE(text.contains(QStringLiteral("Harbour Branch invoice"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Res card %1").arg(ResCard)));
        // Every text contains the empty string, so the check would prove nothing for an untitled
        // invoice.
        if (*c.title) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.title)));
        }
        EXPECT_FALSE(QFile::exists(report.ReportFileName())) << "the file goes once its bytes are read";
    }
}

TEST_F(InvoiceReportTest, a_printed_invoice_logs_its_parameters_and_its_steps)
{
    TInvoiceReport report(m_manager.get());
    // Two payments are passed, yet the log line below expects PayOverride:1: it records that an
    // override was given, not how many payments it has.
    const std::vector<TResCardInvoicePayment> payments(2);
    InvoiceDocumentExtras extras;
    extras.PayOverride = payments;
    ASSERT_TRUE(report.PrintInvoice(Invoice, ResCard, Agent, 1, 1, Branch, 1, m_options, extras).has_value());
    const QString log = DebugLog().LogList();
    EXPECT_TRUE(log.contains(QStringLiteral("[INV]PrintInvoice. ResNo:5000030401,InvNo:5000031001,LogAgentNo:5000030105,"
                                            "InvFormat:1,InvMode:1,BranchHF:918,Lang:1,PayOverride:1")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[INV]Initialization. Caching.")));
    EXPECT_TRUE(log.contains(QStringLiteral("[INV]GenerateInvoiceReport Done.")));
    EXPECT_EQ(report.InvRec.InvoiceNumber, QStringLiteral("88"));
}

TEST_F(InvoiceReportTest, a_balance_marker_in_the_stored_remarks_prints_every_confirmed_reservation)
{
    struct Case
    {
        const char *remarks;
        QList<qint64> printed;
    };
    // Plain remarks print just the reservation booked on the invoice. With a line starting
    // ":Balance" the confirmed but unbooked one is added, and it comes first because its SORTNO is
    // 1.
    for (const Case &c : {Case{"thanks", {BookedReservation}},
                          Case{"thanks\n:Balance due 100.00", {ConfirmedReservation, BookedReservation}}}) {
        SCOPED_TRACE(c.remarks);
        // The remark goes into the SQL literal as it is, line break included, so a case text must
        // not contain an apostrophe.
        run(QStringLiteral("update INVOICE set ITININVREMARKS = '%1' where INVOICENO = %2").arg(QLatin1String(c.remarks)).arg(Invoice));
        TInvoiceReport report(m_manager.get());
        ASSERT_TRUE(print(report).has_value());
        EXPECT_EQ(report.PrintedReservations, c.printed);
    }
}

TEST_F(InvoiceReportTest, with_a_default_pdf_program_the_file_stays_for_it_and_no_bytes_come_back)
{
    QTemporaryDir empty;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME"), oldConfigDirs = qgetenv("XDG_CONFIG_DIRS"),
                     oldData = qgetenv("XDG_DATA_HOME"), oldDataDirs = qgetenv("XDG_DATA_DIRS");
    // Restores the environment even if an ASSERT leaves the test early. A variable that was unset
    // comes back empty, which the XDG rules treat the same way.
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_CONFIG_HOME", oldConfig);
        qputenv("XDG_CONFIG_DIRS", oldConfigDirs);
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_DATA_DIRS", oldDataDirs);
    });
    // Points the desktop lookups at an empty folder, so programs registered on the machine cannot
    // influence the result.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
        qputenv(name, empty.path().toUtf8());
    m_options.PreviewPrintInDefaultPDF = true;

    // /bin/true acts as the PDF program: it ends at once with success and needs no desktop.
    SetDesktopHandlerOverride(QStringLiteral("/bin/true"));
    TInvoiceReport kept(m_manager.get());
    EXPECT_FALSE(print(kept).has_value());
    EXPECT_TRUE(kept.FIsDefaultAppAvailable);
    EXPECT_TRUE(QFile::exists(kept.ReportFileName()));
    // The file outlives the call, so neither the group nor other users may be able to read it.
    EXPECT_EQ(QFile(kept.ReportFileName()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    // The report left the file in place, so the test has to delete it.
    QFile::remove(kept.ReportFileName());

    // The option is still on, but with no override and nothing registered no program is found, and
    // the report falls back to returning the bytes.
    SetDesktopHandlerOverride(QString());
    TInvoiceReport streamed(m_manager.get());
    const std::optional<QByteArray> pdf = print(streamed);
    ASSERT_TRUE(pdf.has_value());
    EXPECT_TRUE(pdf->startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(streamed.ReportFileName()));
}

// Reuses one report object on purpose: the first call sets FAssignSet to true, and the second must
// set it back to false instead of keeping the old answer.
TEST_F(InvoiceReportTest, whether_the_options_come_from_the_branch_is_decided_anew_by_every_generation)
{
    TInvoiceReport report(m_manager.get());
    ASSERT_TRUE(report.PrintInvoice(Invoice, ResCard, Agent, 0, 1, -1, 1, m_options).has_value());
    EXPECT_TRUE(report.FAssignSet) << "no header/footer branch: the res card's branch gives the options";
    EXPECT_EQ(report.FiSet.HeaderFooterBranch, Branch);
    ASSERT_TRUE(report.PrintInvoice(Invoice, ResCard, Agent, 0, 1, Branch, 1, m_options).has_value());
    EXPECT_FALSE(report.FAssignSet);
}
