// The trip documents the agent writes from an open res card into the document editor.

#include "agentsday.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTextEdit>
#include <QTreeWidget>

using namespace journey;

namespace {

/// The editor's title and text, once the document opened in it; the editor then closes through Exit.
struct EditedDocument
{
    QString title;
    QString text;
};

/// Chooses `format` in the print dialog `dialogName` and takes the document the editor opens on it,
/// attaching it to the res card when `attach`.
EditedDocument writeDocument(Day &day, QWidget *rescard, const char *command, const QString &dialogName,
                             const QString &format, bool attach)
{
    EditedDocument document;
    whenDialog(dialogName, [&](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbSortBy")), format);
        click(child<QAbstractButton>(dialog, QStringLiteral("bOk")));
    });
    whenDialog(QStringLiteral("fmBaseDocEditor"), [&](QWidget *editor) {
        document.title = editor->windowTitle();
        document.text = child<QTextEdit>(editor, QStringLiteral("rtDocument"))->toPlainText();
        screenshot(editor, QStringLiteral("tripdoc_") + format.toLower().replace(u' ', u'_'));
        if (attach) {
            click(child<QAbstractButton>(editor, QStringLiteral("sbAttach")));
            EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Itinerary saved as Res Card Attachment.")))
                << day.messages.seen().join(u'\n').toStdString();
        }
        click(child<QAbstractButton>(editor, QStringLiteral("bExit")));
    });
    click(child<QAbstractButton>(rescard, QLatin1String(command)));
    EXPECT_TRUE(waitUntil([&] { return !document.title.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmBaseDocEditor")));
    return document;
}

} // namespace

// Itinerary: "Print Itinerary" offers the three formats, "Itinerary No Pricing" opens in the editor
// under its name with the itinerary's header, and Attach keeps it with the res card once it is applied.
// Proposal: "Trip Proposal Format" shows "Format Settings" for the invoice style; "Client Quote" opens
// in the editor.
TEST_F(Journey, the_agent_writes_the_itinerary_and_the_client_quote_of_a_res_card_into_the_document_editor)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const qint64 attachedBefore = value(QStringLiteral("select count(*) from ATTACHMENTRESCARD")).toLongLong();

    const EditedDocument itinerary = writeDocument(day, rescard, "btnItinerary", QStringLiteral("fmPrintItininerary"),
                                                   QStringLiteral("Itinerary No Pricing"), true);
    EXPECT_EQ(itinerary.title, QStringLiteral("Itinerary No Pricing"));
    for (const QString &part : {QStringLiteral("Trip Itinerary"), QStringLiteral("Especially Prepared for:"),
                                QStringLiteral("Air Reservation"), VendorName})
        EXPECT_TRUE(itinerary.text.contains(part)) << part.toStdString() << "\n" << itinerary.text.toStdString();
    EXPECT_FALSE(itinerary.text.contains(QStringLiteral("Amount Details"))) << "the itinerary has no pricing";

    auto *apply = child<QAbstractButton>(rescard, QStringLiteral("btnApply"));
    ASSERT_TRUE(waitUntil([apply] { return apply->isEnabled(); })) << "the attached itinerary is a change to apply";
    click(apply);
    EXPECT_TRUE(waitUntil([&] {
        return value(QStringLiteral("select count(*) from ATTACHMENTRESCARD")).toLongLong() == attachedBefore + 1;
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitUntil([apply] { return !apply->isEnabled(); }));

    // The proposal's settings show the invoice style's format page only for that format.
    QStringList formatPage;
    whenDialog(QStringLiteral("fmPrintTripProposal"), [&](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbSortBy")), QStringLiteral("Client Quote Invoice Style"));
        whenDialog(QStringLiteral("fmTripProposalSettings"), [&](QWidget *settings) {
            auto *tree = child<QTreeWidget>(settings, QStringLiteral("tvSetting"));
            const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("Format Settings"),
                                                                   Qt::MatchExactly | Qt::MatchRecursive);
            if (!found.isEmpty()) {
                tree->scrollToItem(found.first());
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
                if (QWidget *page = child<QWidget>(settings, QStringLiteral("tabPropSetting")))
                    if (page->isVisible())
                        formatPage << page->objectName();
                // The page's frame shows once the window has laid it out.
                QWidget *label = child<QWidget>(settings, QStringLiteral("edSFLabel"));
                if (label && waitUntil([label] { return label->isVisible(); }))
                    formatPage << QStringLiteral("edSFLabel");
                screenshot(settings, QStringLiteral("tripdoc_proposal_format_settings"));
            }
            click(child<QAbstractButton>(settings, QStringLiteral("btnCancel")));
        });
        click(child<QAbstractButton>(dialog, QStringLiteral("bRemarks")));
        click(child<QAbstractButton>(dialog, QStringLiteral("bCancel")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnProposal")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPrintTripProposal")));
    EXPECT_EQ(formatPage, (QStringList{"tabPropSetting", "edSFLabel"}));

    const EditedDocument quote = writeDocument(day, rescard, "btnProposal", QStringLiteral("fmPrintTripProposal"),
                                               QStringLiteral("Client Quote"), false);
    EXPECT_EQ(quote.title, QStringLiteral("Client Quote"));
    EXPECT_TRUE(quote.text.contains(VendorName)) << quote.text.toStdString();
    EXPECT_TRUE(quote.text.contains(QStringLiteral("Amount Details"))) << quote.text.toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Itinerary saved as Res Card Attachment.")});

    // The day-by-day itineraries and the trip statement are chosen in their dialogs and not written yet.
    day.messages.clear();
    whenDialog(QStringLiteral("fmPrintItininerary"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbSortBy")), QStringLiteral("Day-by-day Sorted by Depart Only"));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOk")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnItinerary")));
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("The itinerary is not available.")));
    bool voucherFollowed = false;
    whenDialog(QStringLiteral("fmPrintTripStatement"), [&](QWidget *dialog) {
        screenshot(dialog, QStringLiteral("tripdoc_statement"));
        auto *voucher = child<QAbstractButton>(dialog, QStringLiteral("cIncUnappVouch"));
        auto *number = child<QWidget>(dialog, QStringLiteral("eVoucherNo"));
        const bool before = number->isEnabled();
        click(voucher);
        voucherFollowed = number->isEnabled() != before && number->isEnabled() == voucher->isChecked();
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnStatement")));
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("The trip statement is not available.")));
    EXPECT_TRUE(voucherFollowed) << "the voucher number follows the voucher box";
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}
