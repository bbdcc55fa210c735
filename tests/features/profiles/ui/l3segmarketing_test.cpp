/*
 * Exercises the level-3 profile filter frames against a real database and session cache. SetUp
 * fills the tables with a small known data set, and the tests then create frames, operate their
 * controls and check the results. Most round trips run from controls to a query buffer, through a
 * stream into a second buffer, and from there into a fresh frame. The last test goes one step
 * further, turning the streamed buffer into SQL and running it against stored profiles. Tests
 * share the fixture's cache, so access rights or tables must be changed before the frame that
 * should reflect them is created.
 */
#include "features/profiles/ui/tfrl3proffilterlumrseg.h"
#include "features/profiles/ui/tfrl3proffiltermarketing.h"
#include "features/profiles/ui/tfrl3proffiltermorefields.h"
#include "features/profiles/ui/tfrl3proffilterzrd.h"

#include "features/profiles/ui/markrzchecklistboxlist.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/profiles/server/morefieldtabsql.h"
#include "features/profiles/server/zrdfieldstabsql.h"
#include "features/query/sql/sqlgenerator.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/hyperlabel.h"
#include "ui/opcombochecklist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "server/loadagencysettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

// This number is used both for the VELOR_SETTINGS row and for startSession, so the edition written
// in SetUp belongs to the agency that logs in.
constexpr qint64 L3sAgency = 3;
constexpr int L3sEdition = 18; // an edition whose partner gives segments

// Flattens the two-level tree into lines that can be compared in one go. An included C1A under
// CAT1 gives "CAT1", "  C1A"; an excluded C3B gives "  -C3B". The order is that of the tree, so a
// comparison checks the order too.
QStringList l3sTreeLines(const QTreeWidget &tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *category = tree.topLevelItem(i);
        lines << category->text(0).trimmed();
        for (int k = 0; k < category->childCount(); ++k) {
            // An excluded code is drawn with image 0.
            const QTreeWidgetItem *code = category->child(k);
            // An item without data for this role also gives 0 from toInt, and so would be listed
            // as excluded.
            const bool excluded = code->data(0, MarketingImageIndexRole).toInt() == 0;
            lines << (excluded ? QStringLiteral("  -") : QStringLiteral("  ")) + code->text(0).trimmed();
        }
    }
    return lines;
}

} // namespace

/**
 * The level-3 segmentation, marketing, more-fields and back-office fields tabs
 * on the cache of a real session: the segment codes of the database's edition,
 * five marketing categories and four more-field categories.
 */
