/*
 * Runs the document template client module against a database and checks what its saves and
 * deletes leave there. Tests seed rows with direct SQL, load them through the module, edit its
 * datasets, call ApplyUpdates and then read the tables again with SQL. Direct SQL also plays the
 * part of another workstation that changes rows between load and save. The fixture empties both
 * tables before each test, so fixed keys and whole-table counts can be relied on.
 */
#include "features/templates/client/tdmdoctemplatesclient.h"

#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "features/templates/server/tdmdoctemplatesserver.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr qint64 Agency = 1;
constexpr qint64 OtherAgency = 2;
// The text expected from failureOf when nothing was thrown. Comparing against it makes a failed
// assertion print the message of the exception.
const QString NoFailure = QStringLiteral("(no failure)");

// One repeated letter per design makes a swapped or overwritten design show at once in a
// comparison.
QByteArray design(char fill)
{
    return QByteArray(300, fill);
}

} // namespace

class TdmDocTemplatesClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Header/footer rows go first because they point at templates through DOCTEMP_LINKNO.
        run(QStringLiteral("delete from REPORTHEADERFOOTER"));
        run(QStringLiteral("delete from DOCTEMPLATES"));
        // The module is created from m_manager, so the client must be connected for the agency
        // before the next line.
        connectClient(Agency);
        m_templates = CreateClientDM<TdmDocTemplatesClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module is released while the connection it was created on is still open;
        // disconnecting comes second.
        m_templates.reset();
        disconnectClient();
    }

    static void seedTemplate(qint64 key, const QString &title, qint64 agency = Agency, int kind = 2)
    {
        // The key fills %1 in two places, so template 10 is stored with the body "body 10".
        run(QStringLiteral("insert into DOCTEMPLATES (DOCTEMPLATENO, TITLE, BODY, INCHEADER, INCFOOTER, USESECONDADDR, "
                           "BODYBLOBTYPE_LINKNO, AGENCY_LINKNO) values (%1, '%2', 'body %1', 'Y', 'N', 'N', %3, %4)")
                .arg(key)
                .arg(title)
                .arg(kind)
                .arg(agency));
    }

    // The template's own designs: header 'H', footer 'F', report header 'R', report footer 'T', each 300 bytes.
    static void seedHeaderFooter(qint64 key, qint64 docTemplate, qint64 agency = Agency)
    {
        // The template and the agency are separate arguments, so a row can name one agency's
        // template and still belong to another agency. The designs go in as hex literals, 600
        // digits for 300 bytes.
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, SETUPIND, DOCTEMP_LINKNO, HEADER, FOOTER, "
                           "REPORTHEADER, REPORTFOOTER, LEFTMARGIN, HEADERPAGEIND, APPTYPE_LINKNO, AGENCY_LINKNO) values "
                           "(%1, 3, %2, x'%3', x'%4', x'%5', x'%6', 0.5, 0, 2000, %7)")
                .arg(key)
                .arg(docTemplate)
                .arg(QString::fromLatin1(design('H').toHex()), QString::fromLatin1(design('F').toHex()),
                     QString::fromLatin1(design('R').toHex()), QString::fromLatin1(design('T').toHex()))
                .arg(agency));
    }

    // Reads any single number, so it also serves to fetch a key.
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    DataSet &main() { return m_templates->GetMainQueryDataset(); }
    // Saves all pending changes and returns the failure as text, so a test can check either
    // success or the message.
    QString apply()
    {
        return failureOf<Exception>([&] { m_templates->ApplyUpdates(QStringLiteral("Document Template")); });
    }

    std::unique_ptr<TdmDocTemplatesClient> m_templates;
};

