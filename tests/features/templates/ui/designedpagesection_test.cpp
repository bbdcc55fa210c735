#include "features/templates/ui/sections/designedpagesection.h"

#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/tsdtext.h"
#include "render/documentreportbase.h"
#include "render/pagesectionmaker.h"
#include "render/tablereport.h"

#include <gtest/gtest.h>

#include <functional>

/// Reports and documents make their headers and footers through the installed maker, so that a
/// saved design prints as designed wherever the sections are made.
class DesignedPageSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        InstallDesignedPageSections();
    }
    void TearDown() override
    {
        PageSectionMaker::SetInstance(nullptr);
        SectionDesigner::SetScreenResolution({});
    }

    /// A design whose one text ends 1.5 inches down.
    static QByteArray designedHeader()
    {
        SectionModel design;
        auto &text = static_cast<TSDText &>(design.AddElement(ctTextExt));
        text.Caption = QStringLiteral("\u00ABBranch Name\u00BB");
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

    PageSectionMaker::SetInstance(nullptr);
    TrmBaseReport report;
    EXPECT_EQ(dynamic_cast<DesignedPageSection *>(&report.PageHeader()), nullptr);
}
