/*
 * Drives the window that sets the field defaults for new profiles and reads back the agency's
 * NEWPROFDEFAULT row and the numbered settings it writes. OK works in stages: the mask question
 * and the check of the starting number come first, then the row is saved, then the settings, and a
 * refusal at one stage keeps the later ones from being written. Each open() builds a new window
 * over the same client modules, so a reopened window shows what the previous save left behind.
 * Messages are answered and recorded by m_messages.
 */
#include "features/reference/ui/tfmnewproffielddefs.h"

#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"

#include "newrecorddefaultsfixture.h"
#include "shell/modaldriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

// Owns the two client modules and the window that uses them; the settings come from the base
// fixture.
class TfmNewProfFieldDefsTest : public NewRecordDefaultsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because it provides the database and the manager that the
        // client modules are created from.
        NewRecordDefaultsFixture::SetUp();
        run("delete from NEWPROFDEFAULT");
        // Lookup items are deleted before the categories they link to.
        run("delete from KSPLOOKUPITEM");
        run("delete from KSPLOOKUPCAT");
        run("delete from CITYSTATEZIP");
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (6, 'Courtesy Title', 15, 'Y', 1)");
        // With the tables emptied, this is the only courtesy title, so the tests can expect it at
        // index 0.
        run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
            "values (9101, 6, 'Mrs.', 1)");
        // The one known place: zip 62701 is what the tests type to have city, state and country
        // filled in.
        run("insert into CITYSTATEZIP (CITYSTATEZIPNO, CITY, STATE, ZIP, COUNTRY) "
            "values (9201, 'Springfield', 'IL', '62701', 'USA')");
        loadSettings();
        m_defaults = CreateClientDM<TdmNewProfDefaultClient>(m_manager.get());
        m_places = CreateClientDM<TdmCityStateZipClient>(m_manager.get());
    }

    void TearDown() override
    {
        // Torn down in reverse order of creation: the window points at the modules, and the
        // modules were made from the base fixture's manager.
        m_form.reset();
        m_places.reset();
        m_defaults.reset();
        NewRecordDefaultsFixture::TearDown();
    }

    // Destroys the previous window before building the next, so a reference from an earlier call
    // is no longer valid afterwards. The modules are kept as they are. With syncCopy the window is
    // opened for viewing only.
    TfmNewProfFieldDefs &open(bool syncCopy = false)
    {
        m_form.reset();
        TfmNewProfFieldDefs::Sources sources;
        sources.defaults = m_defaults.get();
        sources.places = m_places.get();
        sources.settings = m_agency.get();
        sources.syncCopy = syncCopy;
        m_form = std::make_unique<TfmNewProfFieldDefs>(sources);
        return *m_form;
    }

    // Joins the columns with bars and the rows with semicolons, so an unwanted second row would
    // show up in the comparison. A null text reads "-" and a null format index -1, while an empty
    // text leaves nothing between its bars.
    static QString storedRow()
    {
        return value("select list(coalesce(COURTESYTITLE, '-') || '|' || coalesce(ZIPCODE, '-') || '|' || "
                     "coalesce(CITY, '-') || '|' || coalesce(STATE, '-') || '|' || coalesce(COUNTRY, '-') || '|' || "
                     "coalesce(SALFORMATIDX, -1) || '|' || coalesce(IFIDFORMATIDX, -1) || '|' || "
                     "coalesce(NFLMASK, '-'), "
                     "';') from NEWPROFDEFAULT")
            .toString();
    }

    // The modules are declared before m_form, so member destruction also removes the window ahead
    // of them.
    std::unique_ptr<TdmNewProfDefaultClient> m_defaults;
    std::unique_ptr<TdmCityStateZipClient> m_places;
    std::unique_ptr<TfmNewProfFieldDefs> m_form;
};

