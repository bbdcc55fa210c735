/*
 * Checks the header panel above a profile's tabs: how its four columns share the width, which
 * values and indicators it shows, and where a click on a label leads. The layout tests call
 * ShrinkToFit directly with plain numbers, while the others seed database rows, open a probe
 * window and look labels up by object name. Widths are measured and applied by ArrangeHeader, so a
 * test that changes a size, text or font calls it before reading ArrangedWidths.
 */
#include "features/profiles/ui/profileheaderpanel.h"

#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "profilewindowfixture.h"
#include "ui/screenshot.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace profilewindowfixture;

TEST(ProfileHeaderLayout, the_widest_column_gives_up_a_pixel_at_a_time_ties_in_column_order)
{
    using W = ProfileHeaderPanel::Widths;
    // Widths are given as communications, left, right, address, which is also the order in which
    // ties give way. In the third case 270 pixels must fit into 250: the first column gives 10 to
    // reach 90, then the first two give 5 each and end at 85.
    const struct
    {
        const char *name;
        W widths;
        int available;
        W expected;
    } cases[] = {
        {"fits: unchanged", {100, 50, 50, 30}, 230, {100, 50, 50, 30}},
        {"the widest alone shrinks", {100, 50, 50, 30}, 220, {90, 50, 50, 30}},
        {"down to the next widest, then both", {100, 90, 50, 30}, 250, {85, 85, 50, 30}},
        {"ties: communications first", {60, 60, 60, 60}, 239, {59, 60, 60, 60}},
        {"ties: then left, right", {60, 60, 60, 60}, 237, {59, 59, 59, 60}},
        {"ties: the address card last", {60, 60, 60, 60}, 236, {59, 59, 59, 59}},
        {"the address card when it is the widest", {10, 10, 10, 80}, 100, {10, 10, 10, 70}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // ShrinkToFit changes its argument, so it works on a copy of the constant case.
        W widths = c.widths;
        ProfileHeaderPanel::ShrinkToFit(widths, c.available);
        EXPECT_EQ(widths, c.expected);
    }
}

// Compares ShrinkToFit with a slow but plain model that removes one pixel at a time, over 2000
// generated sets of widths.
TEST(ProfileHeaderLayout, shrinks_as_a_pixel_at_a_time_would_for_any_widths)
{
    using W = ProfileHeaderPanel::Widths;
    const auto pixelAtATime = [](W widths, int available) {
        const auto sum = [&widths] { return widths[0] + widths[1] + widths[2] + widths[3]; };
        while (sum() > available) {
            int widest = 0;
            // The strict comparison keeps the earlier column when two are equally wide, which
            // gives the tie order.
            for (int i = 1; i < ProfileHeaderPanel::ColumnCount; ++i)
                if (widths[i] > widths[widest])
                    widest = i;
            // Ends the loop when no column has anything left to give. Without it a negative
            // available width would never be reached and the loop would push columns below zero.
            if (widths[widest] <= 0)
                break;
            --widths[widest];
        }
        return widths;
    };
    // A fixed seed gives the same widths in each run, so a failure can be repeated.
    quint32 seed = 12345;
    const auto next = [&seed](int below) {
        // Unsigned arithmetic wraps by definition, which the generator relies on. The shift drops
        // the lowest bits, which repeat after a short period in a generator of this kind.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(below));
    };
    for (int round = 0; round < 2000; ++round) {
        W widths;
        // About one width in four is 60, so equal columns occur often enough to test ties; the
        // others run from 0 to 399.
        for (int &width : widths)
            width = next(4) == 0 ? 60 : next(400); // ties now and then
        // Ranges from -100 to 1299 and so covers no room at all, a tight fit, and cases where
        // nothing has to shrink.
        const int available = next(1400) - 100;
        W shrunk = widths;
        ProfileHeaderPanel::ShrinkToFit(shrunk, available);
        // Stops at the first difference and prints the widths and the available space that caused
        // it.
        ASSERT_EQ(shrunk, pixelAtATime(widths, available))
            << widths[0] << ' ' << widths[1] << ' ' << widths[2] << ' ' << widths[3] << " in " << available;
    }
}

class ProfileHeader : public ProfileWindowFixture
{
protected:
    // Inserts one communication. A null description and a social subtype of 0 are stored as SQL
    // null, which lets a test see the title the header falls back to.
    static void seedComm(qint64 commNo, qint64 profileNo, int type, const char *description, const char *value,
                         int socialSubType = 0)
    {
        // %1 occurs twice and both places take the same value, so SORTNO equals COMMNO and the
        // communications are sorted by their numbers.
        run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, SOCMEDSUBTYPE_LINKNO, "
                           "DESCRIPTION, COMMVALUE, SORTNO, ISPRIMARY, AGENCY_LINKNO) values (%1, %2, %3, %4, %5, '%6', "
                           "%1, 'N', 1)")
                .arg(commNo)
                .arg(profileNo)
                .arg(type)
                .arg(socialSubType ? QString::number(socialSubType) : QStringLiteral("null"))
                .arg(description ? QStringLiteral("'%1'").arg(QLatin1String(description)) : QStringLiteral("null"))
                .arg(QLatin1String(value)));
    }

    // Returns a marker text for a label that does not exist, so the comparison fails with a
    // readable message instead of using a null pointer.
    static QString text(QWidget *window, const QString &name)
    {
        const QLabel *label = window->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<no label>");
    }
};

