/*
 * Drives the import setup form through its controls against a test database, checking messages,
 * pages, files and stored rows. The XML mailer and travel history types use one main page and Run
 * now, with a travel type page when something is unassigned; the default type is a wizard walked
 * with Next and Back. Helpers build small XML documents and find controls by object name, and a
 * recording presenter answers questions and keeps messages. The fixture rebuilds branches and
 * profiles before each test, while the other rows are shared by the suite, so tests that change
 * those must restore them.
 */
#include "features/xmlimport/ui/tdlgimportsetup.h"

#include "features/xmlimport/ui/importassignmentgrid.h"
#include "features/xmlimport/ui/importsetupwizard.h"
#include "features/xmlimport/server/xmlimportsettings.h"
#include "server/sessiontestfixture.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The number of the vendor profile that SetUp stores. In the form's vendor box its line starts
// with "8102=", which is how the tests choose it.
constexpr qint64 Vendor = 8102;

// The value is inserted without escaping, because other helpers nest whole elements around it;
// callers must pass text without markup characters.
QByteArray leaf(const char *name, const QByteArray &value)
{
    return "<" + QByteArray(name) + ">" + value + "</" + name + ">";
}

// A client profile whose optional body follows the GENERAL element. The body takes invoices or
// marketing categories, several of them simply joined together.
QByteArray clientXml(const char *number, const char *name, const QByteArray &body = {})
{
    return "<PROFILE><GENERAL>" + leaf("PROFILENO", number) + leaf("PROFILETYPE_LINKCODE", "C") + leaf("NAME", name)
           + "</GENERAL>" + body + "</PROFILE>";
}

// One invoice with one booking of the given travel type. The invoice number is the same for every
// call, so two clients in a document can both carry number 7, and the travel history test expects
// both to be stored.
QByteArray bookedXml(const char *travelType)
{
    return "<INVOICE>" + leaf("INVOICENUMBER", "7") + leaf("INVOICETYPE_LINKCODE", "S")
           + leaf("ISSUEDATE", "2026-06-01T10:00:00") + "<BOOKING>" + leaf("TRAVELTYPE", travelType)
           + "</BOOKING></INVOICE>";
}

QByteArray marketingXml(const char *category, const char *code)
{
    return "<MARKETINGCATEGORY>" + leaf("CATEGORYDESC", category) + "<MARKETINGCODE>" + leaf("CODEVALUE", code)
           + "</MARKETINGCODE></MARKETINGCATEGORY>";
}

// The default version passes the form's check. A version is compared part by part: "0.9-117"
// counts as older than 0.10, although 0.9 is the larger decimal number.
QByteArray documentXml(const QByteArray &profiles, const QByteArray &version = "0.10-117")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA>" + leaf("VERSION", version) + profiles
           + "</VELORDATA>";
}

// Searches the whole form, whatever page the control is on, and gives null when the name or the
// type does not fit. Most callers use the result at once, so the names here have to follow the
// form's object names.
template <class T>
T *child(const QWidget &form, const char *name)
{
    return form.findChild<T *>(QString::fromLatin1(name));
}

QString pageShown(const QWidget &form)
{
    return child<QStackedWidget>(form, "pcImport")->currentWidget()->objectName();
}

// A programmatic click does nothing on a disabled button, so a page that refuses Next simply stays
// where it is. The walking helpers and the test of incomplete pages rely on this.
void clickNext(const QWidget &form)
{
    child<QPushButton>(form, "btnNext")->click();
}

// Keeps blank lines, so positions counted from the end are those of the text shown.
QStringList memoLines(const QWidget &form)
{
    return child<QPlainTextEdit>(form, "memSummary")->toPlainText().split(u'\n');
}

} // namespace

// Agency 1 with a bank, branch 3, a vendor, the travel types Airline and Cruise, the marketing category GOLF
// with its code PRO, and two logins: IMPORTER with phone defaults and NOPHONE without.
class ImportSetupTest : public SessionTestFixture
{
protected:
    // Runs once for the suite. What it stores beyond branches and profiles is not renewed between
    // tests, so a test that deletes the bank or adds a category has to undo it.
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, AUTHORIZATION, COUNTRYCODE, "
                           "AREACODE, AGENCY_LINKNO) values (9001, 'IMPORTER', 'Importer', 0, '1', '416', 1)"));
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, AUTHORIZATION, "
                           "AGENCY_LINKNO) values (9002, 'NOPHONE', 'No Phone', 0, 1)"));
        run(QStringLiteral("insert into BANK (BANKNO, NAME, REMARKS, AGENCY_LINKNO) values (1, 'Harbour Bank', "
                           "'Operating', 1)"));
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, AGENCY_LINKNO) "
                           "values (41, 1, 'Airline', 1)"));
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, AGENCY_LINKNO) "
                           "values (42, 4, 'Cruise', 1)"));
        // Stored in capitals while the documents say "Golf", so finding category 7 for it depends
        // on a match that ignores case.
        run(QStringLiteral("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION) values (7, 'GOLF')"));
        run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (70, 7, 'PRO')"));
        // A category the database refuses, for the rollback of the categories added.
        run(QStringLiteral("create exception E_REFUSED_CATEGORY 'refused category'"));
        // Fails the insert for one description and lets others through, so a batch can hold a good
        // and a bad category. The exception has to exist before the trigger can name it.
        run(QStringLiteral("create trigger TR_REFUSED_CATEGORY for MARKETINGCATEGORY before insert as begin "
                           "if (new.DESCRIPTION = 'Refused') then exception E_REFUSED_CATEGORY; end"));
    }

    // Removes bookings before invoices, and invoices before the clients and branches they link to,
    // then stores one branch and one vendor. No client is left, so a test that counts clients
    // starts from zero. The refusal test calls this again between its cases.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        run(QStringLiteral("delete from BOOKING"));
        run(QStringLiteral("delete from INVOICE"));
        run(QStringLiteral("delete from PROFILE"));
        run(QStringLiteral("delete from BRANCH"));
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, "
                           "AGENCY_LINKNO) values (3, 'Main', 'M', 500, 700, 1)"));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                           "(%1, 'V', 'Harbour Cruises', 1)").arg(Vendor));
        // Replaces the session of an earlier call. Forms hold a plain pointer to it, so they must
        // be gone before SetUp runs again.
        m_session = makeSession(1);
        m_session->SetUserAuthorization(0);
    }

    // What the main window would hand to the form, as a plain struct a test can alter before
    // opening it. The session is lent as a raw pointer. The program folder is a path that is not
    // created here; it serves to complete file names typed without a folder.
    TdlgImportSetup::Sources sources(const QString &login = QStringLiteral("IMPORTER"))
    {
        TdlgImportSetup::Sources made;
        made.session = m_session.get();
        made.loginName = login;
        made.administrator = true;
        made.aliasName = QStringLiteral("agency");
        made.databasePath = QStringLiteral("/srv/agency.fdb");
        made.documentsFolder = m_dir.path();
        made.programFolder = m_dir.filePath(QStringLiteral("program"));
        return made;
    }

    /// The form of `type`, prepared to be shown as the main window shows it.
    std::unique_ptr<TdlgImportSetup> openForm(TImpType type, TdlgImportSetup::Sources made)
    {
        auto form = std::make_unique<TdlgImportSetup>(std::move(made));
        form->SetImpType(type);
        // The result is kept in a member because the helper returns the form, and the form is
        // shown even after a refusal. Setting the type comes first, since preparing depends on it.
        m_prepared = form->PrepareToShow();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The pages lay out what SetImpType moved once the event loop runs, as under exec().
        QCoreApplication::processEvents();
        return form;
    }
    std::unique_ptr<TdlgImportSetup> openForm(TImpType type) { return openForm(type, sources()); }

    QString writeDocument(const QByteArray &text, const QString &name = QStringLiteral("export.xml"))
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    // Typing alone does not complete a name; that happens when the box is left. Sending
    // editingFinished by hand stands for leaving it, so the focus need not move.
    static void typeFileName(TdlgImportSetup &form, const char *box, const QString &name)
    {
        QLineEdit *edit = child<QLineEdit>(form, box);
        edit->clear();
        QTest::keyClicks(edit, name);
        edit->editingFinished();
    }

    // Selects by the start of the line, and callers include the equals sign so that "1=" cannot
    // match a line starting with "10=". Without a match the choice stays as it was, and with
    // several the last one wins.
    static void chooseLine(TdlgImportSetup &form, const char *box, const QString &start)
    {
        QComboBox *choice = child<QComboBox>(form, box);
        for (int row = 0; row < choice->count(); ++row) {
            if (choice->itemText(row).startsWith(start))
                choice->setCurrentIndex(row);
        }
    }

    /// Stored clients of those numbers: the import types match by profile number and skip the profiles not found.
    static void addClients(std::initializer_list<int> numbers)
    {
        for (const int profileNo : numbers)
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                               "(%1, 'C', 'Client %1', 1)").arg(profileNo));
    }

    /// The default import's form on the main page with `document` named, as the wizard starts.
    std::unique_ptr<TdlgImportSetup> openWizard(const QString &document)
    {
        auto form = openForm(TImpType::itDefault);
        typeFileName(*form, "edXMLFileName", document);
        return form;
    }

    /// Next until `page` shows; false when Next stops short of it.
    static bool walkTo(TdlgImportSetup &form, const QString &page)
    {
        // The longest route has nine pages and so needs eight clicks. The limit ends the loop when
        // a page keeps refusing Next.
        for (int step = 0; step < 9 && pageShown(form) != page; ++step)
            clickNext(form);
        return pageShown(form) == page;
    }

    /// On the information page: the chosen kinds checked, the others not.
    static void include(TdlgImportSetup &form, bool marketing, bool travelHistory)
    {
        child<QCheckBox>(form, "chkMarketing")->setChecked(marketing);
        child<QCheckBox>(form, "chkTravelHistory")->setChecked(travelHistory);
    }

    static qint64 number(const QString &sql) { return value(sql).toLongLong(); }

    // The folder belongs to one test and is deleted with it, so documents and logs of different
    // tests cannot meet.
    QTemporaryDir m_dir;
    Session m_session;
    bool m_prepared = false;
};

