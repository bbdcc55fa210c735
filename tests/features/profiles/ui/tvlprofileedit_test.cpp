/*
 * Checks the profile look-up edit: how typed text becomes a profile number, and what the user is
 * told when it does not. Profiles are seeded once per suite, and each test connects as agency 1
 * and puts the edit in an active dialog, since focus and keys matter. A message presenter
 * installed for the life of the fixture records errors and questions and supplies the answers. The
 * first fixture covers keys, the drop-down list, questions, numbers and filters. The second covers
 * text that is resolved when a caller asks for the result.
 */
#include "ui/tvlprofileedit.h"
#include "features/profiles/ui/filterprofileadapter.h"
#include "features/query/client/bufferobjs.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include "client/clientmodulefixture.h"
#include "ui/screenshot.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const qint64 EditAgency = 1;
const qint64 OtherEditAgency = 2;

// Replaces the current message presenter while it exists, and puts the previous one back when
// destroyed. As a fixture member it therefore covers one test, and no message box waits for a
// user.
class AnsweringPresenter final : public MessagePresenter
{
public:
    // setInstance hands back the presenter it replaced, which the destructor needs for the
    // restore.
    AnsweringPresenter() : m_previous(MessagePresenter::setInstance(this)) {}
    ~AnsweringPresenter() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { errors << text; }
    void showInformation(QWidget *, const QString &) override {}
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        questions << text;
        return answer;
    }

    QStringList errors;
    QStringList questions;
    // No by default, so an offer to create a profile is declined unless a test says otherwise.
    QMessageBox::StandardButton answer = QMessageBox::No;

private:
    MessagePresenter *m_previous;
};

class ProfileEditTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // Three names start with "Sm" in agency 1. Row 50 would match as well but belongs to the
        // other agency, so it shows whether a search stays within its own.
        struct Row
        {
            qint64 no;
            const char *type;
            const char *name;
            qint64 agency;
        } const rows[] = {
            {20, "I", "Smith, John", EditAgency},     {21, "I", "Smithers, Ann", EditAgency},
            {22, "C", "Smart Tours", EditAgency},     {30, "V", "Vendor Vera", EditAgency},
            {50, "I", "Smith, Twin", OtherEditAgency},
        };
        for (const Row &row : rows) {
            // %1 appears twice, so profile 20 also gets the interface id ID20, which the search by
            // id uses.
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                               "values (%1, '%2', '%3', 'ID%1', %4)")
                    .arg(row.no)
                    .arg(QLatin1String(row.type), QLatin1String(row.name))
                    .arg(row.agency));
        }
        // 205 rows pass the list limit of 200. The padded names, Zed 000 to Zed 204, sort as text
        // in the same order as their numbers.
        for (int i = 0; i < 205; ++i)
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'C', 'Zed %2', 1)")
                    .arg(1000 + i)
                    .arg(i, 3, 10, QChar(u'0')));
        // Gives profile 20 alone an address, linked through ADDRINSTANCE, so the list can be
        // checked with and without one.
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) "
            "values (1, 20, '1 Main St', 'Springfield', 'IL', '62701', 1)");
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (20, 1, 1, 1)");
    }

    void SetUp() override
    {
        connectClient(EditAgency);
        m_module = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
        m_dialog = std::make_unique<QDialog>();
        m_dialog->resize(600, 400);
        m_edit = new TVLProfileEdit(m_dialog.get());
        m_edit->setGeometry(10, 10, 200, 24);
        m_edit->SetDataset(m_module.get());
        m_next = new QLineEdit(m_dialog.get());
        m_next->setGeometry(10, 300, 200, 24);
        m_dialog->show();
        m_dialog->activateWindow();
        // Key and focus checks need an active window, so the test stops here if the dialog does
        // not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        m_edit->setFocus();
    }

    void TearDown() override
    {
        // The dialog owns the edit, and the edit was given the module, so the dialog is destroyed
        // first.
        m_dialog.reset();
        m_module.reset();
        disconnectClient();
    }

    // List() can be null, so the pointer is tested before its visibility.
    bool listShown() const { return m_edit->List() && m_edit->List()->isVisible(); }
    // A resolved profile is underlined and has no button, while typed text that is still open
    // shows the button.
    bool looksLikeLink() const { return m_edit->font().underline() && !m_edit->ButtonVisible(); }

    AnsweringPresenter m_messages;
    std::unique_ptr<TdmSelectProfileClient> m_module;
    std::unique_ptr<QDialog> m_dialog;
    TVLProfileEdit *m_edit = nullptr;
    // A second stop for the focus, to tell whether Tab was let through.
    QLineEdit *m_next = nullptr;
};