// Starts from an empty table, so the first OK has to insert the row and the second has to find and
// update it.
TEST_F(TfmNewProfFieldDefsTest, TheFirstOkAddsTheAgencysRowAndTheNextEditsIt)
{
    TfmNewProfFieldDefs &form = open();
    EXPECT_EQ(form.windowTitle(), "Field Defaults for New Profiles");
    EXPECT_EQ(form.cbCourtesyTitle()->findText(QStringLiteral("Mrs.")), 0);
    form.cbCourtesyTitle()->setEditText(QStringLiteral("Mrs."));
    // Setting the text is enough to trigger the lookup; no key press or focus change is needed.
    form.cbZip()->setEditText(QStringLiteral("62701"));
    EXPECT_EQ(form.cbCity()->currentText(), "Springfield") << "the zip fills the city, state and country";
    EXPECT_EQ(form.cbState()->currentText(), "IL");
    EXPECT_EQ(form.edCountry()->text(), "USA");
    form.cbSalutationFormat()->setCurrentIndex(3);
    form.cbInterfaceIDFormat()->setCurrentIndex(3);
    form.btnOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_EQ(storedRow(), "Mrs.|62701|Springfield|IL|USA|3|3|");
    // The module's own defaults have to follow the save without a reload, here with index 3 read
    // back as a named format.
    EXPECT_EQ(m_defaults->NewProfDefaults().SalFormat, TSalutationFormat::sfCourtesyLastName);

    TfmNewProfFieldDefs &again = open();
    EXPECT_EQ(again.cbCourtesyTitle()->currentText(), "Mrs.");
    EXPECT_EQ(again.cbSalutationFormat()->currentIndex(), 3);
    EXPECT_EQ(again.cbInterfaceIDFormat()->currentIndex(), 3);
    // A city typed by hand stands although the zip still belongs to Springfield, and state and
    // country stay as they were.
    again.cbCity()->setEditText(QStringLiteral("Chicago"));
    again.cbInterfaceIDFormat()->setCurrentIndex(5);
    // Typed in lower case to show that the mask is stored in capitals.
    again.cbNFLMask()->setEditText(QStringLiteral("nnnnnnnnnn"));
    again.btnOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_EQ(storedRow(), "Mrs.|62701|Chicago|IL|USA|3|5|NNNNNNNNNN") << "one row, edited";
    EXPECT_EQ(m_defaults->NewProfDefaults().City, "Chicago");
}

TEST_F(TfmNewProfFieldDefsTest, AShortMaskIsConfirmedOnlyWithTheMaskFormat)
{
    const QString question =
        QStringLiteral("Your mask is less than 10 characters and/or has constant value characters.\rContinue anyway?");
    // "NNN45" has five characters, two of them constants, so format 5 asks before saving it; ten
    // times N passes without a question. Format 3 does not use the mask, so the same short text is
    // saved unasked. Both cases that do not ask have No as the answer, so a stray question would
    // be likely to block the save and show up.
    const struct
    {
        int format;
        const char *mask;
        QMessageBox::StandardButton answer;
        bool asks;
        bool saves;
    } cases[] = {
        {5, "NNN45", QMessageBox::Yes, true, true},
        {5, "NNN45", QMessageBox::No, true, false},
        {5, "NNNNNNNNNN", QMessageBox::No, false, true},
        {3, "NNN45", QMessageBox::No, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << ' ' << c.mask << ' ' << c.answer);
        run("delete from NEWPROFDEFAULT");
        m_messages.questions.clear();
        m_messages.answer = c.answer;
        TfmNewProfFieldDefs &form = open();
        form.cbInterfaceIDFormat()->setCurrentIndex(c.format);
        form.cbNFLMask()->setEditText(QLatin1String(c.mask));
        // The window has to be visible beforehand, or its being hidden after OK would prove
        // nothing.
        form.show();
        form.btnOK()->click();
        EXPECT_EQ(m_messages.questions, c.asks ? QStringList{question} : QStringList());
        EXPECT_EQ(value("select count(*) from NEWPROFDEFAULT").toInt(), c.saves ? 1 : 0);
        EXPECT_EQ(form.isVisible(), !c.saves);
    }
}