TEST_F(ProfileHeader, seven_communications_show_the_first_five_titled_by_kind_and_a_click_opens_that_row)
{
    // Seven rows for five places. A description of its own becomes the title, as in "Home:";
    // without one the title comes from the type, or from the social subtype, where 3 gives
    // "LinkedIn:" and 9 gives an empty title.
    seed(10, "I", QStringLiteral("SEVEN/COMMS"));
    seedComm(1, 10, 2, "Home", "555-0001");
    seedComm(2, 10, 1, nullptr, "555-0002");
    seedComm(3, 10, 5, nullptr, "someone", 9);
    seedComm(4, 10, 5, nullptr, "linked.in/me", 3);
    seedComm(5, 10, 3, nullptr, "fifth@example.com");
    seedComm(6, 10, 4, nullptr, "www.sixth.example");
    seedComm(7, 10, 2, "Cell", "555-0007");
    WindowProbe *window = open(10);

    const QStringList titles{QStringLiteral("Home:"), QStringLiteral("FAX:"), QString(), QStringLiteral("LinkedIn:"),
                             QStringLiteral("E-mail:")};
    const QStringList values{QStringLiteral("555-0001"), QStringLiteral("555-0002"), QStringLiteral("someone"),
                             QStringLiteral("linked.in/me"), QStringLiteral("fifth@example.com")};
    // Label names count from 1 and the lists from 0.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(text(window, QStringLiteral("lblCommDesc%1").arg(n)), titles[n - 1]);
        EXPECT_EQ(text(window, QStringLiteral("lblCommValue%1").arg(n)), values[n - 1]);
    }
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblCommValue6")), nullptr);

    window->show();
    // The window has to be on screen before a mouse click is simulated on one of its labels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(window->findChild<QLabel *>(QStringLiteral("lblCommValue5")), Qt::LeftButton);
    // The click must also move the data set to the clicked row, not just open the tab; the fifth
    // label stands for the fifth row.
    DataSet &comms = window->dmProfile()->dsProfileCommun();
    EXPECT_EQ(comms.fieldByName(QStringLiteral("COMMVALUE")).asString(), QStringLiteral("fifth@example.com"));
    ASSERT_NE(window->TabFrame(ProfileTabType::ptCommunications), nullptr);
    // The notebook's page is the parent of the tab frame, so the parent is what is compared.
    EXPECT_EQ(window->Notebook()->currentWidget(), window->TabFrame(ProfileTabType::ptCommunications)->parentWidget());
}

TEST_F(ProfileHeader, the_voucher_balance_shows_only_when_it_rounds_above_zero_cents)
{
    seed(20, "C", QStringLiteral("VOUCHER CORP"));
    const struct
    {
        // Four decimal places are kept: 49 is 0.0049 and rounds to 0.00, 50 is 0.0050 and rounds
        // up to 0.01, and 1234567 is 123.4567, shown as 123.46.
        qint64 raw; // ten-thousandths
        bool shown;
        const char *text;
    } cases[] = {
        {0, false, ""},
        {49, false, ""},     // 0.0049 rounds to 0 cents
        {-20000, false, ""}, // owed the other way
        {50, true, "0.01"},
        {1234567, true, "123.46"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        // Created here and not through open(), because the balance has to be set before the record
        // is loaded.
        auto *window = new WindowProbe(context);
        windows << window;
        window->vouchers = Currency::fromRaw(c.raw);
        window->LoadRecordNo(20);
        const auto *title = window->findChild<QLabel *>(QStringLiteral("lblVoucherBalance"));
        const auto *amount = window->findChild<QLabel *>(QStringLiteral("lblVoucherBalanceValue"));
        EXPECT_EQ(!title->isHidden(), c.shown);
        EXPECT_EQ(!amount->isHidden(), c.shown);
        EXPECT_EQ(amount->text(), QLatin1String(c.text));
    }
}

TEST_F(ProfileHeader, a_narrow_window_shrinks_the_widest_column_until_all_fit)
{
    seed(30, "C", QStringLiteral("NARROW CORP"));
    seedComm(31, 30, 4, "Company web site with a very long description",
             "https://www.a-very-long-web-address.example.com/with/a/path/that/goes/on/and/on");
    WindowProbe *window = open(30);
    auto *header = window->Header();
    // Wide enough for each column to keep its natural width, which is the measure for the narrow
    // case.
    header->resize(2000, 100);
    header->ArrangeHeader();
    const ProfileHeaderPanel::Widths wide = header->ArrangedWidths();
    // The long web address has to make communications wider than its neighbours, or the 40 missing
    // pixels would come from another column.
    ASSERT_GT(wide[ProfileHeaderPanel::CommColumn], wide[ProfileHeaderPanel::LeftColumn]);
    ASSERT_GT(wide[ProfileHeaderPanel::CommColumn], wide[ProfileHeaderPanel::RightColumn]);

    const int available = wide[0] + wide[1] + wide[2] + wide[3] - 40;
    // The buttons take their width from the panel first, so it is added to the space meant for the
    // columns. The columns are then exactly 40 pixels short.
    header->resize(available + header->pnlButtons->width(), 100);
    header->ArrangeHeader();
    const ProfileHeaderPanel::Widths narrow = header->ArrangedWidths();
    EXPECT_EQ(narrow[ProfileHeaderPanel::CommColumn], wide[ProfileHeaderPanel::CommColumn] - 40);
    for (int column : {ProfileHeaderPanel::LeftColumn, ProfileHeaderPanel::RightColumn, ProfileHeaderPanel::AddressColumn})
        EXPECT_EQ(narrow[column], wide[column]);
    // Checks the width of the actual widget too, not only the figure the panel reports.
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("pnlCommunications"))->width(),
              narrow[ProfileHeaderPanel::CommColumn]);
}

