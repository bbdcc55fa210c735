#include "features/profiles/ui/tfmprofcolortypes.h"
#include "features/profiles/ui/tfmprofilecoloritem.h"

#include "data/dataset/dataset.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/colorcombobox.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

/// The profile colours: the list of lookup category 48 and its entry dialog, over a fresh agency database.
class ProfColorTypesTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from KSPLOOKUPITEM where KSPLOOKUPCAT_LINKNO = 48");
        run("delete from KSPLOOKUPCAT where KSPLOOKUPCATNO = 48");
        reconnect(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    /// A session of its own: the server keeps the agency's lookup items per session alias until a save.
    void reconnect(const QString &alias)
    {
        m_items.reset();
        disconnectClient();
        connectClient(1, alias);
        m_items = CreateClientDM<TdmKSPLookupItemsClient>(m_manager.get());
    }

    void TearDown() override
    {
        m_items.reset();
        disconnectClient();
    }

    /// The colours' category with its items, stored as the list shows them in the grid.
    static void seedColors()
    {
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (48, 'Profile Colors', 0, 'Y', 1)");
        for (const char *item : {"(9101, 48, '#12345;X', 1)", "(9102, 48, '#0000ff;Zulu', 1)",
                                 "(9103, 48, '#00FF00;Alpha', 1)"})
            run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                               "values %1")
                    .arg(QLatin1String(item)));
    }

    static QString storedColors()
    {
        return value("select list(ITEMVALUE, '|') from (select ITEMVALUE from KSPLOOKUPITEM "
                     "where KSPLOOKUPCAT_LINKNO = 48 order by 1)")
            .toString();
    }

    static QStringList shown(const TfmProfColorTypes &form)
    {
        QStringList texts;
        const QAbstractItemModel *model = form.grdLookup()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }

    /// In the next "Profile Color": OK is disabled until a change; then `color` (a caption of the list, or none)
    /// and `title` are chosen and OK pressed.
    static void answerColorDialog(const char *color, const char *title, bool *okWaited)
    {
        whenModal<TfmProfileColorItem>([=](TfmProfileColorItem *dialog) {
            *okWaited = !dialog->btnOk()->isEnabled();
            if (color)
                dialog->cbColor()->setCurrentIndex(dialog->cbColor()->findText(QString::fromLatin1(color)));
            dialog->edtTitle()->setText(QString::fromLatin1(title));
            dialog->btnOk()->click();
        });
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmKSPLookupItemsClient> m_items;
};

