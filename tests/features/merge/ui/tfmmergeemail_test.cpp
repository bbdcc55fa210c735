/*
 * Checks the merge e-mail window from its kinds and tabs through its recipients to its
 * attachments, along with the colouring of raw HTML and the base line put before a copied page.
 * Tests of the window build it from the fixture's sources, which tie it to a connection, an
 * environment, a login and a transport. Those that open it set up a handler for the coming window
 * first, nest the handler for the next window inside it, and then make the Show call, which works
 * through them. The colour and base line tests need no database and use plain TEST. Recorded
 * messages stand in for message boxes, so a test can check which warnings were given.
 */
#include "features/merge/ui/tfmmergeemail.h"

#include "features/merge/client/ksusersecuritytoemailfactory.h"
#include "features/merge/client/mergeemailbodykinds.h"
#include "features/merge/ui/rawhtmlhighlighter.h"
#include "features/merge/ui/tfmmergeemailparam.h"
#include "features/merge/ui/tfmmergeemailparamfromprofile.h"
#include "features/query/model/managertypes.h"
#include "features/security/client/tloginsecurity.h"
#include "util/ksenvironment.h"

#include "common/settingssandbox.h"
#include "communicationrows.h"
#include "mergeemailsources.h"
#include "mergeemailwhenopen.h"
#include "profilerows.h"
#include "ui/recordingmessagepresenter.h"

#include "../server/mergequeryfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <optional>

namespace {

// The texts keep the order of the tabs, so comparing the lists checks the arrangement as well as
// the presence of each tab.
QStringList tabTexts(const QTabWidget &tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs.count(); ++i)
        texts << tabs.tabText(i);
    return texts;
}

QStringList itemTexts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

// Renders the widget into a PNG in a folder under the system's temporary directory. The folder is
// created when absent, and a picture of the same name is replaced on the next run.
void saveShot(QWidget &widget, const QString &name)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("kv-i255-shots"));
    QDir().mkpath(folder);
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}


} // namespace

class MergeEmailWindowTest : public MergeQueryFixture
{
protected:
    void SetUp() override
    {
        MergeQueryFixture::SetUp();
        // Built after the base is set up and reset before the base is torn down, so the
        // environment never outlasts what the base provides.
        environment.emplace();
        environment->SetLoginName(QStringLiteral("agent1"));
    }

    void TearDown() override
    {
        environment.reset();
        MergeQueryFixture::TearDown();
    }

    // The transport decides which kinds and tabs the window offers, so each test names it. The
    // merge names are fixed here instead of being left to the helper's own values. The environment
    // and login are handed over from the fixture and have to outlive the window.
    TfmMergeEmail::Sources sources(TKSEmailClass transport)
    {
        TfmMergeEmail::Sources s = mergeEmailSources(m_connection.get(), *environment, login, transport);
        s.bodies.mergeNames = {QStringLiteral("First Name"), QStringLiteral("Last Name")};
        s.bodies.signatureMergeNames = {QStringLiteral("User First Name")};
        return s;
    }

    SettingsSandbox sandbox;
    std::optional<TKSEnvironment> environment;
    TLoginSecurity login;
    RecordingMessagePresenter messages;
};

