/*
 * Works the settings dialog and its symbol picker control by control and reads the results back
 * from the PNRSETTING table. SetUp stores one row per reservation system under a fixed number and
 * loads them into a shared settings module; open() builds a dialog on that module, and column()
 * reads a stored value by the row's number. Rows changed by SQL after SetUp need another Load
 * before a dialog is opened, since the dialog works on the loaded rows. Switching the system in
 * the combo can save as well as the OK button, so some tests write two rows in one run.
 */
#include "features/pnrbuilder/ui/tfmpnrsettings.h"
#include "features/pnrbuilder/ui/tfmpnrsymbol.h"

#include "features/reference/client/tdmpnrsettingsclient.h"

#include "client/clientmodulefixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

/// The entry settings editor and its symbol picker on the cached PNRSETTING rows of a real database.
class PNRSettingsWindowTest : public ClientModuleFixture
{
protected:
    // The numbers are used as keys throughout: 1 Amadeus, 2 Apollo, 3 Teskar, 4 Worldspan, 5
    // Galileo, 6 Vivaru Whiz. RDB$DATABASE is Firebird's one-row system table, so each select
    // yields one row and the union inserts six at once. Other columns are left out, which is why
    // untouched ones read as '<null>' later.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run(QStringLiteral("delete from PNRSETTING"));
        run(QStringLiteral("insert into PNRSETTING (PNRSETTINGNO, CRS) select 1, 'Amadeus' from RDB$DATABASE union all "
                           "select 2, 'Apollo' from RDB$DATABASE union all select 3, 'Teskar' from RDB$DATABASE union all "
                           "select 4, 'Worldspan' from RDB$DATABASE union all select 5, 'Galileo' from RDB$DATABASE "
                           "union all select 6, 'Vivaru Whiz' from RDB$DATABASE"));
        connectClient(1);
        m_settings = CreateClientDM<TdmPNRSettingsClient>(m_manager.get());
        m_settings->PrepareQuery();
        m_settings->Load();
    }

    // The module goes first because it was created on the manager of the connection that is closed
    // next.
    void TearDown() override
    {
        m_settings.reset();
        disconnectClient();
        ClientModuleFixture::TearDown();
    }

    // The dialog gets raw pointers to the fixture's objects and must not outlive them; the tests
    // keep it in a local variable, which ends before TearDown runs.
    std::unique_ptr<TfmPNRSettings> open(const QString &gds, bool syncCopy = false,
                                         TCountryCodeType edition = TCountryCodeType::Ver_US)
    {
        PnrMaintenanceSources sources;
        sources.connection = m_manager.get();
        sources.pnrSettings = m_settings.get();
        sources.userCrs = gds;
        sources.syncCopy = syncCopy;
        sources.edition = edition;
        return std::make_unique<TfmPNRSettings>(sources, nullptr);
    }

    // Casting to text lets numbers, flags and strings be compared alike, and the '<null>' marker
    // keeps a column that was never written apart from one holding an empty string.
    static QString column(const char *name, int number)
    {
        return value(QStringLiteral("select coalesce(cast(%1 as varchar(200)), '<null>') from PNRSETTING "
                                    "where PNRSETTINGNO = %2")
                         .arg(QLatin1String(name))
                         .arg(number))
            .toString();
    }

    // Keeps the order of the combo, so comparing the result checks the sequence of the entries as
    // well as their presence.
    static QStringList items(const QComboBox *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    std::unique_ptr<TdmPNRSettingsClient> m_settings;
};

