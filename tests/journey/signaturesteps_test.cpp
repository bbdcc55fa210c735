// The administrator's e-mail signatures and the agency's header and footer of the printed documents, from
// "Global Defaults > General Setup".

#include "agentsday.h"

#include <QDoubleSpinBox>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

using namespace journey;

namespace {

const QStringList SignaturesMenu{QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                                 QStringLiteral("E-mail Signatures")};

// Opens "E-mail Signatures" from the menu, lets `act` work in the list and waits until it is gone.
void visitSignatures(Day &day, std::function<void(QWidget *list)> act)
{
    day.messages.attendNamed(QStringLiteral("fmEmailSigSetting"));
    whenDialog(QStringLiteral("fmEmailSigSetting"), std::move(act));
    choose(*day.main, SignaturesMenu);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmEmailSigSetting"))) << day.messages.seen().join(u'\n').toStdString();
}

// Types `edit`'s margin as a user does and leaves it with Tab.
void typeMargin(QWidget *setup, const char *edit, const QString &inches)
{
    auto *margin = child<QDoubleSpinBox>(setup, QLatin1String(edit));
    ASSERT_NE(margin, nullptr) << edit;
    typeInto(margin, inches);
    pressTab(margin);
}

} // namespace

// She adds the "Travel desk" signature, typed with the sender's name as a merge field, and OK writes it; the
// next visit's list, read afresh, offers it with its text in the preview.
TEST_F(Journey, e_mail_signatures_keeps_a_signature_with_the_senders_name_field_and_lists_it_on_the_next_visit)
{
    Day day;
    const QString name = QStringLiteral("Travel desk");
    visitSignatures(day, [&](QWidget *list) {
        day.messages.attendNamed(QStringLiteral("fmEmailSignature"));
        whenDialog(QStringLiteral("fmEmailSignature"), [&](QWidget *editor) {
            typeInto(child<QLineEdit>(editor, QStringLiteral("edDescription")), name);
            auto *text = child<QTextEdit>(editor, QStringLiteral("wpDoc"));
            text->setFocus();
            QTest::keyClicks(text, QStringLiteral("Best wishes, "));
            click(child<QToolButton>(editor, QStringLiteral("btnInsertFieldSig")));
            auto *fields = child<QListWidget>(editor, QStringLiteral("bMergeFieldsSig"));
            const QList<QListWidgetItem *> found = fields->findItems(QStringLiteral("User Login Name"), Qt::MatchExactly);
            if (!found.isEmpty())
                QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, fields->visualItemRect(found.first()).center());
            screenshot(editor, QStringLiteral("email_signature_editor"));
            click(child<QPushButton>(editor, QStringLiteral("bOK")));
        });
        click(child<QPushButton>(list, QStringLiteral("bAdd")));
        EXPECT_TRUE(waitForGone(QStringLiteral("fmEmailSignature")));
        click(child<QPushButton>(list, QStringLiteral("bOK")));
    });
    const QByteArray stored = value(QStringLiteral("select SIGNATURE from EMAILSIGNATURES where NAME = :NAME"),
                                    {{QStringLiteral("NAME"), name}})
                                  .toString()
                                  .toLatin1();
    // Stored as RTF, the guillemets written as the code page's escapes.
    EXPECT_TRUE(stored.startsWith("{\\rtf")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("Best wishes, \\'abUser Login Name\\'bb")) << stored.toStdString();
    EXPECT_EQ(value(QStringLiteral("select AGENCY_LINKNO from EMAILSIGNATURES where NAME = :NAME"),
                    {{QStringLiteral("NAME"), name}})
                  .toLongLong(),
              1);

    QString preview;
    visitSignatures(day, [&](QWidget *list) {
        auto *grid = child<QTableView>(list, QStringLiteral("gSignatures"));
        const int row = waitForRow(grid, name);
        if (row >= 0)
            clickRow(grid, row);
        preview = child<QTextEdit>(list, QStringLiteral("wpPreview"))->toPlainText();
        screenshot(list, QStringLiteral("email_signature_list"));
        QTest::keyClick(list, Qt::Key_Escape);
    });
    EXPECT_EQ(preview, QStringLiteral("Best wishes, \u00ABUser Login Name\u00BB"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// Each of the five documents' "Header and Footer" items opens the agency-wide set-up of its kind; she sets the
// margins of each, adds a text to the invoice's page header, and every OK stores the agency's row of its kind.
TEST_F(Journey, the_header_and_footer_items_store_the_agencys_row_of_each_document_with_its_margins)
{
    Day day;
    const struct
    {
        const char *item;
        int setupInd;
        const char *title;
    } documents[] = {{"Invoice", 0, "Invoice Page Setup"},
                     {"Itinerary", 1, "Itinerary Page Setup"},
                     {"Trip Statement", 2, "Trip Statement Page Setup"},
                     {"Receipt", 5, "Receipt Page Setup"},
                     {"Trip Proposal", 6, "Trip Proposal Page Setup"}};
    for (const auto &document : documents) {
        SCOPED_TRACE(document.item);
        QString title;
        whenDialog(QStringLiteral("fmHeaderFooterSetup"), [&](QWidget *setup) {
            title = setup->windowTitle();
            typeMargin(setup, "edLeft", QStringLiteral("1.00"));
            typeMargin(setup, "edRight", QStringLiteral("1.00"));
            typeMargin(setup, "edBottom", QStringLiteral("0.80"));
            if (document.setupInd == 0) {
                chooseTab(child<QTabWidget>(setup, QStringLiteral("PageControl1")), QStringLiteral("Page Header"));
                click(child<QPushButton>(setup, QStringLiteral("bAddText")));
                screenshot(setup, QStringLiteral("agency_header_footer_setup"));
            }
            click(child<QPushButton>(setup, QStringLiteral("bOK")));
        });
        day.messages.attendNamed(QStringLiteral("fmHeaderFooterSetup"));
        choose(*day.main, {QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                           QStringLiteral("Header and Footer"), QLatin1String(document.item)});
        ASSERT_TRUE(waitForGone(QStringLiteral("fmHeaderFooterSetup"))) << day.messages.seen().join(u'\n').toStdString();
        EXPECT_EQ(title, QLatin1String(document.title));
        const QString row = QStringLiteral(" from REPORTHEADERFOOTER where SETUPIND = %1 and BRANCH_LINKNO is null and "
                                           "DOCTEMP_LINKNO is null and APPTYPE_LINKNO = 2000")
                                .arg(document.setupInd);
        EXPECT_EQ(value(QStringLiteral("select count(*)") + row).toInt(), 1);
        EXPECT_EQ(value(QStringLiteral("select cast(LEFTMARGIN as numeric(9, 2)) || ':' || "
                                       "cast(RIGHTMARGIN as numeric(9, 2)) || ':' || cast(BOTTOMMARGIN as numeric(9, 2))")
                        + row)
                      .toString(),
                  QStringLiteral("1.00:1.00:0.80"));
        if (document.setupInd == 0) {
            EXPECT_FALSE(value(QStringLiteral("select HEADER") + row).toByteArray().isEmpty());
        }
    }
    EXPECT_EQ(day.messages.seen(), QStringList());
}
