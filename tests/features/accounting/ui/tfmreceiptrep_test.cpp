/*
 * Renders receipts to PDF files and reads them back with the pdftotext and pdfimages tools, which
 * must be on the path. SetUp stores one client, branch, voucher and card payment, and setup() adds
 * the header and footer designs a test needs. Each test takes the Sources from sources(), adds
 * hooks such as a section factory or a preview callback, and loads a receipt with SetReceipt or
 * LoadDuplicate before RenderPdf; PreviewReceipt does both in one call. Where position matters
 * more than text, RecordingSection replaces the real sections and logs what was drawn, on which
 * page and where.
 */
#include "features/accounting/ui/tfmreceiptrep.h"
#include "render/recordedreport.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include "client/clientmodulefixture.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/templateswindowsregistration.h"
#include "render/pagesectionmaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// Tests that give this branch its own design pass it to setup() as the SQL text "41", so the two
// must be changed together.
constexpr qint64 Branch = 41;
constexpr qint64 Client = 4101;
constexpr qint64 Voucher = 4150;
// The payment from which the duplicate case reads its amount, method, masked card number and
// remarks.
constexpr qint64 CardPayment = 4151;

// Builds the remark list in memory, without a database, with keys counted from 1. The second part
// of each pair goes to ALWAYSINCLUDE: the receipt prints rows marked Y and leaves out those marked
// N.
std::unique_ptr<DataSet> remarkRows(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    auto set = std::make_unique<DataSet>();
    FieldDefs defs;
    defs.add("ITININVREMARKSNO", ftLargeint);
    defs.add("REMARKS", ftString, 400);
    defs.add("ALWAYSINCLUDE", ftString, 1);
    set->setFieldDefs(defs);
    // The fields have to be defined before the data set is created, and it has to exist before
    // rows can be appended.
    set->createDataSet();
    qint64 key = 0;
    for (const auto &[remark, mark] : rows) {
        set->append();
        set->fieldByName("ITININVREMARKSNO").setAsLargeInt(++key);
        set->fieldByName("REMARKS").setAsString(QString::fromUtf8(remark));
        set->fieldByName("ALWAYSINCLUDE").setAsString(QString::fromLatin1(mark));
        set->post();
    }
    return set;
}

/// The text of a PDF as pdftotext reads it, blanks and line ends folded to single blanks.
QString pdfText(const QString &file)
{
    QProcess process;
    // The final dash sends the text to standard output instead of a file, and -layout keeps the
    // words in their order on the page.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // A failure is returned as text, so that a test expecting certain words fails and shows the
    // tool's own error message.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    // Folding the blanks lets a test look for words that stand on separate lines as one phrase,
    // such as "Receipt Total: $ 1,234.50 Paid by Cash".
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

/// The lowest bottom edge (in points from the top) of the words on page `page`.
double lowestWordBottom(const QString &file, int page)
{
    QProcess process;
    const QString number = QString::number(page);
    // With -bbox the tool writes one word element per word, with its edges in points measured from
    // the top of the page. Giving the same first and last page limits it to that page.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                                 QStringLiteral("-l"), number, file, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The part before yMax cannot run past a closing bracket, so each match stays within one word
    // element.
    static const QRegularExpression word(QStringLiteral("<word [^>]*yMax=\"([0-9.]+)\""));
    // Remains 0 for a page without words, which would satisfy an upper limit but not a lower one.
    double lowest = 0;
    for (auto it = word.globalMatch(html); it.hasNext();)
        lowest = std::max(lowest, it.next().captured(1).toDouble());
    return lowest;
}

/// How many "Remark line" lines page `page` holds.
int remarkLinesOn(const QString &file, int page)
{
    QProcess process;
    const QString number = QString::number(page);
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, file,
                                                 QStringLiteral("-")});
    process.waitForFinished(30000);
    // Counts occurrences of the phrase, which equals the number of lines because each remark line
    // contains it once.
    return int(QString::fromUtf8(process.readAllStandardOutput()).count(QStringLiteral("Remark line")));
}