TEST_F(ProfileEditTest, typed_text_with_flags_and_keys_resolves_or_explains)
{
    // A value of 0 with resolved true is the free text case: the text is accepted, but no profile
    // stands behind it. An empty error means that nothing was reported.
    struct Case
    {
        const char *name;
        const char *typed;
        bool matchSingle;
        bool allowFreeFlow;
        Qt::Key key;
        bool resolved;
        qint64 value;
        bool listShown;
        const char *error;
    } const cases[] = {
        {"one match taken at once", "smith, j", true, false, Qt::Key_Return, true, 20, false, ""},
        {"one match still listed", "smith, j", false, false, Qt::Key_Return, false, 0, true, ""},
        {"several matches listed", "smi", true, false, Qt::Key_Return, false, 0, true, ""},
        {"tab resolves and moves on", "smart", true, false, Qt::Key_Tab, true, 22, false, ""},
        {"nothing matches", "nobody", false, false, Qt::Key_Return, false, 0, false, "No Matching Profiles Found."},
        {"tab stays on unmatched text", "nobody", false, false, Qt::Key_Tab, false, 0, false,
         "No Matching Profiles Found."},
        {"free text accepted", "nobody", false, true, Qt::Key_Return, true, 0, false, ""},
        {"another agency's profile is not found", "smith, t", true, false, Qt::Key_Return, false, 0, false,
         "No Matching Profiles Found."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.errors.clear();
        // Empties the edit, so the typed letters are not added to the previous case's text.
        m_edit->SetProfileNo(0);
        m_edit->SetMatchSingle(c.matchSingle);
        m_edit->SetAllowFreeFlow(c.allowFreeFlow);
        m_edit->setFocus();
        QTest::keyClicks(m_edit, QString::fromUtf8(c.typed));
        EXPECT_TRUE(m_edit->IsInvalid());
        EXPECT_TRUE(m_edit->ButtonVisible());
        QTest::keyClick(m_edit, c.key);
        EXPECT_EQ(!m_edit->IsInvalid(), c.resolved);
        EXPECT_EQ(m_edit->Value(), c.value);
        EXPECT_EQ(listShown(), c.listShown);
        EXPECT_EQ(m_messages.errors.join(u'|'), QString::fromUtf8(c.error));
        // Accepted free text counts as resolved but has no profile, so the link look is checked
        // for real numbers alone.
        if (c.value != 0) {
            EXPECT_TRUE(looksLikeLink());
        }
        // Tab may leave the edit only once the text is resolved. With "nobody" the focus has to
        // stay.
        if (c.key == Qt::Key_Tab) {
            EXPECT_EQ(m_next->hasFocus(), c.resolved);
        }
        if (listShown())
            QTest::keyClick(m_edit->List(), Qt::Key_Escape);
    }
}

TEST_F(ProfileEditTest, the_list_comes_in_name_order_with_previews_and_enter_takes_the_highlighted_match)
{
    QTest::keyClicks(m_edit, QStringLiteral("sm"));
    QTest::keyClick(m_edit, Qt::Key_Return);
    ASSERT_TRUE(listShown());
    QListWidget *list = m_edit->List();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Smart Tours"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Smith, John  (1 Main St,Springfield)"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Smithers, Ann"));
    // Three entries give a height of four rows, one more than the count, plus the frame at top and
    // bottom.
    EXPECT_EQ(list->height(), 4 * list->sizeHintForRow(0) + 2 * list->frameWidth());
    ASSERT_NE(m_edit->Preview(), nullptr);
    // One step down reaches Smith, John at index 1, so the list must open with its first entry
    // highlighted.
    QTest::keyClick(list, Qt::Key_Down);
    saveScreenshot(m_dialog.get(), QStringLiteral("profile-dropdown"));
    EXPECT_EQ(m_edit->Preview()->text(),
              QStringLiteral("Smith, John (Leisure, 20)\n1 Main St\nSpringfield IL 62701\nID20"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(listShown());
    EXPECT_EQ(m_edit->Value(), 20);
    // The edit takes the bare name, without the address that the list shows after it.
    EXPECT_EQ(m_edit->text(), QStringLiteral("Smith, John"));
    EXPECT_EQ(m_edit->ProfileType(), QStringLiteral("I"));
    EXPECT_TRUE(looksLikeLink());
    EXPECT_TRUE(m_edit->hasFocus());
}

TEST_F(ProfileEditTest, a_long_list_stops_after_two_hundred_with_a_line_asking_for_more_letters)
{
    QTest::keyClicks(m_edit, QStringLiteral("zed"));
    QTest::keyClick(m_edit, Qt::Key_Return);
    ASSERT_TRUE(listShown());
    QListWidget *list = m_edit->List();
    // 200 matches plus the line asking for more letters. The remaining five profiles are left out.
    ASSERT_EQ(list->count(), TVLBaseComboEdit::MaxListRows + 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Zed 000"));
    EXPECT_EQ(list->item(199)->text(), QStringLiteral("Zed 199"));
    QListWidgetItem *more = list->item(200);
    EXPECT_EQ(more->text(), QStringLiteral("More matches: type more letters"));
    EXPECT_FALSE(more->flags() & Qt::ItemIsEnabled);
    // A disabled row can still be made current from code. Enter on it must take nothing, which
    // leaves the edit unresolved with a value of 0.
    list->setCurrentRow(200);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(m_edit->IsInvalid());
    EXPECT_EQ(m_edit->Value(), 0);
}

TEST_F(ProfileEditTest, nothing_matched_with_allow_new_asks_the_create_question_of_its_types)
{
    using T = ProfileTypeValue;
    struct Case
    {
        ProfileTypeSet types;
        const char *question;
    } const cases[] = {
        {int(T::prVendor), "No Matching Vendor Profiles Found.  Do You Wish To Create A New Vendor Profile?"},
        {int(T::prAgent), "No Matching Agent Profiles Found.  Do You Wish To Create A New Agent Profile?"},
        {int(T::prIndividual) | int(T::prCommercial),
         "No Matching Client Profiles Found.  Do You Wish To Create A New Client Profile?"},
        {int(T::prOther), "No Matching Other Profiles Found.  Do You Wish To Create A New Other Profile?"},
        {AllProfileTypes, "No Matching Profiles Found.  Do You Wish To Create A New Profile?"},
    };
    m_edit->SetAllowNew(true);
    int created = 0;
    // Counts the requests to create a profile. The count has to stay 0 while the presenter answers
    // No.
    QObject::connect(m_edit, &TVLBaseComboEdit::OnCreateNew, [&created] { ++created; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question);
        m_messages.questions.clear();
        m_edit->SetProfileTypes(c.types);
        m_edit->SetText(QStringLiteral("nobody"));
        m_edit->ResolveText();
        EXPECT_EQ(m_messages.questions, QStringList{QString::fromUtf8(c.question)});
        EXPECT_EQ(m_edit->Value(), 0);
        // With no profile taken, the type reads as a single blank, not as an empty string.
        EXPECT_EQ(m_edit->ProfileType(), QStringLiteral(" "));
    }
    EXPECT_EQ(created, 0);
    // The text is still "nobody" from the last case and still unresolved, so a second ResolveText
    // asks again. This time the Yes leads to one signal.
    m_messages.answer = QMessageBox::Yes;
    m_edit->ResolveText();
    EXPECT_EQ(created, 1);

    // Vendors only: a client's name is no match.
    m_edit->SetAllowNew(false);
    m_edit->SetProfileTypes(int(T::prVendor));
    m_edit->SetText(QStringLiteral("smith"));
    // Called directly, ResolveText reports a missing match by throwing. In the key tests the same
    // kind of message reaches the presenter instead.
    EXPECT_THROW(m_edit->ResolveText(), Exception);
}

// Where a look-up does not offer to add one, a vendor or agent look-up says where such profiles are added.
TEST_F(ProfileEditTest, nothing_matched_without_allow_new_names_where_vendors_and_agents_are_added)
{
    using T = ProfileTypeValue;
    struct Case
    {
        ProfileTypeSet types;
        const char *error;
    } const cases[] = {
        {int(T::prVendor),
         "No Matching Vendor Profiles Found.  New vendor profiles are added with File > New > Vendor Profile."},
        {int(T::prAgent),
         "No Matching Agent Profiles Found.  New agent profiles are added with File > New > Agent Profile."},
        {int(T::prIndividual) | int(T::prCommercial), "No Matching Profiles Found."},
        {AllProfileTypes, "No Matching Profiles Found."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        m_edit->SetProfileTypes(c.types);
        m_edit->SetText(QStringLiteral("nobody"));
        try {
            m_edit->ResolveText();
            // Reached only if ResolveText returns without throwing, which would otherwise let the
            // case pass unnoticed.
            ADD_FAILURE() << "nothing matched and nothing was said";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.error));
        }
        EXPECT_TRUE(m_edit->IsInvalid());
    }
    EXPECT_EQ(m_messages.questions, QStringList()) << "adding is not offered";
}

TEST_F(ProfileEditTest, numbers_set_and_read_go_through_the_query)
{
    // Setting a number looks up its name, so the text and the link look are there without any
    // typing.
    m_edit->SetProfileNo(21);
    EXPECT_EQ(m_edit->text(), QStringLiteral("Smithers, Ann"));
    EXPECT_TRUE(looksLikeLink());
    QString text;
    qint64 number = 0;
    m_edit->GetControlValue(text, number);
    EXPECT_EQ(number, 21);

    try {
        m_edit->SetProfileNo(50); // agency 2's
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid Profile Number"));
    }
    EXPECT_TRUE(m_edit->IsInvalid());

    m_edit->SetMatchSingle(true);
    m_edit->SetText(QStringLiteral("smart"));
    // With incomplete text allowed, reading the number does not resolve "smart" and gives 0. Once
    // that is switched off, the same read resolves it and gives 22, the single match.
    m_edit->SetAllowIncomplete(true);
    EXPECT_EQ(m_edit->ProfileNo(), 0);
    m_edit->SetAllowIncomplete(false);
    EXPECT_EQ(m_edit->ProfileNo(), 22);

    // An empty text with -1 clears the edit, and an empty edit does not count as invalid.
    m_edit->SetControlValue(QString(), -1);
    EXPECT_EQ(m_edit->text(), QString());
    EXPECT_FALSE(m_edit->IsInvalid());
}

TEST_F(ProfileEditTest, a_filters_profile_number_round_trips_through_the_edit)
{
    TProfileNoObj profile(QStringLiteral("EdProfile"), 1);
    profile.Reset();
    // Only the number is given. The name that comes back at the end was looked up by the edit on
    // the way.
    profile.Assign(21, QString());
    FilterValueAdapters::SetControlValues(profile, *m_edit);
    EXPECT_EQ(m_edit->text(), QStringLiteral("Smithers, Ann"));
    TProfileNoObj back(QStringLiteral("EdProfile"), 1);
    back.Reset();
    FilterValueAdapters::GetControlValues(back, *m_edit);
    EXPECT_EQ(back.RecordNo(), 21);
    EXPECT_EQ(back.Text(), QStringLiteral("Smithers, Ann"));
    // Reading values back from the edit must not mark the filter as changed.
    EXPECT_FALSE(back.Changed());

    // The same trip with a filter that was reset: the edit is emptied, and the filter read from it
    // is in its initial state.
    profile.Reset();
    FilterValueAdapters::SetControlValues(profile, *m_edit);
    EXPECT_EQ(m_edit->text(), QString());
    FilterValueAdapters::GetControlValues(back, *m_edit);
    EXPECT_TRUE(back.IsInitialState());
}

TEST_F(ProfileEditTest, escape_empties_the_edit_and_cancels_the_dialog_and_the_menu_switches_the_search)
{
    // The caller owns the menu, so it is held in a unique_ptr.
    std::unique_ptr<QMenu> menu(m_edit->BuildPopupMenu());
    QStringList captions;
    for (QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, QStringList({"Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All", "-", "Search By Name",
                                     "Search By Id"}));
    // The last action is Search By Id, which switches SearchBy to 1. The typed ID30 is then
    // matched against the interface id and finds profile 30.
    menu->actions().last()->trigger();
    EXPECT_EQ(m_edit->SearchBy(), 1);
    m_edit->SetMatchSingle(true);
    QTest::keyClicks(m_edit, QStringLiteral("ID30"));
    QTest::keyClick(m_edit, Qt::Key_Return);
    EXPECT_EQ(m_edit->Value(), 30);

    // A typed letter reopens the resolved edit. One Escape then empties the text and the value and
    // also rejects the dialog.
    QTest::keyClicks(m_edit, QStringLiteral("x"));
    QTest::keyClick(m_edit, Qt::Key_Escape);
    EXPECT_EQ(m_edit->text(), QString());
    EXPECT_EQ(m_edit->Value(), 0);
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(m_dialog->isVisible());
}

} // namespace

namespace {

constexpr ProfileTypeSet Agents = int(ProfileTypeValue::prAgent);
constexpr ProfileTypeSet Vendors = int(ProfileTypeValue::prVendor);

// A Find or an OK before the edit's value is used: the typed start of a name takes the profile it names.
class ProfileLookUpTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // Names are chosen in close pairs: 60 and 61 share "Trav", 64 and 65 share "100", 66 and
        // 67 differ in the underscore alone, and 69 is the start of 70. A search that treats % or
        // _ as a wildcard would match both names of a pair.
        const std::tuple<qint64, const char *, const char *> rows[] = {
            {60, "A", "Travis/Maria"}, {61, "A", "Travers/John"},      {62, "V", "Skyways Air"},
            {63, "V", "Travel Co"},    {64, "V", "100% Cruises"},      {65, "V", "1000 Islands Tours"},
            {66, "V", "Sun_Line"},     {67, "V", "SunXLine"},          {69, "A", "Lee/Ann"},
            {70, "A", "Lee/Anna Marie"},
        };
        for (const auto &[no, type, name] : rows)
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, '%2', '%3', 1)")
                    .arg(no)
                    .arg(QLatin1String(type), QLatin1String(name)));
    }

    void SetUp() override
    {
        connectClient(EditAgency);
        m_module = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
        m_dialog = std::make_unique<QDialog>();
        m_dialog->resize(600, 400);
        m_edit = new TVLProfileEdit(m_dialog.get());
        m_edit->setGeometry(10, 10, 200, 24);
        m_edit->SetDataset(m_module.get());
        m_dialog->show();
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        m_edit->setFocus();
    }

    void TearDown() override
    {
        // Same order as in the fixture above: the edit goes with its dialog before the module it
        // was given.
        m_dialog.reset();
        m_module.reset();
        disconnectClient();
    }

    AnsweringPresenter m_messages;
    std::unique_ptr<TdmSelectProfileClient> m_module;
    std::unique_ptr<QDialog> m_dialog;
    TVLProfileEdit *m_edit = nullptr;
};

} // namespace