TEST_F(PNRSettingsWindowTest, EachSystemOffersItsOwnDeliveryPathsTransmissionAndTimeout)
{
    struct Case
    {
        const char *gds;
        QStringList delivery;
        bool oneTransmission;
        bool timeout;
        bool deliveryEnabled;
    };
    // The flags stand for the one-transmission box, the timeout field and an enabled delivery
    // combo. The last Teskar entry contains a no-break space before 'API', so an ordinary space
    // there would not compare equal.
    const Case cases[] = {
        {"Amadeus", {"Use Clipboard", "Use API"}, false, false, true},
        {"Apollo", {"Use Clipboard", "Use API"}, true, true, true},
        {"Galileo", {"Use Clipboard", "Use API"}, true, true, true},
        {"Teskar", {"Use Clipboard", "Use QDLX 2.0 API", "Use NQDLX 3.0\u00A0API"}, true, false, true},
        {"Worldspan", {"Use Clipboard"}, false, false, true},
    };
    auto form = open(QStringLiteral("Amadeus"));
    EXPECT_EQ(items(form->cbCRS()), (QStringList{"Amadeus", "Apollo", "Galileo", "Teskar", "Worldspan"}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gds);
        form->cbCRS()->setCurrentText(QString::fromLatin1(c.gds));
        EXPECT_EQ(form->CurrentCRS(), c.gds);
        EXPECT_EQ(items(form->cbDelivery()), c.delivery);
        EXPECT_EQ(form->cbDelivery()->isEnabled(), c.deliveryEnabled);
        // The dialog is never shown in this test, so isVisible() would be false for its controls
        // in any case; isHidden() tells whether the control itself was hidden.
        EXPECT_EQ(!form->chOneTransmission()->isHidden(), c.oneTransmission);
        EXPECT_EQ(!form->edTimeout()->isHidden(), c.timeout);
        if (c.timeout) {
            EXPECT_EQ(form->lbTimeout()->text(), QString::fromLatin1(c.gds) + QStringLiteral(" timeout"));
        }
        // Filling the controls for another system must not count as an edit, or the next switch
        // would ask to save.
        EXPECT_FALSE(form->IsChanged());
    }
    // The Vivaru edition edits Vivaru alone, whose delivery path is fixed.
    auto vivaru = open(QString(), false, TCountryCodeType::Ver_VIVARU);
    EXPECT_EQ(items(vivaru->cbCRS()), QStringList{"Vivaru"});
    EXPECT_EQ(vivaru->cbDelivery()->currentText(), "Use Clipboard");
    EXPECT_FALSE(vivaru->cbDelivery()->isEnabled());
}

TEST_F(PNRSettingsWindowTest, SwitchingWithChangesAsksAndOnlyYesSaves)
{
    // Yes has to come last: it stores '//' for Apollo, and a later pass would then no longer find
    // the null that Cancel and No expect.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(int(answer));
        RecordingMessagePresenter messages;
        messages.answer = answer;
        auto form = open(QStringLiteral("Apollo"));
        form->edEmailSymbol()->setText(QStringLiteral("//"));
        EXPECT_TRUE(form->IsChanged());
        form->cbCRS()->setCurrentText(QStringLiteral("Galileo"));
        EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Apollo Settings has been changed. Save Changes?")});
        // Cancel does not stop the switch. As with No, the edit is dropped and Galileo is shown;
        // the answers differ just in whether Apollo's row is written.
        EXPECT_EQ(form->CurrentCRS(), "Galileo");
        EXPECT_EQ(form->edEmailSymbol()->text(), "");
        EXPECT_FALSE(form->IsChanged());
        EXPECT_EQ(column("EMAILSYMBOL", 2), answer == QMessageBox::Yes ? "//" : "<null>");
        form->btnCancel()->click();
    }
}

