/*
 * Tests the general page of the branch settings window: its next-number fields, the tax fields
 * that differ by edition, and what a sync copy lets the user alter. Field checks run on real focus
 * changes, so typeAndLeave() imitates the keyboard, while the round-trip tests set text directly,
 * click OK and read the BRANCH row or a newly opened window. The edition and the sync-copy flag
 * are set before open(), because the page arranges its fields for them.
 */
#include "branchsettingsfixture.h"

#include "features/settings/ui/tfrbranchgeneral.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class TfrBranchGeneralTest : public BranchSettingsFixture
{
protected:
    // Returns one string for the given SQL expression, so callers join columns with ':'
    // themselves. A column that may be null needs a coalesce from the caller, since null would
    // swallow the rest of the concatenation.
    static QString branchColumns(int branchNo, const char *columns)
    {
        return text(QStringLiteral("select %1 from BRANCH where BRANCHNO = %2").arg(QLatin1String(columns)).arg(branchNo));
    }

    /// Types `typed` into `edit` in place of its text and leaves it for the branch name, as the user does.
    static void typeAndLeave(TfmBranchSettings &window, QLineEdit *edit, const QString &typed)
    {
        // Key events and focus changes depend on an active window. Selecting and deleting first
        // empties the field even when `typed` is empty and no further key is sent. Moving the
        // focus to the branch name then triggers the check on the field just left.
        window.activateWindow();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        window.frGeneral->edBranchName->setFocus();
        // The check runs once the focus has moved.
        QCoreApplication::processEvents();
    }
};

