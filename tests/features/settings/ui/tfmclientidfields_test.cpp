/*
 * Tests the dialog that sets format, length and visibility of the membership and associate IDs.
 * Those choices live in four rows of VELOR_SETTINGS, 2053 and 2054 for the formats and 2058 and
 * 2059 for the display flags, which a save writes together or not at all. Each test prepares the
 * tables, opens the dialog on freshly loaded settings and required-field rules, acts on the
 * controls and reads the rows back. A save can be stopped by a client rule that needs the ID to be
 * shown or by the database, and in both cases the dialog closes as rejected.
 */
#include "features/settings/ui/tfmclientidfields.h"

#include "agencysettingsformfixture.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "ui/mainmanagerwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

class TfmClientIDFieldsTest : public AgencySettingsFixture
{
protected:
    void SetUp() override
    {
        AgencySettingsFixture::SetUp();
        // The rules decide whether an ID may be hidden, so every test starts without any and adds
        // its own.
        run("delete from PROFMANDATORY");
        m_rules = CreateClientDM<TdmProfileMandatoryClient>(m_manager.get());
        // Counts the calls a successful save makes to drop the manager's query windows. The
        // callback captures this fixture, so closeForm has to unregister it.
        MainManagerWindow::RegisterQueryFormsDropper([this] { ++m_queryFormsDropped; });
    }

    // The empty callback replaces the one that points into this fixture, which would otherwise
    // outlive it. The form is destroyed before m_rules because it holds a plain pointer to it.
    void closeForm() override
    {
        MainManagerWindow::RegisterQueryFormsDropper({});
        m_form.reset();
        m_rules.reset();
    }

    // Reloads settings and rules before building the dialog, so rows must be stored before this
    // call to be seen. The previous dialog is destroyed first: a reference from an earlier open()
    // is invalid after the next one.
    TfmClientIDFields &open(bool syncCopy = false)
    {
        m_form.reset();
        m_settings->LoadVelorSettings();
        m_rules->PrepareQuery();
        m_rules->LoadProfileMandatory();
        m_form = std::make_unique<TfmClientIDFields>(
            TfmClientIDFields::Sources{m_settings.get(), &m_agency, m_rules.get(), syncCopy});
        m_form->show();
        return *m_form;
    }

    /// A required-field rule of profile type `letter` making `column` mandatory.
    static void requireField(const char *letter, const char *column)
    {
        // The counter is static and keeps rising across tests, so keys stay unique within a run
        // even though the table is emptied in between.
        static int key = 0;
        // The column name becomes part of the statement text, since SQL does not accept an
        // identifier as a parameter.
        run(QStringLiteral("insert into PROFMANDATORY (PROFMANDATORYNO, APPTYPE_LINKNO, PROFILETYPE_LINKCODE, %1) "
                           "values (%2, 2000, '%3', 'M')")
                .arg(QLatin1String(column))
                .arg(++key)
                .arg(QLatin1String(letter)));
    }

    /// "number=text" of the four ID settings, by number.
    static QString storedIDSettings()
    {
        // '<null>' marks a row whose value is null, while a missing row does not appear at all.
        // With none of the four rows the result is an empty string, which the tests use as
        // "nothing stored".
        return value("select list(r, ' ') from (select FIELDNO || '=' || coalesce(FIELDSTRVALUE, '<null>') r from "
                     "VELOR_SETTINGS where FIELDNO in (2053, 2054, 2058, 2059) order by FIELDNO)")
            .toString();
    }

    /// "number=text" of every other setting, by number.
    static QString otherSettings()
    {
        // Taken before and after a save, this shows whether the dialog touched settings that are
        // not its own.
        return value("select list(r, ' ') from (select FIELDNO || '=' || coalesce(FIELDSTRVALUE, '<null>') r from "
                     "VELOR_SETTINGS where FIELDNO not in (2053, 2054, 2058, 2059) order by FIELDNO)")
            .toString();
    }

    std::unique_ptr<TdmProfileMandatoryClient> m_rules;
    // Declared after m_rules, so it is also destroyed before the rules it points to.
    std::unique_ptr<TfmClientIDFields> m_form;
    int m_queryFormsDropped = 0;
};