// Covers the key replacement on saving: template and header/footer rows are linked by a temporary
// key in the client and must reach the database linked by the real one.
TEST_F(TdmDocTemplatesClientTest, ANewTemplateAndItsTwoHeaderFooterRowsAreSavedOnceUnderTheNewKey)
{
    // With false the module gives a temporary key, which is negative and so cannot clash with a
    // stored key. With true it takes a real one at once, as the last test shows.
    const qint64 temporary = m_templates->InsertDocTemplate(false);
    EXPECT_LT(temporary, 0);
    main().fieldByName(QStringLiteral("TITLE")).setAsString(QStringLiteral("Welcome"));
    main().fieldByName(QStringLiteral("BODY")).setValue(QByteArray("{\\rtf1 Dear}"));
    main().fieldByName(QStringLiteral("BODYBLOBTYPE_LINKNO")).setAsInteger(2);
    main().post();
    DataSet &rows = m_templates->cdsDocHF();
    // Both rows are pending at the same time, so their own temporary keys have to be replaced
    // separately in one save.
    for (const char fill : {'A', 'B'}) {
        rows.append();
        // The new row has a temporary key of its own and belongs to the new template.
        EXPECT_LT(rows.fieldByName(QStringLiteral("HEADERFOOTERNO")).asLargeInt(), 0);
        EXPECT_EQ(rows.fieldByName(QStringLiteral("DOCTEMP_LINKNO")).asLargeInt(), temporary);
        rows.fieldByName(QStringLiteral("SETUPIND")).setAsInteger(3);
        rows.fieldByName(QStringLiteral("HEADER")).setValue(design(fill));
        rows.post();
    }
    ASSERT_EQ(apply(), NoFailure);

    EXPECT_EQ(count(QStringLiteral("select count(*) from DOCTEMPLATES")), 1);
    // The real key is looked up by title, since the client only knew the temporary one while
    // editing.
    const qint64 key = count(QStringLiteral("select DOCTEMPLATENO from DOCTEMPLATES where TITLE='Welcome' and AGENCY_LINKNO=1"));
    EXPECT_GT(key, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from REPORTHEADERFOOTER where DOCTEMP_LINKNO=%1 and SETUPIND=3 and "
                                   "AGENCY_LINKNO=1 and HEADERFOOTERNO>0")
                        .arg(key)),
              2);
    // The count without a condition shows that no further row was left behind, for example one
    // still linked to the temporary key.
    EXPECT_EQ(count(QStringLiteral("select count(*) from REPORTHEADERFOOTER")), 2);
}

TEST_F(TdmDocTemplatesClientTest, ATitleOnlyEditLeavesTheStoredBodyAsItIs)
{
    seedTemplate(10, QStringLiteral("Letter"));
    m_templates->LoadDocTemplate(10);
    // Another workstation's body, written after the load: the title-only save must not write over it.
    run(QStringLiteral("update DOCTEMPLATES set BODY='kept body' where DOCTEMPLATENO=10"));
    // Only TITLE is touched, so the save may write only that column. Writing the whole loaded row
    // would bring back "body 10".
    main().edit();
    main().fieldByName(QStringLiteral("TITLE")).setAsString(QStringLiteral("Letter 2"));
    main().post();
    ASSERT_EQ(apply(), NoFailure);
    EXPECT_EQ(value(QStringLiteral("select TITLE from DOCTEMPLATES where DOCTEMPLATENO=10")).toString(), "Letter 2");
    EXPECT_EQ(value(QStringLiteral("select BODY from DOCTEMPLATES where DOCTEMPLATENO=10")).toByteArray(),
              QByteArray("kept body"));
}