TEST_F(MergeEmailWindowTest, each_transport_and_default_kind_offers_selects_and_shows_its_tabs)
{
    // One row gives the transport and the login's default kind, then what the window must show for
    // them: the kinds in order, the selected kind, the tabs in order and the tab in front.
    struct Case
    {
        const char *name;
        TKSEmailClass transport;
        int loginDefault;
        QStringList offered;
        QString selected;
        QStringList tabs;
        QString current;
    };
    // The login's numbers follow the order of this list: 1 is the template, 2 raw HTML and 3 plain
    // text. A number that is unknown, or whose kind the transport does not offer, falls back to
    // the first offered kind. So 7 gives "Formatted Text" under SMTP, and 2 gives "Plain Text
    // Only" under MAPI.
    const QStringList html{"Formatted Text", "Document Template", "Raw HTML", "Plain Text Only"};
    const QStringList plain{"Plain Text Only", "Document Template"};
    const QStringList rest{"Signature", "Attachments", "SMTP Settings"};
    const QStringList plainRest{"Signature", "Attachments"};
    const Case cases[] = {
        {"html, no default: the first", TKSEmailClass::SMTP, -1, html, "Formatted Text", QStringList{"Message"} + rest, "Message"},
        {"html, template", TKSEmailClass::SMTP, 1, html, "Document Template", QStringList{"Message"} + rest, "Message"},
        {"html, raw html", TKSEmailClass::SMTP, 2, html, "Raw HTML", QStringList{"Raw HTML", "Plain Text"} + rest, "Raw HTML"},
        {"html, plain text", TKSEmailClass::SMTP, 3, html, "Plain Text Only", QStringList{"Plain Text"} + rest, "Plain Text"},
        {"html, unknown number: the first", TKSEmailClass::SMTP, 7, html, "Formatted Text", QStringList{"Message"} + rest,
         "Message"},
        {"plain, raw html is not offered: the first", TKSEmailClass::MAPI, 2, plain, "Plain Text Only",
         QStringList{"Plain Text"} + plainRest, "Plain Text"},
        {"plain, formatted text is not offered", TKSEmailClass::MAPI, 0, plain, "Plain Text Only",
         QStringList{"Plain Text"} + plainRest, "Plain Text"},
        {"plain, template", TKSEmailClass::MAPI, 1, plain, "Document Template", QStringList{"Message"} + plainRest, "Message"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The default is set before the window is built, as the checks look at the state straight
        // after construction.
        login.SetDefSMTPMode(c.loginDefault);
        TfmMergeEmail form(sources(c.transport));
        EXPECT_EQ(itemTexts(*form.cbMode), c.offered);
        EXPECT_EQ(form.cbMode->currentText(), c.selected);
        EXPECT_EQ(form.cbMode->toolTip(), c.selected);
        EXPECT_EQ(tabTexts(*form.Bodies().PageControl1), c.tabs);
        EXPECT_EQ(form.Bodies().PageControl1->tabText(form.Bodies().PageControl1->currentIndex()), c.current);
        // The window is never shown here, so isVisible would be false for everything in it.
        // isVisibleTo asks whether the widget would appear if the form did.
        EXPECT_EQ(form.cbPriority->isVisibleTo(&form), c.transport == TKSEmailClass::SMTP);
        EXPECT_EQ(form.Bodies().mmSignature->isVisibleTo(form.Bodies().tabSignature), c.transport == TKSEmailClass::MAPI)
            << "a plain transport edits the signature as plain text";
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Merge to E-mail ")
                                          + (c.transport == TKSEmailClass::SMTP ? QStringLiteral("SMTP") : QStringLiteral("MAPI")));
    }
}

TEST_F(MergeEmailWindowTest, changing_the_kind_rearranges_the_tabs_and_forced_modes_narrow_the_choice)
{
    TfmMergeEmail form(sources(TKSEmailClass::SMTP));
    // Raw HTML is chosen first so that the forced modes have to replace a kind that is in use,
    // since neither of them offers it.
    form.cbMode->setCurrentText(QStringLiteral("Raw HTML"));
    EXPECT_EQ(tabTexts(*form.Bodies().PageControl1),
              QStringList({"Raw HTML", "Plain Text", "Signature", "Attachments", "SMTP Settings"}));
    EXPECT_FALSE(form.Bodies().btnLoad->isVisibleTo(&form));
    // The two calls narrow step by step: from four kinds to the two without template and raw HTML,
    // then to plain text alone, where the box is disabled because nothing is left to choose.
    form.ForceSimpleOnly();
    EXPECT_EQ(itemTexts(*form.cbMode), QStringList({"Formatted Text", "Plain Text Only"}));
    form.ForcePlainTextMode();
    EXPECT_EQ(itemTexts(*form.cbMode), QStringList({"Plain Text Only"}));
    EXPECT_FALSE(form.cbMode->isEnabled());
    EXPECT_FALSE(form.gbMailerOptions->isVisibleTo(&form));
    EXPECT_FALSE(form.btnSendAll->isEnabled()) << "sending comes with its own window";
}