// Each row command reaches the database at OK, or at Yes to the closing question; No keeps the stored colours.
TEST_F(ProfColorTypesTest, AddModifyAndDeleteAreSavedAtOkOrAtYesWhenClosing)
{
    enum class Command { Add, Modify, Delete };
    enum class Close { Ok, CancelYes, CancelNo };
    struct Case
    {
        const char *name;
        bool seeded;
        Command command;
        int row;            // the grid row acted on
        const char *color;  // the colour chosen in the dialog, none to keep it
        const char *title;
        Close close;
        const char *stored;
    } const cases[] = {
        {"pure red VIP", true, Command::Add, 0, "Red", "VIP", Close::Ok, "#0000ff;Zulu|#00FF00;Alpha|#12345;X|#FF0000;VIP"},
        {"the first colour of an agency", false, Command::Add, 0, "Navy", "Corporate", Close::Ok, "#000080;Corporate"},
        {"a new title keeps the colour, written again in upper case", true, Command::Modify, 0, nullptr, "Zulu Blue",
         Close::Ok, "#0000FF;Zulu Blue|#00FF00;Alpha|#12345;X"},
        {"a malformed colour", true, Command::Delete, 2, nullptr, nullptr, Close::Ok, "#0000ff;Zulu|#00FF00;Alpha"},
        {"saved at Yes", true, Command::Add, 0, "Teal", "Saved", Close::CancelYes,
         "#0000ff;Zulu|#008080;Saved|#00FF00;Alpha|#12345;X"},
        {"dropped at No", true, Command::Modify, 1, "Yellow", "Dropped", Close::CancelNo,
         "#0000ff;Zulu|#00FF00;Alpha|#12345;X"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from KSPLOOKUPITEM where KSPLOOKUPCAT_LINKNO = 48");
        run("delete from KSPLOOKUPCAT where KSPLOOKUPCATNO = 48");
        if (c.seeded)
            seedColors();
        reconnect(QStringLiteral("colors-") + QString::number(&c - cases));
        m_messages.questions.clear();
        m_messages.answer = c.close == Close::CancelNo ? QMessageBox::No : QMessageBox::Yes;
        TfmProfColorTypes form(*m_items, false);
        form.Load();
        form.show();
        // By the colour code, not by the title; a value out of the format shows no title.
        EXPECT_EQ(shown(form), c.seeded ? QStringList({"Zulu", "Alpha", ""}) : QStringList());
        EXPECT_FALSE(form.btnOK()->isEnabled());
        form.grdLookup()->selectRow(c.row);
        bool okWaited = false;
        switch (c.command) {
        case Command::Add:
            answerColorDialog(c.color, c.title, &okWaited);
            form.btnAdd()->click();
            break;
        case Command::Modify:
            answerColorDialog(c.color, c.title, &okWaited);
            form.btnModify()->click();
            break;
        case Command::Delete:
            okWaited = true;
            form.btnDelete()->click();
            break;
        }
        EXPECT_TRUE(okWaited);
        EXPECT_TRUE(form.btnOK()->isEnabled());
        if (c.close == Close::Ok) {
            form.btnOK()->click();
        } else {
            form.btnCancel()->click();
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(storedColors(), QString::fromLatin1(c.stored));
        QStringList asked;
        if (c.command == Command::Delete)
            asked << "Delete?";
        if (c.close != Close::Ok)
            asked << "Save changes before closing?";
        EXPECT_EQ(m_messages.questions, asked);
        EXPECT_EQ(m_messages.errors, QStringList());
    }
}

// Each title is drawn in its own colour on the list's panel colour; a malformed value draws black.
TEST_F(ProfColorTypesTest, EachTitleIsDrawnInItsColour)
{
    run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (48, 'Profile Colors', 0, 'Y', 1)");
    run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
        "values (9201, 48, '#FF0000;VIP VIP VIP VIP', 1)");
    run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
        "values (9202, 48, '#0000FF;Corporate', 1)");
    TfmProfColorTypes form(*m_items, false);
    form.Load();
    form.resize(420, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    saveScreenshot(&form, QStringLiteral("profilecolors"));
    form.grdLookup()->clearSelection();
    form.grdLookup()->setCurrentIndex({});
    const QImage image = form.grdLookup()->viewport()->grab().toImage();
    // Counts the pixels of a row that are mostly the one channel, and those that are the panel colour.
    const auto pixels = [&](int row, auto test) {
        const QRect cell = form.grdLookup()->visualRect(form.grdLookup()->model()->index(row, 0));
        int found = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                found += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return found;
    };
    const auto reddish = [](const QColor &c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; };
    const auto bluish = [](const QColor &c) { return c.blue() > 180 && c.red() < 90 && c.green() < 90; };
    const auto panel = [](const QColor &c) { return c == QColor(217, 226, 249); };
    EXPECT_GT(pixels(0, bluish), 0) << "Corporate, #0000FF, sorts first";
    EXPECT_EQ(pixels(0, reddish), 0);
    EXPECT_GT(pixels(1, reddish), 0);
    EXPECT_EQ(pixels(1, bluish), 0);
    EXPECT_GT(pixels(1, panel), 0);
}

// A system colour is stored as the RGB value it has when saved; the dialog opens on the window colour.
TEST_F(ProfColorTypesTest, ASystemColourIsStoredAsItsRgbValue)
{
    seedColors();
    TfmProfColorTypes form(*m_items, false);
    form.Load();
    form.show();
    const QColor highlight = QApplication::palette().color(QPalette::Highlight).toRgb();
    whenModal<TfmProfileColorItem>([](TfmProfileColorItem *dialog) {
        EXPECT_EQ(dialog->cbColor()->currentText(), "Window");
        EXPECT_EQ(dialog->ProfileColor(), QApplication::palette().color(QPalette::Base).toRgb());
        dialog->cbColor()->setCurrentIndex(dialog->cbColor()->findText("Highlight"));
        dialog->edtTitle()->setText("Marked");
        dialog->btnOk()->click();
    });
    form.btnAdd()->click();
    form.btnOK()->click();
    const QString expected = QStringLiteral("#%1;Marked").arg(highlight.name().mid(1).toUpper());
    EXPECT_EQ(value("select ITEMVALUE from KSPLOOKUPITEM where ITEMVALUE like '%;Marked'").toString(), expected);
}

// Modifying a colour shows it with its title, and OK waits for a change; Cancel keeps the row as it was.
TEST_F(ProfColorTypesTest, ModifyShowsTheColourAndWaitsForAChange)
{
    seedColors();
    TfmProfColorTypes form(*m_items, false);
    form.Load();
    form.show();
    form.grdLookup()->selectRow(1);
    whenModal<TfmProfileColorItem>([](TfmProfileColorItem *dialog) {
        EXPECT_EQ(dialog->ProfileColor(), QColor(0, 255, 0));
        EXPECT_EQ(dialog->cbColor()->currentText(), "Lime");
        EXPECT_EQ(dialog->ColorTitle(), "Alpha");
        EXPECT_FALSE(dialog->btnOk()->isEnabled());
        dialog->edtTitle()->setText("Beta");
        EXPECT_TRUE(dialog->btnOk()->isEnabled());
        saveScreenshot(dialog, QStringLiteral("profilecolor"));
        dialog->btnCancel()->click();
    });
    form.btnModify()->click();
    EXPECT_FALSE(form.DataChanged());
    EXPECT_EQ(shown(form), QStringList({"Zulu", "Alpha", ""}));
}

// On a synchronised copy the list is only shown; closing it leaves the shared categories unfiltered.
TEST_F(ProfColorTypesTest, OnASynchronisedCopyTheListIsOnlyShownAndClosingLeavesTheModuleUnfiltered)
{
    seedColors();
    run("update or insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (47, 'Other', 0, 'Y', 1) matching (KSPLOOKUPCATNO, AGENCY_LINKNO)");
    {
        TfmProfColorTypes form(*m_items, true);
        form.Load();
        form.show();
        EXPECT_EQ(shown(form), QStringList({"Zulu", "Alpha", ""}));
        for (QPushButton *button : {form.btnAdd(), form.btnModify(), form.btnDelete()})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_FALSE(form.btnOK()->isVisible());
        EXPECT_EQ(form.btnCancel()->text(), "Close");
        emit form.grdLookup()->doubleClicked(form.grdLookup()->model()->index(0, 0));
        EXPECT_FALSE(form.DataChanged());
        EXPECT_EQ(m_items->MainCDS().recordCount(), 1);
        form.btnCancel()->click();
    }
    EXPECT_FALSE(m_items->MainCDS().filtered());
    EXPECT_GE(m_items->MainCDS().recordCount(), 2);
    EXPECT_EQ(m_messages.shown, QStringList());
}
