/*
 * Checks the invoice defaults form, whose OK button saves to two places: payment defaults as
 * numbered rows in VELOR_SETTINGS and travel types in TRAVELTYPE. The tests seed these tables with
 * SQL, open the form through open(), which loads the settings first, and read back the tables or
 * the text of the grids. Changes to travel types go through modal dialogs, so a test hands
 * whenModal the steps for the dialog before it makes the call that opens it.
 */
#include "features/settings/ui/tfminvoicedefault.h"

#include "client/clientmodulefixture.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/ui/tfmtraveltypedialogs.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "util/lookuplist.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

// The types are "Air A", the default of category 1, "Air B" with the submit code C, and "Misc" in
// category 5, which is printed, has the code S and is no default.
class TfmInvoiceDefaultTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from VELOR_SETTINGS");
        run("delete from TRAVELTYPE");
        run("update or insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (1, 'Air') matching "
            "(TRAVELCATEGORYNO)");
        run("update or insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (5, 'Other') matching "
            "(TRAVELCATEGORYNO)");
        // Values in the order number, category, name, PRINTIND, ISDEFAULT, DEFAULTSUBMITTO. The
        // agency is added by replacing the closing bracket, so "(11, 1, 'Air A', 'N', 'Y', null)"
        // ends in "null, 1)"; a second bracket inside a name would be replaced as well.
        for (const char *type : {"(11, 1, 'Air A', 'N', 'Y', null)", "(12, 1, 'Air B', 'N', 'N', 'C')",
                                 "(51, 5, 'Misc', 'Y', 'N', 'S')"})
            run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, PRINTIND, "
                               "ISDEFAULT, DEFAULTSUBMITTO, AGENCY_LINKNO) values ")
                + QString::fromLatin1(type).replace(QStringLiteral(")"), QStringLiteral(", 1)")));
        connectClient(1);
        m_types = CreateClientDM<TdmTravelTypeClient>(m_manager.get());
        m_settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        m_branches.add(QStringLiteral("Main Office"), 0);
        m_branches.add(QStringLiteral("Uptown"), 4);
    }

    // The form goes first, as it holds raw pointers to both modules, and the connection last.
    void TearDown() override
    {
        m_form.reset();
        m_settings.reset();
        m_types.reset();
        disconnectClient();
    }

    TfmInvoiceDefault &open(TCountryCodeType edition = TCountryCodeType::Ver_US, bool syncCopy = false)
    {
        m_form.reset();
        // Rows written by setSetting() since the last load are not in the module yet, so it reads
        // them before the form is built from it.
        m_settings->LoadVelorSettings();
        m_form = std::make_unique<TfmInvoiceDefault>(
            TfmInvoiceDefault::Sources{m_types.get(), m_settings.get(), &m_branches, edition, syncCopy});
        m_form->show();
        return *m_form;
    }

    static void setSetting(int number, const QString &text)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, '%1', '%2', 1) matching (FIELDNO, AGENCY_LINKNO)")
                .arg(number)
                .arg(text));
    }

    // There is no aggregate here, so a missing row gives an empty result, whereas a row holding
    // NULL reads "<null>".
    static QString setting(int number)
    {
        return value(QStringLiteral("select coalesce(FIELDSTRVALUE, '<null>') from VELOR_SETTINGS where FIELDNO = %1")
                         .arg(number))
            .toString();
    }

    // Packs the table into one string, for example "Air B:NYC" for not printed, default, code C. A
    // NULL code becomes "-", since it would otherwise turn the whole entry NULL and drop it from
    // the list.
    static QString storedTypes()
    {
        return value("select list(TRAVELTYPE || ':' || PRINTIND || ISDEFAULT || coalesce(DEFAULTSUBMITTO, '-'), '|') "
                     "from (select * from TRAVELTYPE order by TRAVELTYPENO)")
            .toString();
    }

    // Gives the rows as the user sees them, with cells joined by a slash: a row without a submit
    // target reads "Air A//N".
    static QStringList shown(const QTableView *grid)
    {
        QStringList rows;
        const QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            rows << cells.join(u'/');
        }
        return rows;
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmTravelTypeClient> m_types;
    std::unique_ptr<TdmVelorSettingsClient> m_settings;
    // The form gets the address of this list, so it is declared before m_form and outlives it.
    LookupList m_branches;
    std::unique_ptr<TfmInvoiceDefault> m_form;
};