TEST_F(ImportSetupTest, EachImportTypeShowsItsOnePageWithItsRulesCheckedAndItsDefaultLog)
{
    // The rules are set by the import type and not by the user, so the table lists which buttons
    // must already be checked. The mailer matches branches by number and includes activities,
    // while the travel history matches by branch ID and also asks for a branch and a vendor.
    const struct
    {
        TImpType type;
        const char *caption;
        const char *log;
        QStringList checked;
        QStringList shownGroups;
        QStringList hiddenGroups;
    } cases[] = {
        {TImpType::itXmlMailer, "XML Mailer Import", "XMLMailerImportLOG.txt",
         {"rbMatchUpdate", "rbDoNotUpdateGen", "chkActivities", "rbBranchNo"}, {"gbImportRule"},
         {"gbBranch", "gbVendor"}},
        {TImpType::itTravHistory, "Travel History Import", "TravelHistoryImportLOG.txt",
         {"rbMatchUpdate", "rbDoNotUpdateGen", "chkTravelHistory", "rbBranchId"},
         {"gbImportRule", "gbBranch", "gbVendor"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        auto form = openForm(c.type);
        EXPECT_TRUE(m_prepared);
        EXPECT_EQ(form->windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(child<QStackedWidget>(*form, "pcImport")->currentWidget()->objectName(), QStringLiteral("tabMain"));
        EXPECT_TRUE(child<QLineEdit>(*form, "edXMLFileName")->isVisible());
        // The default log lies in the documents folder, under a name that depends on the type.
        EXPECT_EQ(child<QLineEdit>(*form, "edLogFileName")->text(), m_dir.filePath(QLatin1String(c.log)));
        // These controls belong to the wizard or offer choices that the two types do not leave
        // open.
        for (const char *hidden : {"edAlias", "edDatabasePath", "edLoginName", "rbInsertAll", "rbUpdateGen",
                                   "gbBranchMatch", "btnNext", "btnBack", "btnPrintSummary", "btnLoadSettings"})
            EXPECT_FALSE(child<QWidget>(*form, hidden)->isVisible()) << hidden;
        EXPECT_TRUE(child<QPushButton>(*form, "btnRunNow")->isVisible());
        for (const QString &name : c.checked)
            EXPECT_TRUE(form->findChild<QAbstractButton *>(name)->isChecked()) << name.toStdString();
        for (const QString &name : c.shownGroups)
            EXPECT_TRUE(form->findChild<QGroupBox *>(name)->isVisible()) << name.toStdString();
        for (const QString &name : c.hiddenGroups)
            EXPECT_FALSE(form->findChild<QGroupBox *>(name)->isVisible()) << name.toStdString();
        // No box of the form holds a password.
        for (const QLineEdit *edit : form->findChildren<QLineEdit *>())
            EXPECT_NE(edit->echoMode(), QLineEdit::Password) << edit->objectName().toStdString();
        saveScreenshot(form.get(), QStringLiteral("importsetup-%1").arg(int(c.type)));
    }
    auto history = openForm(TImpType::itTravHistory);
    // Several groups hold radio buttons with the same object name, so the search has to start from
    // the group and not from the form.
    const QGroupBox *bank = child<QGroupBox>(*history, "gbBank");
    EXPECT_TRUE(bank->findChild<QRadioButton *>(QStringLiteral("rbConstant"))->isChecked());
    EXPECT_FALSE(bank->findChild<QRadioButton *>(QStringLiteral("rbConditional"))->isEnabled());
    // With a single bank stored, its line is already chosen and the user need not pick one.
    EXPECT_TRUE(child<QComboBox>(*history, "cbBank")->currentText().startsWith(QStringLiteral("1=")));
}

TEST_F(ImportSetupTest, FileNamesAreCompletedWhenTheirBoxIsLeft)
{
    // Names without a folder are completed here. A document name gets the extension .XML in place
    // of another one, so "export.txt" becomes "export.XML", while an existing .xml keeps its case.
    // A log name gets .TXT only when it has no extension, so "run.log" stays.
    const QString program = m_dir.filePath(QStringLiteral("program"));
    const struct
    {
        const char *box;
        QString typed;
        QString completed;
    } cases[] = {
        {"edXMLFileName", m_dir.filePath(QStringLiteral("export")), m_dir.filePath(QStringLiteral("export.XML"))},
        {"edXMLFileName", QStringLiteral("export.txt"), program + QStringLiteral("/export.XML")},
        {"edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")), m_dir.filePath(QStringLiteral("export.xml"))},
        {"edLogFileName", QStringLiteral("run"), program + QStringLiteral("/run.TXT")},
        {"edLogFileName", m_dir.filePath(QStringLiteral("run.log")), m_dir.filePath(QStringLiteral("run.log"))},
        {"edLogFileName", QString(), QString()},
    };
    auto form = openForm(TImpType::itXmlMailer);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeFileName(*form, c.box, c.typed);
        EXPECT_EQ(child<QLineEdit>(*form, c.box)->text(), c.completed);
    }
    // An empty log box is a valid choice meaning no log, so it is not completed to a default name.
    EXPECT_EQ(form->Params().LogFileName, QString());
}