class L3SegMarketingTest : public CacheSessionFixture
{
protected:
    // Rows are written before the session starts and the agency settings load, and the cache is
    // built last. Moving the inserts below that point risks a session that knows nothing of the
    // edition or the categories.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        // Rows that link to others go before the rows they point at: marketing codes before their
        // categories, more-field values and items before MOREFIELDCAT. PROFMOREFIELD also links to
        // PROFILE, so it is emptied before the profiles below are deleted.
        for (const char *table : {"PRIVLABELSEGCODES", "PROFILEMARKETING", "MARKETINGCODE", "MARKETINGCATEGORY",
                                  "PROFMOREFIELD", "MOREFIELDITEM", "MOREFIELDCAT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The numbers 8001 to 8009 are reserved for these tests; profilesFound limits its search
        // to the same range.
        run(QStringLiteral("delete from PROFILE where PROFILENO between 8001 and 8009"));
        // Removing the row first keeps the insert from adding a second edition setting for the
        // same agency when an earlier run left one behind.
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO = %1 and FIELDNO = 2060").arg(L3sAgency));
        run(QStringLiteral("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) "
                           "values (%1, 2060, '2060', '%2')")
                .arg(L3sAgency)
                .arg(L3sEdition));
        // The segment numbers have gaps, so a list position (0, 1, 2) can't pass for a segment
        // number (4, 7, 9). The names are not in alphabetical order either, which shows that the
        // lists follow the numbers.
        for (const char *segment : {"(%1, 4, 'Luxury')", "(%1, 7, 'Family')", "(%1, 9, 'Budget')"})
            run(QStringLiteral("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME) values ")
                + QString::fromLatin1(segment).arg(L3sEdition));
        // Code numbers are category times ten plus position: category 3 gets 30 (C3A) and 31
        // (C3B), and category 2 gets 20 and 21. The tests below look codes up by these numbers.
        for (int c = 1; c <= 5; ++c) {
            // The single arg call replaces all three %1 marks, so category 3 becomes (3, 'CAT3',
            // 3).
            run(QStringLiteral("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (%1, 'CAT%1', %1)")
                    .arg(c));
            for (int k = 0; k < 2; ++k)
                run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) "
                                   "values (%1, %2, 'C%2%3', %4)")
                        .arg(c * 10 + k)
                        .arg(c)
                        .arg(QChar(u'A' + k))
                        .arg(k + 1));
        }
        // Format 3 admits digits only.
        for (const char *cat : {"(1, 'DIET', 1, 20, 'Y')", "(2, 'SECRET', 1, 20, 'Y')", "(3, 'SEAT', 1, 10, 'Y')",
                                "(4, 'ROW', 3, 3, 'Y')"})
            run(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, ISACTIVE) "
                               "values ") + QLatin1String(cat));
        // WINDOW has a lower number than MIDDLE, so a list sorted by text can be told from one
        // sorted by item number.
        for (const char *item : {"(1, 3, 'AISLE')", "(2, 3, 'WINDOW')", "(3, 3, 'MIDDLE')"})
            run(QStringLiteral("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) values ")
                + QLatin1String(item));

        startSession(L3sAgency);
        // loadAgencySettings runs between grabbing and releasing the session's connection, so keep
        // these three calls together and in this order.
        m_session->GrabDatabaseConnection(QStringLiteral("Login"));
        loadAgencySettings(*m_session);
        m_session->ReleaseDatabaseConnection(true);
        // The private label number is static, shared by the whole process rather than held by this
        // fixture; TearDown sets it back to 0 so that later tests don't inherit edition 18.
        TLoginSecurity::SetMyPrivateLabelNo(L3sEdition);
        // The login is made by a function, which reads disableLists when it runs, not when the
        // cache is built. A test can therefore change the flag after SetUp, provided it clears the
        // cache so that the login is made again.
        m_cache = makeCache({{TKSCache::Item::MyLogin, [this] {
                                  auto login = std::make_unique<TLoginSecurity>();
                                  if (disableLists)
                                      login->SetDisabledMenuItemNames({QStringLiteral("USERDEFINEDFIELDS1")});
                                  return TKSCache::made<TLoginSecurity>(std::move(login));
                              }}});
    }

    void TearDown() override
    {
        CacheSessionFixture::TearDown();
        TLoginSecurity::SetMyPrivateLabelNo(0);
        // Without this delete, a later test using the same agency would still find edition 18 in
        // its settings.
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO = %1 and FIELDNO = 2060").arg(L3sAgency));
    }

    /// A query buffer as the level-3 profile form makes one: with the cache's marketing codes.
    std::unique_ptr<TProfManagerQueryL3Buffer> newBuffer()
    {
        // Reads from m_cache, so it can be called only once SetUp has built the cache.
        auto buffer = std::make_unique<TProfManagerQueryL3Buffer>();
        buffer->MarketingList().CopyFrom(&m_cache->dmMarketingCodes().MarketingList());
        buffer->SetMarketingCategories(&m_cache->dmMarketingCategories().MarketingCategories());
        return buffer;
    }

    template<typename Frame>
    std::unique_ptr<Frame> newFrame()
    {
        // A frame is ready for use only after DoOnCreateFrame. Its rows and lists follow the
        // access rights and tables as they stand at this call, which is why tests change those
        // first and then ask for a new frame.
        auto frame = std::make_unique<Frame>();
        frame->DoOnCreateFrame();
        return frame;
    }

    /// Controls -> buffer -> stream -> `kept` -> a fresh frame; answers the fresh frame.
    template<typename Frame>
    std::unique_ptr<Frame> throughStream(Frame &filled, TProfManagerQueryL3Buffer &kept)
    {
        // The controls are saved to a separate buffer, so whatever the caller finds in `kept` has
        // really passed through the stream and can't be left over from the save.
        auto first = newBuffer();
        filled.SaveToBuffer(*first);
        kept.LoadFromStream(first->SaveToStream());
        auto loaded = newFrame<Frame>();
        loaded->LoadFromBuffer(kept);
        // EXPECT is needed here because ASSERT returns without a value, which doesn't compile in a
        // function that returns a frame.
        EXPECT_FALSE(loaded->FilterChanged()) << "loading never marks the filter changed";
        return loaded;
    }

    // Reads the operator back so that a box that did not take it is reported here, rather than as
    // a puzzling failure later. ASSERT leaves only this helper; the calling test carries on after
    // the recorded failure.
    static void setOp(TFieldOpBox *box, TFieldOperation op)
    {
        box->SetFieldOp(op);
        ASSERT_EQ(box->GetFieldOp(), op);
    }

    // Keeps the order of the entries, so {4, 7} and {7, 4} compare as different.
    static QList<qint64> recNos(const TabValues::OpComboList &list)
    {
        QList<qint64> numbers;
        for (const auto &entry : list.entries)
            numbers << entry.recNo;
        return numbers;
    }

    // Runs the more-fields and back-office criteria of a buffer as one query and returns the
    // matching profile numbers. Conditions from both tabs go into the same Where part, so a
    // profile has to meet them all.
    static QList<qint64> profilesFound(TProfManagerQueryL3Buffer &buffer)
    {
        TKSPlusSQLGenerator g;
        g.Select().Add(QStringLiteral("P.PROFILENO"));
        g.From().Add(QStringLiteral("PROFILE P"));
        // The aliases P and MF tie the pieces together: P must match the From entry above, and the
        // join and the condition must be given the same MF.
        MoreFieldTabSql(buffer.tabMoreFields()).BuildFromJoin(g, QStringLiteral("P"), QStringLiteral("MF"), QString());
        MoreFieldTabSql(buffer.tabMoreFields()).BuildWhere(g, QStringLiteral("MF"));
        ZrdFieldsTabSql(buffer.tabZRDFields()).BuildWhere(g, QStringLiteral("P"));
        g.Where().Add(QStringLiteral("P.PROFILENO between 8001 and 8009"));
        // The statement text is read after Evaluate, once every part of the query has been added.
        g.Evaluate();
        FbTransaction t(database(), {.readOnly = true});
        FbStatement statement(database(), t, g.SQLText());
        statement.execute(t);
        QList<qint64> found;
        while (statement.next())
            found << statement.value(0).toLongLong();
        // The query asks for no order, so the numbers are sorted before they are compared with a
        // literal list. Duplicates are kept, and a profile returned twice by the join would show
        // up as a mismatch.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Read by the login maker in SetUp. Setting it has no effect on a login already in the cache
    // until ClearCache is called.
    bool disableLists = false;
};