/// The mode bits of a file or folder (0700 and the like).
int modeOf(const QString &path)
{
    struct stat info;
    // The mask drops the file type bits and keeps the permissions. The -1 for a failed call can
    // never equal a real mode, so a missing file fails the comparison.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

/// One drawing of a section: what it held, where and on which page.
struct Drawn
{
    QByteArray content;
    int page;
    double left;
    double top;
};

/// A section that records its drawings; its height is half an inch when it holds something.
class RecordingSection final : public ReportPageSection
{
public:
    // Keeps a reference to the log, so the vector must outlive the report that owns the section.
    explicit RecordingSection(std::vector<Drawn> &log) : m_log(log) {}
    void LoadFromBlob(const QByteArray &blob) override { m_content = blob; }
    void Clear() override { m_content.clear(); }
    // Half an inch is the footer height used in the page arithmetic of the footer test. An empty
    // section has no height, so it takes no room from the text.
    double MaxHeight() const override { return m_content.isEmpty() ? 0 : 0.5; }
    void Draw(SectionCanvas &canvas, double left, double top) override
    {
        if (!m_content.isEmpty())
            m_log.push_back({m_content, canvas.page, left, top});
    }
    // The target need not be a report canvas; only that kind knows its page, and a drawing on
    // another kind is logged with page 0.
    void DrawTo(SectionTarget &target, double left, double top) override
    {
        const auto *report = dynamic_cast<const ReportCanvas *>(&target);
        if (!m_content.isEmpty())
            m_log.push_back({m_content, report ? report->CurrentPage() : 0, left, top});
    }

private:
    std::vector<Drawn> &m_log;
    QByteArray m_content;
};

} // namespace

class ReceiptReportTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that refer to others go first: payments point to vouchers, both point to branches,
        // address instances to addresses, and nearly all of them to profiles.
        for (const char *table : {"PAYMENT", "INVOICE", "REPORTHEADERFOOTER", "BRANCH", "ADDRINSTANCE", "ADDRESS",
                                  "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                           "(%1, 'C', 'Ann Client', 1)")
                .arg(Client));
        // MISC1 is the value that the Agency ABN field of a design prints.
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, MISC1, AGENCY_LINKNO) values (%1, 'Harbour Branch', "
                           "'ABN 77', 1)")
                .arg(Branch));
        // The agency-wide receipt designs: the title and the branch in the report header.
        setup(4190, "null", "'«Report Title»\n«Branch Name»'", "null", 0.5, 0);
        // The voucher's remarks are blank on purpose, so that a duplicate has to take its text
        // from the payment.
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, INVOICEGROUP, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, REMARKS, AGENCY_LINKNO) values "
                           "(%1, '2026-03-05', 77, 'MAIN', %2, 'V', %3, 'O', '  ', 1)")
                .arg(Voucher)
                .arg(Branch)
                .arg(Client));
        // Amounts are in cents, 123450 for 1,234.50, and the rate 10000 stands for 1.0000. The
        // card number is present in its masked form only.
        run(QStringLiteral("insert into PAYMENT (PAYMENTNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, PROFILE_LINKNO, AMOUNT, "
                           "EQUIVAMOUNT, CONVRATE, CURRENCYCODE, PAYMENTDATE, BRANCH_LINKNO, VOUCHER_LINKNO, CKCCNO, "
                           "CCDATAMASKED, REMARKS, AGENCY_LINKNO) values (%1, 1, 5, %2, 123450, 123450, 10000, 'USD', "
                           "'2026-03-05 10:00:00', %3, %4, 'XXXXXXXXXXXX1111', 'Y', 'Paid at the counter', 1)")
                .arg(CardPayment)
                .arg(Client)
                .arg(Branch)
                .arg(Voucher));
        // Connected last, once the rows are in place.
        connectClient(1);
    }

    void TearDown() override { disconnectClient(); }

    // The branch and both designs go into the statement as raw SQL: null, or text with its own
    // quotes around it. A null branch makes the design agency-wide. One margin, in inches, is used
    // for all four sides. The footer fills the placeholder before the report header's, so the two
    // swap places compared with the parameters. A footerInd of 1 limits the footer to the first
    // page.
    static void setup(qint64 no, const char *branch, const char *repHeader, const char *footer, double margin,
                      int footerInd)
    {
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, BRANCH_LINKNO, SETUPIND, HEADER, FOOTER, "
                           "REPORTHEADER, REPORTFOOTER, LEFTMARGIN, TOPMARGIN, RIGHTMARGIN, BOTTOMMARGIN, HEADERPAGEIND, "
                           "FOOTERPAGEIND, APPTYPE_LINKNO, AGENCY_LINKNO) values (%1, %2, 5, null, %3, %4, null, %5, "
                           "%5, %5, %5, 0, %6, 2000, 1)")
                .arg(no)
                .arg(QLatin1String(branch), QString::fromUtf8(footer), QString::fromUtf8(repHeader))
                .arg(margin)
                .arg(footerInd));
    }

    // The least a report needs: the connection, the edition, the currency and the login's names.
    // The login agent number, logo, section factory and preview callback are left out, and tests
    // set those they are about.
    TfmReceiptRep::Sources sources(const QString &agencyCurrency = QStringLiteral("USD"))
    {
        TfmReceiptRep::Sources s;
        s.connection = m_manager.get();
        s.edition = TCountryCodeType::Ver_US;
        s.agencyCurrency = agencyCurrency;
        s.agentName = QStringLiteral("Agent Smith");
        s.userLoginName = QStringLiteral("asmith");
        return s;
    }

    // Belongs to the fixture object, so each test writes to a fresh folder that is removed when it
    // ends.
    QTemporaryDir m_dir;
};