TEST_F(ImportSetupTest, EachRefusalStopsTheRunWithItsMessageAndImportsNothing)
{
    const QByteArray good = documentXml(clientXml("1", "Okafor, Ada"));
    // A case runs in three steps: arrange changes the files or the database before the form opens,
    // fill works on the open form, and restore undoes what SetUp does not rebuild. The travel
    // history cases leave the document name empty and still expect the message about the bank,
    // branch or vendor as the last one shown.
    const struct
    {
        const char *name;
        TImpType type;
        std::function<void()> arrange;
        std::function<void(TdlgImportSetup &)> fill;
        QString message;
        std::function<void()> restore;
    } cases[] = {
        {"no document name", TImpType::itXmlMailer, {}, [](TdlgImportSetup &) {},
         QStringLiteral("Please enter a valid XML filename."), {}},
        {"a document folder that does not exist", TImpType::itXmlMailer, {},
         [this](TdlgImportSetup &form) {
             typeFileName(form, "edXMLFileName", m_dir.filePath(QStringLiteral("missing/export.xml")));
         },
         QStringLiteral("Please enter a valid XML filename."), {}},
        {"a log folder that does not exist", TImpType::itXmlMailer, {},
         [this](TdlgImportSetup &form) {
             typeFileName(form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
             typeFileName(form, "edLogFileName", m_dir.filePath(QStringLiteral("missing/run.txt")));
         },
         QStringLiteral("Please enter a valid Log filename."), {}},
        {"a document format before 0.10", TImpType::itXmlMailer,
         [this] { writeDocument(documentXml(clientXml("1", "Okafor, Ada"), "0.9-117")); },
         [this](TdlgImportSetup &form) {
             typeFileName(form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
         },
         QStringLiteral("XML VelorData version not supported.\r\nMust be equal to or higher than version 0.10."), {}},
        {"no bank", TImpType::itTravHistory, [] { run(QStringLiteral("delete from BANK")); }, {},
         QStringLiteral("Your database has no Bank Records. Please add Bank records to your database before "
                        "continuing."),
         [] {
             // Banks are stored once for the suite and not by SetUp, so this row has to come back
             // by hand. Branches and profiles need no such step.
             run(QStringLiteral("insert into BANK (BANKNO, NAME, REMARKS, AGENCY_LINKNO) values (1, 'Harbour Bank', "
                                "'Operating', 1)"));
         }},
        {"no branch", TImpType::itTravHistory, [] { run(QStringLiteral("delete from BRANCH")); }, {},
         QStringLiteral("Your database has no Branches. Please contact your database administrator to add Branches "
                        "to the database."), {}},
        {"no branch chosen", TImpType::itTravHistory, {}, {}, QStringLiteral("Please enter a default Branch"), {}},
        {"no vendor", TImpType::itTravHistory, [] { run(QStringLiteral("delete from PROFILE")); },
         [](TdlgImportSetup &form) { chooseLine(form, "cbBranch", QStringLiteral("3=")); },
         QStringLiteral("Your database has no Vendor Profile. Please add Vendor Profiles to your database before "
                        "continuing."), {}},
        {"no vendor chosen", TImpType::itTravHistory, {},
         [](TdlgImportSetup &form) { chooseLine(form, "cbBranch", QStringLiteral("3=")); },
         QStringLiteral("Please enter a default Vendor profile"), {}},
        {"a synchronised copy", TImpType::itXmlMailer,
         [] {
             // Marks the database as a copy that is not the primary one. Both the sequence and the
             // row are put back afterwards, or later imports in this suite would be refused too.
             run(QStringLiteral("alter sequence SYNCDBGUIDNO_PTR restart with 5"));
             run(QStringLiteral("insert into SYNCDBGUID (SYNCDBGUIDNO, AGENCY_LINKNO, ISPRIMARY) values (5, 1, 'N')"));
         },
         [this](TdlgImportSetup &form) {
             typeFileName(form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
         },
         QStringLiteral("This database is a synchronized copy. You cannot use the XML Import Utility on a "
                        "synchronized copy.\r\nPlease run the XML Import on the Primary database."),
         [] {
             run(QStringLiteral("delete from SYNCDBGUID"));
             run(QStringLiteral("alter sequence SYNCDBGUIDNO_PTR restart with 0"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew each time, because a case may have replaced the document with one of an
        // older version.
        writeDocument(good);
        if (c.arrange)
            c.arrange();
        // Exists before the form opens, so messages from preparing the form are caught as well as
        // those from running it. The inner block ends the form before the data is restored.
        RecordingMessagePresenter messages;
        {
            auto form = openForm(c.type);
            if (c.fill)
                c.fill(*form);
            QTest::mouseClick(child<QPushButton>(*form, "btnRunNow"), Qt::LeftButton);
            ASSERT_FALSE(messages.shown.isEmpty());
            EXPECT_EQ(messages.shown.last(), c.message);
            EXPECT_EQ(child<QStackedWidget>(*form, "pcImport")->currentWidget()->objectName(),
                      QStringLiteral("tabMain"));
        }
        if (c.restore)
            c.restore();
        // A finished import leaves the document as export.IMP, so the file still lying under its
        // old name shows that the run stopped before that.
        EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("export.xml"))));
        EXPECT_EQ(number(QStringLiteral("select count(*) from PROFILE where NAME = 'Okafor, Ada'")), 0);
        // Brings back deleted branches and profiles for the next case. It also replaces the
        // session, which is possible here because the form no longer exists.
        SetUp();
    }
}

TEST_F(ImportSetupTest, TheFormRefusesWhatTheSessionMayNotDo)
{
    const QByteArray document = documentXml(clientXml("1", "Okafor, Ada"));
    // The refusals come at two moments. A missing session or missing phone defaults already fail
    // the preparation, while a login without the administrator right may open the form and is
    // stopped at Run now.
    const struct
    {
        const char *name;
        std::function<void(TdlgImportSetup::Sources &)> change;
        bool prepared;
        QString message;
    } cases[] = {
        {"no direct attachment", [](TdlgImportSetup::Sources &s) { s.session = nullptr; }, false,
         TdlgImportSetup::NoDirectConnectionMessage},
        {"a login without the administrator right", [](TdlgImportSetup::Sources &s) { s.administrator = false; },
         true, TdlgImportSetup::NoRightsMessage},
        {"a login and an agency without a country code",
         [](TdlgImportSetup::Sources &s) { s.loginName = QStringLiteral("NOPHONE"); }, false,
         QStringLiteral("Please log into KS and update the your Phone Defaults under your Global Defaults or Login "
                        "settings. \r\nYour Country Code and/or Area Code are incomplete.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeDocument(document);
        RecordingMessagePresenter messages;
        TdlgImportSetup::Sources made = sources();
        c.change(made);
        auto form = openForm(TImpType::itXmlMailer, made);
        EXPECT_EQ(m_prepared, c.prepared);
        // A form that was not prepared has already reported its error, so running it would add
        // nothing.
        if (m_prepared) {
            typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
            QTest::mouseClick(child<QPushButton>(*form, "btnRunNow"), Qt::LeftButton);
        }
        ASSERT_FALSE(messages.errors.isEmpty());
        EXPECT_EQ(messages.errors.last(), c.message);
        EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("export.xml"))));
    }
}

TEST_F(ImportSetupTest, TheAgencysDefaultCountryCodeStandsInForTheLoginsOwn)
{
    // The login NOPHONE has no codes of its own and is refused in the test above. With these two
    // settings for the agency the same login must be accepted, with 44 and 20 as its codes.
    run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                       "(33, 'DEFAULTCOUNTRYCODE', '44', 1)"));
    run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                       "(32, 'DEFAULTAREACODE', '20', 1)"));
    RecordingMessagePresenter messages;
    auto form = openForm(TImpType::itXmlMailer, sources(QStringLiteral("NOPHONE")));
    // The form took the values while it was being prepared, so the rows can go at once; left in
    // place, they would make the refusal of NOPHONE fail in another test.
    run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO in (32, 33) and AGENCY_LINKNO = 1"));
    EXPECT_TRUE(m_prepared);
    EXPECT_EQ(form->Import()->DefaultCountryCode(), QStringLiteral("44"));
    EXPECT_EQ(form->Import()->DefaultAreaCode(), QStringLiteral("20"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ImportSetupTest, NoAtTheQuestionRunsNothing)
{
    writeDocument(documentXml(clientXml("1", "Okafor, Ada")));
    RecordingMessagePresenter messages;
    messages.answer = QMessageBox::No;
    auto form = openForm(TImpType::itXmlMailer);
    typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
    QTest::mouseClick(child<QPushButton>(*form, "btnRunNow"), Qt::LeftButton);
    // Comparing the whole list shows that the question is the one message: after No there is no
    // second message about success or failure.
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("The XML Import process is about to start.\r\nOnce it starts, "
                                                         "it cannot be cancelled.\r\n\r\nDo you wish to continue?")});
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("export.xml"))));
    EXPECT_FALSE(child<QPushButton>(*form, "btnPrintSummary")->isVisible());
}