TEST(RawHtmlColours, a_tag_a_field_an_entity_and_a_message_block_take_their_colours)
{
    using C = RawHtmlHighlighter::Colour;
    const QString source = QStringLiteral("<b>\u00ABName\u00BB</b>&amp; <YOUR MSG>x</YOUR MSG>");
    QList<C> expected;
    // Adds the same colour for a number of neighbouring characters, so the expected list can be
    // written as runs.
    const auto run = [&expected](C colour, int count) {
        for (int i = 0; i < count; ++i)
            expected << colour;
    };
    // The runs follow the source: 3 for the opening tag, 6 for the field with its two marks, 4 for
    // the closing tag, 5 for the entity and 1 for the blank. The message block takes 22, made of
    // 10 for its opening marker, 1 for the x and 11 for its closing marker. That adds up to 41
    // characters.
    run(C::Tag, 3);
    run(C::Field, 6);
    run(C::Tag, 4);
    run(C::Entity, 5);
    run(C::Standard, 1);
    run(C::Message, 22);
    // Stops the test on a miscount, because the loop at the end reads expected at every index of
    // the source.
    ASSERT_EQ(expected.size(), source.size());
    EXPECT_EQ(RawHtmlHighlighter::ColoursOf(source), expected);

    // The editor's own document carries the same colours, character by character.
    QPlainTextEdit editor;
    // Attached while the document is still empty, so that setting the text triggers the colouring.
    // No event loop runs between that and reading the formats.
    new RawHtmlHighlighter(editor.document());
    editor.setPlainText(source);
    const QTextBlock block = editor.document()->firstBlock();
    // A character that no format range covers keeps this black. Should the highlighter leave the
    // blank at index 18 without a range, the comparison holds only if the standard colour is black
    // too.
    QList<QColor> shown(source.size(), QColor(0, 0, 0));
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        for (int i = range.start; i < range.start + range.length; ++i)
            shown[i] = range.format.foreground().color();
    }
    for (qsizetype i = 0; i < source.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("character %1 '%2'").arg(i).arg(source.at(i)).toStdString());
        EXPECT_EQ(shown.at(i), RawHtmlHighlighter::ColorOf(expected.at(i)));
    }
}

TEST(RawHtmlColours, an_entity_ends_at_a_blank_and_a_block_runs_on_over_lines)
{
    using C = RawHtmlHighlighter::Colour;
    // The blank that ends the entity still takes the entity's colour, so "&a b" gives three entity
    // characters, and only the b is standard.
    EXPECT_EQ(RawHtmlHighlighter::ColoursOf(QStringLiteral("&a b")), (QList<C>{C::Entity, C::Entity, C::Entity, C::Standard}));
    EXPECT_EQ(RawHtmlHighlighter::ColoursOf(QStringLiteral("<a&b>")), (QList<C>(5, C::Tag))) << "no entity inside a tag";
    QPlainTextEdit editor;
    new RawHtmlHighlighter(editor.document());
    // The opening marker is in lower case and the closing one in upper case, so the block has to
    // be matched without regard to case. The middle line has no marker of its own; its colour can
    // only come from the state carried over from the line before.
    editor.setPlainText(QStringLiteral("<your msg>\nmine\n</YOUR MSG>z"));
    const QTextBlock middle = editor.document()->findBlockByNumber(1);
    // Calling first() on an empty list is not allowed, so the test stops here if the line has no
    // format.
    ASSERT_FALSE(middle.layout()->formats().isEmpty());
    EXPECT_EQ(middle.layout()->formats().first().format.foreground().color(), RawHtmlHighlighter::ColorOf(C::Message));
    const QTextBlock last = editor.document()->findBlockByNumber(2);
    // The closing marker has 11 characters, so the range covers it exactly and leaves out the z
    // behind it.
    EXPECT_EQ(last.layout()->formats().first().length, 11) << "the block ends with its closing marker";
}