// A starting number of more than 10 digits is accepted only if it equals the stored one, so an
// existing long number does not block saving the other defaults.
TEST_F(TfmNewProfFieldDefsTest, TheInterfaceIdSettingsRoundTripAndALongStartingNumberMustBeTheStoredOne)
{
    const QString refusal = QStringLiteral("Cannot reset Starting Interface ID Number to more than 10 digits.");
    TfmNewProfFieldDefs &form = open();
    // Index 4 brings up the starting number in place of the mask.
    form.cbInterfaceIDFormat()->setCurrentIndex(4);
    EXPECT_FALSE(form.neInterfaceIDNo()->isHidden());
    EXPECT_TRUE(form.cbNFLMask()->isHidden());
    form.neInterfaceIDNo()->setText(QStringLiteral("98765432101"));
    EXPECT_FALSE(form.CheckInterfaceIDNo());
    EXPECT_EQ(m_messages.informations, QStringList{refusal});
    // No number has been stored yet, so the field falls back to 0.
    EXPECT_EQ(form.neInterfaceIDNo()->text(), "0") << "the stored number is put back";
    // The failed check also turns to the page that holds the number, so the user sees what was
    // refused.
    EXPECT_EQ(form.Pages()->currentIndex(), 3);

    setSetting(5000, QStringLiteral("12345678901"));
    // The setting was written straight to the database, so the loaded settings have to be read
    // again before the window opens.
    loadSettings();
    m_messages.informations.clear();
    TfmNewProfFieldDefs &stored = open();
    EXPECT_EQ(stored.neInterfaceIDNo()->text(), "12345678901");
    EXPECT_TRUE(stored.CheckInterfaceIDNo()) << "eleven digits equal to the stored number";
    stored.neInterfaceIDNo()->setText(QStringLiteral("12345678902"));
    stored.btnOK()->click();
    EXPECT_EQ(m_messages.informations, QStringList{refusal}) << "OK refuses it too";
    EXPECT_EQ(value("select count(*) from NEWPROFDEFAULT").toInt(), 0);

    // The refusal has already put the stored number back in the field, so this OK goes through
    // with the check box as the only change.
    stored.chNewProfReqUnqIFID()->setChecked(true);
    stored.btnOK()->click();
    EXPECT_EQ(setting(5000), "12345678901");
    EXPECT_EQ(setting(44), "Y");
    // The value lies above 2147483647, so it also shows that the counter is not cut to 32 bits.
    EXPECT_EQ(m_velor->AutoIncIFID(), 12345678901);

    TfmNewProfFieldDefs &reopened = open();
    EXPECT_TRUE(reopened.chNewProfReqUnqIFID()->isChecked());
    reopened.chNewProfReqUnqIFID()->setChecked(false);
    // A number within 10 digits may replace the long one freely, even when it is lower.
    reopened.neInterfaceIDNo()->setText(QStringLiteral("500"));
    reopened.btnOK()->click();
    EXPECT_EQ(setting(5000), "500");
    EXPECT_EQ(setting(44), "N");
}

TEST_F(TfmNewProfFieldDefsTest, ASynchronisedCopyOnlyShowsAndARefusedSaveWritesNoSetting)
{
    TfmNewProfFieldDefs &copy = open(true);
    EXPECT_FALSE(copy.btnOK()->isEnabled());
    EXPECT_FALSE(copy.cbCourtesyTitle()->isEnabled());
    EXPECT_TRUE(copy.edCountry()->isReadOnly());
    EXPECT_TRUE(copy.neInterfaceIDNo()->isReadOnly());
    // A click on a disabled button does nothing, so the handler is called directly to show that it
    // refuses to save by itself.
    copy.OkClicked();
    EXPECT_EQ(value("select count(*) from NEWPROFDEFAULT").toInt(), 0);

    // From here on saving the row fails, which tests that the settings are not written ahead of
    // it.
    refuseUpdatesOf("NEWPROFDEFAULT");
    TfmNewProfFieldDefs &form = open();
    form.show();
    form.chNewProfReqUnqIFID()->setChecked(true);
    form.btnOK()->click();
    // Asserted rather than expected, because first() below needs a non-empty list.
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(setting(44), "") << "no setting is written after a refused row";
}

TEST_F(TfmNewProfFieldDefsTest, EachPageFitsTheScreen)
{
    // Format 5 with a mask gives the interface ID page its mask field to show.
    run("insert into NEWPROFDEFAULT (NEWPROFDEFNO, COURTESYTITLE, CITY, IFIDFORMATIDX, NFLMASK, AGENCY_LINKNO) "
        "values (8001, 'Mrs.', 'Springfield', 5, 'NNN4567890', 1)");
    TfmNewProfFieldDefs &form = open();
    for (int page = 0; page < form.Pages()->count(); ++page) {
        form.Pages()->setCurrentIndex(page);
        shoot(&form, page == 3 ? "newproffielddefs_interfaceid" : "newproffielddefs");
    }
    QString examples;
    // Registered before the examples are opened. The text is copied out into a local variable,
    // because the dialog has closed by the time it is checked.
    whenModal<QDialog>([&examples](QDialog *dialog) {
        examples = dialog->findChild<QPlainTextEdit *>()->toPlainText();
        shoot(dialog, "newproffielddefs_maskexamples");
        dialog->accept();
    });
    form.ShowMaskExamples();
    for (const char *mask : {"NNN4567890", "NNNNNNNNNN", "N6N7N8N9N0", "FFFF-LLLLL", "NN-4567890"}) {
        EXPECT_TRUE(examples.contains(QLatin1String(mask))) << mask;
    }
}