TEST_F(TfmInvoiceDefaultTest, ThePaymentDefaultsRoundTripAndTheDebitBoxIsCanadasYetAlwaysWritten)
{
    // 2033, 2034 and 2035 are left out on purpose of the check below: their boxes start unticked
    // and must still be written.
    for (const auto &[number, text] : {std::pair{2030, "5"}, {2031, "1"}, {2044, "4"}, {2032, "Y"}, {2036, "Y"},
                                       {2037, "Y"}, {2051, "N"}})
        setSetting(number, QLatin1String(text));
    TfmInvoiceDefault &us = open();
    EXPECT_EQ(us.cbFOP()->currentText(), "CC Merchant");
    EXPECT_EQ(us.cbDueDate()->currentText(), "Earliest Reservation Final Payment Due Date");
    EXPECT_EQ(us.edBranchNo()->currentText(), "Uptown");
    EXPECT_TRUE(us.Check(QStringLiteral("ckCash"))->isChecked());
    EXPECT_FALSE(us.Check(QStringLiteral("ckCheck"))->isChecked());
    EXPECT_TRUE(us.Check(QStringLiteral("cbEditIssueDate"))->isChecked());
    // isHidden() asks whether the box itself was hidden. The debit box is, yet it has loaded its
    // "Y" from 2036, which the save must carry over.
    EXPECT_TRUE(us.Check(QStringLiteral("ckDebit"))->isHidden());
    EXPECT_TRUE(us.Check(QStringLiteral("ckDebit"))->isChecked());
    EXPECT_FALSE(us.btnOK()->isEnabled());

    us.cbFOP()->setCurrentIndex(us.cbFOP()->findText(QStringLiteral("Check")));
    us.cbDueDate()->setCurrentIndex(0);
    us.edBranchNo()->setCurrentIndex(0);
    us.Check(QStringLiteral("ckCheck"))->click();
    us.Check(QStringLiteral("ckAutoUpdateCTBook"))->click();
    EXPECT_TRUE(us.btnOK()->isEnabled());
    us.btnOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    // One save writes all ten settings: 2034 and 2035 get "N" although they had no row, and 2036
    // keeps its "Y" behind the hidden box. The first entry of the branch box is stored as -1, not
    // as its index 0.
    const QString expected[][2] = {{"2030", "2"}, {"2031", "0"}, {"2044", "-1"}, {"2032", "Y"}, {"2033", "Y"},
                                   {"2034", "N"}, {"2035", "N"}, {"2036", "Y"}, {"2037", "Y"}, {"2051", "Y"}};
    for (const auto &[number, text] : expected) {
        EXPECT_EQ(setting(number.toInt()), text) << number.toStdString();
    }

    // This destroys the form behind us. In the Canadian edition the debit box can be clicked,
    // which turns the stored "Y" into "N".
    TfmInvoiceDefault &canada = open(TCountryCodeType::Ver_Canada);
    EXPECT_FALSE(canada.Check(QStringLiteral("ckDebit"))->isHidden());
    canada.Check(QStringLiteral("ckDebit"))->click();
    canada.btnOK()->click();
    EXPECT_EQ(setting(2036), "N");
}

TEST_F(TfmInvoiceDefaultTest, NumbersMissingOrNotWholeLeaveTheirBoxesUnselectedAndStayAsStored)
{
    // Neither text is a whole number, so both boxes stay at index -1, just like the one whose
    // setting is missing.
    setSetting(2030, QStringLiteral("cash"));
    setSetting(2044, QStringLiteral("4.5"));
    TfmInvoiceDefault &form = open();
    EXPECT_EQ(form.cbFOP()->currentIndex(), -1);
    EXPECT_EQ(form.cbDueDate()->currentIndex(), -1) << "2031 is missing";
    EXPECT_EQ(form.edBranchNo()->currentIndex(), -1);
    // An unrelated change gives OK something to save; the three unselected boxes must come through
    // that save without overwriting their settings.
    form.Check(QStringLiteral("ckCC"))->click();
    form.btnOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_EQ(setting(2030), "cash");
    EXPECT_EQ(setting(2031), "");
    EXPECT_EQ(setting(2044), "4.5");
    EXPECT_EQ(setting(2034), "Y");
}