// An http address is cut after its last slash, escaped and put in a base line ahead of the
// unchanged page. Other addresses leave the page as it is.
TEST(MergeEmailCopyFromManager, the_base_line_holds_the_pages_folder_quoted_safely)
{
    struct Case
    {
        const char *name;
        QString url;
        QString start;
    };
    // In the first case "spring.html" is cut off and the folder "offers/" stays. The second
    // address already ends in a slash and is kept whole, with its capitals. In the third the last
    // slash is the one before the p, so everything up to it stays, with the quote and angle
    // brackets written as entities.
    const Case cases[] = {
        {"an http page", QStringLiteral("https://travel.example/offers/spring.html"),
         QStringLiteral("<base href=\"https://travel.example/offers/\">\r\n<p>x</p>")},
        {"any case of HTTP", QStringLiteral("HTTP://a.example/"), QStringLiteral("<base href=\"HTTP://a.example/\">\r\n<p>x</p>")},
        {"a quote cannot end the attribute", QStringLiteral("http://a.example/\"><script>x</script>/p"),
         QStringLiteral("<base href=\"http://a.example/&quot;&gt;&lt;script&gt;x&lt;/script&gt;/\">\r\n<p>x</p>")},
        {"a local page has no base line", QStringLiteral("file:///tmp/page.html"), QStringLiteral("<p>x</p>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MergeEmailBodyPages::CopiedManagerHtml({c.url, QStringLiteral("<p>x</p>")}), c.start);
    }
}

TEST_F(MergeEmailWindowTest, a_file_attached_twice_in_another_case_is_listed_once_and_a_missing_one_after_a_warning)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Brochure.pdf"));
    // The file has to exist on disk, otherwise attaching it would already give the warning that is
    // expected further down for the missing one.
    QFile created(file);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.write("%PDF");
    created.close();
    TfmMergeEmail form(sources(TKSEmailClass::SMTP));
    // Three calls leave one entry: the second path differs only in case and the third holds
    // nothing but blanks. Where file names are case sensitive the capital spelling does not exist,
    // so the absence of a warning also shows that a duplicate is dropped without being reported as
    // missing.
    form.AddAttachToList(file);
    form.AddAttachToList(folder.filePath(QStringLiteral("BROCHURE.PDF")));
    form.AddAttachToList(QStringLiteral("   "));
    EXPECT_EQ(form.Bodies().lvAttachments->count(), 1);
    EXPECT_EQ(messages.errors, QStringList());

    // A missing file is reported but still goes on the list, after the existing one.
    const QString missing = folder.filePath(QStringLiteral("gone.txt"));
    form.AddAttachToList(missing);
    // The count is asserted first because the next line reads the first message.
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.first().endsWith(QStringLiteral("\nFile not found"))) << messages.errors.first().toStdString();
    EXPECT_EQ(form.Bodies().Attachments().Names(), QStringList({file, missing}));

    // The whole path is put in capitals, folder included, and must still find the entry, so
    // removal disregards case just as adding does.
    form.DeleteAttachFromList(file.toUpper());
    EXPECT_EQ(form.Bodies().Attachments().Names(), QStringList({missing}));
    EXPECT_EQ(form.Bodies().lvAttachments->count(), 1);
}

TEST_F(MergeEmailWindowTest, a_profile_with_one_address_opens_without_the_choice_on_it)
{
    CommunicationRows communications;
    communications.add(4, 3, 0, "Y", "Y", "brown@x");
    // The form is built before the handler is set up but shown only by the call at the end. That
    // call returns after the handler has closed the window, which is why the flag can be checked
    // right behind it.
    TfmMergeEmail form(sources(TKSEmailClass::SMTP));
    bool shown = false;
    mergeEmailWhenOpen<TfmMergeEmail>(
        [](TfmMergeEmail &window) {
            EXPECT_EQ(window.edTo->text(), QStringLiteral("brown@x"));
            EXPECT_EQ(window.lbCount->text(), QStringLiteral("1 of 1"));
            EXPECT_TRUE(window.pnlLabel->isVisible());
            EXPECT_EQ(window.lbAddr[0]->text(), QStringLiteral("Brown"));
            // Each kind brings its own editor to the front: mmBody for formatted text, wpDoc for
            // the template, mmHTML for raw HTML and mmText for plain text. The kind is therefore
            // switched before the text is filled in and the picture taken.
            window.cbMode->setCurrentText(QStringLiteral("Formatted Text"));
            window.Bodies().mmBody->setPlainText(QStringLiteral("Dear client, our spring offers are out."));
            saveShot(window, QStringLiteral("merge_email_formatted_text"));
            window.cbMode->setCurrentText(QStringLiteral("Document Template"));
            window.Bodies().wpDoc->setPlainText(QStringLiteral("\u00ABFirst Name\u00BB, your trip is booked."));
            saveShot(window, QStringLiteral("merge_email_document_template"));
            window.cbMode->setCurrentText(QStringLiteral("Raw HTML"));
            window.Bodies().mmHTML->setPlainText(
                QStringLiteral("<html><body><b>\u00ABFirst Name\u00BB</b>&amp; <YOUR MSG>Spring</YOUR MSG></body></html>"));
            saveShot(window, QStringLiteral("merge_email_raw_html"));
            window.cbMode->setCurrentText(QStringLiteral("Plain Text Only"));
            window.Bodies().mmText->setPlainText(QStringLiteral("Our spring offers are out."));
            saveShot(window, QStringLiteral("merge_email_plain_text"));
            // The settings tab is there with plain text as well, since the transport is SMTP, so
            // it can be brought forward without changing the kind.
            window.Bodies().PageControl1->setCurrentWidget(window.Bodies().tabSettings);
            saveShot(window, QStringLiteral("merge_email_settings"));
            // The frame's size counts the title bar and borders, so the whole window has to fit a
            // screen of 1280 by 800.
            EXPECT_LE(window.frameGeometry().width(), 1280);
            EXPECT_LE(window.frameGeometry().height(), 800);
            window.btnClose->click();
        },
        &shown);
    form.ShowMergeToProfileEmailUseDB(QStringLiteral("Brown"), 2, communications.rows);
    EXPECT_TRUE(shown) << "the window itself is the first thing shown";
}