TEST_F(TdmDocTemplatesClientTest, AMarginsOnlyEditOfAHeaderFooterRowLeavesItsFourDesignsByteForByte)
{
    seedTemplate(10, QStringLiteral("Letter"));
    seedHeaderFooter(20, 10);
    m_templates->LoadDocTemplate(10);
    // Another workstation's footer, written after the load: a save that rewrote the designs would lose it.
    run(QStringLiteral("update REPORTHEADERFOOTER set FOOTER=x'%1' where HEADERFOOTERNO=20")
            .arg(QString::fromLatin1(design('G').toHex())));
    DataSet &rows = m_templates->cdsDocHF();
    // Stops here if the row was not loaded, because the edit below needs a current row.
    ASSERT_EQ(rows.recordCount(), 1);
    rows.edit();
    rows.fieldByName(QStringLiteral("LEFTMARGIN")).setAsFloat(1.25);
    rows.fieldByName(QStringLiteral("HEADERPAGEIND")).setAsInteger(2);
    rows.post();
    ASSERT_EQ(apply(), NoFailure);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select LEFTMARGIN from REPORTHEADERFOOTER where HEADERFOOTERNO=20")).toDouble(), 1.25);
    // FOOTER is expected as 'G', the value written after the load. An 'F' would mean that the save
    // had sent the loaded copy back.
    const struct
    {
        const char *column;
        char fill;
    } designs[] = {{"HEADER", 'H'}, {"FOOTER", 'G'}, {"REPORTHEADER", 'R'}, {"REPORTFOOTER", 'T'}};
    for (const auto &[column, fill] : designs) {
        SCOPED_TRACE(column);
        EXPECT_EQ(value(QStringLiteral("select %1 from REPORTHEADERFOOTER where HEADERFOOTERNO=20").arg(QLatin1String(column)))
                      .toByteArray(),
                  design(fill));
    }
}

// Two changed templates go into one save, and the second has lost its row in the meantime. An
// update that touches no row must count as an error, not as a success with nothing to do.
TEST_F(TdmDocTemplatesClientTest, AnUpdateThatFindsNoRowFailsAndRollsBackTheWholeSave)
{
    seedTemplate(10, QStringLiteral("Alpha"));
    seedTemplate(11, QStringLiteral("Beta"));
    m_templates->LoadDocTemplates();
    for (qint64 key : {10, 11}) {
        ASSERT_TRUE(m_templates->ScrollToTemplate(key));
        main().edit();
        main().fieldByName(QStringLiteral("TITLE")).setAsString(QStringLiteral("Changed"));
        main().post();
    }
    run(QStringLiteral("delete from DOCTEMPLATES where DOCTEMPLATENO=11"));
    EXPECT_TRUE(apply().contains(QStringLiteral("Error Updating record")));
    // Template 10 could have been updated by itself. Its old title shows that both updates share
    // one transaction.
    EXPECT_EQ(value(QStringLiteral("select TITLE from DOCTEMPLATES where DOCTEMPLATENO=10")).toString(), "Alpha");
}