// The amount line depends on the bank currency. With EUR it reads USD 1,234.50 (EUR 987.60); with
// no bank currency, or the agency's own USD, it is $ 1,234.50 without brackets. A card number
// given in full must come out as twelve X and the last four digits.
TEST_F(ReceiptReportTest, PdfTextOfDraftIssuedAndDuplicateReceipts)
{
    // One remark marked Y and one marked N, so the same list proves both that the first prints and
    // that the second is left out.
    auto clientRemarks = remarkRows({{"  Client always  ", "Y"}, {"Client optional", "N"}});
    auto agentRemarks = remarkRows({{"Agent always", "Y"}});
    struct Case
    {
        const char *name;
        ReceiptTexts::Mode mode; ///< Duplicate: read back from payment CardPayment
        QString bankCurrency;
        QString payType;
        QString payNo;
        QStringList shown;
        // Fragments that must be absent. A lone bracket proves that no second amount is printed,
        // and the full card number that it was masked.
        QStringList notShown;
    };
    const Case cases[] = {
        {"draft with a card number",
         ReceiptTexts::Mode::Draft,
         {},
         "CC Merchant",
         "4111111111111111",
         {"Draft Receipt", "Harbour Branch", "Receipt Total: $ 1,234.50", "Paid by CC Merchant XXXXXXXXXXXX1111",
          "First block", "Client always", "Agent always"},
         {"4111111111111111", "Client optional", "("}},
        {"issued in a foreign bank currency",
         ReceiptTexts::Mode::Print,
         "EUR",
         "Check",
         "4711",
         {"Payment Receipt", "Receipt Total: USD 1,234.50 (EUR 987.60)", "Paid by Check 4711", "First block"},
         {"XXXX"}},
        {"issued in the agency's own bank currency",
         ReceiptTexts::Mode::Print,
         "USD",
         "Cash",
         {},
         {"Payment Receipt", "Receipt Total: $ 1,234.50 Paid by Cash"},
         {"(USD"}},
        {"duplicate of a voucher without remarks",
         ReceiptTexts::Mode::Duplicate,
         {},
         {},
         {},
         {"Duplicate Receipt", "Receipt Total: $ 1,234.50", "Paid by CC Merchant XXXXXXXXXXXX1111",
          "Paid at the counter", "Client always", "Agent always"},
         {"(USD"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfmReceiptRep report(sources());
        // A duplicate takes its data from the stored payment, so its row above leaves the
        // currency, pay type and number empty. The other modes get them from the row, and a draft
        // passes 0 as its receipt number.
        if (c.mode == ReceiptTexts::Mode::Duplicate)
            report.LoadDuplicate(Client, CardPayment, QString(), clientRemarks.get(), agentRemarks.get());
        else
            report.SetReceipt(Client, Branch, c.mode == ReceiptTexts::Mode::Draft ? 0 : 77, "MAIN", QString(),
                              "1,234.50", c.payType, c.payNo, "First block", c.bankCurrency, "987.60",
                              QDateTime(QDate(2026, 3, 5), QTime(0, 0)), c.mode, clientRemarks.get(),
                              agentRemarks.get());
        const QString file = m_dir.filePath(QStringLiteral("receipt.pdf"));
        // RenderPdf returns the number of pages written.
        EXPECT_EQ(report.RenderPdf(file), 1);
        const QString text = pdfText(file);
        for (const QString &part : c.shown)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in: " << text.toStdString();
        for (const QString &part : c.notShown)
            EXPECT_FALSE(text.contains(part)) << part.toStdString() << " in: " << text.toStdString();
    }
}

TEST_F(ReceiptReportTest, TheClientsBillToAndShipToBlocksFillTheirDesignFields)
{
    run("delete from REPORTHEADERFOOTER");
    // The words BILL and SHIP are landmarks: they make it possible to see which address was put
    // into which field.
    setup(4191, "null", "'BILL «Rescard Bill To»\nSHIP «Rescard Ship To»'", "null", 0.5, 0);
    // Address type 2 is the bill-to address, 3 the ship-to address.
    const char *const addresses[][4] = {{"4102", "2", "22 Ledger Lane", "Sydney"}, {"4103", "3", "9 Dock Road", "Perth"}};
    for (const auto &a : addresses) {
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) values "
                           "(%1, %2, '%3', '%4', 1)")
                .arg(QLatin1String(a[0]))
                .arg(Client)
                .arg(QLatin1String(a[2]), QLatin1String(a[3])));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3, 1)")
                .arg(Client)
                .arg(QLatin1String(a[1]), QLatin1String(a[0])));
    }
    TfmReceiptRep report(sources());
    // Branch 0 means that no branch applies, so the agency-wide design stored above is used.
    report.SetReceipt(Client, 0, 77, "MAIN", QString(), "10.00", "Cash", QString(), QString(), QString(), QString(),
                      QDateTime(QDate(2026, 3, 5), QTime(0, 0)), ReceiptTexts::Mode::Print, nullptr, nullptr);
    const QString file = m_dir.filePath(QStringLiteral("addresses.pdf"));
    ASSERT_EQ(report.RenderPdf(file), 1);
    const QString text = pdfText(file);
    for (const char *part : {"Ann Client", "22 Ledger Lane", "Sydney", "9 Dock Road", "Perth"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << " not in: " << text.toStdString();
    // The bill-to street must stand before SHIP and the ship-to street after it, which fails if
    // the two blocks are swapped. A missing street would give index -1 and slip through this first
    // comparison, but the loop above has already caught it.
    EXPECT_LT(text.indexOf(QLatin1String("22 Ledger Lane")), text.indexOf(QLatin1String("SHIP")));
    EXPECT_GT(text.indexOf(QLatin1String("9 Dock Road")), text.indexOf(QLatin1String("SHIP")));
}

TEST_F(ReceiptReportTest, ASavedDesignPrintsItsMergedTextAndNotItsStoredForm)
{
    // Builds a design as the designer would save it: a text element with a field name between
    // guillemets, turned into bytes by SaveToBytes().
    SectionModel design;
    // The cast holds because ctText asks for a text element; AddElement returns the more general
    // type.
    auto &welcome = static_cast<TSDText &>(design.AddElement(ctText));
    welcome.Caption = QStringLiteral("Welcome to \u00AB" "Branch Name\u00BB");
    welcome.Width = 400;
    welcome.Height = 20;
    run("delete from REPORTHEADERFOOTER");
    // Stores the row without a design first, since setup() takes its designs as text and the saved
    // bytes have to follow as a hexadecimal literal.
    setup(4194, "null", "null", "null", 0.5, 0);
    run(QStringLiteral("update REPORTHEADERFOOTER set REPORTHEADER = x'%1' where HEADERFOOTERNO = 4194")
            .arg(QString::fromLatin1(design.SaveToBytes().toHex())));
    // The program's registration installs the designed sections behind the receipt's section hook.
    RegisterTemplatesWindows();
    TfmReceiptRep::Sources s = sources();
    // The agent logo field is named to the hook explicitly, as the sections it makes are general
    // ones and not tied to receipts.
    s.makeSection = PageSectionMaker::Hook({TfmReceiptRep::AgentLogoField()});
    TfmReceiptRep report(s);
    report.SetReceipt(Client, Branch, 77, "MAIN", QString(), "10.00", "Cash", QString(), QString(), QString(),
                      QString(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)), ReceiptTexts::Mode::Print, nullptr,
                      nullptr);
    const QString file = m_dir.filePath(QStringLiteral("designed.pdf"));
    ASSERT_EQ(report.RenderPdf(file), 1);
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QLatin1String("Welcome to Harbour Branch"))) << text.toStdString();
    // Words from the stored form of a design. If one of them appeared, the bytes would have been
    // printed as text instead of being read and merged.
    for (const char *stored : {"object", "TSDText", "DESIGNSCREENWIDTH"})
        EXPECT_FALSE(text.contains(QLatin1String(stored), Qt::CaseInsensitive)) << stored << " in: " << text.toStdString();
}

