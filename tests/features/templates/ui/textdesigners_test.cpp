/*
 * Drives the property dialogs of text and rich text elements with simulated clicks and keys, and
 * checks what reaches the element after OK or Cancel. The dialogs are modal and hold up the call
 * that opens them, so a test first queues its steps with whenShown and then opens the dialog; the
 * element is examined once that call returns. The last test sends enter and leave events to an
 * element's view to check the hover style, also while a dialog is opened under the mouse.
 */
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/sectionrichtext.h"
#include "features/templates/ui/sections/tfmrtfdesigner.h"
#include "features/templates/ui/sections/tfmtextdesigner.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "ui/rtfcodec.h"
#include "ui/velorctl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// A designer on a 96 ppi screen offering the fields Name and City, with one text and one rich text.
class TextDesignersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        // Built after the resolution is set, because the controls below are added in inches and
        // turned into pixels: a width of 2 becomes 192.
        m_designer = std::make_unique<TSectionDesigner>();
        m_designer->resize(900, 300);
        // These names fill the dialogs' field menu; with an empty list the merge button is hidden.
        m_designer->Section().FieldNames = {QStringLiteral("Name"), QStringLiteral("City")};
        m_text = static_cast<TSDText *>(m_designer->AddControl(TScaleType::stInches, ctTextExt, 1, 0.5, 2, 0.5));
        m_text->Caption = QStringLiteral("Dear \u00ABName\u00BB");
        m_text->SetOriginalText(m_text->Caption);
        m_text->Font.name = QStringLiteral("Arial");
        m_text->Font.size = 10;
        // Added second, so this is control 1 when the designer is asked by index.
        m_rich = static_cast<TSDRtfText *>(m_designer->AddControl(TScaleType::stInches, ctRtfText, 1, 1.5, 2, 0.5));
        m_rich->Rtf = QByteArrayLiteral("{\\rtf1\\ansi Hello \\par}");
        m_designer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_designer.get()));
    }
    void TearDown() override
    {
        // The designer goes first, while the resolution can still be answered. The element
        // pointers must not be used after this.
        m_designer.reset();
        SectionDesigner::SetScreenResolution({});
    }

    /// Runs `act` on the modal dialog once it shows; a dialog still open afterwards is cancelled.
    template <typename Dialog> static void whenShown(const std::function<void(Dialog &)> &act)
    {
        // The timer fires only when events are processed, which happens in the dialog's own loop.
        // `act` is copied into the timer, but what it captures by reference must live until the
        // dialog has closed; the test's locals do, since the test waits in the opening call.
        QTimer::singleShot(0, [act] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            // A failed assertion leaves only this lambda; the test itself goes on.
            ASSERT_NE(dialog, nullptr) << "the dialog did not open";
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            act(*dialog);
            // A dialog left open would keep the opening call from returning. After a click on OK
            // it is already hidden, and nothing is cancelled.
            if (dialog->isVisible())
                QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
        });
    }
    static void chooseField(QMenu *menu, const QString &caption)
    {
        // A caption that matches no item triggers nothing, so a wrong name shows up only in the
        // caller's later checks.
        for (QAction *item : menu->actions()) {
            if (item->text() == caption)
                item->trigger();
        }
    }
    static QStringList captions(QMenu *menu)
    {
        QStringList list;
        for (QAction *item : menu->actions())
            list << item->text();
        return list;
    }

    std::unique_ptr<TSectionDesigner> m_designer;
    TSDText *m_text = nullptr;
    TSDRtfText *m_rich = nullptr;
};