TEST_F(TfrBranchGeneralTest, NextNumbersUpToTheLargestPassAndALargerOneIsReportedWithTheFocusBack)
{
    const QString invoiceText = QStringLiteral("Invalid starting invoice number.  If entering a 10 digit number, "
                                               "please start with 1 or 2. Example: 1000000000");
    const QString receiptText = QStringLiteral("Invalid starting receipt number.  If entering a 10 digit number, "
                                               "please start with 1 or 2. Example: 1000000000");
    TfmBranchSettings &window = open(3);
    // Without an active window QApplication::focusWidget() would be null and the focus
    // expectations below would mean nothing, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TfrBranchGeneral &general = *window.frGeneral;
    // An empty message marks a value that must be accepted. The limit lies between 2999999999,
    // which passes, and 3000000000, which is reported; a blank field passes too. The accepted
    // maximum exceeds 2147483647, so it does not fit a signed 32-bit integer.
    const struct
    {
        QLineEdit *edit;
        const char *typed;
        QString message;
    } cases[] = {
        {general.edNextInvNo, "2999999999", {}},
        {general.edNextInvNo, "3000000000", invoiceText},
        {general.edRefundNextInv, "9999999999", invoiceText},
        {general.edNextReceiptNo, "3000000000", receiptText},
        {general.edNextReceiptNo, "", {}},
    };
    for (const auto &c : cases) {
        // Clearing the list per case lets the comparison below prove that a bad value gives
        // exactly one message and a good one gives none.
        m_messages.errors.clear();
        typeAndLeave(window, c.edit, QLatin1String(c.typed));
        const QString name = c.edit->objectName() + u' ' + QLatin1String(c.typed);
        EXPECT_EQ(m_messages.errors, c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << name.toStdString();
        // After a rejected value the focus must return to the offending field; otherwise it stays
        // on the branch name, where typeAndLeave() put it.
        EXPECT_EQ(QApplication::focusWidget(), c.message.isEmpty() ? general.edBranchName : c.edit)
            << name.toStdString();
        // The value stays as typed; the next case leaves the edit blank.
        EXPECT_EQ(c.edit->text(), QLatin1String(c.typed)) << name.toStdString();
        c.edit->clear();
    }
}

TEST_F(TfrBranchGeneralTest, TheLargestNextNumbersRoundTripAndABlankOneClearsItsColumn)
{
    QPointer<TfmBranchSettings> window = &open(3);
    window->frGeneral->edNextInvNo->setText(QStringLiteral("2999999999"));
    window->frGeneral->edRefundNextInv->setText(QStringLiteral("2000000001"));
    window->frGeneral->edNextReceiptNo->clear();
    window->btnOK->click();
    ASSERT_TRUE(closedAndFreed(window));
    // The emptied receipt field must store null, not 0, and the coalesce makes that visible as
    // text. Reopening then has to show an empty field again.
    EXPECT_EQ(branchColumns(3, "KSPINVOICENEXTNO || ':' || KSPREFUNDINVOICENEXTNO || ':' || "
                               "coalesce(VOUCHERINVOICENEXTNO, 'null')"),
              "2999999999:2000000001:null");

    TfmBranchSettings &again = open(3);
    EXPECT_EQ(again.frGeneral->edNextInvNo->text(), "2999999999");
    EXPECT_EQ(again.frGeneral->edRefundNextInv->text(), "2000000001");
    EXPECT_EQ(again.frGeneral->edNextReceiptNo->text(), "");
}

TEST_F(TfrBranchGeneralTest, AnAustralianBranchKeepsItsABNAndACNAndItsRateInHundredths)
{
    // The edition comes from the stored agency setting here, while the tests below assign
    // m_edition.
    setAgencySetting(39, QString::number(int(TCountryCodeType::Ver_Australia)));
    QPointer<TfmBranchSettings> window = &open(3);
    TfrBranchGeneral *general = window->frGeneral;
    EXPECT_TRUE(general->gbAus->isVisible());
    EXPECT_FALSE(general->gbAMEA->isVisible());
    EXPECT_TRUE(general->dGSTRate->isVisible());
    // The column holds hundredths and the field shows two decimals: 725 appears as 7.25. Further
    // down, the typed 10.5 is stored as 1050 and reads 10.50 when the window is reopened.
    EXPECT_EQ(general->dGSTRate->text(), "7.25");
    general->edABN->setText(QStringLiteral("12 345"));
    general->edACN->setText(QStringLiteral("678"));
    general->dGSTRate->setText(QStringLiteral("10.5"));
    window->btnOK->click();
    ASSERT_TRUE(closedAndFreed(window));
    // The ABN goes to MISC1 and the ACN to MISC2. The AMEA case of the next test keeps its VAT
    // number in MISC1 as well, so the meaning of that column depends on the edition.
    EXPECT_EQ(branchColumns(3, "MISC1 || ':' || MISC2 || ':' || cast(GSTRATE as integer)"), "12 345:678:1050");

    TfmBranchSettings &again = open(3);
    EXPECT_EQ(again.frGeneral->edABN->text(), "12 345");
    EXPECT_EQ(again.frGeneral->edACN->text(), "678");
    EXPECT_EQ(again.frGeneral->dGSTRate->text(), "10.50");
}

TEST_F(TfrBranchGeneralTest, EachEditionShowsItsOwnFieldsAndLeavesTheOthersColumnsAlone)
{
    // The three flags give the expected visibility of the rate, the Australian box and the AMEA
    // box. Where the rate is shown, the typed 9 becomes 900; for the US it is hidden and 725 must
    // remain. Only AMEA changes MISC1, and MISC2 stays as it was in these four cases.
    const struct
    {
        TCountryCodeType edition;
        bool gst, aus, amea;
        const char *stored; // MISC1:MISC2:GSTRATE after the save
    } cases[] = {
        {TCountryCodeType::Ver_US, false, false, false, "M1 Harbour:M2 Harbour:725"},
        {TCountryCodeType::Ver_Canada, true, false, false, "M1 Harbour:M2 Harbour:900"},
        {TCountryCodeType::Ver_AMEA, true, false, true, "VAT 9:M2 Harbour:900"},
        {TCountryCodeType::Ver_VIVARU, true, false, false, "M1 Harbour:M2 Harbour:900"},
    };
    for (const auto &c : cases) {
        const std::string name = std::to_string(int(c.edition));
        // The row is reset in each round because the previous save may have changed it, and the
        // expected strings assume these starting values.
        run("update BRANCH set MISC1 = 'M1 Harbour', MISC2 = 'M2 Harbour', GSTRATE = 725 where BRANCHNO = 3");
        m_edition = c.edition;
        QPointer<TfmBranchSettings> window = &open(3);
        TfrBranchGeneral *general = window->frGeneral;
        EXPECT_EQ(general->dGSTRate->isVisible(), c.gst) << name;
        EXPECT_EQ(general->lbGSTRate->isVisible(), c.gst) << name;
        EXPECT_EQ(general->gbAus->isVisible(), c.aus) << name;
        EXPECT_EQ(general->gbAMEA->isVisible(), c.amea) << name;
        if (c.amea) {
            EXPECT_EQ(general->edVAT->text(), "M1 Harbour");
            general->edVAT->setText(QStringLiteral("VAT 9"));
        }
        // The rate is filled in even where the field is hidden, to show that a save ignores it
        // there. The new branch name gives each round, including the US one, a visible change to
        // store.
        general->dGSTRate->setText(QStringLiteral("9"));
        general->edBranchName->setText(QStringLiteral("Harbour ") + QString::fromStdString(name));
        window->btnOK->click();
        ASSERT_TRUE(closedAndFreed(window)) << name;
        EXPECT_EQ(branchColumns(3, "MISC1 || ':' || MISC2 || ':' || cast(GSTRATE as integer)"), QLatin1String(c.stored)) << name;
    }
}

TEST_F(TfrBranchGeneralTest, OnASyncCopyOnlyTheNextNumbersCanBeTypedAndSavingThemAsksFirst)
{
    m_syncCopy = true;
    QPointer<TfmBranchSettings> window = &open(3);
    TfrBranchGeneral *general = window->frGeneral;
    for (QLineEdit *edit : {general->edBranchName, general->edAddress, general->edPhone, general->dGSTRate})
        EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
    for (QLineEdit *edit : {general->edNextInvNo, general->edRefundNextInv, general->edNextReceiptNo})
        EXPECT_FALSE(edit->isReadOnly()) << edit->objectName().toStdString();
    // Simulated keys respect the read-only state, whereas setText() would bypass it and prove
    // nothing. The name must stay "Harbour" and the record unchanged.
    QTest::keyClicks(general->edBranchName, QStringLiteral("typed"));
    EXPECT_EQ(general->edBranchName->text(), "Harbour");
    EXPECT_FALSE(window->RecordChanged());

    // End puts the cursor behind the existing 1000, so the typed 5 is appended and gives 10005.
    QTest::keyClick(general->edNextInvNo, Qt::Key_End);
    QTest::keyClicks(general->edNextInvNo, QStringLiteral("5"));
    EXPECT_TRUE(window->RecordChanged());
    // No and Cancel must both keep the window open and write nothing. The answer is set before the
    // click because the question is asked during the save, and the list is cleared so that each
    // click is seen to ask exactly once.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Cancel}) {
        m_messages.questions.clear();
        m_messages.answer = answer;
        window->btnOK->click();
        ASSERT_EQ(m_messages.questions.size(), 1);
        EXPECT_TRUE(m_messages.questions.first().startsWith(
            QStringLiteral("You are saving Branch 3 settings to a Sync Copy of your Primary database.  The VELOR "
                           "database does not allow duplicate invoice numbers within Branch 3.")));
        EXPECT_TRUE(m_messages.questions.first().endsWith(
            QStringLiteral("overlap going forward. \r\n\r\nContinue Saving Branch Settings?")));
        EXPECT_FALSE(closedAndFreed(window));
    }
    EXPECT_EQ(branchColumns(3, "KSPINVOICENEXTNO"), "1000");
    m_messages.answer = QMessageBox::Yes;
    window->btnOK->click();
    EXPECT_TRUE(closedAndFreed(window));
    // After Yes the new number is stored, and the name shows that the rejected typing did not
    // reach the database.
    EXPECT_EQ(branchColumns(3, "KSPINVOICENEXTNO || ':' || NAME"), "10005:Harbour");
}

TEST_F(TfrBranchGeneralTest, TheGeneralPageOfEachEditionFitsTheScreen)
{
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    const std::pair<TCountryCodeType, const char *> editions[] = {
        {TCountryCodeType::Ver_US, "us"},
        {TCountryCodeType::Ver_Australia, "australia"},
        {TCountryCodeType::Ver_AMEA, "amea"},
        {TCountryCodeType::Ver_Canada, "canada"},
    };
    for (const auto &[edition, name] : editions) {
        m_edition = edition;
        TfmBranchSettings &window = open(3);
        // The frame geometry includes the title bar and borders, so the whole window has to fit
        // into 1280 by 800.
        EXPECT_LE(window.frameGeometry().width(), 1280);
        EXPECT_LE(window.frameGeometry().height(), 800);
        // A page lower than its minimum size hint would have its fields squeezed or cut off, so
        // fitting the screen must not be achieved by shrinking it.
        EXPECT_GE(window.frGeneral->height(), window.frGeneral->minimumSizeHint().height()) << name;
        window.grab().save(QStringLiteral(KV_SHOTS_DIR "/branchgeneral-%1.png").arg(QLatin1String(name)));
        window.close();
    }
}