// ---- segmentation

TEST_F(L3SegMarketingTest, SegmentsCheckedByNumberOrNameFollowEachOtherAndReachTheQueryAsNumbers)
{
    auto frame = newFrame<TfrL3ProfFilterLumrSeg>();
    EXPECT_EQ(frame->gbLumrSeg->title(), frame->EditionName() + QStringLiteral(" Segment"));
    EXPECT_EQ(frame->cbLumrSegNo->Items().texts(), (QStringList{"4", "7", "9"})) << "the blank entry is dropped";
    EXPECT_EQ(frame->cbMarkAsSegName->Items().texts(), (QStringList{"Luxury", "Family", "Budget"}));
    EXPECT_EQ(frame->fbLumrSeg->count(), 5);
    EXPECT_FALSE(frame->cbLumrSegNo->isEnabled()) << "no operator, no value";

    // The operator comes before the text: under foNoOp the value lists are locked, and it is the
    // operator that switches them to check-list mode.
    setOp(frame->fbLumrSeg, foInAny);
    EXPECT_TRUE(frame->cbLumrSegNo->isEnabled());
    EXPECT_EQ(frame->cbLumrSegNo->Mode(), TComboCheckMode::ccmCheckListComboBox);
    // The numbers are given in reverse on purpose. Segment 4 is Luxury and 9 is Budget, and the
    // names come out in list order, not in the order typed.
    frame->cbLumrSegNo->setText(QStringLiteral("9,4"));
    EXPECT_EQ(frame->cbLumrSegName->text(), QStringLiteral("Luxury,Budget")) << "in the lists' order";
    frame->cbLumrSegNo->setText(QString());
    EXPECT_EQ(frame->cbLumrSegName->text(), QString());
    frame->cbLumrSegNo->setText(QStringLiteral("4,7"));
    EXPECT_EQ(frame->cbLumrSegName->text(), QStringLiteral("Luxury,Family"));

    // The second group is driven the other way round, from name to number, and with a different
    // operator, so a mix-up between the groups would be noticed.
    setOp(frame->fbMarkAs, foNotInAny);
    frame->cbMarkAsSegName->setText(QStringLiteral("Budget"));
    EXPECT_EQ(frame->cbMarkAsSegNum->text(), QStringLiteral("9")) << "checking names fills the numbers";
    EXPECT_TRUE(frame->FilterChanged());

    auto kept = newBuffer();
    auto loaded = throughStream(*frame, *kept);
    const TLumrSegTabBuffer2 &tab = kept->tabLumrSeg();
    EXPECT_EQ(tab.lumrSegOp, foInAny);
    // The buffer holds segment numbers, not list positions; positions would have given {0, 1}
    // here.
    EXPECT_EQ(recNos(tab.lumrSegNo), (QList<qint64>{4, 7}));
    EXPECT_EQ(tab.markAsSegOp, foNotInAny);
    EXPECT_EQ(recNos(tab.markAsSegNum), QList<qint64>{9});
    EXPECT_EQ(loaded->fbLumrSeg->GetFieldOp(), foInAny);
    EXPECT_EQ(loaded->cbLumrSegNo->Mode(), TComboCheckMode::ccmCheckListComboBox);
    EXPECT_EQ(loaded->cbLumrSegNo->text(), QStringLiteral("4,7"));
    EXPECT_EQ(loaded->cbLumrSegName->text(), QStringLiteral("Luxury,Family"));
    EXPECT_EQ(loaded->fbMarkAs->GetFieldOp(), foNotInAny);
    EXPECT_EQ(loaded->cbMarkAsSegNum->text(), QStringLiteral("9"));
    EXPECT_EQ(loaded->cbMarkAsSegName->text(), QStringLiteral("Budget"));
}