TEST_F(TfmClientIDFieldsTest, TheGroupsAndFormatListsAreCaptionedForTheIDs)
{
    TfmClientIDFields &form = open();
    EXPECT_EQ(form.windowTitle(), "Membership ID Fields");
    EXPECT_EQ(form.gbProfID()->title(), "Membership ID");
    EXPECT_EQ(form.gbTravID()->title(), "Associate ID");
    EXPECT_EQ(form.ckDispMembershipId()->text(), "Display Membership ID");
    EXPECT_EQ(form.ckDispAssociateId()->text(), "Display Associate ID");
    const QStringList formats{"None", "Letters and Numbers Only", "Letters Only", "Numbers Only"};
    for (QComboBox *type : {form.cbProfIDFieldType(), form.cbTravIDFieldType()}) {
        QStringList items;
        for (int i = 0; i < type->count(); ++i)
            items << type->itemText(i);
        EXPECT_EQ(items, formats) << type->objectName().toStdString();
    }
    // Without stored rows the dialog falls back to no format, a length of 80 and an unticked
    // display box.
    EXPECT_EQ(form.cbProfIDFieldType()->currentText(), "None") << "never stored: no format";
    EXPECT_EQ(form.edProfIDMaxLen()->text(), "80");
    EXPECT_FALSE(form.ckDispMembershipId()->isChecked());
}

TEST_F(TfmClientIDFieldsTest, EachControlStoresItsSettingThroughOkAndShowsItAgain)
{
    // The cases run in order on the same stored settings and build on each other. The second
    // expects "N;13;" because the first stored format N, and "hide membership" unticks the box
    // that the case before it ticked.
    const struct
    {
        const char *what;
        std::function<void(TfmClientIDFields &)> change;
        int settingNo;
        const char *stored;
        std::function<QString(TfmClientIDFields &)> shownAgain;
        const char *shown;
    } cases[] = {
        {"membership format", [](TfmClientIDFields &f) { f.cbProfIDFieldType()->setCurrentIndex(3); }, 2053, "N;80;",
         [](TfmClientIDFields &f) { return f.cbProfIDFieldType()->currentText(); }, "Numbers Only"},
        {"membership length, rounded",
         [](TfmClientIDFields &f) {
             // The field already shows a length, so it is cleared first; the typed keys would
             // otherwise be added to it.
             f.edProfIDMaxLen()->clear();
             // Key events pass through the edit's input handling, which setText bypasses. 12.5
             // rounds up to 13, while 6.4 in the associate case rounds down to 6.
             QTest::keyClicks(f.edProfIDMaxLen(), QStringLiteral("12.5"));
         },
         2053, "N;13;", [](TfmClientIDFields &f) { return f.edProfIDMaxLen()->text(); }, "13"},
        {"associate format", [](TfmClientIDFields &f) { f.cbTravIDFieldType()->setCurrentIndex(1); }, 2054, "AN;80;",
         [](TfmClientIDFields &f) { return f.cbTravIDFieldType()->currentText(); }, "Letters and Numbers Only"},
        {"associate length",
         [](TfmClientIDFields &f) {
             // Index 2 is "Letters Only", stored as A, so together with the rounded length the
             // setting becomes "A;6;".
             f.cbTravIDFieldType()->setCurrentIndex(2);
             f.edTravIDMaxLen()->setText(QStringLiteral("6.4"));
         },
         2054, "A;6;", [](TfmClientIDFields &f) { return f.edTravIDMaxLen()->text(); }, "6"},
        {"display membership", [](TfmClientIDFields &f) { f.ckDispMembershipId()->click(); }, 2058, "Y",
         [](TfmClientIDFields &f) { return QString::number(f.ckDispMembershipId()->isChecked()); }, "1"},
        {"hide membership", [](TfmClientIDFields &f) { f.ckDispMembershipId()->click(); }, 2058, "N",
         [](TfmClientIDFields &f) { return QString::number(f.ckDispMembershipId()->isChecked()); }, "0"},
        {"display associate", [](TfmClientIDFields &f) { f.ckDispAssociateId()->click(); }, 2059, "Y",
         [](TfmClientIDFields &f) { return QString::number(f.ckDispAssociateId()->isChecked()); }, "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TfmClientIDFields &form = open();
        const QString others = otherSettings();
        // OK is enabled by a change alone, so opening the dialog and looking at it cannot lead to
        // a save.
        EXPECT_FALSE(form.btnOK()->isEnabled()) << "nothing changed yet";
        c.change(form);
        EXPECT_TRUE(form.btnOK()->isEnabled());
        form.btnOK()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = %1").arg(c.settingNo))
                      .toString(),
                  QLatin1String(c.stored));
        // Already the first case, which changes just the membership format, must create all four
        // rows.
        EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where FIELDNO in (2053, 2054, 2058, 2059)").toInt(), 4)
            << "the four settings are written together";
        EXPECT_EQ(otherSettings(), others) << "no other setting is written";
        // Opening again reads the value from the database. It also destroys the dialog behind
        // form, so form must not be used after this.
        EXPECT_EQ(c.shownAgain(open()), QLatin1String(c.shown));
    }
    EXPECT_EQ(m_messages.shown, QStringList());
    // 13 was left by the second case and the letters-only format by the associate length case, so
    // m_agency follows what was saved without being loaded separately.
    EXPECT_EQ(m_agency.ProfileIDSettings().MaxLength, 13) << "the profile editors read the stored format";
    EXPECT_EQ(m_agency.TravelerIDSettings().FormatType, fftAlphaOnly);
    EXPECT_EQ(m_queryFormsDropped, int(std::size(cases))) << "each save drops the manager's query windows";
}