TEST_F(ImportSetupTest, ATravelHistoryWithAnUnassignedTravelTypeIsAssignedOnItsPageAndThenImported)
{
    // These imports update stored profiles and skip unknown ones, so without these rows the
    // document would change nothing.
    addClients({1, 2, 3});
    // The three clients cover a travel type the database knows, one it does not, and no invoice at
    // all. "Airline" can be assigned by its name; "Rail" has to be assigned by the user.
    writeDocument(documentXml(clientXml("1", "Okafor, Ada", bookedXml("Airline"))
                              + clientXml("2", "Brandt, Jonas", bookedXml("Rail"))
                              + clientXml("3", "Ilunga, Paul")));
    RecordingMessagePresenter messages;
    auto form = openForm(TImpType::itTravHistory);
    typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
    typeFileName(*form, "edLogFileName", m_dir.filePath(QStringLiteral("history.txt")));
    chooseLine(*form, "cbBranch", QStringLiteral("3="));
    chooseLine(*form, "cbVendor", QString::number(Vendor) + u'=');
    QPushButton *run = child<QPushButton>(*form, "btnRunNow");
    // The first click checks the main page and reads the document but imports nothing, because
    // Rail is open. The same button, clicked again on the travel page, starts the import.
    QTest::mouseClick(run, Qt::LeftButton);

    auto *pages = child<QStackedWidget>(*form, "pcImport");
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tabTravel"));
    EXPECT_TRUE(child<QPushButton>(*form, "btnBack")->isVisible());
    EXPECT_EQ(messages.informations.last(),
              QStringLiteral("The XML Travel Categories did not match the Database Travel Categories. You will need "
                             "to map the travel categories accordingly in order to continue."));
    auto *grid = child<ImportAssignmentGrid>(*form, "grdTravelType");
    // One row for each travel type in the document; the client without an invoice adds none.
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Value(grid->RowOf(QStringLiteral("Airline"))), QStringLiteral("41=Airline"));
    const int rail = grid->RowOf(QStringLiteral("Rail"));
    EXPECT_EQ(grid->Value(rail), QString());
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("export.xml"))));
    saveScreenshot(form.get(), QStringLiteral("importsetup-traveltypes"));

    // A value has the form of a pick list line, number first, so this links Rail to travel type
    // 42.
    grid->SetValue(rail, QStringLiteral("42=Cruise"));
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tabSummary"));
    const QStringList memo = memoLines(*form);
    ASSERT_GE(memo.size(), 2);
    // The counts are the last two lines of the memo, so they are addressed from its end, whatever
    // number of rule lines precedes them. All three profiles count, including the one without an
    // invoice.
    EXPECT_EQ(memo.at(memo.size() - 2), QStringLiteral("Number of Profile elements: 3"));
    EXPECT_EQ(memo.last(), QStringLiteral("Number of Profile elements with error: 0"));
    EXPECT_TRUE(memo.contains(QStringLiteral("MATCHBRANCHTYPE: BRANCHID")));
    EXPECT_TRUE(memo.contains(QStringLiteral("INCLUDEINFO: TRAVELHISTORY")));
    EXPECT_TRUE(memo.contains(QStringLiteral("MAPARCTYPE: MAPXMLVALUE")));
    // Assignments are shown by their names in capitals, without the number 42.
    EXPECT_TRUE(memo.contains(QStringLiteral("RAIL=CRUISE")));
    EXPECT_EQ(child<QPushButton>(*form, "btnCancel")->text(), QStringLiteral("Close"));
    EXPECT_FALSE(run->isVisible());
    EXPECT_EQ(messages.informations.last(),
              QStringLiteral("Import done.\r\nPlease view log file, if available, for details."));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("export.IMP"))));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("history.txt"))));
    // Still the three clients stored before the run: the import matched them by number and added
    // no second set.
    EXPECT_EQ(number(QStringLiteral("select count(*) from PROFILE where PROFILETYPE_LINKCODE = 'C'")), 3);
    EXPECT_EQ(number(QStringLiteral("select count(*) from INVOICE where CLIENT_LINKNO in (1, 2)")), 2);
    // One booking under 41 and one under 42: the automatic assignment and the one made by hand
    // both reached the database.
    EXPECT_EQ(number(QStringLiteral("select count(*) from BOOKING where TRAVELTYPE_LINKNO = 41")), 1);
    EXPECT_EQ(number(QStringLiteral("select count(*) from BOOKING where TRAVELTYPE_LINKNO = 42")), 1);
    saveScreenshot(form.get(), QStringLiteral("importsetup-summary"));
}