TEST_F(L3SegMarketingTest, ABlankTestLocksAndEmptiesItsGroupAndLeavesOnlyTheOperator)
{
    // These three operators take no value. Each pass starts with a fresh frame, and the trace adds
    // the operator's number to any failure.
    for (TFieldOperation op : {foIsBlank, foIsNotBlank, foNoOp}) {
        SCOPED_TRACE(int(op));
        auto frame = newFrame<TfrL3ProfFilterLumrSeg>();
        setOp(frame->fbLumrSeg, foInAny);
        frame->cbLumrSegNo->setText(QStringLiteral("7"));
        // The second group is filled as a control: locking and emptying the first group must leave
        // it alone, both on the frame and after the stream.
        setOp(frame->fbMarkAs, foInAny);
        frame->cbMarkAsSegNum->setText(QStringLiteral("4"));

        // The change comes after a value was entered, so this checks that the old choice is thrown
        // away and not merely locked.
        setOp(frame->fbLumrSeg, op);
        EXPECT_FALSE(frame->cbLumrSegNo->isEnabled());
        EXPECT_FALSE(frame->cbLumrSegName->isEnabled());
        EXPECT_EQ(frame->cbLumrSegNo->text(), QString());
        EXPECT_EQ(frame->cbLumrSegName->text(), QString());
        EXPECT_EQ(frame->cbMarkAsSegName->text(), QStringLiteral("Luxury")) << "the other group keeps its choice";

        auto kept = newBuffer();
        auto loaded = throughStream(*frame, *kept);
        EXPECT_EQ(kept->tabLumrSeg().lumrSegOp, op);
        EXPECT_TRUE(kept->tabLumrSeg().lumrSegNo.entries.isEmpty());
        EXPECT_EQ(loaded->fbLumrSeg->GetFieldOp(), op);
        EXPECT_FALSE(loaded->cbLumrSegNo->isEnabled());
        EXPECT_EQ(loaded->cbMarkAsSegNum->text(), QStringLiteral("4"));
    }
}

TEST_F(L3SegMarketingTest, AnEditionWithoutSegmentCodesGivesFourEmptyLists)
{
    // The rows are removed before the frame is created, because that is when its lists are filled.
    run(QStringLiteral("delete from PRIVLABELSEGCODES"));
    auto frame = newFrame<TfrL3ProfFilterLumrSeg>();
    for (TOpComboCheckList *list : {frame->cbLumrSegNo, frame->cbLumrSegName, frame->cbMarkAsSegNum,
                                    frame->cbMarkAsSegName})
        EXPECT_EQ(list->Items().count(), 0) << list->objectName().toStdString();
}

// ---- marketing