TEST_F(MergeEmailWindowTest, chosen_addresses_that_give_nothing_show_one_empty_recipient_whose_address_can_be_typed)
{
    // Dunn has no address; the one ticked does not exist any more.
    CommunicationRows communications;
    // Two rows are needed for the choice to open, as a single address would lead straight to the
    // window. Neither number exists in the database, so the ticked one yields no recipient.
    communications.add(998, 3, 0, "Y", "Y", "old@x");
    communications.add(999, 3, 0, "Y", "Y", "older@x");
    TfmMergeEmail form(sources(TKSEmailClass::SMTP));
    mergeEmailWhenOpen<TfmMergeEmailParamFromProfile>([](TfmMergeEmailParamFromProfile &choice) {
        EXPECT_EQ(choice.windowTitle(), QStringLiteral("Merge to E-mail from Profile"));
        choice.ToggleRow(0);
        mergeEmailWhenOpen<TfmMergeEmail>([](TfmMergeEmail &window) {
            EXPECT_EQ(window.edTo->text(), QString());
            EXPECT_EQ(window.lbCount->text(), QStringLiteral("1 of 1"));
            // Real key events go through the edit's own signals, so the next check shows that
            // typing reaches the recipient and not just the text field.
            QTest::keyClicks(window.edTo, QStringLiteral("dee@typed"));
            EXPECT_EQ(window.Recipients().RecipientAddress(), QStringLiteral("dee@typed"));
            window.btnClose->click();
        });
        choice.btnOK->click();
    });
    form.ShowMergeToProfileEmailUseDB(QStringLiteral("Dunn"), 4, communications.rows);
}

// Profiles 2, 4 and 3 are walked in that order. Brown comes first, profile 4 has no address and is
// passed over, and Clark becomes the second recipient. The total stays "?" until a step finds no
// further recipient.
TEST_F(MergeEmailWindowTest, selected_rows_walk_past_a_profile_without_address_and_keep_a_typed_one)
{
    DataSet shown;
    fillProfileRows(shown, {2, 4, 3});
    TfmMergeEmail form(sources(TKSEmailClass::SMTP));
    mergeEmailWhenOpen<TfmMergeEmailParam>([](TfmMergeEmailParam &options) {
        // Every option that matters is set explicitly, so the outcome does not hang on the values
        // the options window opens with.
        options.rbSelected->setChecked(true);
        options.chUseBCC->setChecked(false);
        options.cbEmailOpt->setCurrentText(QStringLiteral("Profile (If none, then Primary Traveler)"));
        options.cbOnlyPrimaryEmail->setChecked(false);
        options.chMarkPermitOnly->setChecked(false);
        mergeEmailWhenOpen<TfmMergeEmail>([](TfmMergeEmail &window) {
            const auto shows = [&window](const char *address, const char *count) {
                EXPECT_EQ(window.edTo->text(), QLatin1String(address));
                EXPECT_EQ(window.lbCount->text(), QLatin1String(count));
            };
            shows("brown@x", "1 of ?");
            // Replaces the address of the current recipient before moving on. Coming back with
            // First must show the typed address, not the one that was read.
            window.edTo->setText(QStringLiteral("bob@typed"));
            window.btnNext->click();
            shows("clark@x", "2 of ?");
            // This click finds nothing more: the window stays on clark@x, and the total is now
            // known, which turns "2 of ?" into "2 of 2".
            window.btnNext->click();
            shows("clark@x", "2 of 2");
            window.btnFirst->click();
            shows("bob@typed", "1 of 2");
            window.btnClose->click();
        });
        options.btnOK->click();
    });
    // The indexes pick all three rows of the dataset. The window is handed a pointer to it, so the
    // dataset must live until the call returns.
    form.ShowMergeToEmailUseDBGrid({&shown, {0, 1, 2}, {}, TManager::mProfile, false});
}

