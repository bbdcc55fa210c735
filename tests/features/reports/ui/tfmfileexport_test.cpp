/*
 * Runs exports through the dialog's own controls and checks what comes out: the bytes on disk, the
 * messages raised and the row written to the change log. The suite inserts the profiles once,
 * while each fixture test connects again, seeds the cards and fills a data set with the keys 1, 2
 * and 3 that the grid shows. The dialog is built on first use and then shared for the rest of the
 * test, so options carry over from one export to the next. A typical test chooses the columns,
 * sets filters and delimiter, exports and reads the file back. The last test takes the code page
 * encoder alone, without a dialog or database.
 */
#include "client/clientmodulefixture.h"
#include "common/filebytes.h"
#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/client/exportcollists.h"
#include "features/reports/client/exportmapfile.h"
#include "features/reports/ui/tfmfileexport.h"
#include "features/reports/ui/tfmprogressgen.h"
#include "platform/exception.h"
#include "ui/recordingmessagepresenter.h"

#include "common/delimitedtext.h"
#include "common/failureof.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using testing_files::fileBytes;

// The "File Export" dialog over a profile manager's grid, writing real files from agency 1's profiles:
// 1 Adams (leisure, a name with a comma and a quote, a primary address, codes Beach and Golf, two travelers,
// a credit card and a loyalty card), 2 Brown (corporate, a secondary address flagged for every month that
// forbids marketing), 3 Cole (no address).
class FileExportDialogTest : public ClientModuleFixture
{
protected:
    // These rows are inserted once and shared by the tests of the suite. TearDown does not put
    // them back, so a test that changed a profile or an address would alter what later tests see.
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        RegisterProfilesClient();
        // Order matters where rows refer to each other: addresses come before the travelers and
        // links that name them, and categories before their codes. The card types use "update or
        // insert", so a type already present is overwritten instead of clashing. The name of
        // profile 1 ends in a euro sign, which Windows-1252 holds as byte 0x80, and a Cyrillic
        // letter it lacks, which is exported as "?". These bytes are UTF-8, hence fromUtf8 on the
        // statement.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, AGENCY_LINKNO) "
                 "values (1, 'I', 'Adams, \"Al\" \xe2\x82\xac\xd0\x96', 'ADAMS', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, AGENCY_LINKNO) "
                 "values (2, 'C', 'Brown', 'BROWN', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, AGENCY_LINKNO) "
                 "values (3, 'I', 'Cole', 'COLE', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, PERMITMARKET, AGENCY_LINKNO) "
                 "values (21, '1 Main St', 'Leeds', 'WY', 'LS1', 'Y', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, PERMITMARKET, AGENCY_LINKNO) "
                 "values (22, '2 Oak Rd', 'York', 'NY', 'Y01', 'Y', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, PERMITMARKET, AGENCY_LINKNO) "
                 "values (23, 'Beach Hut', 'Nice', 'AM', '06000', 'N', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, PERMITMARKET, AGENCY_LINKNO) "
                 "values (24, '9 Elm St', 'Hull', 'HU', 'HU1', 'N', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (1, 21, 1, 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (2, 22, 1, 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, JAN1, FEB2, MAR3, APR4, "
                 "MAY5, JUN6, JUL7, AUG8, SEP9, OCT10, NOV11, DEC12, AGENCY_LINKNO) "
                 "values (2, 23, 4, 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, NAMEUPPER, AGENCY_LINKNO) values (31, 'Ann', 'ANN', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, NAMEUPPER, ADDRESS_LINKNO, AGENCY_LINKNO) "
                 "values (32, 'Bob', 'BOB', 24, 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                 "values (1, 31, 'Y', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                 "values (1, 32, 'N', 1)",
                 "update or insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (0, 'Credit Card') matching (CARDTYPENO)",
                 "update or insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (5, 'Air Miles') matching (CARDTYPENO)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (81, 'What Interest', 1)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (82, 'Region', 2)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, MERGECODE, SORTNO) "
                 "values (811, 81, 'Beach', 'B', 1)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, MERGECODE, SORTNO) "
                 "values (812, 81, 'Golf', 'G', 2)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1, 811, 'Y', 1)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1, 812, 'Y', 1)",
             })
            run(QString::fromUtf8(sql));
    }

    // Connects before seedCards(), which enciphers through the session.
    void SetUp() override
    {
        connectClient(1);
        SetCardTypeList({{QStringLiteral("VI"), 41}});
        seedCards();
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        m_rows.setFieldDefs(defs);
        m_rows.createDataSet();
        // The order of the keys is the order of the grid rows: row 0 is Adams, which
        // onlyAdamsSelected() relies on.
        for (qint64 key : {1, 2, 3}) {
            m_rows.append();
            m_rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            m_rows.post();
        }
        m_grid.SetDataSource(&m_rows);
        ASSERT_TRUE(m_dir.isValid());
    }

    // The dialog goes first, as it was given the raw connection pointer and the address of the
    // grid. The cards are deleted because the next SetUp inserts the same numbers, 71 and 72,
    // again.
    void TearDown() override
    {
        m_dialog.reset();
        ClearCardTypeList();
        run(QStringLiteral("delete from CC"));
        disconnectClient();
        run(QStringLiteral("delete from PROFILECROSSREF"));
    }

    /// The cards of profile 1, enciphered with the session's key as the card window stores them.
    void seedCards()
    {
        // EncryptField writes into a data set field, so a one-row data set with a blob column is
        // built just to receive the cipher. The field is filled between append() and post(), and
        // its bytes are returned as hex digits to fit the x'...' literal of the insert.
        const auto cipherHex = [this](const QString &number) {
            DataSet holder;
            FieldDefs defs;
            defs.add(QStringLiteral("N"), ftBlob);
            holder.setFieldDefs(defs);
            holder.createDataSet();
            holder.append();
            m_session->EncryptField(number, holder.fieldByName(QStringLiteral("N")));
            holder.post();
            return QString::fromLatin1(holder.fieldByName(QStringLiteral("N")).value().toByteArray().toHex());
        };
        // Card 71 has type 0, "Credit Card", and card 72 below has type 5, "Air Miles". The
        // masking test depends on this difference. CCNUMBER holds just the shortened text, so the
        // full digits can come from NUMBERENCRYPT alone.
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, NUMBERENCRYPT, "
                           "AGENCY_LINKNO) values (71, 1, 'XXXX1111', 'VI', 0, x'%1', 1)")
                .arg(cipherHex(QStringLiteral("4111222233331111"))));
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, NUMBERENCRYPT, "
                           "AGENCY_LINKNO) values (72, 1, 'XXXX4321', 'AM', 5, x'%1', 1)")
                .arg(cipherHex(QStringLiteral("987654321"))));
    }

    // Builds and shows the dialog at the first call and returns that same instance until TearDown
    // resets it. A test that exports in a loop therefore has to set each option it depends on
    // again in each round.
    TfmFileExport &dialog()
    {
        if (!m_dialog) {
            TfmFileExport::Sources sources;
            sources.connection = m_manager.get();
            // Two fixed categories with the same numbers as the seeded ones, 81 and 82. Each gives
            // one extra column when marketing codes are exported.
            sources.marketingCategories = [] {
                return QList<ExportMarketingCategory>{{81, QStringLiteral("What Interest")}, {82, QStringLiteral("Region")}};
            };
            m_dialog = std::make_unique<TfmFileExport>(sources);
            m_dialog->SetCurrentManager(QStringLiteral("Profile Manager"));
            m_dialog->SetCurrentGrid(&m_grid);
            m_dialog->show();
        }
        return *m_dialog;
    }

    /// The caption the dialog shows for a column of `List`.
    template <class List>
    static QString captionOf(const char *table, const char *field)
    {
        // Looking the caption up in the column list keeps the tests free of fixed caption texts.
        // An ASSERT cannot be used in a function that returns a value, so an unknown column is
        // reported by EXPECT_NE and gives an empty string.
        auto list = TKSPColList::Make<List>(nullptr);
        const TColItem *item = list->ColByTableFieldName(QLatin1String(table), QLatin1String(field));
        EXPECT_NE(item, nullptr) << table << '.' << field;
        return item ? item->DisplayText : QString();
    }

    /// Chooses `kind` and puts exactly `captions` into the export list, in that order.
    void chooseColumns(int kind, const QStringList &captions)
    {
        // The kind comes first because it decides which columns are offered. ExAllBtn then empties
        // the export list, so that columns from an earlier call do not stay in it. Each caption is
        // looked up among the offered columns, selected and moved over by IncludeBtn, which makes
        // the order of the captions the order of the file's columns. A failed ASSERT leaves this
        // helper only; the calling test goes on.
        TfmFileExport &form = dialog();
        form.cbIncludeCol->setCurrentIndex(kind);
        form.cbIncludeColChange();
        form.ExAllBtn->click();
        for (const QString &caption : captions) {
            const QList<QListWidgetItem *> found = form.bFields->findItems(caption, Qt::MatchFixedString);
            ASSERT_EQ(found.size(), 1) << caption.toStdString();
            // A selection left from the previous caption would be moved along with this one.
            form.bFields->clearSelection();
            found.constFirst()->setSelected(true);
            form.IncludeBtn->click();
        }
    }

    /// The export covers only the grid's selected first row, Adams.
    void onlyAdamsSelected()
    {
        // Row 0 holds key 1. The radio button then limits the export to the selection instead of
        // the three rows.
        m_grid.selectRow(0);
        dialog().rbSelected->setChecked(true);
    }

    // Takes the same path as a user: type the name, press OK. click() runs the export before it
    // returns, so the caller can read the file at once.
    QString exportTo(const QString &name)
    {
        const QString fileName = m_dir.filePath(name);
        dialog().eFileName->setText(fileName);
        dialog().bOK->click();
        return fileName;
    }

    // Latin-1 turns each byte into the character with the same number, so nothing is lost, but the
    // euro's byte 0x80 arrives as U+0080 and not as U+20AC. Expected values have to be written
    // that way.
    QList<QStringList> linesOf(const QString &fileName, QChar delimiter)
    {
        return ParseDelimited(QString::fromLatin1(fileBytes(fileName)), delimiter);
    }

    // Members are destroyed in reverse order: the grid goes before the data set it points at, and
    // the message recorder outlives the rest.
    RecordingMessagePresenter m_messages;
    DataSet m_rows;
    TOPDBGrid m_grid;
    QTemporaryDir m_dir;
    std::unique_ptr<TfmFileExport> m_dialog;
};