TEST_F(L3SegMarketingTest, IncludedAndExcludedCodesComeBackWithTheirTreeAndClearingKeepsThePage)
{
    auto frame = newFrame<TfrL3ProfFilterMarketing>();
    ASSERT_EQ(frame->cbMarketing[0]->count(), 2);
    // A click steps a code to included (grayed), then to excluded (checked).
    frame->cbMarketing[0]->item(0)->setCheckState(Qt::PartiallyChecked);
    // Box 2, item 1 is the second code of the third category, number 31. Setting the state in code
    // raises the same itemChanged signal as a click would, and the frame follows it.
    frame->cbMarketing[2]->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(frame->FilterChanged());
    const QStringList tree = l3sTreeLines(*frame->tvMarketing);
    // Categories without a chosen code don't appear in the tree, so CAT2, CAT4 and CAT5 are
    // absent.
    EXPECT_EQ(tree, (QStringList{"CAT1", "  C1A", "CAT3", "  -C3B"}));

    auto kept = newBuffer();
    auto loaded = throughStream(*frame, *kept);
    // A code missing from the list also answers csNotChecked; the checks on 10 and 31 are the ones
    // that show the list is filled.
    const auto stateOf = [](TMarketingList &list, qint64 code) {
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i).CodeID == code)
                return list.Items(i).Checked;
        return TCheckedState::csNotChecked;
    };
    // The two enums don't line up by name: Qt::PartiallyChecked corresponds to csChecked
    // (included), and Qt::Checked to csExcluded.
    EXPECT_EQ(stateOf(kept->MarketingList(), 10), TCheckedState::csChecked);
    EXPECT_EQ(stateOf(kept->MarketingList(), 31), TCheckedState::csExcluded);
    EXPECT_EQ(stateOf(kept->MarketingList(), 11), TCheckedState::csNotChecked);
    EXPECT_EQ(loaded->cbMarketing[0]->item(0)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(loaded->cbMarketing[2]->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(l3sTreeLines(*loaded->tvMarketing), tree);

    // With the second page showing, the boxes no longer display the chosen codes of CAT1 and CAT3.
    // The reset must therefore clear the whole code list, not just what is on screen.
    loaded->btnDownClick();
    ASSERT_EQ(loaded->MarkOffset(), 4);
    loaded->ResetFrame();
    EXPECT_EQ(loaded->MarkOffset(), 4) << "clearing keeps the page";
    EXPECT_EQ(loaded->tvMarketing->topLevelItemCount(), 0);
    for (int i = 0; i < loaded->MarketingList().Count(); ++i)
        EXPECT_EQ(loaded->MarketingList().Items(i).Checked, TCheckedState::csNotChecked);
    // Paging back refills box 0 with CAT1, whose first code was included before the reset, so a
    // leftover state would show here.
    loaded->btnUpClick();
    EXPECT_EQ(loaded->cbMarketing[0]->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(L3SegMarketingTest, FiveCategoriesPageByRowsOfFour)
{
    auto frame = newFrame<TfrL3ProfFilterMarketing>();
    // Uses isHidden because this frame is never shown: isVisible would be false for every child,
    // while isHidden tells whether the box itself was hidden.
    const auto shown = [&frame] {
        QStringList labels;
        for (int i = 0; i < 8; ++i)
            if (!frame->cbMarketing[std::size_t(i)]->isHidden())
                labels << frame->lbMarketing[std::size_t(i)]->text();
        return labels;
    };
    EXPECT_EQ(shown(), (QStringList{"CAT1", "CAT2", "CAT3", "CAT4", "CAT5"}));
    // Index 5 lies past the five categories, so its label carries the placeholder text while its
    // box stays hidden.
    EXPECT_EQ(frame->lbMarketing[5]->text(), QStringLiteral("User Definable"));
    frame->btnUpClick();
    EXPECT_EQ(frame->MarkOffset(), 0) << "nothing above the first row";
    frame->btnDownClick();
    // There are eight boxes in rows of four, and a page step moves by one row. At offset 4, box 0
    // shows the fifth category and the other seven have nothing to show.
    EXPECT_EQ(frame->MarkOffset(), 4);
    EXPECT_EQ(shown(), QStringList{"CAT5"});
    EXPECT_EQ(frame->cbMarketing[0]->item(0)->text(), QStringLiteral("C5A"));
    frame->btnDownClick();
    EXPECT_EQ(frame->MarkOffset(), 4) << "no category beyond the shown row";
    frame->btnUpClick();
    EXPECT_EQ(shown().first(), QStringLiteral("CAT1"));
}

TEST_F(L3SegMarketingTest, PopupCommandsActOnTheListLastPressed)
{
    auto frame = newFrame<TfrL3ProfFilterMarketing>();
    // The frame needs a real size and must be on screen, so that the list has room below its two
    // items for the mouse press.
    frame->resize(900, 500);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->ExcludeAll1Click();
    EXPECT_EQ(frame->tvMarketing->topLevelItemCount(), 0) << "no list pressed yet";
    EXPECT_FALSE(frame->FilterChanged());

    TMarkRzCheckListBox *second = frame->cbMarketing[1];
    // Pressed below its items, so that no code changes.
    QTest::mousePress(second->viewport(), Qt::LeftButton, {}, QPoint(4, second->viewport()->height() - 3));
    QTest::mouseRelease(second->viewport(), Qt::LeftButton, {}, QPoint(4, second->viewport()->height() - 3));
    // The press is what selects the target list; the popup commands below act on it, so nothing
    // after this is meaningful if it fails.
    ASSERT_EQ(frame->FocusedBox(), second);
    const auto states = [second] {
        QList<int> out;
        for (int i = 0; i < second->count(); ++i)
            out << int(second->item(i)->checkState());
        return out;
    };
    // `before` and `after` are the states of codes 20 and 21, and `codeState` is what the frame's
    // list must then hold for code 20. Toggling moves each item one step along the click cycle:
    // excluded becomes unchecked, and included becomes excluded.
    const struct
    {
        const char *command;
        QList<int> before;
        QList<int> after;
        TCheckedState codeState;
    } steps[] = {
        {"ExcludeAll1", {Qt::Unchecked, Qt::Unchecked}, {Qt::Checked, Qt::Checked}, TCheckedState::csExcluded},
        {"ToggleAll1", {Qt::Checked, Qt::PartiallyChecked}, {Qt::Unchecked, Qt::Checked}, TCheckedState::csNotChecked},
        {"SelectAll1", {Qt::Unchecked, Qt::Unchecked}, {Qt::PartiallyChecked, Qt::PartiallyChecked},
         TCheckedState::csChecked},
        {"UnselectAll1", {Qt::PartiallyChecked, Qt::Checked}, {Qt::Unchecked, Qt::Unchecked},
         TCheckedState::csNotChecked},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.command);
        {
            // Signals are blocked while the starting states are set, so the frame's code list
            // still holds the previous step's result. As each step expects a different codeState
            // from the one before, it is the command that must write it. The block ends before the
            // action is triggered.
            const QSignalBlocker quiet(second);
            for (int i = 0; i < second->count(); ++i)
                second->item(i)->setCheckState(Qt::CheckState(s.before.at(i)));
        }
        // The actions are found by object name, so renaming one in the frame breaks this lookup.
        QAction *action = frame->pmMarketing->findChild<QAction *>(QLatin1String(s.command));
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(states(), s.after);
        for (int i = 0; i < frame->MarketingList().Count(); ++i) {
            const TMarketingCode &code = frame->MarketingList().Items(i);
            if (code.CodeID == 20) {
                EXPECT_EQ(code.Checked, s.codeState);
            }
        }
    }
    frame->ExcludeAll1Click();
    EXPECT_EQ(l3sTreeLines(*frame->tvMarketing), (QStringList{"CAT2", "  -C2A", "  -C2B"}));
    EXPECT_EQ(frame->cbMarketing[0]->item(0)->checkState(), Qt::Unchecked) << "other lists untouched";
}

// ---- more fields

TEST_F(L3SegMarketingTest, MoreFieldRowsFollowTheLoginsAccessAndKeepTheirCategoryNumbers)
{
    // This refers to the cache's own categories, so a change of access affects frames created
    // afterwards. Empty access removes a category's row altogether, whereas read access alone
    // keeps the row but locks it.
    TMoreFieldsCats &cats = m_cache->dmMoreFieldCats().MoreFieldCats();
    cats.GetMoreFieldCatByCategoryNo(2)->SetAccess({});
    cats.GetMoreFieldCatByCategoryNo(4)->SetAccess(TSecAccessType::atRead);

    auto frame = newFrame<TfrL3ProfFilterMoreFields>();
    // Row positions and category numbers now differ: rows 0, 1 and 2 are categories 1, 3 and 4.
    // The labels show the category number, not the position.
    ASSERT_EQ(frame->mfMoreFields->Count(), 3);
    EXPECT_EQ(frame->mfMoreFields->Labels(0)->text(), QStringLiteral("1. DIET"));
    EXPECT_EQ(frame->mfMoreFields->Labels(1)->text(), QStringLiteral("3. SEAT"));
    EXPECT_EQ(frame->mfMoreFields->Labels(2)->text(), QStringLiteral("4. ROW"));
    EXPECT_FALSE(frame->mfMoreFields->FieldOpBoxes(2)->isEnabled()) << "read, not write";
    EXPECT_FALSE(frame->mfMoreFields->ComboBoxes(2)->isEnabled());
    EXPECT_TRUE(frame->mfMoreFields->FieldOpBoxes(1)->isEnabled());

    TOpComboCheckList *seat = frame->mfMoreFields->ComboBoxes(1);
    // Sorted by text: MIDDLE, item 3, comes before WINDOW, item 2.
    EXPECT_EQ(seat->Items().texts(), (QStringList{"AISLE", "MIDDLE", "WINDOW"}));
    EXPECT_EQ(seat->MaxLength(), 10);
    setOp(frame->mfMoreFields->FieldOpBoxes(1), foEqual);
    EXPECT_TRUE(seat->isEnabled());
    seat->setText(QStringLiteral("AISLE"));
    setOp(frame->mfMoreFields->FieldOpBoxes(1), foInAny);
    EXPECT_EQ(seat->Mode(), TComboCheckMode::ccmCheckListComboBox);
    // The category's limit applies to one value. "AISLE,WINDOW" has 12 characters and would be cut
    // if the limit of 10 stayed in force.
    EXPECT_EQ(seat->MaxLength(), 0) << "several values lift the limit";
    EXPECT_EQ(seat->text(), QStringLiteral("AISLE")) << "a one-value to many-value switch keeps the text";
    seat->setText(QStringLiteral("AISLE,WINDOW"));
    setOp(frame->mfMoreFields->FieldOpBoxes(0), foContains);
    frame->mfMoreFields->ComboBoxes(0)->setText(QStringLiteral("VEG"));
    EXPECT_TRUE(frame->FilterChanged());

    auto kept = newBuffer();
    auto loaded = throughStream(*frame, *kept);
    const QList<TMoreFieldTabBuffer2::Row> &entries = kept->tabMoreFields().rows;
    // The buffer has an entry for each of the four categories although the frame shows three rows,
    // so SEAT is row 1 on the frame but entry 2 here.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].op, foContains);
    EXPECT_EQ(entries[0].text, QStringLiteral("VEG"));
    EXPECT_EQ(entries[1].op, foNoOp) << "the unreadable category keeps its own entry";
    EXPECT_EQ(entries[2].op, foInAny);
    EXPECT_EQ(entries[2].text, QStringLiteral("AISLE,WINDOW"));
    EXPECT_EQ(loaded->mfMoreFields->FieldOpBoxes(1)->GetFieldOp(), foInAny);
    EXPECT_EQ(loaded->mfMoreFields->ComboBoxes(1)->Mode(), TComboCheckMode::ccmCheckListComboBox);
    EXPECT_EQ(loaded->mfMoreFields->ComboBoxes(1)->text(), QStringLiteral("AISLE,WINDOW"));
    EXPECT_EQ(loaded->mfMoreFields->ComboBoxes(0)->text(), QStringLiteral("VEG"));

    // A login that reads every category finds each value under its own category, none under SECRET.
    cats.GetMoreFieldCatByCategoryNo(2)->SetAccess(TSecAccessType::atRead | TSecAccessType::atWrite);
    // A new frame is needed because the rows are settled at creation. SECRET now takes row 1, and
    // SEAT moves to row 2.
    auto everything = newFrame<TfrL3ProfFilterMoreFields>();
    ASSERT_EQ(everything->mfMoreFields->Count(), 4);
    everything->LoadFromBuffer(*kept);
    // Loading by row position would have put the seat values here, under SECRET.
    EXPECT_EQ(everything->mfMoreFields->FieldOpBoxes(1)->GetFieldOp(), foNoOp);
    EXPECT_EQ(everything->mfMoreFields->ComboBoxes(1)->text(), QString());
    EXPECT_EQ(everything->mfMoreFields->ComboBoxes(2)->text(), QStringLiteral("AISLE,WINDOW"));

    // And the other way: a filter written with SECRET readable loses only SECRET for a narrower login.
    setOp(everything->mfMoreFields->FieldOpBoxes(1), foEqual);
    everything->mfMoreFields->ComboBoxes(1)->setText(QStringLiteral("HUSH"));
    auto wide = newBuffer();
    everything->SaveToBuffer(*wide);
    // Access is withdrawn after the save, so the buffer still carries HUSH while the narrower
    // frame has no row for it. SEAT is at row 1 again and must not pick up the SECRET value.
    cats.GetMoreFieldCatByCategoryNo(2)->SetAccess({});
    auto narrow = newFrame<TfrL3ProfFilterMoreFields>();
    narrow->LoadFromBuffer(*wide);
    EXPECT_EQ(narrow->mfMoreFields->ComboBoxes(1)->text(), QStringLiteral("AISLE,WINDOW"));
    EXPECT_EQ(narrow->mfMoreFields->FieldOpBoxes(0)->GetFieldOp(), foContains);
}

TEST_F(L3SegMarketingTest, MoreFieldValuesFollowTheirOperatorAndTheCategoryFormat)
{
    auto frame = newFrame<TfrL3ProfFilterMoreFields>();
    ASSERT_EQ(frame->mfMoreFields->Count(), 4);
    // With no access withdrawn, row 3 is category 4, ROW, which takes digits and at most 3
    // characters.
    TOpComboCheckList *row = frame->mfMoreFields->ComboBoxes(3);
    setOp(frame->mfMoreFields->FieldOpBoxes(3), foEqual);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    row->setFocus();
    // Keys arrive one at a time, so the letter is refused on its own and both digits stay. The
    // setText below hands over the whole text at once and tests the length limit instead.
    QTest::keyClicks(row, QStringLiteral("1a2"));
    EXPECT_EQ(row->text(), QStringLiteral("12")) << "a letter in a numbers-only category is refused";
    row->setText(QStringLiteral("12345"));
    EXPECT_EQ(row->text(), QStringLiteral("123")) << "cut to the category's length";

    setOp(frame->mfMoreFields->FieldOpBoxes(3), foIsBlank);
    EXPECT_EQ(row->text(), QString());
    EXPECT_FALSE(row->isEnabled());
    auto kept = newBuffer();
    frame->SaveToBuffer(*kept);
    EXPECT_EQ(kept->tabMoreFields().rows[3].op, foIsBlank);
    EXPECT_EQ(kept->tabMoreFields().rows[3].text, QString());

    // Resetting must also clear the changed mark that the edits above have set, not just the
    // operator.
    frame->ResetFrame();
    EXPECT_EQ(frame->mfMoreFields->FieldOpBoxes(3)->GetFieldOp(), foNoOp);
    EXPECT_FALSE(frame->FilterChanged());
}

TEST_F(L3SegMarketingTest, ARowCaptionReachesTheListEditorUnlessTheLoginMayNotEditLists)
{
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        disableLists = disabled;
        // Drops the cached login so that the next one is made with the new value of disableLists.
        m_cache->ClearCache();
        THyperControler lists;
        QStringList asked;
        lists.SetOnMasterLabelClick([&asked](THyperLabel *, QStringList &buffer, bool &) { asked << buffer.join(u' '); });
        m_cache->SethcUserDefine(&lists);
        auto frame = newFrame<TfrL3ProfFilterMoreFields>();
        // All four categories are readable here, so label 2 is SEAT, category 3. That number leads
        // the text passed to the controller: "3 dMoreFieldItems".
        frame->mfMoreFields->Labels(2)->Click();
        EXPECT_EQ(asked, disabled ? QStringList() : QStringList{"3 dMoreFieldItems"});
        // The controller is local to this pass of the loop, so the cache must let go of its
        // address before it is destroyed.
        m_cache->SethcUserDefine(nullptr);
    }
}

// ---- back-office marketing fields

TEST_F(L3SegMarketingTest, BackOfficeFieldsComeBackAndLockWithoutAValueOperator)
{
    auto frame = newFrame<TfrL3ProfFilterZRD>();
    const auto ops = frame->OpBoxes();
    const auto edits = frame->Edits();
    for (QLineEdit *edit : edits)
        EXPECT_TRUE(edit->isReadOnly()) << "no operator, no text";

    // One row per back-office field, in the order of OpBoxes, Edits and the buffer's own fields.
    // The operators that take no value expect empty text after the round trip.
    const struct
    {
        TFieldOperation op;
        const char *typed;
        const char *kept;
    } fields[] = {{foEqual, "TRAVEL", "TRAVEL"}, {foNoOp, "", ""},           {foIsNotBlank, "", ""},
                  {foContains, "ABC", "ABC"},    {foStartsWith, "WIN", "WIN"}, {foIsBlank, "", ""}};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        setOp(ops[i], fields[i].op);
        // QLineEdit::setText also works on a read-only edit, so this check is what keeps text out
        // of the locked fields.
        if (!edits[i]->isReadOnly())
            edits[i]->setText(QLatin1String(fields[i].typed));
    }
    // Back to the blank operator: the typed text goes.
    setOp(ops[1], foStartsWith);
    edits[1]->setText(QStringLiteral("GONE"));
    // Besides testing the clearing, this puts field 1 back to the operator the table expects,
    // which the comparison loop below relies on.
    setOp(ops[1], foNoOp);
    EXPECT_TRUE(edits[1]->isReadOnly());
    EXPECT_EQ(edits[1]->text(), QString());

    auto kept = newBuffer();
    auto loaded = throughStream(*frame, *kept);
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept->tabZRDFields().fields[i].op, fields[i].op);
        EXPECT_EQ(kept->tabZRDFields().fields[i].text, QLatin1String(fields[i].kept));
        EXPECT_EQ(loaded->OpBoxes()[i]->GetFieldOp(), fields[i].op);
        EXPECT_EQ(loaded->Edits()[i]->text(), QLatin1String(fields[i].kept));
        EXPECT_EQ(loaded->Edits()[i]->isReadOnly(), TfrBaseL3Filter::TakesNoValue(fields[i].op));
    }
    setOp(loaded->fbNotes, foIsNotBlank);
    EXPECT_EQ(loaded->edNotes->text(), QString()) << "a blank test throws the text away";
    EXPECT_TRUE(loaded->edNotes->isReadOnly());
}