TEST_F(ReceiptReportTest, FooterOfTheFirstPageOnlyLeavesItsRoomToTheNextPage)
{
    run("delete from REPORTHEADERFOOTER");
    // Branch 41 gets margins of one inch and a footer on the first page only.
    setup(4191, "41", "'HEAD'", "'FOOT'", 1.0, 1);
    std::vector<Drawn> drawn;
    TfmReceiptRep::Sources s = sources();
    // Each call makes a new section, and all of them write to the same log.
    s.makeSection = [&drawn] { return std::make_unique<RecordingSection>(drawn); };
    // Clears the log first, so after each call it describes that rendering alone. The lines are
    // numbered, which lets the end of the text be found later.
    const auto render = [&](int lineCount, const QString &name) {
        drawn.clear();
        TfmReceiptRep report(s);
        QStringList lines;
        for (int i = 1; i <= lineCount; ++i)
            lines << QStringLiteral("Remark line %1").arg(i);
        report.SetReceipt(Client, Branch, 77, "MAIN", QString(), "10.00", "Cash", QString(), lines.join(u'\n'),
                          QString(), QString(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)), ReceiptTexts::Mode::Print,
                          nullptr, nullptr);
        return report.RenderPdf(m_dir.filePath(name));
    };
    // How many remark lines each page holds: page 2 has neither the report header nor the footer.
    ASSERT_GE(render(200, "probe.pdf"), 3);
    // Measured and not written out, because the number of lines on a page depends on the fonts of
    // the machine. The probe runs to a third page or more, so pages 1 and 2 are both full.
    const int onPage1 = remarkLinesOn(m_dir.filePath("probe.pdf"), 1);
    const int onPage2 = remarkLinesOn(m_dir.filePath("probe.pdf"), 2);
    EXPECT_GT(onPage2, onPage1);

    const QString file = m_dir.filePath(QStringLiteral("two.pdf"));
    // Exactly as many lines as the two pages held in the probe. If page 2 still kept room for the
    // footer, the text would run on to a third page.
    ASSERT_EQ(render(onPage1 + onPage2, "two.pdf"), 2);
    std::vector<int> footerPages;
    for (const Drawn &d : drawn)
        if (d.content == "FOOT")
            footerPages.push_back(d.page);
    // Comparing the whole list proves both that page 1 has the footer and that no other page, nor
    // page 1 a second time, gets it.
    EXPECT_EQ(footerPages, std::vector<int>{1});
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().content, QByteArray("HEAD"));
    EXPECT_EQ(drawn.front().page, 1);
    EXPECT_DOUBLE_EQ(drawn.front().left, 1.0) << "the branch's own margins";
    // Page 1 stops above the footer (11 - 1.0 - 0.5 - 0.25 inches); page 2 goes on into the room the footer took.
    EXPECT_LE(lowestWordBottom(file, 1), (11 - 1.75) * 72);
    // With pages 11 inches high and 72 points to the inch, the text on page 1 must end by 9.25
    // inches, or 666 points. Page 2 must pass that line but stay within 9.75 inches, or 702
    // points, which still leaves the margin and the quarter-inch gap.
    EXPECT_GT(lowestWordBottom(file, 2), (11 - 1.75) * 72);
    EXPECT_LE(lowestWordBottom(file, 2), (11 - 1.25) * 72);
    // The last line has to be there, or the page count could be right with text cut off at the
    // end.
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("Remark line %1").arg(onPage1 + onPage2)));
}