TEST_F(TextDesignersTest, properties_of_a_text_open_the_text_designer_and_cancel_changes_nothing)
{
    // A copy of the element by value, so later changes to the original do not reach it.
    const TSDText before = *m_text;
    bool opened = false;
    whenShown<TfmTextDesigner>([&](TfmTextDesigner &dialog) {
        opened = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Text Designer"));
        EXPECT_EQ(dialog.mmText->toPlainText(), QStringLiteral("Dear \u00ABName\u00BB"));
        EXPECT_EQ(dialog.lbFontName->text(), QStringLiteral("Arial"));
        EXPECT_FALSE(dialog.chStretchFont->isVisible());
        EXPECT_FALSE(dialog.cbLinkToTable->isVisible());
        dialog.mmText->selectAll();
        QTest::keyClicks(dialog.mmText, QStringLiteral("Changed"));
        // The click aims near the left edge, where the box itself is. The default is the widget's
        // center, which can lie outside the clickable part when the widget is wider than its
        // caption.
        QTest::mouseClick(dialog.chWordWrap, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        QTest::mouseClick(dialog.alignButtons->button(2), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        // The steps end without a button, so whenShown cancels the dialog with all these edits
        // pending.
        dialog.Placement().SetDimAsIn(3, 1, 1, 1);
    });
    // PropertiesClick takes no element; opening the popup on one is what tells it which to edit.
    m_designer->PopupMenuPopup(m_text);
    m_designer->PropertiesClick();
    EXPECT_TRUE(opened);
    EXPECT_EQ(m_text->Caption, before.Caption);
    EXPECT_EQ(m_text->OriginalText, before.OriginalText);
    EXPECT_EQ(m_text->Left, before.Left);
    EXPECT_EQ(m_text->Width, before.Width);
    EXPECT_EQ(m_text->Font, before.Font);
    EXPECT_EQ(m_text->WordWrap, before.WordWrap);
    EXPECT_EQ(m_text->Alignment, before.Alignment);
}

TEST_F(TextDesignersTest, ok_in_the_text_designer_applies_text_fields_font_flags_and_placement)
{
    whenShown<TfmTextDesigner>([&](TfmTextDesigner &dialog) {
        ASSERT_TRUE(dialog.btnMergeFields->isVisible());
        EXPECT_EQ(captions(dialog.pmFields), (QStringList{QStringLiteral("\u00ABName\u00BB"), QStringLiteral("\u00ABCity\u00BB")}));
        dialog.mmText->clear();
        QTest::keyClicks(dialog.mmText, QStringLiteral("Dear "));
        // Typing leaves the cursor after "Dear ", and the menu inserts the field there.
        chooseField(dialog.pmFields, QStringLiteral("\u00ABCity\u00BB"));
        EXPECT_EQ(dialog.mmText->toPlainText(), QStringLiteral("Dear \u00ABCity\u00BB"));
        QTest::mouseClick(dialog.chWordWrap, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        QTest::mouseClick(dialog.chRemBlanks, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        QTest::mouseClick(dialog.alignButtons->button(2), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        dialog.Placement().edLeft->selectAll();
        QTest::keyClicks(dialog.Placement().edLeft, QStringLiteral("2.00"));
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    // Read before the dialog opens, as the click toggles the flag whatever it was; the queued
    // steps have not run yet.
    const bool removeBlanks = m_text->RemoveBlanks;
    m_designer->ShowElementProperties(m_text);
    // The dialog hands the memo back with a line end after its text, so one line gains \r\n.
    EXPECT_EQ(m_text->Caption, QStringLiteral("Dear \u00ABCity\u00BB\r\n"));
    EXPECT_EQ(m_text->OriginalText, m_text->Caption);
    EXPECT_TRUE(m_text->WordWrap);
    EXPECT_EQ(m_text->RemoveBlanks, !removeBlanks);
    // The button with id 2 stores the value 1: ids in the group and stored alignments are
    // different numberings.
    EXPECT_EQ(m_text->Alignment, 1) << "Right";
    // 2.00 inches at 96 pixels each.
    EXPECT_EQ(m_text->Left, 192);
    EXPECT_TRUE(m_designer->Section().IsModified());
}

TEST_F(TextDesignersTest, a_read_only_text_designer_shows_a_grey_memo_and_gives_the_values_back_unchanged)
{
    m_designer->Section().FieldNames.clear();
    const TSDText before = *m_text;
    whenShown<TfmTextDesigner>([&](TfmTextDesigner &dialog) {
        EXPECT_FALSE(dialog.btnMergeFields->isVisible());
        EXPECT_TRUE(dialog.mmText->isReadOnly());
        EXPECT_FALSE(dialog.btnFont->isEnabled());
        EXPECT_FALSE(dialog.rgAlign->isEnabled());
        EXPECT_NE(dialog.mmText->palette().color(QPalette::Base), dialog.palette().color(QPalette::Base));
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    // OK returns true even when nothing could be edited, and the caption still comes back with the
    // added line end.
    EXPECT_TRUE(ShowTextSetup(*m_text, m_designer.get(), true, m_designer.get()));
    EXPECT_EQ(m_text->Caption, before.Caption + QStringLiteral("\r\n"));
    EXPECT_EQ(m_text->Font, before.Font);
    EXPECT_EQ(m_text->Left, before.Left);
    EXPECT_EQ(m_text->WordWrap, before.WordWrap);
}

TEST_F(TextDesignersTest, the_rtf_designer_inserts_a_field_that_the_element_shows_after_ok)
{
    bool opened = false;
    whenShown<TfmRtfDesigner>([&](TfmRtfDesigner &dialog) {
        opened = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rtf Designer"));
        EXPECT_FALSE(dialog.rgAlign->isVisible()) << "the Rtf Designer never shows Text Alignment";
        ASSERT_TRUE(dialog.btnMergeFields->isVisible());
        // textCursor returns a copy, so moving it has no effect until it is set back. The field
        // then lands after the existing text.
        QTextCursor end = dialog.mmRtf->textCursor();
        end.movePosition(QTextCursor::End);
        dialog.mmRtf->setTextCursor(end);
        chooseField(dialog.pmFields, QStringLiteral("\u00ABCity\u00BB"));
        EXPECT_EQ(SectionRichText::FieldNames(*dialog.mmRtf->document()), QStringList{QStringLiteral("City")});
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    m_designer->PopupMenuPopup(m_rich);
    m_designer->PropertiesClick();
    ASSERT_TRUE(opened);
    // The element keeps the field itself, in its marks; a value takes its place only when a merge
    // is asked for.
    EXPECT_TRUE(RtfCodec::plainText(m_rich->Rtf).contains(QStringLiteral("\u00ABCity\u00BB")));
    m_designer->Section().OnProcessField = [](const QString &name, QString &value) {
        value = name == QLatin1String("City") ? QStringLiteral("Lyon") : QString();
    };
    EXPECT_TRUE(m_designer->GetSDControlPlainMergeText(1).contains(QStringLiteral("Lyon")));
    EXPECT_FALSE(m_designer->GetSDControlPlainMergeText(1).contains(QStringLiteral("City")));
}

TEST_F(TextDesignersTest, autosize_in_the_rtf_designer_sizes_the_element_to_its_content)
{
    // With no content, autosize has to shrink the element from its designed 192 pixels, which
    // tells a new size from the old one.
    m_rich->Rtf.clear();
    whenShown<TfmRtfDesigner>([&](TfmRtfDesigner &dialog) {
        QTest::mouseClick(dialog.chAutoSize, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowRtfSetup(*m_rich, m_designer.get(), false, m_designer.get()));
    EXPECT_TRUE(m_rich->AutoSize);
    EXPECT_GE(m_rich->Width, 4);
    EXPECT_GE(m_rich->Height, 4);
    EXPECT_LT(m_rich->Width, 192) << "an empty content is small";
}

TEST_F(TextDesignersTest, hovering_a_clickable_text_in_the_designer_styles_it_until_the_mouse_leaves)
{
    m_text->EnableOnClick = true;
    m_text->Font.color = clBlack;
    QWidget *view = m_designer->ElementView(m_text);
    ASSERT_NE(view, nullptr);
    // The events are sent straight to the view, so the test does not depend on where the real
    // mouse is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), view->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(view, &enter);
    EXPECT_EQ(m_text->Font.color, 0xFF0000);
    EXPECT_TRUE(m_text->Font.styles.bold && m_text->Font.styles.underline);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(m_text->Font.color, clBlack);
    EXPECT_EQ(m_text->Font.styles, SectionDesigner::FontStyles{});

    // Properties opened under the mouse edit the designed font, and the mouse leaving later keeps the choice.
    QApplication::sendEvent(view, &enter);
    whenShown<TfmTextDesigner>([](TfmTextDesigner &dialog) {
        // The element is bold at this moment because of the hover; the dialog must start from the
        // designed font, or OK would store the hover style for good.
        EXPECT_FALSE(dialog.Font().styles.bold);
        SectionFont larger = dialog.Font();
        larger.size = 14;
        dialog.SetFont(larger);
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowTextSetup(*m_text, m_designer.get(), false, m_designer.get()));
    // Leaving ends the hover style but must not bring back size 10, the font from before the
    // dialog.
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(m_text->Font.size, 14);
    EXPECT_EQ(m_text->Font.color, clBlack);
    EXPECT_EQ(m_text->Font.styles, SectionDesigner::FontStyles{});
}

} // namespace