TEST_F(TfmInvoiceDefaultTest, TheGridsShowTheTargetsAndCategoriesAndATypeMadeDefaultTakesItFromTheOther)
{
    // Saving a picture does not create its folder, so the folder is made first.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    TfmInvoiceDefault &form = open();
    // The submit codes appear as text, C as "VaviRezez" and S as "Supplier", and a NULL code as an
    // empty cell.
    EXPECT_EQ(shown(form.grdLookup()), (QStringList{"Air A//N", "Air B/VaviRezez/N", "Misc/Supplier/Y"}));
    const QStringList categories = shown(form.gTravelCat());
    EXPECT_TRUE(categories.contains(QStringLiteral("Air/Air A"))) << categories.join(u';').toStdString();
    EXPECT_TRUE(categories.contains(QStringLiteral("Miscellaneous/"))) << "Other is shown as Miscellaneous";

    // Choosing the blank type where none is the default changes nothing.
    form.gTravelCat()->selectRow(int(categories.indexOf(QStringLiteral("Miscellaneous/"))));
    // Set up before ModifyCategory(), which opens the dialog and goes on only when it has closed.
    whenModal<TfmTravelCatDefaults>([](TfmTravelCatDefaults *dialog) {
        EXPECT_EQ(dialog->lTravelCat()->text(), "Miscellaneous");
        dialog->cbTravelType()->setCurrentIndex(0);
        // Confirms without the OK button, which is disabled while the choice is unchanged, as the
        // next dialog shows.
        dialog->accept();
    });
    form.ModifyCategory();
    EXPECT_FALSE(form.DataChanged());

    // The row number from the first reading is still right, because the step above changed
    // nothing.
    form.gTravelCat()->selectRow(int(categories.indexOf(QStringLiteral("Air/Air A"))));
    whenModal<TfmTravelCatDefaults>([](TfmTravelCatDefaults *dialog) {
        dialog->grab().save(QStringLiteral(KV_SHOTS_DIR "/travelcatdefaults.png"));
        EXPECT_FALSE(dialog->btnOK()->isEnabled());
        dialog->cbTravelType()->setCurrentIndex(dialog->cbTravelType()->findText(QStringLiteral("Air B")));
        dialog->btnOK()->click();
    });
    form.ModifyCategory();
    EXPECT_TRUE(form.DataChanged());
    EXPECT_TRUE(shown(form.gTravelCat()).contains(QStringLiteral("Air/Air B")));

    // Row 2 is "Misc". The dialog takes away its print mark and its submit target, so "Misc:NYS"
    // cannot be expected here but "Misc:NN-".
    form.grdLookup()->selectRow(2);
    whenModal<TfmTravelTypeDet>([](TfmTravelTypeDet *dialog) {
        dialog->grab().save(QStringLiteral(KV_SHOTS_DIR "/traveltypedet.png"));
        EXPECT_EQ(dialog->lTravelType()->text(), "Misc");
        EXPECT_TRUE(dialog->ckPrintInd()->isChecked());
        EXPECT_EQ(dialog->cbSubmitTo()->currentText(), "Supplier");
        dialog->ckPrintInd()->click();
        dialog->cbSubmitTo()->setCurrentIndex(0);
        dialog->btnOK()->click();
    });
    form.btnModify()->click();
    form.btnOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    // A category has one default: choosing "Air B" gave it the Y and took it from "Air A", though
    // the dialog named just the new one.
    EXPECT_EQ(storedTypes(), "Air A:NN-|Air B:NYC|Misc:NN-");
}

TEST_F(TfmInvoiceDefaultTest, ASynchronisedCopyCannotSave)
{
    TfmInvoiceDefault &form = open(TCountryCodeType::Ver_US, true);
    EXPECT_FALSE(form.cbFOP()->isEnabled());
    EXPECT_FALSE(form.bTCModify()->isEnabled());
    // Even a form marked as changed keeps OK disabled in a synchronised copy. OkClicked() is then
    // called directly, as the disabled button would swallow a click; the settings were emptied in
    // SetUp, so a single written row would show in the count.
    form.SetDataChanged(true);
    EXPECT_FALSE(form.btnOK()->isEnabled());
    form.OkClicked();
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where FIELDNO between 2030 and 2051").toInt(), 0);
}

TEST_F(TfmInvoiceDefaultTest, TheWindowFitsTheScreen)
{
    // The Canadian edition also shows the debit box, so it is the fuller window to measure.
    TfmInvoiceDefault &form = open(TCountryCodeType::Ver_Canada);
    // Lets pending layout and show events run, so that the picture and the frame size are those of
    // the finished window.
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    form.grab().save(QStringLiteral(KV_SHOTS_DIR "/invoicedefault.png"));
    EXPECT_LE(form.frameGeometry().width(), 1280);
    EXPECT_LE(form.frameGeometry().height(), 800);
}