TEST_F(ReceiptReportTest, ABranchWithoutReceiptDesignsPrintsTheAgencyWideOnesWithTheirMargins)
{
    run("delete from REPORTHEADERFOOTER");
    // The branch does have a row, but one without any design text. Its margin of 0.25 differs from
    // the agency's 0.75, so the position shows which row the margins were taken from.
    setup(4192, "41", "null", "null", 0.25, 0);
    setup(4193, "null", "'AGENCY'", "null", 0.75, 0);
    std::vector<Drawn> drawn;
    TfmReceiptRep::Sources s = sources();
    s.makeSection = [&drawn] { return std::make_unique<RecordingSection>(drawn); };
    TfmReceiptRep report(s);
    report.SetReceipt(Client, Branch, 77, "MAIN", QString(), "10.00", "Cash", QString(), QString(), QString(),
                      QString(), QDateTime(), ReceiptTexts::Mode::Print, nullptr, nullptr);
    report.RenderPdf(m_dir.filePath(QStringLiteral("agency.pdf")));
    // Empty sections leave no entry, so one entry means that the agency's report header was the
    // only section with content.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].content, QByteArray("AGENCY"));
    EXPECT_DOUBLE_EQ(drawn[0].left, 0.75);
    EXPECT_DOUBLE_EQ(drawn[0].top, 0.75);
}