TEST_F(PNRSettingsWindowTest, SavingWritesTheColumnsByTheirRules)
{
    // Both rows get the same start values, so the timeout of 20 can be seen to change to 15 for
    // Galileo and to be cleared for Amadeus. The Load that follows brings the update into the
    // cached rows.
    run(QStringLiteral("update PNRSETTING set APOLLOTIMEOUT = 20, ENTRYSORT = '14;15;', COMBINESAMENAMEENTRY = 'N' "
                       "where PNRSETTINGNO in (1, 5)"));
    m_settings->Load();
    RecordingMessagePresenter messages;
    messages.answer = QMessageBox::Yes;
    auto form = open(QStringLiteral("Galileo"));
    // The stored order first, then the other groups but "Profile Mixed Fields".
    ASSERT_EQ(form->lbEntryOrder()->count(), 27);
    EXPECT_EQ(form->lbEntryOrder()->item(0)->text(), "Traveler Name Rules");
    EXPECT_EQ(form->lbEntryOrder()->item(1)->text(), "Traveler Miscellaneous Rules");
    EXPECT_EQ(form->edTimeout()->value(), 20);
    form->lbEntryOrder()->setCurrentRow(1);
    form->btnUp()->click();
    // The first click moved the entry from row 1 to row 0; this one finds it at the top and must
    // leave it there.
    form->btnUp()->click();
    EXPECT_EQ(form->lbEntryOrder()->currentRow(), 0);
    EXPECT_EQ(form->lbEntryOrder()->item(0)->text(), "Traveler Miscellaneous Rules");
    form->cbDelivery()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so it is sent by hand, as for a choice made by the
    // user.
    emit form->cbDelivery()->activated(1);
    form->edTimeout()->setValue(15);
    form->cbFontSize()->setCurrentText(QStringLiteral("12"));
    QTest::keyClicks(form->mmTravelerFormat(), QStringLiteral("-"));
    form->btnTravelerFields()->click();
    EXPECT_FALSE(form->lbTravelerFields()->isHidden());
    // value(0) yields a null pointer when nothing matches, so an absent entry is caught by the
    // assertion below before it is used.
    QListWidgetItem *last = form->lbTravelerFields()->findItems(QStringLiteral("Last Name"), Qt::MatchExactly).value(0);
    ASSERT_NE(last, nullptr);
    emit form->lbTravelerFields()->itemClicked(last);
    EXPECT_TRUE(form->lbTravelerFields()->isHidden());
    // Typing goes on behind the inserted field. Typed letters turn into capitals, 'mr' to 'MR',
    // while the field name keeps its own case.
    QTest::keyClicks(form->mmTravelerFormat(), QStringLiteral("/mr"));
    EXPECT_EQ(form->mmTravelerFormat()->toPlainText(), "-\u00ABLast Name\u00BB/MR");
    // Amadeus keeps no timeout: the switch saves Galileo's and Amadeus's own is cleared on its save.
    form->cbCRS()->setCurrentText(QStringLiteral("Amadeus"));
    EXPECT_EQ(messages.errors, QStringList());
    form->chCombine()->setChecked(true);
    form->btnOK()->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(column("APOLLOTIMEOUT", 5), "15");
    // Three columns in one comparison: USECLIPBOARD F and CRSCOMMTYPE 1 follow from choosing 'Use
    // API', and ONETRANSMISSION is F because its box was left unchecked.
    EXPECT_EQ(column("USECLIPBOARD", 5) + column("CRSCOMMTYPE", 5) + column("ONETRANSMISSION", 5), "F1F");
    EXPECT_EQ(column("FONTSIZE", 5), "12");
    EXPECT_EQ(column("PASSNAMEFORMAT", 5), "-\u00ABLast Name\u00BB/MR");
    const QString galileoOrder = column("ENTRYSORT", 5);
    // The stored '14;15;' was swapped by the move, and the other groups follow from 0 upwards.
    EXPECT_TRUE(galileoOrder.startsWith(QStringLiteral("15;14;0;1;"))) << galileoOrder.toStdString();
    EXPECT_TRUE(galileoOrder.endsWith(QStringLiteral(";27;24;"))) << galileoOrder.toStdString();
    // One code more than the 27 rows in the list: the group that is not offered there is still
    // written. A semicolon follows each code, the last one included, so counting them counts the
    // codes.
    EXPECT_EQ(galileoOrder.count(u';'), 28);
    EXPECT_EQ(column("APOLLOTIMEOUT", 1), "<null>");
    EXPECT_EQ(column("COMBINESAMENAMEENTRY", 1) + column("AUTODETECTCHDINFFORMAT", 1), "YN");
    EXPECT_EQ(column("CRS", 1), "Amadeus");
}

TEST_F(PNRSettingsWindowTest, AutoDetectNeedsTheChildAndInfantFormats)
{
    RecordingMessagePresenter messages;
    auto form = open(QStringLiteral("Amadeus"));
    form->show();
    form->chAutoDetect()->setChecked(true);
    form->mmChildFormat()->setPlainText(QStringLiteral("CHD"));
    // Two spaces count as blank, so the check cannot be met by white space.
    form->mmInfantFormat()->setPlainText(QStringLiteral("  "));
    form->btnOK()->click();
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Child or Infant Name Format cannot be blank if Auto Detect "
                                                          "and Format Children and Infants is checked.")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(column("AUTODETECTCHDINFFORMAT", 1), "<null>");
    // Combining same last names turns the automatic formats off, so the error cannot come.
    form->chCombine()->setChecked(true);
    EXPECT_FALSE(form->chAutoDetect()->isChecked());
    EXPECT_FALSE(form->chAutoDetect()->isEnabled());
    EXPECT_TRUE(form->mmChildFormat()->isReadOnly());
    EXPECT_FALSE(form->btnInfantFields()->isEnabled());
    // The infant format is still blank here, yet the save passes, because the box that demanded it
    // is now off.
    form->btnOK()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(column("COMBINESAMENAMEENTRY", 1) + column("AUTODETECTCHDINFFORMAT", 1), "YN");
}