TEST_F(ImportSetupTest, BackFromTheTravelTypePageMakesRunNowCheckTheMainPageAgain)
{
    writeDocument(documentXml(clientXml("1", "Okafor, Ada", bookedXml("Rail"))));
    RecordingMessagePresenter messages;
    auto form = openForm(TImpType::itTravHistory);
    typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
    chooseLine(*form, "cbBranch", QStringLiteral("3="));
    chooseLine(*form, "cbVendor", QString::number(Vendor) + u'=');
    QTest::mouseClick(child<QPushButton>(*form, "btnRunNow"), Qt::LeftButton);
    // Going back has to make the next Run now start from the main page's checks, not continue from
    // the travel page.
    QTest::mouseClick(child<QPushButton>(*form, "btnBack"), Qt::LeftButton);
    auto *pages = child<QStackedWidget>(*form, "pcImport");
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tabMain"));
    EXPECT_FALSE(child<QPushButton>(*form, "btnBack")->isEnabled());
    // The name is now wrong, though it was right in the first run. If the form trusted its earlier
    // check, it would go on with the document already read and no error would appear.
    typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("missing/export.xml")));
    QTest::mouseClick(child<QPushButton>(*form, "btnRunNow"), Qt::LeftButton);
    EXPECT_EQ(messages.errors.last(), QStringLiteral("Please enter a valid XML filename."));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tabMain"));
}

TEST_F(ImportSetupTest, TheMailerSummaryNamesItsRulesAndItsActivities)
{
    addClients({1});
    writeDocument(documentXml(clientXml("1", "Okafor, Ada")));
    RecordingMessagePresenter messages;
    auto form = openForm(TImpType::itXmlMailer);
    typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
    QTest::mouseClick(child<QPushButton>(*form, "btnRunNow"), Qt::LeftButton);
    const QStringList memo = memoLines(*form);
    // Nothing but the document name was entered, so these lines show the rules that come with the
    // type itself. Activities are the sole kind of information included.
    for (const char *line : {"IMPORTRULE: MATCHANDUPDATE", "UPDATETYPE: DONOTUPDATEGEN", "MATCHBRANCHTYPE: BRANCHNO",
                             "FILTER: NONE", "INCLUDEINFO: ACTIVITIES", "Number of Profile elements: 1"})
        EXPECT_TRUE(memo.contains(QLatin1String(line))) << line;
}

TEST_F(ImportSetupTest, TheGridsAssignTheStoredCategoriesAndCodesAndRefuseTypedText)
{
    // Golf and its code Pro are stored, the code Am is missing under a known category, and Sailing
    // is missing altogether, so matched and open rows appear in both grids.
    writeDocument(documentXml(clientXml("1", "Okafor, Ada", marketingXml("Golf", "Pro") + marketingXml("Golf", "Am")
                                                                + marketingXml("Sailing", "Dinghy"))));
    RecordingMessagePresenter messages;
    auto form = openForm(TImpType::itXmlMailer);
    typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
    // Called directly because it reads the document and fills the grids without the question and
    // the import that Run now would add.
    ASSERT_TRUE(form->CheckMainPage()) << messages.shown.join(u'|').toStdString();
    auto *categories = child<ImportAssignmentGrid>(*form, "grdCategory");
    auto *codes = child<ImportAssignmentGrid>(*form, "grdCode");
    EXPECT_EQ(categories->Value(categories->RowOf(QStringLiteral("Golf"))), QStringLiteral("7=GOLF"));
    EXPECT_EQ(categories->Value(categories->RowOf(QStringLiteral("Sailing"))), QString());
    // Codes are listed with their category as "{category}{code}", so the same code under two
    // categories stays two different rows.
    EXPECT_EQ(codes->Value(codes->RowOf(QStringLiteral("{Golf}{Pro}"))), QStringLiteral("70={GOLF}{PRO}"));
    EXPECT_EQ(codes->Value(codes->RowOf(QStringLiteral("{Golf}{Am}"))), QString());

    // Typed into the cell as the user types: only a line of the pick list stays.
    child<QStackedWidget>(*form, "pcImport")->setCurrentWidget(child<QWidget>(*form, "tabCategory"));
    const int sailing = categories->RowOf(QStringLiteral("Sailing"));
    // Text that is not on the list empties the cell and does not bring back the earlier value, as
    // the first row shows. The comparison minds case: "7=golf" is refused although "7=GOLF" is a
    // line of the list.
    const struct
    {
        QString before;
        QString typed;
        QString kept;
    } cells[] = {
        {QStringLiteral("7=GOLF"), QStringLiteral("Sailing boats"), QString()},
        {QString(), QStringLiteral("7=GOLF"), QStringLiteral("7=GOLF")},
        {QString(), QStringLiteral("7=golf"), QString()},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(c.typed.toStdString());
        // Puts the cell in a known state first, since the round before has left its own result
        // there.
        categories->SetValue(sailing, c.before);
        ASSERT_EQ(categories->Value(sailing), c.before);
        categories->setCurrentCell(sailing, 1);
        categories->edit(categories->model()->index(sailing, 1));
        auto *box = categories->findChild<QComboBox *>(QStringLiteral("cbAssignedTo"));
        ASSERT_NE(box, nullptr);
        box->setCurrentText(c.typed);
        // What the view does when the user leaves the cell: the delegate commits the editor and closes it.
        QAbstractItemDelegate *delegate = categories->itemDelegateForColumn(1);
        emit delegate->commitData(box);
        emit delegate->closeEditor(box);
        // A closed editor is deleted later, through a posted event. Without sending that event
        // now, the next round could find the old combo box by its name and type into that one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(categories->Value(sailing), c.kept);
    }
}