// ---- on the database

TEST_F(L3SegMarketingTest, MoreFieldAndBackOfficeCriteriaFindTheProfilesTheyDescribe)
{
    // The notes are chosen so that each condition on notes also matches someone without the right
    // seat: Ann and Bob mention golf, and Cat has none. The profiles belong to agency 1 rather
    // than the session's agency 3; profilesFound adds no agency condition of its own.
    for (const char *profile : {"(8001, 'I', 'Ann', 'likes golf', 1)", "(8002, 'I', 'Bob', 'golf and ski', 1)",
                                "(8003, 'I', 'Cat', null, 1)"})
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NOTES, AGENCY_LINKNO) values ")
            + QLatin1String(profile));
    // SECRET (category 2) holds AISLE for Ann: a filter on SEAT must not see it.
    for (const char *value : {"(1, 3, 'AISLE', 8002)", "(2, 2, 'AISLE', 8001)", "(3, 3, 'WINDOW', 8003)"})
        run(QStringLiteral("insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, FIELDVALUE, "
                           "PROFILE_LINKNO, AGENCY_LINKNO) values ")
            + QString::fromLatin1(value).replace(u')', QStringLiteral(", 1)")));
    // With SECRET out of the way, row 1 of the frame is SEAT. The query must still compare the
    // category, or Ann's AISLE under SECRET would match.
    m_cache->dmMoreFieldCats().MoreFieldCats().GetMoreFieldCatByCategoryNo(2)->SetAccess({});

    auto moreFields = newFrame<TfrL3ProfFilterMoreFields>();
    setOp(moreFields->mfMoreFields->FieldOpBoxes(1), foEqual);
    moreFields->mfMoreFields->ComboBoxes(1)->setText(QStringLiteral("AISLE"));
    auto zrd = newFrame<TfrL3ProfFilterZRD>();

    // Bob alone has AISLE under SEAT. Notes containing golf would also fit Ann, and blank notes
    // fit Cat, but neither has that seat, so the last case finds nobody. This shows that the two
    // tabs narrow each other.
    const struct
    {
        const char *label;
        TFieldOperation notesOp;
        const char *notes;
        QList<qint64> found;
    } cases[] = {{"seat alone", foNoOp, "", {8002}},
                 {"and notes containing golf", foContains, "golf", {8002}},
                 {"and notes not blank", foIsNotBlank, "", {8002}},
                 {"and notes blank", foIsBlank, "", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The same frame serves all the cases, so the operator is set before the text on each
        // pass, and the text is overwritten even when it is empty.
        setOp(zrd->fbNotes, c.notesOp);
        zrd->edNotes->setText(QLatin1String(c.notes));
        // Both frames save into one buffer, each filling its own tab. The query is then built from
        // the streamed copy, so a criterion lost in the stream would change the profiles found.
        auto kept = newBuffer();
        moreFields->SaveToBuffer(*kept);
        zrd->SaveToBuffer(*kept);
        auto streamed = newBuffer();
        streamed->LoadFromStream(kept->SaveToStream());
        EXPECT_EQ(profilesFound(*streamed), c.found);
    }
}