TEST_F(ProfileHeader, a_column_is_measured_again_when_a_label_changes_its_text_or_font)
{
    seed(35, "C", QStringLiteral("MEASURED CORP"));
    WindowProbe *window = open(35);
    auto *header = window->Header();
    header->resize(2000, 100);
    header->ArrangeHeader();
    const int before = header->ArrangedWidths()[ProfileHeaderPanel::RightColumn];

    // The window stays the same and only the label changes. A column width remembered from the
    // first measurement would leave `longer` equal to `before`.
    header->lblInterfaceIDValue->setText(QStringLiteral("AN INTERFACE ID FAR WIDER THAN ANY BEFORE IT"));
    header->ArrangeHeader();
    const int longer = header->ArrangedWidths()[ProfileHeaderPanel::RightColumn];
    EXPECT_GT(longer, before);

    // The text stays as it is, so any further growth can come only from the larger font.
    QFont large = header->lblInterfaceIDValue->font();
    large.setPointSize(large.pointSize() * 3);
    header->lblInterfaceIDValue->setFont(large);
    header->ArrangeHeader();
    EXPECT_GT(header->ArrangedWidths()[ProfileHeaderPanel::RightColumn], longer);
}

TEST_F(ProfileHeader, header_values_take_the_profile_colour_and_clicks_lead_to_their_tabs)
{
    seed(40, "I", QStringLiteral("CLICK/ME"));
    seedComm(41, 40, 2, nullptr, "555-0041");
    WindowProbe *window = open(40);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The colour is read from each label's palette; for this profile of type "I" it is blue.
    for (const char *name : {"lblCommValue1", "lblMarketingCodesValue", "lblPrimaryAgentValue", "lblInterfaceIDValue"})
        EXPECT_EQ(window->findChild<QLabel *>(QLatin1String(name))->palette().color(QPalette::WindowText),
                  QColor(Qt::blue))
            << name;

    // One is a caption and the other a value, so both kinds of label are tried.
    const struct
    {
        const char *label;
        ProfileTabType tab;
    } clicks[] = {
        {"lblMarketingCodes", ProfileTabType::ptMarketing},
        {"lblGroupsValue", ProfileTabType::ptGroups},
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.label);
        QTest::mouseClick(window->findChild<QLabel *>(QLatin1String(c.label)), Qt::LeftButton);
        // Stops the test before the next line would use a null frame.
        ASSERT_NE(window->TabFrame(c.tab), nullptr);
        EXPECT_EQ(window->Notebook()->currentWidget(), window->TabFrame(c.tab)->parentWidget());
    }
}

TEST_F(ProfileHeader, indicators_stay_hidden_without_automatic_indicators_and_for_a_new_profile)
{
    seed(50, "V", QStringLiteral("A VENDOR"));
    WindowProbe *window = open(50);
    for (const char *name : {"btnHasActivities", "btnHasResCards", "btnHasTravelHistory"})
        EXPECT_TRUE(window->findChild<QPushButton *>(QLatin1String(name))->isHidden()) << name;
    // Record number -1 opens a new profile, which has no rows that an indicator could report.
    WindowProbe *fresh = open(-1);
    for (const char *name : {"btnHasActivities", "btnHasResCards", "btnHasTravelHistory"})
        EXPECT_TRUE(fresh->findChild<QPushButton *>(QLatin1String(name))->isHidden()) << name;
}