TEST_F(ImportSetupTest, NewCategoriesAreAddedOnlyWhenTheirInsertsAllSucceed)
{
    // Two categories are missing in the database. The trigger refuses the second, so adding both
    // together has to fail as a whole.
    writeDocument(documentXml(clientXml("1", "Okafor, Ada", marketingXml("Sailing", "Dinghy")
                                                                + marketingXml("Refused", "Any"))));
    RecordingMessagePresenter messages;
    auto form = openForm(TImpType::itXmlMailer);
    typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
    ASSERT_TRUE(form->CheckMainPage());
    auto *categories = child<ImportAssignmentGrid>(*form, "grdCategory");
    // Kept from before the attempt to show that the failed one leaves no new line in the list.
    const QStringList pickBefore = categories->PickList();

    EXPECT_FALSE(form->AddNewCategories());
    EXPECT_TRUE(messages.errors.last().startsWith(QStringLiteral("Unable to update table.\r\n")));
    EXPECT_TRUE(messages.errors.last().endsWith(u'.'));
    // Sailing alone would have been accepted, so its absence shows that the failure also undid the
    // inserts that went well.
    EXPECT_EQ(number(QStringLiteral("select count(*) from MARKETINGCATEGORY where DESCRIPTION = 'Sailing'")), 0);
    EXPECT_EQ(categories->PickList(), pickBefore);
    EXPECT_EQ(categories->Value(categories->RowOf(QStringLiteral("Sailing"))), QString());

    // Without the refused row the category is added, committed and assigned.
    categories->SetValue(categories->RowOf(QStringLiteral("Refused")), QStringLiteral("7=GOLF"));
    EXPECT_TRUE(form->AddNewCategories());
    EXPECT_EQ(messages.questions.last(),
              QStringLiteral("MarketingCategory table is about to be updated.\r\nDo you wish to continue?"));
    // The database assigns the number, so the test has to read it before it can tell which line
    // the grid should show.
    const qint64 added =
        number(QStringLiteral("select CATEGORYNO from MARKETINGCATEGORY where DESCRIPTION = 'Sailing'"));
    ASSERT_GT(added, 0);
    EXPECT_EQ(categories->Value(categories->RowOf(QStringLiteral("Sailing"))),
              QString::number(added) + QStringLiteral("=Sailing"));
    EXPECT_TRUE(categories->PickList().contains(QString::number(added) + QStringLiteral("=Sailing")));

    // The code of the new category goes in under it.
    EXPECT_TRUE(form->AddNewCodes());
    EXPECT_EQ(number(QStringLiteral("select CATEGORY_LINKNO from MARKETINGCODE where CODEVALUE = 'Dinghy'")), added);
    // Removes codes before their category. If Sailing stayed stored, the grid test that expects it
    // to be unassigned would fail when run afterwards.
    run(QStringLiteral("delete from MARKETINGCODE where CODEVALUE in ('Dinghy', 'Any')"));
    run(QStringLiteral("delete from MARKETINGCATEGORY where DESCRIPTION = 'Sailing'"));
}

TEST_F(ImportSetupTest, ThePrintedSummaryHoldsItsHeadingAndEveryMemoLine)
{
    writeDocument(documentXml(clientXml("1", "Okafor, Ada")));
    RecordingMessagePresenter messages;
    auto form = openForm(TImpType::itXmlMailer);
    typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
    // Clears the default log name, so the heading has to print "(none)" in its place.
    typeFileName(*form, "edLogFileName", QString());
    QTest::mouseClick(child<QPushButton>(*form, "btnRunNow"), Qt::LeftButton);
    const QString pdfName = m_dir.filePath(QStringLiteral("summary.pdf"));
    {
        // The inner block destroys the writer, and with it closes the file, before the document is
        // loaded for reading.
        QPdfWriter pdf(pdfName);
        form->PrintSummary(pdf);
    }
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfName), QPdfDocument::Error::None);
    QString text;
    // The text of all pages is joined, so the check does not depend on where a page break falls.
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text() + u'\n';
    // The heading prints paths in capitals, so the expected document name is raised the same way.
    // The first entry ends after the comma because what follows it is not checked.
    QStringList expected{QStringLiteral("XML Mailer Import, "),
                         QStringLiteral("XML file name: ") + m_dir.filePath(QStringLiteral("export.xml")).toUpper(),
                         QStringLiteral("VELOR Database: /SRV/AGENCY.FDB"), QStringLiteral("Login name: IMPORTER"),
                         QStringLiteral("Log filename: (none)")};
    // Blank lines are left out because every text contains the empty one, so they would prove
    // nothing.
    for (const QString &line : memoLines(*form)) {
        if (!line.isEmpty())
            expected << line;
    }
    for (const QString &line : expected)
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
}