TEST_F(TfmClientIDFieldsTest, CancelAndASynchronisedCopyStoreNothing)
{
    TfmClientIDFields &form = open();
    form.cbProfIDFieldType()->setCurrentIndex(2);
    form.ckDispAssociateId()->click();
    form.btnCancel()->click();
    // No row existed before, so an empty result means that Cancel did not even write defaults.
    EXPECT_EQ(storedIDSettings(), QString());

    store(2058, "Y");
    // From here on form refers to a destroyed dialog; only copy may be used.
    TfmClientIDFields &copy = open(true);
    EXPECT_FALSE(copy.btnOK()->isEnabled());
    EXPECT_TRUE(copy.edProfIDMaxLen()->isReadOnly());
    EXPECT_TRUE(copy.edTravIDMaxLen()->isReadOnly());
    for (QWidget *control : std::initializer_list<QWidget *>{copy.cbProfIDFieldType(), copy.cbTravIDFieldType(),
                                                             copy.ckDispMembershipId(), copy.ckDispAssociateId()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // A disabled combo box can still be changed from code. OK must stay off even then, and
    // clicking it while disabled has no effect.
    copy.cbTravIDFieldType()->setCurrentIndex(3);
    EXPECT_FALSE(copy.btnOK()->isEnabled());
    copy.btnOK()->click();
    EXPECT_EQ(storedIDSettings(), "2058=Y");
    EXPECT_EQ(m_queryFormsDropped, 0);
}

TEST_F(TfmClientIDFieldsTest, AnIDAClientRuleRequiresCannotBeHiddenAndNothingIsStored)
{
    const struct
    {
        const char *profileType;
        const char *column;
        int displaySetting;
        QCheckBox *(TfmClientIDFields::*box)() const;
        const char *refusal;
    } cases[] = {
        {"I", "PROFILEID", 2058, &TfmClientIDFields::ckDispMembershipId,
         "Cannot hide Membership ID. Mandatory field is set."},
        {"C", "PROFILEID", 2058, &TfmClientIDFields::ckDispMembershipId,
         "Cannot hide Membership ID. Mandatory field is set."},
        {"I", "TRAVELERID", 2059, &TfmClientIDFields::ckDispAssociateId,
         "Cannot hide Associate ID. Mandatory field is set."},
        {"C", "TRAVELERID", 2059, &TfmClientIDFields::ckDispAssociateId,
         "Cannot hide Associate ID. Mandatory field is set."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.profileType) + " " + c.column);
        run("delete from VELOR_SETTINGS");
        run("delete from PROFMANDATORY");
        store(2053, "AN;10;");
        store(2054, "AN;10;");
        // Both IDs start as shown, so the click below hides one, which is what the rule forbids.
        store(2058, "Y");
        store(2059, "Y");
        requireField(c.profileType, c.column);
        m_messages.errors.clear();
        TfmClientIDFields &form = open();
        // Two further valid changes accompany the forbidden one. They must be dropped with it, so
        // both formats are still "AN;10;" at the end.
        form.cbProfIDFieldType()->setCurrentIndex(3);
        form.edTravIDMaxLen()->setText(QStringLiteral("20"));
        (form.*c.box)()->click();
        form.btnOK()->click();
        EXPECT_EQ(m_messages.errors, QStringList{QLatin1String(c.refusal)});
        EXPECT_FALSE(form.isVisible()) << "the dialog closes after the refusal";
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(storedIDSettings(), "2053=AN;10; 2054=AN;10; 2058=Y 2059=Y") << "none of the changes is stored";
    }
    EXPECT_EQ(m_queryFormsDropped, 0);
}

TEST_F(TfmClientIDFieldsTest, OnlyARuleOfClientsOrAnIDShownBeforeHoldsTheHidingBack)
{
    // These are the two ways past the refusal. In the first the ID is hidden, but the rule is for
    // profile type V. In the second a client rule exists, but the ID was already hidden, so
    // storing N again hides nothing.
    const struct
    {
        const char *what;
        const char *profileType;
        const char *shownBefore;
        const char *stored;
    } cases[] = {
        {"a vendor's rule is no client's", "V", "Y", "N"},
        {"an ID not shown before is not being hidden", "I", "N", "N"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        run("delete from PROFMANDATORY");
        requireField(c.profileType, "PROFILEID");
        store(2058, c.shownBefore);
        m_messages.errors.clear();
        TfmClientIDFields &form = open();
        // An ID shown before is hidden by unticking its box. One already hidden needs some other
        // change, here the format, because OK is disabled without one.
        if (form.ckDispMembershipId()->isChecked())
            form.ckDispMembershipId()->click();
        else
            form.cbProfIDFieldType()->setCurrentIndex(1);
        form.btnOK()->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(value("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2058").toString(),
                  QLatin1String(c.stored));
    }
}

TEST_F(TfmClientIDFieldsTest, TheWindowFitsTheScreen)
{
    store(2053, "N;12;");
    store(2054, "AN;20;");
    store(2058, "Y");
    TfmClientIDFields &form = open();
    // Pending layout and paint events are handled first, so that the picture and the measured
    // frame show the finished window.
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    form.grab().save(QStringLiteral(KV_SHOTS_DIR "/clientidfields.png"));
    EXPECT_LE(form.frameGeometry().width(), 1280);
    EXPECT_LE(form.frameGeometry().height(), 800);
}

TEST_F(TfmClientIDFieldsTest, ARefusedSaveSaysWhyAndTheDialogCloses)
{
    run("create exception CID_REFUSED 'ID settings refused'");
    // The trigger refuses setting 2059 alone, so a save that wrote the rows one by one without
    // undoing them could leave the others behind.
    run("create trigger CID_REFUSE for VELOR_SETTINGS before insert or update as begin "
        "if (new.FIELDNO = 2059) then exception CID_REFUSED; end");
    TfmClientIDFields &form = open();
    // Only the membership format is changed, yet the trigger on 2059 fires, because a save writes
    // all four settings.
    form.cbProfIDFieldType()->setCurrentIndex(2);
    form.btnOK()->click();
    // Trigger and exception are dropped before the assertions: a failing ASSERT leaves the test at
    // once, and the trigger would then block saves in later tests. The trigger goes first because
    // it depends on the exception.
    run("drop trigger CID_REFUSE");
    run("drop exception CID_REFUSED");
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith("Error Saving changes.  Reason: "))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(m_messages.errors.first().contains("ID settings refused")) << m_messages.errors.first().toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(storedIDSettings(), QString()) << "the four settings are stored together or not at all";
    // The query windows are dropped after a successful save only, so a refused one leaves them
    // open.
    EXPECT_EQ(m_queryFormsDropped, 0);
}