TEST_F(PNRSettingsWindowTest, AnInsertListHidesWhenTheAgentLeavesIt)
{
    auto form = open(QStringLiteral("Teskar"));
    form->show();
    form->activateWindow();
    // Focus changes reach the controls just in an active window, and this test depends on them, so
    // it stops here if the window cannot be activated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // A control on a tab that is not current is not visible, so the page with the name formats has
    // to be chosen before isVisible() can be checked.
    form->pcSettings()->setCurrentIndex(1);
    form->btnChildFields()->click();
    EXPECT_TRUE(form->lbChildFields()->isVisible());
    EXPECT_TRUE(form->lbChildFields()->hasFocus());
    form->mmInfantFormat()->setFocus();
    // Waits with the event loop running, so the list may hide a moment after it loses the focus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->lbChildFields()->isHidden(); }));
    // Its button shows and hides it again; Enter breaks the line of a Teskar format.
    form->btnChildFields()->click();
    EXPECT_TRUE(form->lbChildFields()->isVisible());
    // Takes the focus from the list before the click, as a mouse press can. If losing it to this
    // button hid the list at once, the click would find it hidden and show it again instead.
    form->btnChildFields()->setFocus();
    form->btnChildFields()->click();
    EXPECT_TRUE(form->lbChildFields()->isHidden());
    QTest::keyClicks(form->mmInfantFormat(), QStringLiteral("a"));
    QTest::keyClick(form->mmInfantFormat(), Qt::Key_Return);
    QTest::keyClicks(form->mmInfantFormat(), QStringLiteral("b"));
    EXPECT_EQ(form->mmInfantFormat()->toPlainText(), "A\nB");
}

