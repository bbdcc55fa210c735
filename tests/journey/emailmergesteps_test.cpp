// Merge to e-mail as the agent reaches it: the profile manager's selected client through "Merge To > E-mail", the
// recipients walked one by one in the window's header, and her profile window's E-mail command. The addresses the
// window shows are the ones the database holds for her and her travelers. The signature kept in "E-mail
// Signatures" earlier in the day is offered on the window's Signature tab, and her res card's E-mail offers her
// addresses and its travelers' to choose from.

#include "agentsday.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace journey;

namespace {

// Every valid e-mail address of the client's profiles and of their travelers, sorted.
QStringList clientAddressesInDatabase()
{
    QStringList addresses;
    for (const QVariantList &row :
         rows(QStringLiteral("select c.COMMVALUE from COMMUNICATION c where c.COMMTYPE_LINKNO = 3 and "
                             "coalesce(c.ISVALID, 'Y') <> 'N' and (c.PROFILE_LINKNO in (select PROFILENO from PROFILE "
                             "where LASTNAME = :LAST and PROFILETYPE_LINKCODE = 'I') or c.PASSENGER_LINKNO in (select "
                             "pp.PASSENGER_LINKNO from PROFILEPASSENGER pp join PROFILE p on p.PROFILENO = "
                             "pp.PROFILE_LINKNO where p.LASTNAME = :LAST and p.PROFILETYPE_LINKCODE = 'I'))"),
              {{QStringLiteral("LAST"), Client.lastName}}))
        addresses << row.at(0).toString().trimmed();
    addresses.sort();
    addresses.removeDuplicates();
    return addresses;
}

// Walks the window's recipients with ">" until the count is known; the addresses shown, in order.
QStringList walkRecipients(QWidget *window)
{
    auto *to = child<QLineEdit>(window, QStringLiteral("edTo"));
    auto *count = child<QLabel>(window, QStringLiteral("lbCount"));
    QStringList walked{to->text()};
    for (int step = 0; step < 20 && count->text().endsWith(u'?'); ++step) {
        click(child<QPushButton>(window, QStringLiteral("btnNext")));
        if (!walked.contains(to->text()))
            walked << to->text();
    }
    return walked;
}

// The signature "E-mail Signatures" kept earlier in the day, and the text she typed in it.
const QString KeptSignature = QStringLiteral("Travel desk");
// What closing the window asks while nothing was sent and mailers could still be made.
const QString CloseUnsent = QStringLiteral("E-mails have not been sent. Close Merge E-mail anyway?");
// Her login keeps the new agency's mail program, Outlook, which never runs here: every way in offers MAPI.
const QString UseMapi = QStringLiteral("Would you like to use MAPI instead?");
const QString OutlookClosed = QStringLiteral("Microsoft Outlook is not currently open.\r\n\r\n") + UseMapi;
const QString KeptSignatureText = QStringLiteral("Best wishes, \u00ABUser Login Name\u00BB");

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The valid e-mail addresses the res card's E-mail offers: the profile's own and those of its travelers on the
// res card.
int addressesOfferedForRescard(const QString &rescardNo)
{
    return value(QStringLiteral("select count(*) from COMMUNICATION c join RESCARD r on r.RESCARDNO = :RESCARD where "
                                "c.COMMTYPE_LINKNO = 3 and coalesce(c.ISVALID, 'Y') = 'Y' and (c.PROFILE_LINKNO = "
                                "r.PROFILE_LINKNO or c.PASSENGER_LINKNO in (select rp.PASSENGER_LINKNO from "
                                "RESCARDPASSENGERS rp join PROFILEPASSENGER pp on pp.PASSENGER_LINKNO = "
                                "rp.PASSENGER_LINKNO and pp.PROFILE_LINKNO = r.PROFILE_LINKNO where rp.RESCARD_LINKNO = "
                                "r.RESCARDNO))"),
                 {{QStringLiteral("RESCARD"), rescardNo}})
        .toInt();
}

// Marks only the choice's row of `address` as a user does: a click on the check cell of each row to change.
void markOnly(QWidget *choice, const QString &address)
{
    auto *grid = child<QTableWidget>(choice, QStringLiteral("gMergeEmail"));
    for (int row = 0; row < grid->rowCount(); ++row) {
        const bool wanted = grid->item(row, 3)->text() == address;
        if ((grid->item(row, 0)->text() == QStringLiteral("X")) == wanted)
            continue;
        const QRect cell = grid->visualItemRect(grid->item(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
}

} // namespace

TEST_F(Journey, merge_to_email_walks_the_found_clients_addresses_and_her_profile_window_opens_it_on_her_address)
{
    Day day;
    day.messages.answerWith(UseMapi, QMessageBox::Yes);
    day.messages.answerWith(CloseUnsent, QMessageBox::Yes);
    const QStringList inDatabase = clientAddressesInDatabase();
    ASSERT_TRUE(inDatabase.contains(Client.email)) << inDatabase.join(u',').toStdString();

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    QStringList walked;
    QString count;
    bool opened = false;
    whenDialog(QStringLiteral("fmMergeEmailParam"), [&](QWidget *options) {
        click(child<QRadioButton>(options, QStringLiteral("rbSelected")));
        chooseItem(child<QComboBox>(options, QStringLiteral("cbEmailOpt")), QStringLiteral("All (Profile and Traveler)"));
        whenDialog(QStringLiteral("fmMergeEmail"), [&](QWidget *window) {
            opened = true;
            EXPECT_EQ(window->windowTitle().left(16), QStringLiteral("Merge to E-mail "));
            walked = walkRecipients(window);
            count = child<QLabel>(window, QStringLiteral("lbCount"))->text();
            screenshot(window, QStringLiteral("merge_to_email_from_the_profile_manager"));
            click(child<QPushButton>(window, QStringLiteral("btnClose")));
        });
        click(child<QPushButton>(options, QStringLiteral("btnOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("E-mail")});
    ASSERT_TRUE(waitUntil([&opened] { return opened; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmMergeEmail")));
    EXPECT_EQ(day.messages.seen(), QStringList({OutlookClosed, CloseUnsent})) << "closing with nothing sent asks first";
    EXPECT_TRUE(walked.contains(Client.email)) << walked.join(u',').toStdString();
    for (const QString &address : walked)
        EXPECT_TRUE(inDatabase.contains(address)) << address.toStdString();
    EXPECT_EQ(count, QStringLiteral("%1 of %1").arg(walked.size())) << "the end of the selected rows is known";

    // Her profile window's E-mail command: her one address needs no choice.
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *email = child<QToolButton>(profile, QStringLiteral("btnEmail"));
    ASSERT_TRUE(waitUntil([email] { return email->isEnabled(); }));
    QString shownTo;
    QStringList signatures;
    QString signatureText;
    bool fromProfile = false;
    whenDialog(QStringLiteral("fmMergeEmail"), [&](QWidget *window) {
        fromProfile = true;
        shownTo = child<QLineEdit>(window, QStringLiteral("edTo"))->text();
        // The signature kept earlier is offered, and choosing it puts its text in the signature editor.
        chooseTab(child<QTabWidget>(window, QStringLiteral("PageControl1")), QStringLiteral("Signature"));
        auto *signatureBox = child<QComboBox>(window, QStringLiteral("cbSignature"));
        signatures = itemTexts(signatureBox);
        if (signatures.contains(KeptSignature))
            chooseItem(signatureBox, KeptSignature);
        signatureText = child<QTextEdit>(window, QStringLiteral("wpSig"))->toPlainText();
        screenshot(window, QStringLiteral("merge_to_email_signature_tab"));
        click(child<QPushButton>(window, QStringLiteral("btnClose")));
    });
    // Turning MAPI down opens nothing; asked again, she takes it.
    day.messages.clearAnswers();
    day.messages.answerWith(UseMapi, QMessageBox::No);
    const qsizetype askedBefore = day.messages.seen().count(OutlookClosed);
    click(email);
    ASSERT_TRUE(waitUntil([&] { return day.messages.seen().count(OutlookClosed) > askedBefore; }))
        << day.messages.seen().join(u'\n').toStdString();
    settle();
    EXPECT_FALSE(fromProfile) << "No gives no e-mail window";
    day.messages.clearAnswers();
    day.messages.answerWith(UseMapi, QMessageBox::Yes);
    day.messages.answerWith(CloseUnsent, QMessageBox::Yes);
    click(email);
    ASSERT_TRUE(waitUntil([&fromProfile] { return fromProfile; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmMergeEmail")));
    EXPECT_TRUE(inDatabase.contains(shownTo)) << shownTo.toStdString();
    EXPECT_TRUE(signatures.contains(KeptSignature)) << signatures.join(u',').toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from EMAILSIGNATURES where NAME = :NAME"),
                    {{QStringLiteral("NAME"), KeptSignature}})
                  .toInt(),
              1);
    EXPECT_EQ(signatureText, KeptSignatureText);

    // Her res card's E-mail: her addresses and the res card's travelers' are offered; she marks her own.
    const QString rescardNo = clientsFirstRescardNo();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *rescardEmail = child<QToolButton>(rescard, QStringLiteral("btnEmail"));
    ASSERT_TRUE(waitUntil([rescardEmail] { return rescardEmail->isEnabled(); }));
    const int offered = addressesOfferedForRescard(rescardNo);
    ASSERT_GE(offered, 1) << "her own address at least";
    QStringList listed;
    QString choiceCaption;
    if (offered > 1) {
        whenDialog(QStringLiteral("fmMergeEmailParamFromProfile"), [&](QWidget *choice) {
            choiceCaption = choice->windowTitle();
            auto *grid = child<QTableWidget>(choice, QStringLiteral("gMergeEmail"));
            for (int row = 0; row < grid->rowCount(); ++row)
                listed << grid->item(row, 3)->text();
            markOnly(choice, Client.email);
            click(child<QPushButton>(choice, QStringLiteral("btnOK")));
        });
    }
    QString rescardTo;
    QString rescardCount;
    bool fromRescard = false;
    whenDialog(QStringLiteral("fmMergeEmail"), [&](QWidget *window) {
        fromRescard = true;
        rescardTo = child<QLineEdit>(window, QStringLiteral("edTo"))->text();
        rescardCount = child<QLabel>(window, QStringLiteral("lbCount"))->text();
        click(child<QPushButton>(window, QStringLiteral("btnClose")));
    });
    click(rescardEmail);
    ASSERT_TRUE(waitUntil([&fromRescard] { return fromRescard; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmMergeEmail")));
    if (offered > 1) {
        EXPECT_EQ(choiceCaption, QStringLiteral("Merge to E-mail from Res Card"));
        EXPECT_EQ(listed.size(), offered) << listed.join(u',').toStdString();
        EXPECT_TRUE(listed.contains(Client.email)) << listed.join(u',').toStdString();
    }
    EXPECT_EQ(rescardTo, Client.email);
    EXPECT_EQ(rescardCount, QStringLiteral("1 of 1"));
    EXPECT_GE(value(QStringLiteral("select count(*) from COMMUNICATION c join RESCARD r on r.RESCARDNO = :RESCARD "
                                   "where c.COMMVALUE = :ADDRESS and c.COMMTYPE_LINKNO = 3 and (c.PROFILE_LINKNO = "
                                   "r.PROFILE_LINKNO or c.PASSENGER_LINKNO in (select pp.PASSENGER_LINKNO from "
                                   "PROFILEPASSENGER pp where pp.PROFILE_LINKNO = r.PROFILE_LINKNO))"),
                    {{QStringLiteral("RESCARD"), rescardNo}, {QStringLiteral("ADDRESS"), rescardTo}})
                  .toInt(),
              1)
        << "the recipient is an address the database holds for the res card's client";
    EXPECT_EQ(day.messages.seen(), QStringList({OutlookClosed, CloseUnsent, OutlookClosed, OutlookClosed, CloseUnsent,
                                                OutlookClosed, CloseUnsent}));
}