TEST_F(ImportSetupTest, NextAndBackWalkThePagesTheIncludedInformationCallsFor)
{
    // The document holds both marketing and travel information in every case, so the pages shown
    // depend on the user's choice and not on what the file contains.
    const QString document =
        writeDocument(documentXml(clientXml("1", "Okafor, Ada", marketingXml("Golf", "Pro") + bookedXml("Airline"))));
    const struct
    {
        const char *name;
        bool marketing;
        bool travelHistory;
        QStringList pages;
    } cases[] = {
        {"neither", false, false, {"tabMain", "tabRule", "tabFilter", "tabInfo", "tabMap", "tabSummary"}},
        {"marketing",
         true,
         false,
         {"tabMain", "tabRule", "tabFilter", "tabInfo", "tabMap", "tabCategory", "tabCode", "tabSummary"}},
        {"travel history",
         false,
         true,
         {"tabMain", "tabRule", "tabFilter", "tabInfo", "tabMap", "tabTravel", "tabSummary"}},
        {"both",
         true,
         true,
         {"tabMain", "tabRule", "tabFilter", "tabInfo", "tabMap", "tabCategory", "tabCode", "tabTravel", "tabSummary"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessagePresenter messages;
        auto form = openWizard(document);
        QStringList forward{pageShown(*form)};
        // At most nine steps, one more than the longest route needs, so a refused page ends in a
        // failed comparison and not in an endless loop.
        for (int step = 0; step < 9 && forward.last() != QStringLiteral("tabSummary"); ++step) {
            // The kinds have to be chosen before Next leaves this page, because they decide which
            // pages come after the mapping page.
            if (forward.last() == QStringLiteral("tabInfo"))
                include(*form, c.marketing, c.travelHistory);
            // Travel history cannot leave the mapping page without a branch, a vendor and a bank.
            // Choosing them in the other cases does no harm and keeps the loop simple.
            if (forward.last() == QStringLiteral("tabMap")) {
                chooseLine(*form, "cbBranch", QStringLiteral("3="));
                chooseLine(*form, "cbVendor", QString::number(Vendor) + u'=');
                chooseLine(*form, "cbBank", QStringLiteral("1="));
            }
            clickNext(*form);
            forward << pageShown(*form);
        }
        EXPECT_EQ(forward, c.pages) << messages.shown.join(u'|').toStdString();
        // On the last page Next turns into the button that saves the settings, and Cancel into the
        // one that leaves.
        EXPECT_EQ(child<QPushButton>(*form, "btnNext")->text(), QStringLiteral("Sa&ve"));
        EXPECT_EQ(child<QPushButton>(*form, "btnCancel")->text(), QStringLiteral("E&xit"));
        // Golf and Pro are already stored, so leaving the marketing pages adds nothing and asks
        // nothing.
        EXPECT_TRUE(messages.questions.isEmpty()) << "every category and code was assigned";

        QStringList backward{pageShown(*form)};
        for (int step = 0; step < 9 && backward.last() != QStringLiteral("tabMain"); ++step) {
            child<QPushButton>(*form, "btnBack")->click();
            backward << pageShown(*form);
        }
        // Going back must pass the same pages in the opposite order, skipping the same ones, so
        // the reversed list can be compared with the same expectation.
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, c.pages);
        EXPECT_EQ(child<QPushButton>(*form, "btnNext")->text(), QStringLiteral("&Next"));
        EXPECT_EQ(child<QPushButton>(*form, "btnCancel")->text(), QStringLiteral("&Cancel"));
        EXPECT_FALSE(child<QPushButton>(*form, "btnBack")->isEnabled());
    }
}

TEST_F(ImportSetupTest, AnIncompletePageRefusesNextUntilItIsComplete)
{
    const QString assigned = writeDocument(documentXml(clientXml("1", "Okafor, Ada", bookedXml("Airline"))));
    const QString unassigned =
        writeDocument(documentXml(clientXml("1", "Okafor, Ada", bookedXml("Rail"))), QStringLiteral("rail.xml"));
    // For each case, one function leaves the page incomplete and the other supplies the missing
    // entry. Next has to be disabled after the first and enabled after the second, without leaving
    // the page in between.
    const struct
    {
        const char *name;
        QString document;
        const char *page;
        std::function<void(TdlgImportSetup &)> leaveIncomplete;
        std::function<void(TdlgImportSetup &)> complete;
    } cases[] = {
        {"profile number filter without a number", assigned, "tabFilter",
         [](TdlgImportSetup &form) { child<QRadioButton>(form, "rbFilterNumber")->setChecked(true); },
         [](TdlgImportSetup &form) { QTest::keyClicks(child<QLineEdit>(form, "edFilterProfileNo"), "12"); }},
        {"profile type filter without a type", assigned, "tabFilter",
         [](TdlgImportSetup &form) { child<QRadioButton>(form, "rbFilterType")->setChecked(true); },
         [](TdlgImportSetup &form) {
             child<QListWidget>(form, "lstProfileTypes")->item(0)->setCheckState(Qt::Checked);
         }},
        {"profile number kept without a more field", assigned, "tabMap",
         [](TdlgImportSetup &form) { child<QCheckBox>(form, "chkSaveProfileNo")->setChecked(true); },
         [](TdlgImportSetup &form) { child<QCheckBox>(form, "chkSaveProfileNo")->setChecked(false); }},
        {"travel history without a vendor", assigned, "tabMap",
         [](TdlgImportSetup &form) {
             // The box sits on the information page, but the test is already on the mapping page.
             // Going back and forward enters the mapping page again with travel history included.
             // With branch and bank chosen, the vendor is the one entry missing.
             include(form, false, true);
             child<QPushButton>(form, "btnBack")->click();
             clickNext(form);
             chooseLine(form, "cbBranch", QStringLiteral("3="));
             chooseLine(form, "cbBank", QStringLiteral("1="));
         },
         [](TdlgImportSetup &form) { chooseLine(form, "cbVendor", QString::number(Vendor) + u'='); }},
        {"a travel type not assigned", unassigned, "tabTravel", [](TdlgImportSetup &) {},
         [](TdlgImportSetup &form) {
             auto *grid = child<ImportAssignmentGrid>(form, "grdTravelType");
             grid->SetValue(grid->RowOf(QStringLiteral("Rail")), QStringLiteral("42=Cruise"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessagePresenter messages;
        auto form = openWizard(c.document);
        // The travel page exists only when travel history is included, and the mapping page before
        // it must be complete. Both are arranged from the information page, so that the walk can
        // pass through.
        if (QString::fromLatin1(c.page) == QStringLiteral("tabTravel")) {
            ASSERT_TRUE(walkTo(*form, QStringLiteral("tabInfo")));
            include(*form, false, true);
            chooseLine(*form, "cbBranch", QStringLiteral("3="));
            chooseLine(*form, "cbVendor", QString::number(Vendor) + u'=');
            chooseLine(*form, "cbBank", QStringLiteral("1="));
        }
        ASSERT_TRUE(walkTo(*form, QString::fromLatin1(c.page))) << messages.shown.join(u'|').toStdString();
        c.leaveIncomplete(*form);
        QPushButton *next = child<QPushButton>(*form, "btnNext");
        EXPECT_FALSE(next->isEnabled());
        // The button is disabled, so this click must change nothing; the page name below confirms
        // it.
        clickNext(*form);
        EXPECT_EQ(pageShown(*form), QLatin1String(c.page));
        c.complete(*form);
        EXPECT_TRUE(next->isEnabled());
        clickNext(*form);
        EXPECT_NE(pageShown(*form), QLatin1String(c.page));
    }
}

TEST_F(ImportSetupTest, ASettingsFileSavedThenLoadedGivesTheSameChoices)
{
    const QString document =
        writeDocument(documentXml(clientXml("1", "Okafor, Ada", marketingXml("Golf", "Pro") + bookedXml("Airline"))));
    RecordingMessagePresenter messages;
    auto saved = openWizard(document);
    typeFileName(*saved, "edLogFileName", m_dir.filePath(QStringLiteral("run.txt")));
    ASSERT_TRUE(walkTo(*saved, QStringLiteral("tabRule")));
    // The list takes one button from each group of rules, so checking one does not undo another.
    for (const char *radio : {"rbMatchUpdate", "rbMatchInterfaceId", "rbDoNotUpdateGen", "rbAddProfile",
                              "rbBranchName"})
        child<QRadioButton>(*saved, radio)->setChecked(true);
    // The choices are made on the page shown and kept by Next, so the order of these steps follows
    // the order of the pages.
    clickNext(*saved);
    child<QRadioButton>(*saved, "rbFilterNumber")->setChecked(true);
    QTest::keyClicks(child<QLineEdit>(*saved, "edFilterProfileNo"), "123");
    clickNext(*saved);
    // Including both kinds brings in the category, code and travel pages, so their assignments
    // become part of the file too.
    include(*saved, true, true);
    child<QCheckBox>(*saved, "chkCards")->setChecked(true);
    clickNext(*saved);
    chooseLine(*saved, "cbBranch", QStringLiteral("3="));
    chooseLine(*saved, "cbVendor", QString::number(Vendor) + u'=');
    chooseLine(*saved, "cbBank", QStringLiteral("1="));
    child<QGroupBox>(*saved, "gbVendor")->findChild<QRadioButton *>(QStringLiteral("rbConstant"))->setChecked(true);
    ASSERT_TRUE(walkTo(*saved, QStringLiteral("tabSummary"))) << messages.shown.join(u'|').toStdString();
    // The name is given without an extension, and the file is expected as "choices.ini".
    ASSERT_TRUE(saved->Wizard().SaveSettings(m_dir.filePath(QStringLiteral("choices"))));
    EXPECT_EQ(messages.informations.last(), QStringLiteral("Options saved."));
    ASSERT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("choices.ini"))));
    for (const QString &line : memoLines(*saved))
        EXPECT_FALSE(line.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive));

    // A new form starts from the defaults and takes the file's choices page by page.
    auto loaded = openForm(TImpType::itDefault);
    ASSERT_TRUE(loaded->Wizard().LoadSettings(m_dir.filePath(QStringLiteral("choices.ini"))))
        << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(child<QLineEdit>(*loaded, "edXMLFileName")->text(), document);
    EXPECT_EQ(child<QLineEdit>(*loaded, "edLogFileName")->text(), m_dir.filePath(QStringLiteral("run.txt")));
    // The file's choices reach the controls as their pages are entered, so the whole route has to
    // be walked before they can be compared.
    ASSERT_TRUE(walkTo(*loaded, QStringLiteral("tabSummary"))) << messages.shown.join(u'|').toStdString();
    for (const char *checked : {"rbMatchInterfaceId", "rbBranchName", "rbFilterNumber", "chkMarketing",
                                "chkTravelHistory", "chkCards"})
        EXPECT_TRUE(child<QAbstractButton>(*loaded, checked)->isChecked()) << checked;
    EXPECT_EQ(child<QLineEdit>(*loaded, "edFilterProfileNo")->text(), QStringLiteral("123"));
    // Compares the settings as they would be written to a file; the memo comparison below adds
    // what the user is shown.
    EXPECT_TRUE(TransferSettings(loaded->Params()) == TransferSettings(saved->Params()));
    EXPECT_EQ(memoLines(*loaded), memoLines(*saved));
}

TEST_F(ImportSetupTest, ASettingsFileThatCannotBeReadIsToldAndChangesNothing)
{
    RecordingMessagePresenter messages;
    auto form = openForm(TImpType::itDefault);
    // A name typed beforehand would be lost if the failed load reset the form, so it is checked
    // again at the end.
    typeFileName(*form, "edXMLFileName", m_dir.filePath(QStringLiteral("export.xml")));
    EXPECT_FALSE(form->Wizard().LoadSettings(m_dir.filePath(QStringLiteral("missing.ini"))));
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.first().startsWith(
        QStringLiteral("Unable to load settings from file.\r\n\r\nError returned is:\r\n")));
    EXPECT_EQ(child<QLineEdit>(*form, "edXMLFileName")->text(), m_dir.filePath(QStringLiteral("export.xml")));
    // The flag stays off, so the later pages do not look for choices from a file that was not
    // read.
    EXPECT_FALSE(form->Params().FflgSettings);
}