TEST_F(ProfileHeader, the_res_card_indicator_follows_each_profile_the_window_moves_to)
{
    // Other cards in the table could light the indicator for the wrong reason, so it starts empty
    // and is emptied again at the end.
    run("delete from RESCARD");
    // Has to be set before the window opens, since the indicators stay hidden without the
    // automatic query.
    environment.AutoQueryProfIndicators = TLocalAutoQueryMode::aqEnabled;
    seed(70, "C", QStringLiteral("WITH A TRIP"));
    seed(71, "C", QStringLiteral("WITHOUT A TRIP"));
    seed(72, "C", QStringLiteral("ONLY A CLOSED TRIP"));
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, AGENCY_LINKNO) values (701, 70, 0, 'Rome', 1)");
    // Status 1 is the closed trip and must not count, while status 0 on profile 70 does.
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, AGENCY_LINKNO) values (721, 72, 1, 'Oslo', 1)");
    WindowProbe *window = open(70);
    const auto *indicator = window->findChild<QPushButton *>(QStringLiteral("btnHasResCards"));
    // The window asks again at every load: an answer kept from the profile before would show here.
    const struct
    {
        // The moves alternate between a profile with an open trip and one without, so the
        // indicator has to turn off as well as on.
        qint64 profileNo;
        bool shown;
    } moves[] = {{70, true}, {71, false}, {70, true}, {72, false}, {70, true}};
    for (const auto &move : moves) {
        SCOPED_TRACE(move.profileNo);
        window->LoadRecordNo(move.profileNo);
        EXPECT_EQ(!indicator->isHidden(), move.shown);
    }
    run("delete from RESCARD");
}

TEST_F(ProfileHeader, screenshot_of_a_leisure_profiles_header)
{
    TdmProfileMandatoryClient rules(m_manager.get());
    GeneralTabSources sources;
    sources.rules = &rules;
    // The registry is shared, and this factory refers to the local `sources`. The plain factory is
    // therefore registered again at the end; the checks in between are EXPECTs, which let the test
    // run on to that line.
    ProfileTabRegistry::instance().Register(ProfileTabType::ptGeneral, [&sources](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfGenInfoDSP(parent);
        frame->SetSources(sources);
        return frame;
    });
    seed(60, "I", QStringLiteral("GARCIA/MARIA"),
         QStringLiteral(", LASTNAME, FIRSTNAME, COURTESYTITLE, SALUTATION, INTERFACEID, CREATIONDATE"),
         QStringLiteral(", 'Garcia', 'Maria', 'Ms', 'Dear Maria', 'GARCIA01', '2025-03-04'"));
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, AGENCY_LINKNO) "
        "values (601, 60, '12 Harbour Road', 'Springfield', 'IL', '62701', 'USA', 1)");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (60, 1, 601, 1)");
    seedComm(61, 60, 2, "Home", "(217) 555-0142");
    seedComm(62, 60, 2, "Mobile", "(217) 555-0199");
    seedComm(63, 60, 3, nullptr, "maria.garcia@example.com");
    seedComm(64, 60, 5, nullptr, "facebook.com/maria.garcia", 1);
    WindowProbe *window = open(60);
    window->vouchers = Currency::fromCents(12550);
    // The balance was set after the window had loaded, so the header is filled again to show it:
    // 12550 cents are 125.50.
    window->LoadPreviewPanel();
    window->resize(1000, 600);
    window->show();
    window->Header()->ArrangeHeader();
    EXPECT_EQ(text(window, QStringLiteral("lbAddr2")), QStringLiteral("12 Harbour Road"));
    EXPECT_EQ(text(window, QStringLiteral("lblVoucherBalanceValue")), QStringLiteral("125.50"));
    EXPECT_EQ(text(window, QStringLiteral("lblSalutationValue")), QStringLiteral("Dear Maria"));
    EXPECT_EQ(text(window, QStringLiteral("lblCommDesc4")), QStringLiteral("Facebook:"));
    // Taken after the header is arranged and its texts are checked, so the picture shows the final
    // layout.
    saveScreenshot(window->Header(), QStringLiteral("profile-header-leisure"));

    // A click on the salutation goes to its edit on the General tab.
    window->GoToTab(ProfileTabType::ptRemarks);
    QTest::mouseClick(window->findChild<QLabel *>(QStringLiteral("lblSalutationValue")), Qt::LeftButton);
    EXPECT_EQ(window->Notebook()->currentWidget(), window->TabFrame(ProfileTabType::ptGeneral)->parentWidget());
    ProfileTabRegistry::instance().Register(ProfileTabType::ptGeneral,
                                            [](QWidget *parent) { return new PlainFrame(parent); });
}