TEST_F(ProfileLookUpTest, the_typed_start_of_a_name_takes_the_profile_it_names_before_the_value_is_used)
{
    struct Case
    {
        const char *name;
        const char *typed;
        ProfileTypeSet types;
        qint64 taken;   // 0: none
        bool choosing;  // several match: the list is down
    } const cases[] = {
        {"the first letters of the last name", "Travi", Agents, 60, false},
        {"in any case", "tRAVI", Agents, 60, false},
        {"the whole name", "travis/maria", Agents, 60, false},
        {"the whole name among longer ones", "lee/ann", Agents, 69, false},
        {"several agents to choose from", "trav", Agents, 0, true},
        {"a vendor is no agent", "Sky", Agents, 0, false},
        {"the vendor of those letters", "sky", Vendors, 62, false},
        {"an agent is no vendor", "Trav", Vendors, 63, false},
        {"a percent sign is a letter", "100%", Vendors, 64, false},
        {"the letters before it match both", "100", Vendors, 0, true},
        {"a lone percent sign names nothing", "%", Vendors, 0, false},
        {"an underscore is a letter", "sun_", Vendors, 66, false},
        {"nothing of that name", "Nobody", Agents | Vendors, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_edit->SetProfileTypes(c.types);
        m_edit->SetText(QString::fromLatin1(c.typed));
        // No key is pressed and ResolveText is not called, so it is this call that looks the text
        // up. It has to stay ahead of the checks on Value and Choosing, which read its outcome.
        EXPECT_EQ(m_edit->Unresolved(), c.taken == 0);
        EXPECT_EQ(m_edit->Value(), c.taken);
        EXPECT_EQ(m_edit->Choosing(), c.choosing);
        if (c.choosing) {
            // Both choosing cases match exactly two names: "trav" gives agents 60 and 61, and
            // "100" gives vendors 64 and 65.
            EXPECT_EQ(m_edit->List()->count(), 2);
        }
        if (c.taken > 0) {
            EXPECT_EQ(m_edit->ProfileNo(), c.taken) << "and the value read is the one taken";
        }
        // Unlike the Enter key, this way of resolving stays silent when nothing matches.
        EXPECT_EQ(m_messages.errors, QStringList()) << "the caller names what found nothing";
        // An open list is closed, so that Choosing starts out false for the next case.
        if (m_edit->Choosing())
            QTest::keyClick(m_edit->List(), Qt::Key_Escape);
        m_messages.errors.clear();
    }
}