TEST_F(MergeEmailWindowTest, the_blind_copy_way_lists_each_address_once_hides_the_greeting_and_sends_no_batch)
{
    DataSet shown;
    // Profile 3 is in the list twice, so clark@x would appear twice if addresses were not reduced
    // to one each.
    fillProfileRows(shown, {1, 3, 2, 3});
    TfmMergeEmail form(sources(TKSEmailClass::SMTP));
    mergeEmailWhenOpen<TfmMergeEmailParam>([](TfmMergeEmailParam &options) {
        options.rbSelected->setChecked(true);
        options.chUseBCC->setChecked(true);
        options.cbEmailOpt->setCurrentText(QStringLiteral("All (Profile and Traveler)"));
        options.cbOnlyPrimaryEmail->setChecked(false);
        options.chMarkPermitOnly->setChecked(false);
        mergeEmailWhenOpen<TfmMergeEmail>([](TfmMergeEmail &window) {
            EXPECT_TRUE(window.gbBCC->isVisible());
            EXPECT_FALSE(window.pnlLabel->isVisible());
            // The addresses are sorted before comparing because their order in the field is not
            // what this test fixes. The four rows give five different addresses, since those of
            // the travelers are included.
            QStringList listed = window.mmBCC->toPlainText().split(u'\n');
            listed.sort();
            EXPECT_EQ(listed, QStringList({"brown@x", "clark@x", "pat@x", "tom@x", "uma@x"}));
            // A blind copy goes to everybody at once, so the parts that depend on a single
            // recipient are off: the greeting, the insertion of merge fields and sending one by
            // one.
            EXPECT_FALSE(window.Bodies().edGreeting->isVisibleTo(&window));
            EXPECT_EQ(window.Bodies().cbMergeField->currentIndex(), 0);
            EXPECT_FALSE(window.Bodies().btnInsertFieldsHTML->isEnabled());
            EXPECT_FALSE(window.btnSendAll->isEnabled());
            EXPECT_FALSE(window.btnCreateMailer->isEnabled());
            window.btnClose->click();
        });
        options.btnOK->click();
    });
    form.ShowMergeToEmailUseDBGrid({&shown, {0, 1, 2, 3}, {}, TManager::mProfile, false});
}

TEST_F(MergeEmailWindowTest, entering_the_greeting_line_or_the_body_brings_its_own_toolbar_and_clears_the_other_selections)
{
    TfmMergeEmail form(sources(TKSEmailClass::SMTP));
    MergeEmailBodyPages &pages = form.Bodies();
    // Both editors get text and a selection beforehand; otherwise the checks that a selection was
    // cleared would pass without anything having happened.
    pages.mmBody->setPlainText(QStringLiteral("Spring offers"));
    pages.mmBody->selectAll();
    pages.edGreeting->setPlainText(QStringLiteral("Dear"));
    pages.edGreeting->selectAll();

    // The event is sent straight to the editor because the form is not on screen and could not
    // receive real focus.
    QFocusEvent enterGreeting(QEvent::FocusIn);
    QApplication::sendEvent(pages.edGreeting, &enterGreeting);
    EXPECT_TRUE(pages.tbWPEdit->isVisibleTo(pages.tabMessage));
    EXPECT_TRUE(pages.tbWPEdit->isEnabled());
    EXPECT_FALSE(pages.tbWPMemo->isEnabled());
    EXPECT_FALSE(pages.mmBody->textCursor().hasSelection());
    // The greeting toolbar formats the greeting.
    QAction *bold = pages.tbWPEdit->actions().first();
    // The action is found by its position, so the test stops if another one has taken the first
    // place.
    ASSERT_EQ(bold->text(), QStringLiteral("Bold"));
    bold->trigger();
    // The greeting is still selected, so Bold applies to its text. The body is looked at as well,
    // to show that the toolbar works on the greeting alone.
    EXPECT_EQ(pages.edGreeting->textCursor().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(pages.mmBody->document()->firstBlock().charFormat().fontWeight(), QFont::Bold);

    // The way back: entering the body swaps the toolbars again, hides the one for the greeting and
    // drops the greeting's selection, which had been kept until now.
    QFocusEvent enterBody(QEvent::FocusIn);
    QApplication::sendEvent(pages.mmBody, &enterBody);
    EXPECT_TRUE(pages.tbWPMemo->isEnabled());
    EXPECT_FALSE(pages.tbWPEdit->isEnabled());
    EXPECT_FALSE(pages.tbWPEdit->isVisibleTo(pages.tabMessage));
    EXPECT_FALSE(pages.edGreeting->textCursor().hasSelection());
}