// The preview writes the PDF to a folder of its own and hands the viewer a function to call when
// it is finished. The file has to stay until that call and be gone after it, so the modes and
// names are checked before done() runs.
TEST_F(ReceiptReportTest, PreviewUsesAPrivateFolderRemovedAfterUseAndDraftsCannotBePrinted)
{
    for (const auto mode : {ReceiptTexts::Mode::Draft, ReceiptTexts::Mode::Print, ReceiptTexts::Mode::Duplicate}) {
        SCOPED_TRACE(int(mode));
        QString shownFile;
        TfmReceiptRep::PreviewButtons shownButtons;
        std::function<void()> done;
        TfmReceiptRep::Sources s = sources();
        // Plays the viewer: it notes what it was given and keeps the finishing function instead of
        // calling it, which holds the file in place for the checks.
        s.showPdf = [&](const QString &pdf, const TfmReceiptRep::PreviewButtons &buttons, std::function<void()> finish) {
            shownFile = pdf;
            shownButtons = buttons;
            done = std::move(finish);
        };
        TfmReceiptRep report(s);
        report.PreviewReceipt(Client, Branch, 0, "MAIN", QString(), "10.00", "Cash", QString(), QString(), QString(),
                              QString(), QDateTime(), mode, nullptr, nullptr);
        // The callback has already run when PreviewReceipt returns, so an empty name means that no
        // preview was offered.
        ASSERT_FALSE(shownFile.isEmpty());
        const QFileInfo file(shownFile);
        const QFileInfo folder(file.absolutePath());
        EXPECT_TRUE(folder.fileName().startsWith(QLatin1String("CS")));
        EXPECT_TRUE(file.fileName().endsWith(QLatin1String(".pdf")));
        // The folder and the file are open to their owner alone, as a receipt holds a client's
        // data.
        EXPECT_EQ(modeOf(folder.absoluteFilePath()), 0700);
        EXPECT_EQ(modeOf(file.absoluteFilePath()), 0600);
        const bool draft = mode == ReceiptTexts::Mode::Draft;
        // Print, email and view are offered for issued and duplicate receipts and withheld for a
        // draft; attach is offered in none of the three modes.
        EXPECT_EQ(shownButtons.print, !draft);
        EXPECT_EQ(shownButtons.email, !draft);
        EXPECT_EQ(shownButtons.view, !draft);
        EXPECT_FALSE(shownButtons.attach);
        // Checked first, because calling an empty std::function throws.
        ASSERT_TRUE(done);
        done();
        EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath()));
    }
}

namespace {

/// Every image the PDF holds, as pdfimages lists them: one "width x height" a picture.
QStringList pdfImages(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    // The failure is returned as a list entry, so it equals neither the expected picture nor the
    // empty list.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QStringLiteral("<pdfimages failed>")};
    QStringList images;
    // Two heading lines, then: page num type width height ...
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Skips the two heading lines. A row beginning "1 0 image 40 20" then splits into columns
    // whose third is the type and whose next two are the size, giving "40 x 20".
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(u' ');
        // Other types, such as the mask of a transparent picture, are left out so that each
        // picture counts once.
        if (columns.size() > 4 && columns[2] == QLatin1String("image"))
            images << columns[3] + QStringLiteral(" x ") + columns[4];
    }
    return images;
}

} // namespace