TEST_F(PNRSettingsWindowTest, AMissingRowIsAddedUnderTheSystemsNumber)
{
    // Removes the row and reloads, so the dialog opens for a system that has no cached row to
    // edit.
    run(QStringLiteral("delete from PNRSETTING where PNRSETTINGNO = 4"));
    m_settings->Load();
    {
        auto form = open(QStringLiteral("Worldspan"));
        form->edEmailSymbol()->setText(QStringLiteral("*"));
        form->btnOK()->click();
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    // Six rows again, and the new one carries number 4, Worldspan's own key, instead of the next
    // free number.
    EXPECT_EQ(value("select count(*) from PNRSETTING").toInt(), 6);
    EXPECT_EQ(column("CRS", 4) + column("EMAILSYMBOL", 4), "Worldspan*");
    auto again = open(QStringLiteral("Worldspan"));
    EXPECT_EQ(again->edEmailSymbol()->text(), "*");
}

TEST_F(PNRSettingsWindowTest, ARefusedSaveNamesThePnrSettingAndKeepsTheDialogOpen)
{
    run(QStringLiteral("create or alter exception PNRSETTING_TEST_REFUSED 'settings are locked'"));
    // The refusal depends on the symbol 'NO' alone, so the second save with 'YES' passes the same
    // trigger.
    run(QStringLiteral("create or alter trigger PNRSETTING_TEST_LOCK for PNRSETTING before update as begin "
                       "if (new.EMAILSYMBOL = 'NO') then exception PNRSETTING_TEST_REFUSED; end"));
    RecordingMessagePresenter messages;
    auto form = open(QStringLiteral("Teskar"));
    form->show();
    form->edEmailSymbol()->setText(QStringLiteral("NO"));
    form->btnOK()->click();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.at(0).startsWith(QStringLiteral("Error Saving PNR Setting: ")));
    EXPECT_TRUE(messages.errors.at(0).contains(QStringLiteral("settings are locked")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->IsChanged());
    // The dialog keeps what was typed, but the refused edit must not stay pending in the shared
    // dataset, where a later save could send it again.
    EXPECT_EQ(m_settings->GetMainQueryDataset().changeCount(), 0);
    form->edEmailSymbol()->setText(QStringLiteral("YES"));
    form->btnOK()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(column("EMAILSYMBOL", 3), "YES");
}

TEST_F(PNRSettingsWindowTest, OnASynchronisedCopyNothingCanBeChanged)
{
    auto form = open(QStringLiteral("Apollo"), true);
    EXPECT_FALSE(form->btnOK()->isEnabled());
    EXPECT_TRUE(form->edSpecialKeys()->isReadOnly());
    EXPECT_TRUE(form->mmTravelerFormat()->isReadOnly());
    // The controls have different classes, so the list names QWidget * as their common type.
    for (QWidget *control : std::initializer_list<QWidget *>{form->cbFontName(), form->cbDelivery(), form->btnUp(),
                                                             form->chCombine(), form->btnSpecialKeys()}) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    // setValue works from code even where the user cannot type, which shows that the dialog
    // reports no change on a synchronised copy even if a value moves.
    form->edTimeout()->setValue(30);
    EXPECT_FALSE(form->IsChanged());
}

TEST_F(PNRSettingsWindowTest, ThePickerCoversTheCodePageAndAppendsTheChosenCharacter)
{
    // Declared before the picker, which holds a pointer to it, so the field is destroyed after the
    // picker.
    QLineEdit field;
    field.setText(QStringLiteral("A"));
    TfmPNRSymbol picker(&field);
    QTableWidget *grid = picker.grdSymbols();
    // Seven rows of 32 cells cover the codes 32 to 255: code = 32 + row * 32 + column. The last
    // cell gives 32 + 192 + 31 = 255, and the first cell of row 3 gives 128.
    ASSERT_EQ(grid->rowCount(), 7);
    ASSERT_EQ(grid->columnCount(), 32);
    EXPECT_EQ(grid->item(0, 0)->text(), " ");
    EXPECT_EQ(TfmPNRSymbol::CodeAt(6, 31), 255);
    EXPECT_EQ(grid->item(6, 31)->text(), QStringLiteral("\u00FF"));
    EXPECT_EQ(grid->item(3, 0)->text(), QStringLiteral("\u20AC")); // 128, the euro sign
    // These codes have no character in Windows-1252. The formula is turned round to find their
    // cells: 141 - 32 = 109, which is row 3, column 13. Selecting such a cell leaves the code at
    // 0, meaning no choice.
    for (int code : {129, 141, 143, 144, 157}) {
        SCOPED_TRACE(code);
        const int row = (code - 32) / 32;
        const int column = (code - 32) % 32;
        EXPECT_EQ(grid->item(row, column)->text(), "");
        EXPECT_FALSE(grid->item(row, column)->flags() & Qt::ItemIsEnabled);
        picker.SelectCell(row, column);
        EXPECT_EQ(picker.SelectedCode(), 0);
    }
    // Shown, the cells share out the grid: all 32 columns and 7 rows fit, the font follows the cell size.
    picker.resize(900, 300);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    // Dividing by one more than the number of columns and rows leaves spare room: a viewport 660
    // pixels wide gives columns of 20, and 32 of them take 640.
    EXPECT_EQ(grid->columnWidth(0), grid->viewport()->width() / 33);
    EXPECT_EQ(grid->rowHeight(0), grid->viewport()->height() / 8);
    EXPECT_LE(32 * grid->columnWidth(0), grid->viewport()->width());
    EXPECT_EQ(grid->font().pixelSize(), std::min(grid->columnWidth(0), grid->rowHeight(0)) + 2);
    picker.SelectCell(5, 7); // 199
    EXPECT_EQ(picker.lbCode()->text(), "199");
    EXPECT_EQ(picker.lbPreview()->text(), QStringLiteral("\u00C7"));
    picker.btnOK()->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(field.text(), QStringLiteral("A\u00C7"));
}

TEST_F(PNRSettingsWindowTest, ASpecialKeyPickedIsStoredAsItsCode)
{
    auto form = open(QStringLiteral("Apollo"));
    // Has to be registered before the button is clicked, since the click opens the picker and the
    // callback makes the choice in it.
    form->SetSymbolShown([](TfmPNRSymbol &picker) {
        picker.SelectCell(4, 15); // 175, the macron
        QTimer::singleShot(0, picker.btnOK(), &QPushButton::click);
    });
    form->btnSpecialKeys()->click();
    EXPECT_EQ(form->edSpecialKeys()->text(), QStringLiteral("\u00AF"));
    EXPECT_TRUE(form->IsChanged());
    form->btnOK()->click();
    // The field shows the character, the column holds its decimal code with a closing semicolon:
    // 32 + 4 * 32 + 15 = 175.
    EXPECT_EQ(column("SPECIALKEYS", 2), "175;");
}