TEST_F(ImportSetupTest, NextFromTheMarketingPagesAddsTheUnassignedOnlyWhenTheUserAgrees)
{
    // Neither the category nor its code is stored, so both marketing pages have something to add.
    const QString document =
        writeDocument(documentXml(clientXml("1", "Okafor, Ada", marketingXml("Curling", "Stone"))));
    RecordingMessagePresenter messages;
    auto form = openWizard(document);
    ASSERT_TRUE(walkTo(*form, QStringLiteral("tabInfo")));
    include(*form, true, false);
    ASSERT_TRUE(walkTo(*form, QStringLiteral("tabCategory")));
    const auto curlingRows = [] {
        return number(QStringLiteral("select count(*) from MARKETINGCATEGORY where DESCRIPTION = 'Curling'"));
    };

    const struct
    {
        const char *page;
        QString question;
        const char *landsOn;
    } pages[] = {
        {"tabCategory", QStringLiteral("MarketingCategory table is about to be updated.\r\nDo you wish to continue?"),
         "tabCode"},
        {"tabCode", QStringLiteral("MarketingCode table is about to be updated.\r\nDo you wish to continue?"),
         "tabSummary"},
    };
    // On both pages No keeps the user where they are and Yes adds the rows and moves on. The order
    // is fixed: the code can go in only after its category has a number.
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        messages.answer = QMessageBox::No;
        clickNext(*form);
        EXPECT_EQ(messages.questions.last(), p.question);
        EXPECT_EQ(pageShown(*form), QLatin1String(p.page));
        messages.answer = QMessageBox::Yes;
        clickNext(*form);
        EXPECT_EQ(pageShown(*form), QLatin1String(p.landsOn)) << messages.errors.join(u'|').toStdString();
    }
    // Exactly one row: the attempt answered with No stored nothing, and the one answered with Yes
    // did not store it twice.
    EXPECT_EQ(curlingRows(), 1);
    const qint64 category =
        number(QStringLiteral("select CATEGORYNO from MARKETINGCATEGORY where DESCRIPTION = 'Curling'"));
    EXPECT_EQ(number(QStringLiteral("select CATEGORY_LINKNO from MARKETINGCODE where CODEVALUE = 'Stone'")), category);
    // The summary names what the new rows are assigned.
    const QStringList memo = memoLines(*form);
    // New rows appear like assigned ones, with the document's name on the left and the stored name
    // on the right, in capitals and without the number.
    EXPECT_TRUE(memo.contains(QStringLiteral("CURLING=CURLING"))) << memo.join(u'|').toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("{CURLING}{STONE}={CURLING}{STONE}"))) << memo.join(u'|').toStdString();
    saveScreenshot(form.get(), QStringLiteral("importsetup-wizard-summary"));
    // The suite shares these tables, so the new rows are removed, the code before its category.
    run(QStringLiteral("delete from MARKETINGCODE where CODEVALUE = 'Stone'"));
    run(QStringLiteral("delete from MARKETINGCATEGORY where DESCRIPTION = 'Curling'"));
}

TEST_F(ImportSetupTest, ASettingsFileOfAnotherDatabaseIsToldAndLeavesThePagesAsTheyAre)
{
    const QString document = writeDocument(documentXml(clientXml("1", "Okafor, Ada")));
    // A file belongs to this database when its alias and path fit. With an empty alias the path
    // alone decides, and its case does not matter, so "/SRV/agency.fdb" is accepted. For another
    // database the user is told, and the saved filter is not taken over.
    const struct
    {
        const char *name;
        QString alias;
        QString database;
        QStringList informations;
        const char *filterChecked;
        QString filterNumber;
    } cases[] = {
        {"this database", QStringLiteral("agency"), QStringLiteral("/srv/agency.fdb"), {}, "rbFilterNumber",
         QStringLiteral("55")},
        {"by its path alone", QString(), QStringLiteral("/SRV/agency.fdb"), {}, "rbFilterNumber",
         QStringLiteral("55")},
        {"another database", QStringLiteral("branch"), QStringLiteral("/srv/branch.fdb"),
         {QStringLiteral("Saved database is no longer in Alias registry.")}, "rbNoFilter", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TXmlImportSettings settings;
        settings.Alias = c.alias;
        settings.DatabaseName = c.database;
        settings.XmlRootFile = document;
        settings.FilterType = TFilterOption::foProfileNo;
        settings.FilterValue = QStringLiteral("55");
        const QString fileName = m_dir.filePath(QStringLiteral("other.ini"));
        ASSERT_TRUE(XmlImportSettingsFile(fileName).SaveSetup(settings));

        RecordingMessagePresenter messages;
        auto form = openForm(TImpType::itDefault);
        // Loading succeeds in the third case too: a foreign database is a notice, not a failure to
        // read the file.
        ASSERT_TRUE(form->Wizard().LoadSettings(fileName));
        EXPECT_EQ(messages.informations, c.informations);
        // The filter is looked at after walking to its page, because a loaded choice is applied
        // there and not at the moment of loading.
        ASSERT_TRUE(walkTo(*form, QStringLiteral("tabFilter"))) << messages.shown.join(u'|').toStdString();
        EXPECT_TRUE(child<QRadioButton>(*form, c.filterChecked)->isChecked());
        EXPECT_EQ(child<QLineEdit>(*form, "edFilterProfileNo")->text(), c.filterNumber);
    }
}