TEST_F(ReceiptReportTest, DesignFieldsPrintTheClientTheReceiptAndTheLoginAgent)
{
    run("delete from REPORTHEADERFOOTER");
    // SetUp does not clear this table, and phone numbers left in it could get into the phone
    // fields.
    run("delete from COMMUNICATION");
    // Each field stands between its own label and a bar, so an empty value can be checked as
    // exactly as a filled one: "RA=|" matches only if nothing was printed. RB differs from RA by a
    // second blank in the caption, which makes it an unknown field.
    setup(4194, "null",
          "'N=«Name»| CN=«Contact Name»| CO=«Company Name»| FN=«First Name»| CT=«Courtesy Title»|\n"
          "PA=«Primary Address 1»/«Primary City»/«Primary State»| BA=«Bill To Address 1»/«Bill To City»|\n"
          "SA=«Ship To Address 1»/«Ship To Zip»| PH=«Primary Phone»| ID=«Interface ID»| PN=«Client Profile #»|\n"
          "RN=«Receipt No.»| RG=«Receipt Group»| AB=«Agency ABN»| UL=«User Login Name»| PG=«Page No.»|\n"
          "AG=«Agent»| LA=«Login Agent»| LC=«Login Agent City, State Zip»| LP=«Login Agent Primary Phone»|\n"
          "UA=«User Login Agent Name»| RA=«Res Card Agent»| RB=«Res Card  Agent»| OLD=«Client Name»|\n"
          "BILL «Rescard Bill To» END'",
          "null", 0.5, 0);
    // 4104 a company with a contact, 4105 a person with an additional name, 4106 the login's agent.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, COURTESYTITLE, FIRSTNAME, MIDDLEINIT, LASTNAME, "
        "ADDITIONALNAME, INTERFACEID, AGENCY_LINKNO) values (4104, 'C', 'Harbour Freight', 'Ms', 'Ivy', 'Q', 'Lane', "
        "null, 'HF01', 1)");
    // The name is stored as surname, slash, first name, while the receipt must print Ned Stone.
    // This person has only a bill-to address and no phone, which exercises the empty values.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, COURTESYTITLE, FIRSTNAME, MIDDLEINIT, LASTNAME, "
        "ADDITIONALNAME, INTERFACEID, AGENCY_LINKNO) values (4105, 'I', 'STONE/NED', 'Dr', 'Ned', null, 'Stone', "
        "'Mrs Ada Stone', null, 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (4106, 'A', 'Agent Avery', "
        "1)");
    // Address type 1 is the primary address, 2 the bill-to, 3 the ship-to address.
    const char *const addresses[][7] = {
        {"4110", "4104", "1", "1 Quay St", "Hobart", "TAS", "7000"},
        {"4111", "4104", "2", "22 Ledger Lane", "Sydney", "NSW", "2000"},
        {"4112", "4104", "3", "9 Dock Road", "Perth", "WA", "6000"},
        {"4113", "4105", "2", "5 Elm Row", "Leeds", "", "LS1"},
        {"4114", "4106", "1", "3 Office Park", "Austin", "TX", "78701"},
    };
    // One address and one instance for each row; the instance gives the address its type, so the
    // same client can have a different address for each purpose.
    for (const auto &a : addresses) {
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', '%4', '%5', '%6', 1)")
                .arg(QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[3]), QLatin1String(a[4]),
                     QLatin1String(a[5]), QLatin1String(a[6])));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3, 1)")
                .arg(QLatin1String(a[1]), QLatin1String(a[2]), QLatin1String(a[0])));
    }
    // Communication type 2 is the phone.
    run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
        "values (4120, 4104, 'Y', 2, '555-0101', 1)");
    run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
        "values (4121, 4106, 'Y', 2, '555-0199', 1)");

    struct Case
    {
        const char *name;
        qint64 client;
        // Profile number of the login's agent, or 0 for none. With 0 the Agent field falls back to
        // the agentName from sources(), while the Login Agent fields stay empty.
        qint64 loginAgent;
        QStringList shown;
    };
    // A receipt has no res card agent; a caption spelt otherwise, or unknown, prints nothing.
    const QStringList receipt{"RN=77|", "RG=MAIN|", "AB=ABN 77|", "UL=asmith|", "PG=1|", "RA=|", "RB=|", "OLD=|"};
    // For the company, the contact name is joined from first name, initial and last name, and the
    // bill-to block puts a comma before the state: Sydney, NSW 2000. For the person, contact and
    // company stay empty, the block adds the courtesy title and the additional name, and without a
    // state the city line is just Leeds LS1.
    const Case cases[] = {
        {"a company paid by its contact, the login with an agent profile",
         4104,
         4106,
         {"N=Harbour Freight|", "CN=Ivy Q Lane|", "CO=Harbour Freight|", "FN=Ivy|", "CT=Ms|",
          "PA=1 Quay St/Hobart/TAS|", "BA=22 Ledger Lane/Sydney|", "SA=9 Dock Road/6000|", "PH=555-0101|", "ID=HF01|",
          "PN=4104|", "AG=Agent Avery|", "LA=Agent Avery|", "LC=Austin TX 78701|", "LP=555-0199|",
          "UA=Agent Avery|", "BILL Harbour Freight 22 Ledger Lane Sydney, NSW 2000 END"}},
        {"a person, the login without an agent profile",
         4105,
         0,
         {"N=Ned Stone|", "CN=|", "CO=|", "FN=Ned|", "CT=Dr|", "PA=//|", "BA=5 Elm Row/Leeds|", "SA=/|", "PH=|",
          "ID=|", "PN=4105|", "AG=Agent Smith|", "LA=|", "LC=|", "UA=|",
          "BILL Dr Ned Stone Mrs Ada Stone 5 Elm Row Leeds LS1 END"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfmReceiptRep::Sources s = sources();
        s.loginAgentNo = c.loginAgent;
        TfmReceiptRep report(s);
        report.SetReceipt(c.client, Branch, 77, "MAIN", QString(), "10.00", "Cash", QString(), QString(), QString(),
                          QString(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)), ReceiptTexts::Mode::Print, nullptr,
                          nullptr);
        const QString file = m_dir.filePath(QStringLiteral("fields.pdf"));
        ASSERT_EQ(report.RenderPdf(file), 1);
        const QString text = pdfText(file);
        // The second list holds what does not depend on the client or the login: the receipt's
        // number and group, the branch's ABN, the user and the fields that must stay empty.
        for (const QString &part : c.shown + receipt)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in: " << text.toStdString();
    }
}