TEST_F(FileExportDialogTest, ACommaFileQuotesValuesAndCarriesAValuePerColumnAndMarketingCategory)
{
    const QString name = captionOf<TExportProfileGenColList>("PROFILE", "NAME");
    const QString type = captionOf<TExportProfileGenColList>("PROFILE", "PROFILETYPE_LINKCODE");
    const QString city = captionOf<TExportProfileGenColList>("ADDRESS", "CITY");
    // Kind 0 is the one logged below as "Profile General Info".
    chooseColumns(0, {name, type, city});
    dialog().rCommaDel->setChecked(true);
    dialog().cIncMarketing->setChecked(true);
    dialog().cIncMarketingClick();
    // With this filter on, Adams alone would be exported, as the filter test further down shows.
    // It is switched off to get three data lines.
    dialog().ckIncMarkPermitOnly->setChecked(false);
    const QString fileName = exportTo(QStringLiteral("general.csv"));

    const QByteArray bytes = fileBytes(fileName);
    EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf")) << "no byte-order mark";
    // The count is 4 only if the last line is terminated too.
    EXPECT_EQ(bytes.count("\r\n"), 4) << "a header and three profiles, each ending in CR LF";
    EXPECT_TRUE(bytes.contains("\"Adams, \"\"Al\"\" \x80?\"")) << "quoted, its quote doubled, the euro in Windows-1252";
    const QList<QStringList> lines = linesOf(fileName, u',');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), (QStringList{name, type, city, QStringLiteral("WHAT INTEREST"), QStringLiteral("REGION")}));
    // Three chosen columns and two marketing categories make 5 fields. A comma or quote in Adams'
    // name that was not quoted properly would change the number on that line.
    for (const QStringList &line : lines)
        EXPECT_EQ(line.size(), 5) << line.join(u'|').toStdString();
    // mid(1) leaves out the name, checked as raw bytes above. The type is stored as 'I' but
    // written as "L", while Brown's 'C' below is written unchanged. Adams has no code in the
    // second category, hence the empty last field.
    EXPECT_EQ(lines.at(1).mid(1),
              (QStringList{QStringLiteral("L"), QStringLiteral("Leeds"), QStringLiteral("Beach^Golf"), QString()}))
        << "a leisure profile as L, the codes of one category joined by a caret, an empty category empty";
    EXPECT_EQ(lines.at(2).at(1), QStringLiteral("C"));
    // Brown's primary address is in York. The secondary one in Nice carries a flag for each of the
    // twelve months, so the result is the same whatever month the test runs in.
    EXPECT_EQ(lines.at(2).at(2), QStringLiteral("Nice")) << "the secondary address flagged for the month";
    ASSERT_EQ(m_messages.informations.size(), 1);
    // Of the two special characters in Adams' name, the euro has a byte in Windows-1252 and is not
    // counted. The Cyrillic letter is the single character reported.
    EXPECT_EQ(m_messages.informations.constFirst(),
              QStringLiteral("3 records exported to ") + fileName
                  + QStringLiteral("\n1 characters the code page Windows-1252 cannot hold were written as \"?\"."));
    // Exactly one log row must match this file name. The name lies in the test's own temporary
    // folder, so exports by other tests do not add to the count.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where LOGACTION = 'File Export' and NEWVALUE = '%1' "
                                   "and DESCRIPTION = 'Profile General Info: 3 records' and AGENCY_LINKNO = 1")
                        .arg(fileName))
                  .toInt(),
              1);
}

