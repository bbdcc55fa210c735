/*
 * Drives a print preview window through its public widgets and methods, checking page and profile
 * labels, zoom steps and what each mode shows. The fixture builds a fresh letter, printer and
 * preview for each test, so no zoom, mode or profile carries over from one test to the next. Tests
 * show the window and process events before they read page counts or visibility.
 */
#include "features/documents/ui/tfmdoctemppreview.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A preview of a letter that fills three pages.
class DocTempPreviewTest : public ::testing::Test
{
protected:
    DocTempPreviewTest()
    {
        QString text;
        // The length matters: the page count of 3 expected below depends on these 150 lines, as
        // well as on the font and page size.
        for (int line = 1; line <= 150; ++line)
            text += QStringLiteral("Line %1 of the letter to Nora Whitaker about her trip to Lisbon.\n").arg(line);
        letter.setPlainText(text);
        // The lambdas capture the fixture and read the letter when they are called, so they must
        // not outlive it.
        preview.Attach({.paint = [this](QPrinter &target) { letter.print(&target); },
                        .rtf = [] { return QByteArray("{\\rtf1 letter}"); },
                        .plainText = [this] { return letter.toPlainText(); }});
    }

    // Declared before the preview, which takes its address. Members are destroyed in reverse
    // order, so the preview goes first, while the printer and letter still exist.
    QPrinter printer{QPrinter::HighResolution};
    QTextDocument letter;
    TfmDocTempPreview preview{&printer};
};

TEST_F(DocTempPreviewTest, a_three_page_document_pages_and_zooms_to_the_page_width)
{
    preview.SetMode(TfmDocTempPreview::TPrevMode::dtDocument);
    preview.SetTotalProf(3);
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Document Preview"));
    EXPECT_EQ(preview.WPPreview1->pageCount(), 3);
    EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(preview.ProfileLabel->text(), QStringLiteral("Profile 1 of 3"));

    preview.WPPreview1->setCurrentPage(2);
    preview.UpdatePageLabel();
    EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Page 2 of 3"));
    preview.SBZoomPageWidth->click();
    EXPECT_EQ(preview.WPPreview1->zoomMode(), QPrintPreviewWidget::FitToWidth);
    // Profiles are counted from 0 but labelled from 1, so index 1 reads "Profile 2 of 3". The
    // preview was on page 2, which makes the return to page 1 visible.
    preview.RefreshPreview(1);
    EXPECT_EQ(preview.CurrentProf(), 1);
    EXPECT_EQ(preview.ProfileLabel->text(), QStringLiteral("Profile 2 of 3"));
    EXPECT_EQ(preview.PageLabel->text(), QStringLiteral("Page 1 of 3")) << "a refreshed preview starts at its first page";
    EXPECT_LE(preview.frameGeometry().width(), 1280);
    EXPECT_LE(preview.frameGeometry().height(), 800);
    preview.grab().save(QStringLiteral("/tmp/document_preview_three_pages.png"));
}

TEST_F(DocTempPreviewTest, each_zoom_step_moves_by_ten_points_and_zoom_to_size_is_one_hundred)
{
    preview.show();
    QApplication::processEvents();
    const struct
    {
        QToolButton *button;
        int change;
    } steps[] = {{preview.SBZoomOut, -10}, {preview.SBZoomOut, -10}, {preview.SBZoomIn, +10}};
    // Starts from a known zoom, so the steps run 100, 90, 80, 90.
    preview.SBNormal->click();
    int zoom = preview.Zoom();
    EXPECT_EQ(zoom, 100);
    for (const auto &step : steps) {
        SCOPED_TRACE(step.button->objectName().toStdString());
        step.button->click();
        EXPECT_EQ(preview.Zoom(), zoom + step.change);
        // Each step is measured from the zoom actually reached, so one wrong step does not fail
        // the following ones.
        zoom = preview.Zoom();
    }
}

TEST_F(DocTempPreviewTest, only_the_document_mode_shows_the_profile_navigation_and_label)
{
    preview.show();
    QApplication::processEvents();
    QToolButton *navigation[] = {preview.SBFirstPage, preview.SBPrevPage, preview.SBNextPage, preview.SBLastPage};
    const QStringList hints{QStringLiteral("First Profile"), QStringLiteral("Previous Profile"),
                            QStringLiteral("Next Profile"), QStringLiteral("Last Profile")};
    // Returning to the template mode checks that the controls are hidden again after being shown.
    for (const auto mode : {TfmDocTempPreview::TPrevMode::dtTemplate, TfmDocTempPreview::TPrevMode::dtDocument,
                            TfmDocTempPreview::TPrevMode::dtTemplate}) {
        const bool document = mode == TfmDocTempPreview::TPrevMode::dtDocument;
        SCOPED_TRACE(document ? "dtDocument" : "dtTemplate");
        preview.SetMode(mode);
        QApplication::processEvents();
        EXPECT_EQ(preview.Mode(), mode);
        QStringList shownHints;
        for (QToolButton *button : navigation) {
            // isVisible() also needs the parent widgets to be shown, hence the show() above.
            EXPECT_EQ(button->isVisible(), document) << button->objectName().toStdString();
            shownHints << button->toolTip();
        }
        EXPECT_EQ(shownHints, hints);
        EXPECT_EQ(preview.Panel2->isVisible(), document);
        EXPECT_EQ(preview.ProfileLabel->isVisible(), document);
    }
    // Nothing here sets a total or refreshes, so these are the starting values.
    EXPECT_EQ(preview.TotalProf(), 1);
    EXPECT_EQ(preview.CurrentProf(), 0);
    EXPECT_EQ(preview.ProfileLabel->text(), QStringLiteral("Profile 1 of 1"));
}

} // namespace
