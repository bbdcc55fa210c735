/*
 * Checks that page sections saved as designs are recognised, measured and printed. The fixture
 * installs a process-wide section maker and a fixed screen resolution, and the tests then build
 * reports and documents whose sections come from that maker. Designs are built in a SectionModel,
 * saved to bytes and loaded into a section as a blob. The last test follows a header through to a
 * real PDF, which it reads back with an outside program.
 */
#include "features/templates/ui/sections/designedpagesection.h"

#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/tsdtext.h"
#include "render/documentreportbase.h"
#include "render/pagesectionmaker.h"
#include "render/tablereport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>


/// Reports and documents make their headers and footers through the installed maker, so that a
/// saved design prints as designed wherever the sections are made.
class DesignedPageSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Element positions are in screen pixels, so a fixed 96 per inch makes the heights the
        // same on any display.
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        InstallDesignedPageSections();
    }
    void TearDown() override
    {
        // Maker and resolution are set through static functions and outlive the fixture, so both
        // are reset or later tests would run with them.
        PageSectionMaker::SetInstance(nullptr);
        SectionDesigner::SetScreenResolution({});
    }

    /// A design whose one text ends 1.5 inches down.
    static QByteArray designedHeader()
    {
        SectionModel design;
        auto &text = static_cast<TSDText &>(design.AddElement(ctTextExt));
        text.Caption = QStringLiteral("\u00ABBranch Name\u00BB");
        // The text ends at 120 + 24 = 144 pixels, which at 96 per inch is 1.5 inches.
        text.Top = 120;
        text.Height = 24;
        return design.SaveToBytes();
    }
};

TEST_F(DesignedPageSectionTest, report_and_document_sections_are_made_by_the_installed_maker)
{
    TrmBaseReport report;
    DocumentReportBase document;
    const struct
    {
        const char *name;
        ReportPageSection *section;
    } sections[] = {
        {"report page header", &report.PageHeader()},   {"report page footer", &report.PageFooter()},
        {"report header", &report.ReportHeader()},      {"report footer", &report.ReportFooter()},
        {"document page header", document.sdHeader.get()}, {"document page footer", document.sdFooter.get()},
        {"document report header", document.sdRepHeader.get()},
        {"document report footer", document.sdRepFooter.get()},
    };
    for (const auto &row : sections) {
        SCOPED_TRACE(row.name);
        // The sections are held by their base type, so the cast tells which class the maker
        // produced. A null must end the test here, because the next lines call through the
        // pointer.
        auto *designed = dynamic_cast<DesignedPageSection *>(row.section);
        ASSERT_NE(designed, nullptr);
        designed->LoadFromBlob(designedHeader());
        EXPECT_TRUE(designed->IsDesigned());
        EXPECT_DOUBLE_EQ(designed->MaxHeight(), 1.5);
    }
}

TEST_F(DesignedPageSectionTest, plain_text_stays_plain_text_and_without_a_maker_sections_are_plain)
{
    DesignedPageSection section;
    section.LoadFromBlob(QByteArrayLiteral("Kestrel Travel\r\nMain Street"));
    EXPECT_FALSE(section.IsDesigned());

    // The maker goes before the report exists, so that the report cannot have taken a section from
    // it.
    PageSectionMaker::SetInstance(nullptr);
    TrmBaseReport report;
    EXPECT_EQ(dynamic_cast<DesignedPageSection *>(&report.PageHeader()), nullptr);
}

namespace {

/// The text of one page of a PDF, as a PDF reader gives it.
QString pdfPageText(const QString &file, int page)
{
    QProcess reader;
    // The same number as first and last page limits the output to one page, and the closing dash
    // sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                               QString::number(page), file, QStringLiteral("-")});
    // The fixed text returned on failure makes the later checks fail with a readable cause.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return QStringLiteral("(not read)");
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

TEST_F(DesignedPageSectionTest, a_designed_page_header_set_to_skip_the_first_page_prints_from_page_two_of_a_pdf)
{
    SectionModel design;
    auto &text = static_cast<TSDText &>(design.AddElement(ctTextExt));
    text.Caption = QStringLiteral("Harbour Office Letterhead");
    text.Width = 300;
    DocumentReportBase document;
    document.sdHeader->LoadFromBlob(design.SaveToBytes());
    // The value 2 keeps the header off page one and starts it on page two.
    document.HeaderPageInd = 2;
    document.SetOutputFormat(DocumentFormat::PDF);
    document.BeginReport();
    document.PrintLine(QStringLiteral("First page body"), 0);
    // Asks for more room than the page has left, so the next line has to start page two.
    document.CheckPageBreak(1000);
    document.PrintLine(QStringLiteral("Second page body"), 0);
    document.EndReport();
    const QString pdf = document.ReportFileName();

    const QString first = pdfPageText(pdf, 1);
    const QString second = pdfPageText(pdf, 2);
    // Both pages have been read by now, so the file can go before the checks and is not left
    // behind if one fails.
    QFile::remove(pdf);
    EXPECT_TRUE(first.contains(QStringLiteral("First page body"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Letterhead"))) << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Second page body"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Harbour Office Letterhead"))) << second.toStdString();
}