TEST_F(FileExportDialogTest, ATabFileWritesValuesAsTheyAre)
{
    chooseColumns(0, {captionOf<TExportProfileGenColList>("PROFILE", "NAME")});
    const QString fileName = exportTo(QStringLiteral("general.txt"));
    const QList<QByteArray> lines = fileBytes(fileName).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(1), QByteArray("Adams, \"Al\" \x80?\r"));
}

TEST_F(FileExportDialogTest, TheProgressWindowIsGoneWhenTheClosingMessageShows)
{
    chooseColumns(0, {captionOf<TExportProfileGenColList>("PROFILE", "NAME")});
    // Starting at -1 tells "no message was ever shown" apart from 0, "shown with no progress
    // window visible".
    int progressWindowsShown = -1;
    // The windows have to be counted at the moment the message is raised. After exportTo()
    // returns, the progress window would be gone in either case.
    m_messages.whenInformed = [&progressWindowsShown] {
        progressWindowsShown = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<TfmProgressGen *>(window) && window->isVisible())
                ++progressWindowsShown;
    };
    exportTo(QStringLiteral("general.txt"));
    EXPECT_EQ(progressWindowsShown, 0) << "the message would show under a progress window still up";
}

TEST_F(FileExportDialogTest, TheFiltersSkipRowsAndTheClosingMessageCountsThem)
{
    const QString name = captionOf<TExportProfileGenColList>("PROFILE", "NAME");
    const QString address1 = captionOf<TExportProfileGenColList>("ADDRESS", "ADDRESS1");
    // firstValues lists the first column of each expected data line. The counts in the closing
    // message follow from its length: two values of three profiles mean "2 records exported" and
    // "(1 skipped)", one value means 1 and 2.
    struct Case
    {
        const char *name;
        QStringList columns;
        bool clean;
        bool permit;
        QStringList firstValues;
    } cases[] = {
        // Cole has no address; the clean filter reads the address although no address column was chosen.
        {"clean addresses without address columns", {name}, true, false,
         {QStringLiteral("Adams, \"Al\" \u20ac?"), QStringLiteral("Brown")}},
        // Brown's seasonal address forbids marketing, so its primary one's permission does not count.
        {"marketing permission of the address in use", {address1}, false, true, {QStringLiteral("1 Main St")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that the size check below counts the message of this case alone.
        m_messages.informations.clear();
        chooseColumns(0, c.columns);
        // Both boxes are set in each round, because the dialog still has the choices of the round
        // before.
        dialog().chCleanExport->setChecked(c.clean);
        dialog().ckIncMarkPermitOnly->setChecked(c.permit);
        const QString fileName = exportTo(QStringLiteral("filtered.txt"));
        const QList<QStringList> lines = linesOf(fileName, u'\t');
        QStringList values;
        for (const QStringList &line : lines.mid(1))
            values << line.constFirst();
        // The cases spell the euro as U+20AC, while linesOf() delivers it as U+0080, so it is
        // swapped before comparing. Joining gives one string per side, which also catches a
        // missing or an additional row.
        EXPECT_EQ(values.join(u'|'), c.firstValues.join(u'|').replace(QStringLiteral("\u20ac"), QStringLiteral("\x80")));
        ASSERT_EQ(m_messages.informations.size(), 1);
        // Compares just the start, because the file name follows, and for Adams' name also the
        // note on characters that could not be written.
        EXPECT_TRUE(m_messages.informations.constFirst().startsWith(
            QStringLiteral("%1 records exported to (%2 skipped) ").arg(c.firstValues.size()).arg(3 - c.firstValues.size())))
            << m_messages.informations.constFirst().toStdString();
    }
}

TEST_F(FileExportDialogTest, ATravelerWithoutAnAddressPassesThePermissionFilter)
{
    // Kind 2 gives a line per traveler. Adams has two: Ann without an address of her own, and Bob
    // with address 24, whose PERMITMARKET is 'N'.
    chooseColumns(2, {captionOf<TProfPassengerColList>("PASSENGER", "NAME")});
    dialog().ckIncMarkPermitOnly->setChecked(true);
    onlyAdamsSelected();
    const QList<QStringList> lines = linesOf(exportTo(QStringLiteral("travelers.txt")), u'\t');
    // The header and Ann remain.
    ASSERT_EQ(lines.size(), 2) << "Bob's address forbids marketing";
    EXPECT_EQ(lines.at(1), QStringList{QStringLiteral("Ann")});
}

TEST_F(FileExportDialogTest, ACreditCardIsMaskedAndAProgramCardFullOnlyWithTheRight)
{
    const QString number = captionOf<TProfCardsColList>("CC", "CCNUMBER");
    for (const bool mayView : {false, true}) {
        SCOPED_TRACE(mayView);
        // The right to see full numbers is the opposite of the mask setting, hence the negation.
        m_session->KSUserPermissions().SetMaskCreditCardNos(!mayView);
        chooseColumns(3, {number});
        const QList<QStringList> lines = linesOf(exportTo(QStringLiteral("cards.txt")), u'\t');
        // The header and the two cards of Adams. The other profiles have no cards and add no line,
        // so no row selection is needed here.
        ASSERT_EQ(lines.size(), 3);
        QStringList values{lines.at(1).constFirst(), lines.at(2).constFirst()};
        // The credit card has the same masked form in both rounds: its code, twelve X and the last
        // four digits of 4111222233331111. The program card 987654321 changes from "XXXX-4321" to
        // the full number once viewing is allowed.
        QStringList expected{QStringLiteral("VI XXXXXXXXXXXX1111"),
                             mayView ? QStringLiteral("987654321") : QStringLiteral("XXXX-4321")};
        // Both lists are sorted, so the test does not depend on the order in which the cards are
        // exported.
        values.sort();
        expected.sort();
        EXPECT_EQ(values, expected);
    }
}

TEST_F(FileExportDialogTest, AMissingOrRefusedFileNameWritesNothing)
{
    const QString existing = m_dir.filePath(QStringLiteral("kept.txt"));
    {
        // The block closes the file, and so flushes "kept" to disk, before the dialog looks at it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // Each case names the exact errors and questions expected. An empty list means that none of
    // that sort may appear.
    struct Case
    {
        const char *name;
        QString fileName;
        QStringList errors;
        QStringList questions;
    } cases[] = {
        {"empty name", QString(), {QStringLiteral("Enter export file name.")}, {}},
        {"existing file kept", existing, {}, {QStringLiteral("File already exists. Overwrite?")}},
        {"no such folder", m_dir.filePath(QStringLiteral("none/at/all.txt")),
         {QStringLiteral("Invalid Directory/File Name.")}, {}},
    };
    chooseColumns(0, {captionOf<TExportProfileGenColList>("PROFILE", "NAME")});
    // The answer to the overwrite question; with it the existing file has to keep its content.
    m_messages.answer = QMessageBox::No;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.errors.clear();
        m_messages.questions.clear();
        m_messages.informations.clear();
        // exportTo() is not used here, since it puts the name into the temporary folder and could
        // not give an empty one.
        dialog().eFileName->setText(c.fileName);
        dialog().bOK->click();
        EXPECT_EQ(m_messages.errors, c.errors);
        EXPECT_EQ(m_messages.questions, c.questions);
        // No closing message may appear, as nothing was exported.
        EXPECT_TRUE(m_messages.informations.isEmpty());
    }
    // Checked after the loop, so it covers the other cases as well.
    EXPECT_EQ(fileBytes(existing), QByteArray("kept"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("none/at/all.txt"))));
}

TEST_F(FileExportDialogTest, CancelInTheProgressWindowKeepsTheLinesWritten)
{
    chooseColumns(0, {captionOf<TExportProfileGenColList>("PROFILE", "NAME")});
    // The progress window handles events at the first row: Cancel is clicked there and confirmed.
    QTimer::singleShot(0, [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<TfmProgressGen *>(widget))
                progress->btnCancel()->click();
        }
    });
    // The timer above was queued before the export began, so it fires as soon as the export
    // handles events, while the progress window is up.
    const QString fileName = exportTo(QStringLiteral("cancelled.txt"));
    EXPECT_TRUE(dialog().LastResult().cancelled);
    const QList<QStringList> lines = linesOf(fileName, u'\t');
    // The header plus the rows counted as written: lines finished before the cancel stay in the
    // file.
    EXPECT_EQ(lines.size(), 1 + dialog().LastResult().written);
    // Fewer than three profiles read shows that the export stopped early and did not merely report
    // a cancel at the end.
    EXPECT_LT(dialog().LastResult().read, 3);
    ASSERT_EQ(m_messages.informations.size(), 1);
}