TEST_F(ReceiptReportTest, ThePrimaryAgentLogoFieldDrawsTheLoginsLogoAndNothingWithoutOne)
{
    run("delete from REPORTHEADERFOOTER");
    // The field has a line to itself between two words, so its effect on the surrounding text can
    // be read from the PDF.
    setup(4195, "null", "'ABOVE\n«Primary Agent Logo»\nBELOW'", "null", 0.5, 0);
    QImage logo(40, 20, QImage::Format_RGB32);
    // A new QImage of a given size starts with undefined pixels, so it is filled before use.
    logo.fill(Qt::red);
    // The null image stands for a login without a logo: the field then has to vanish, not fail or
    // print its name.
    for (const QImage &held : {logo, QImage()}) {
        SCOPED_TRACE(held.isNull() ? "a login without a logo" : "a login with a logo");
        TfmReceiptRep::Sources s = sources();
        s.agentLogo = held;
        TfmReceiptRep report(s);
        report.SetReceipt(Client, Branch, 77, "MAIN", QString(), "10.00", "Cash", QString(), QString(), QString(),
                          QString(), QDateTime(), ReceiptTexts::Mode::Print, nullptr, nullptr);
        const QString file = m_dir.filePath(QStringLiteral("logo.pdf"));
        ASSERT_EQ(report.RenderPdf(file), 1);
        // The picture keeps its size in pixels, 40 by 20, however large it is drawn on the page.
        EXPECT_EQ(pdfImages(file), held.isNull() ? QStringList() : QStringList{QStringLiteral("40 x 20")});
        const QString text = pdfText(file);
        // Both words must be followed directly by the receipt's own text in either case, so the
        // field adds no words whether or not it draws a picture.
        EXPECT_TRUE(text.contains(QLatin1String("ABOVE BELOW Receipt Total"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Primary Agent Logo"))) << text.toStdString();
    }
}