TEST_F(TdmDocTemplatesClientTest, DeletingATemplateDeletesItsOwnHeaderFooterRowsInTheSameSave)
{
    seedTemplate(10, QStringLiteral("Alpha"));
    seedTemplate(11, QStringLiteral("Beta"));
    seedHeaderFooter(20, 10);
    seedHeaderFooter(21, 10);
    seedHeaderFooter(22, 11);
    m_templates->LoadDocTemplate(10);
    // Only the template row is deleted in the client; its header/footer rows 20 and 21 must follow
    // without being deleted one by one.
    main().deleteRow();
    ASSERT_EQ(apply(), NoFailure);
    EXPECT_EQ(count(QStringLiteral("select count(*) from DOCTEMPLATES where DOCTEMPLATENO=10")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from REPORTHEADERFOOTER where DOCTEMP_LINKNO=10")), 0);

    // Deleting by key does the same.
    EXPECT_EQ(failureOf<Exception>([&] { m_templates->DeleteRecord(11); }), NoFailure);
    // Template 11 was not loaded here and no ApplyUpdates follows, so DeleteRecord does its work
    // on the database by itself. Row 22 goes with it, which leaves both tables empty.
    EXPECT_EQ(count(QStringLiteral("select count(*) from DOCTEMPLATES")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from REPORTHEADERFOOTER")), 0);
}

TEST_F(TdmDocTemplatesClientTest, AnAgencyNeverSeesOrChangesAnotherAgencysTemplates)
{
    seedTemplate(10, QStringLiteral("Ours"));
    seedHeaderFooter(20, 10);
    seedTemplate(11, QStringLiteral("Theirs"), OtherAgency);
    seedHeaderFooter(21, 11, OtherAgency);
    // A row of the other agency that names our template is not ours either.
    seedHeaderFooter(22, 10, OtherAgency);

    m_templates->LoadDocTemplates();
    const QList<DocTemplateTitle> titles = m_templates->GetTemplateTitles();
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.first().title, "Ours");
    // Of the three stored rows only 20 counts. Row 22 links to our template but carries the other
    // agency's number, so filtering by template alone would give 2.
    EXPECT_EQ(m_templates->cdsDocHF().recordCount(), 1);
    EXPECT_FALSE(m_templates->ScrollToTemplate(11));

    // A key that the agency cannot see is treated like one that does not exist: the module starts
    // a new row and raises no error.
    m_templates->LoadDocTemplate(11);
    EXPECT_EQ(main().fieldByName(QStringLiteral("TITLE")).asString(), QString()) << "a new row, not theirs";
    // Drops the unsaved new row before the delete is tried.
    main().cancel();
    EXPECT_TRUE(failureOf<Exception>([&] { m_templates->DeleteRecord(11); }).contains(QStringLiteral("Error Deleting record")));
    // The refused delete must not have removed the header/footer rows before it failed on the
    // template, so both tables are checked.
    EXPECT_EQ(count(QStringLiteral("select count(*) from DOCTEMPLATES where DOCTEMPLATENO=11")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from REPORTHEADERFOOTER where DOCTEMP_LINKNO=11")), 1);
}

TEST_F(TdmDocTemplatesClientTest, SavingAndDeletingAreRefusedWithoutTheTemplateRight)
{
    seedTemplate(10, QStringLiteral("Letter"));
    m_session->KSUserPermissions().SetMenuItemDisabled(TdmDocTemplatesServer::DocTemplatesMenuItem, true);
    // Inserting and posting still work without the right, because they only change the client's
    // dataset. The refusal comes when ApplyUpdates tries to save.
    m_templates->InsertDocTemplate(false);
    main().fieldByName(QStringLiteral("TITLE")).setAsString(QStringLiteral("New"));
    main().post();
    EXPECT_TRUE(apply().contains(QStringLiteral("No permission to insert/update document templates.")));
    EXPECT_TRUE(failureOf<Exception>([&] { m_templates->DeleteRecord(10); })
                    .contains(QStringLiteral("No permission to delete document templates.")));
    // The one seeded template remains: the new one was not stored and the old one was not deleted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from DOCTEMPLATES")), 1);
}

// The seeding order, the key order and the title order all differ, so the expected Mike, Alpha,
// Zulu can only come from sorting by key 10, 11, 12.
TEST_F(TdmDocTemplatesClientTest, TitlesComeInRowOrderWithTheirKeysAndTheListEndsOnItsFirstRow)
{
    seedTemplate(12, QStringLiteral("Zulu"));
    seedTemplate(10, QStringLiteral("Mike"));
    seedTemplate(11, QStringLiteral("Alpha"));
    m_templates->LoadDocTemplates();
    // Moves off the first row on purpose. Without this, the check for key 10 below could pass even
    // if reading the titles left the position alone.
    ASSERT_TRUE(m_templates->ScrollToTemplate(12));
    const QList<DocTemplateTitle> titles = m_templates->GetTemplateTitles();
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[0].title, "Mike");
    EXPECT_EQ(titles[0].docTemplateNo, 10);
    EXPECT_EQ(titles[2].title, "Zulu");
    EXPECT_EQ(main().fieldByName(QStringLiteral("DOCTEMPLATENO")).asLargeInt(), 10);

    // A generator key is taken at once and written into the new row.
    const qint64 real = m_templates->InsertDocTemplate(true);
    EXPECT_GT(real, 0);
    EXPECT_EQ(main().fieldByName(QStringLiteral("DOCTEMPLATENO")).asLargeInt(), real);
}