TEST_F(FileExportDialogTest, AMapSavedAndLoadedGivesTheSameChoices)
{
    const QString name = captionOf<TExportProfileGenColList>("PROFILE", "NAME");
    const QString city = captionOf<TExportProfileGenColList>("ADDRESS", "CITY");
    // City before name, so that the last two checks show the chosen order surviving the round
    // trip.
    chooseColumns(0, {city, name});
    dialog().rCommaDel->setChecked(true);
    dialog().cIncNames->setChecked(false);
    dialog().chNoSort->setChecked(false);
    dialog().cbAddrType->setCurrentIndex(2);
    dialog().cIncMarketing->setChecked(true);
    dialog().rbSemiColon->setChecked(true);
    dialog().cbMarkCodeFormat->setCurrentIndex(1);
    const QString mapName = m_dir.filePath(QStringLiteral("choices.map"));
    dialog().SaveExportMap(mapName);

    // Moves the dialog away from the saved state: another kind, an empty export list, and below it
    // another delimiter, box and address type. For these the checks after loading hold only if the
    // map really sets them.
    chooseColumns(3, {});
    dialog().rTabDel->setChecked(true);
    dialog().cIncNames->setChecked(true);
    dialog().cbAddrType->setCurrentIndex(0);
    dialog().LoadExportMap(mapName);

    TfmFileExport &form = dialog();
    EXPECT_EQ(form.cbIncludeCol->currentIndex(), 0);
    EXPECT_TRUE(form.rCommaDel->isChecked());
    EXPECT_FALSE(form.cIncNames->isChecked());
    EXPECT_FALSE(form.chNoSort->isChecked());
    EXPECT_EQ(form.cbAddrType->currentIndex(), 2);
    EXPECT_TRUE(form.cIncMarketing->isChecked());
    EXPECT_TRUE(form.rbSemiColon->isChecked());
    EXPECT_TRUE(form.cbMarkCodeFormat->isEnabled());
    EXPECT_EQ(form.cbMarkCodeFormat->currentIndex(), 1);
    ASSERT_EQ(form.bExpFields->count(), 2);
    EXPECT_EQ(form.bExpFields->item(0)->text(), city);
    EXPECT_EQ(form.bExpFields->item(1)->text(), name);
}

TEST_F(FileExportDialogTest, AnOlderMapIsReadWithTodaysCaptionsAndSkipsWhatIsNoLongerOffered)
{
    const QString mapName = m_dir.filePath(QStringLiteral("old.map"));
    {
        QFile file(mapName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A map is an INI text with one section per control. This one has the kind under an
        // earlier caption, the address type in lower case, and columns as Table.Field. ITEM2 names
        // a column that is not offered.
        file.write("[General]\r\nFILETYPE=TABDELIM\r\nMapID=KS+ File Export\r\n"
                   "[cbIncludeCol]\r\nSTRVAL=Profile Passenger Info\r\n"
                   "[chCleanExport]\r\nINTVAL=1\r\n"
                   "[cbAddrType]\r\nSTRVAL=primary\r\n"
                   "[bExpFields]\r\nCOUNT=3\r\nITEM1=Passenger.Department\r\nITEM2=MOREFIELDSTABLE[9].Gone\r\n"
                   "ITEM3=Passenger.Name\r\n");
    }
    dialog().LoadExportMap(mapName);
    TfmFileExport &form = dialog();
    // "Profile Passenger Info" from the map was translated to the caption in use before the kind
    // was looked up.
    EXPECT_EQ(form.cbIncludeCol->currentText(), QStringLiteral("Profile Traveler Info"));
    // Of the three items the unknown one is dropped without an error, and the other two keep their
    // order.
    ASSERT_EQ(form.bExpFields->count(), 2);
    EXPECT_EQ(form.bExpFields->item(0)->text(), QStringLiteral("PROFILE TRAVELER/CONTACT.Department"));
    EXPECT_EQ(form.bExpFields->item(1)->text(), captionOf<TProfPassengerColList>("PASSENGER", "NAME"));
    EXPECT_FALSE(form.chCleanExport->isVisible()) << "a traveler map hides the clean box";
    EXPECT_TRUE(form.chCleanExport->isChecked());

    // Its value still filters: Ann has no address, Bob's is complete.
    form.ckIncMarkPermitOnly->setChecked(false);
    // Adams' travelers are the two cases needed. The permission filter was switched off above
    // because it would drop Bob, whose address forbids marketing, and leave nothing to tell the
    // clean filter by.
    onlyAdamsSelected();
    const QList<QStringList> lines = linesOf(exportTo(QStringLiteral("clean-travelers.txt")), u'\t');
    ASSERT_EQ(lines.size(), 2);
    // Department is column 0 and the name column 1, in the order of the map.
    EXPECT_EQ(lines.at(1).at(1), QStringLiteral("Bob"));

    QString caption = QStringLiteral("Profile Cards Info");
    // Changes the string it is given in place.
    ExportMapFile::RenameOldCaptions(caption);
    EXPECT_EQ(caption, QStringLiteral("Cards Info"));
}

TEST_F(FileExportDialogTest, AMapThatDoesNotFitChangesNothing)
{
    const QString foreign = m_dir.filePath(QStringLiteral("foreign.ini"));
    // This file passes the MapID check and names an existing kind, "Cards Info", but an address
    // type that does not exist. It fails after the kind is known, which is the case where a
    // half-applied map would show.
    const QString badAddress = m_dir.filePath(QStringLiteral("bad.map"));
    // Writes both files; each is closed at the end of its round, before it is loaded.
    for (const auto &[file, text] : {std::pair{foreign, QByteArray("[General]\r\nMapID=Something else\r\n")},
                                     std::pair{badAddress, QByteArray("[General]\r\nMapID=KS+ File Export\r\n"
                                                                      "[cbIncludeCol]\r\nSTRVAL=Cards Info\r\n"
                                                                      "[cbAddrType]\r\nSTRVAL=Nowhere\r\n")}}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    const QString name = captionOf<TExportProfileGenColList>("PROFILE", "NAME");
    chooseColumns(0, {name});
    // A file that does not exist gives the same error as one with a foreign MapID.
    const struct
    {
        QString file;
        const char *error;
    } cases[] = {{foreign, "NOT a KS File Export map file"},
                 {badAddress, "Could not load settings"},
                 {m_dir.filePath(QStringLiteral("missing.map")), "NOT a KS File Export map file"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(failureOf<Exception>([&] { dialog().LoadExportMap(c.file); }), QLatin1String(c.error));
        // Kind and column list must be those chosen before the first load. Since the same dialog
        // takes the three loads in turn, a change made by one would also be seen in the next
        // round.
        EXPECT_EQ(dialog().cbIncludeCol->currentIndex(), 0);
        ASSERT_EQ(dialog().bExpFields->count(), 1);
        EXPECT_EQ(dialog().bExpFields->item(0)->text(), name);
    }
}

TEST_F(FileExportDialogTest, TheDialogFitsTheSmallestScreenWithItsButtonsReachable)
{
    TfmFileExport &form = dialog();
    form.adjustSize();
    EXPECT_LE(form.width(), 1280);
    EXPECT_LE(form.height(), 800);
    // geometry() is relative to the parent widget, so comparing it with the form's own rectangle
    // counts on these buttons being direct children of the form.
    for (QWidget *button : std::initializer_list<QWidget *>{form.bOK, form.bCancel, form.Button1, form.Button2})
        EXPECT_TRUE(form.rect().contains(button->geometry())) << button->objectName().toStdString();
    // Saves a picture of the dialog when the variable names a file; otherwise this does nothing,
    // and the test result does not depend on it.
    if (const QByteArray shot = qgetenv("KV_FILE_EXPORT_SHOT"); !shot.isEmpty())
        form.grab().save(QString::fromLocal8Bit(shot));
}

TEST(ExportCodePage, CharactersTheCodePageLacksBecomeQuestionMarksAndAreCounted)
{
    // In the first case the euro becomes 0x80 and the Cyrillic letter "?", while the question mark
    // already in the text is copied and not counted: two "?" in the bytes, but a count of 1.
    // ISO-8859-1 has no euro, so there the euro itself is replaced and counted.
    const struct
    {
        const char *name;
        const char16_t *text;
        QByteArray bytes;
        int unmappable;
    } cases[] = {
        {"Windows-1252", u"caf\u00e9 \u20ac \u0416?", QByteArray("caf\xe9 \x80 ??"), 1},
        {"ISO-8859-1", u"caf\u00e9 \u20ac", QByteArray("caf\xe9 ?"), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int unmappable = 0;
        EXPECT_EQ(ExportCodePage(QLatin1String(c.name)).Encode(QStringView(c.text), unmappable), c.bytes);
        EXPECT_EQ(unmappable, c.unmappable);
    }
    // An unknown name is refused by the constructor, before anything is encoded.
    EXPECT_EQ(failureOf<Exception>([] { ExportCodePage(QStringLiteral("No-Such-Page")); }),
              QStringLiteral("Unknown code page No-Such-Page"));
}
