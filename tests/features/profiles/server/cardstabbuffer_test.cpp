/*
 * Checks how the cards tab of a profile query turns into SQL, summary lines, saved view rows and a
 * stream. cardSQLOf gives the tab's raw FROM and WHERE items for text comparison, while
 * CardsBuffer and CardsManagerServer wrap the same tab as a small manager that runs real queries.
 * A filter travels as the stream cardsTabNumberFilter writes: CardsSearchTest puts it in
 * FilesLevel1, runs the level 1 query and reads the keys back with cardKeysOf. The fixture's rows
 * are enciphered with a session's own key, so a search can compare their digits.
 */
#include "features/profiles/server/cardstabsql.h"
#include "features/query/server/tdmmanagerserver.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/tcollist.h"
#include "server/servermodulefixture.h"
#include "features/query/server/onetabbuffer.h"
#include "features/query/server/stubmanagerserver.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString CardsTabNumber = QStringLiteral("4111111111111111");

// BuildFromJoin3 brings its own conditions, so BuildWhere follows BuildFromJoin1 alone and has to
// get the same P and CC aliases. Evaluate is left out, which makes the result a text to search for
// fragments and not a complete statement.
QString cardSQLOf(const TCardsTabBuffer2 &tab, bool join3 = false, bool force = false)
{
    TKSPlusSQLGenerator g;
    g.Select().Add(QStringLiteral("P.PROFILENO"));
    g.From().Add(QStringLiteral("PROFILE P"));
    if (join3) {
        CardsTabSql(tab).BuildFromJoin3(g, QStringLiteral("P"), QStringLiteral("CCPP"), QStringLiteral("CC"), force);
    } else {
        CardsTabSql(tab).BuildFromJoin1(g, QStringLiteral("P"), QStringLiteral("CCPP"), QStringLiteral("CC"), force);
        CardsTabSql(tab).BuildWhere(g, QStringLiteral("P"), QStringLiteral("CC"));
    }
    // The items as the tab wrote them, before the join optimizer orders them.
    return g.From().Items().join(u' ') + QStringLiteral(" WHERE ") + g.Where().Items().join(QStringLiteral(" AND "));
}

/// A profile manager whose filter is the cards tab alone.
class CardsBuffer : public OneTabBuffer<TCardsTabBuffer2>
{
public:
    // The lambda works on the tab it is handed, not on the cards member, which is bound after the
    // base class has been constructed.
    CardsBuffer()
        : OneTabBuffer(omtProfile, QStringLiteral("P.PROFILENO"), QStringLiteral("DISTINCT P.PROFILENO"),
                       [](TCardsTabBuffer2 &cards, TKSPlusSQLGenerator &g, bool) {
                           g.From().Add(QStringLiteral("PROFILE P"));
                           // Excluding needs a test over all cards of a profile: a plain join
                           // would still return the profile through another card that does not
                           // match. BuildFromJoin3 writes that test as NOT EXISTS, so BuildWhere
                           // is left out.
                           if (cards.HasExcludeFilters()) {
                               CardsTabSql(cards).BuildFromJoin3(g, QStringLiteral("P"), QStringLiteral("CCPP"),
                                                    QStringLiteral("CC"), false);
                           } else {
                               CardsTabSql(cards).BuildFromJoin1(g, QStringLiteral("P"), QStringLiteral("CCPP"),
                                                    QStringLiteral("CC"), false);
                               CardsTabSql(cards).BuildWhere(g, QStringLiteral("P"), QStringLiteral("CC"));
                           }
                       })
    {
    }
    // Refers to the base class's tab and owns nothing, so a change made through cards is what
    // SaveToStream writes.
    TCardsTabBuffer2 &cards = tab;
};

// The few overrides that a level 1 query over profiles needs here. CreateQueryBuffer has to return
// the buffer type that cardsTabNumberFilter saves with, since the stream written by one is read
// into the other.
class CardsManagerServer : public TdmManagerServer
{
protected:
    TOriginalManagerType GetOriginalManagerType() const override { return omtProfile; }
    TManagerOverride GetManagerOverride() const override { return moProfile; }
    std::unique_ptr<TColList> CreateColumnList() override { return std::make_unique<stubmanager::StubColumns>(); }
    std::unique_ptr<ManagerSqlBuffer> CreateQueryBuffer() override { return std::make_unique<CardsBuffer>(); }
    void BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *, QStringList &sql) override
    {
        // Evaluate comes first because it assembles the statement that SQL() returns. The single
        // selected column is PROFILENO, so ORDER BY 1 gives ascending keys and a test can compare
        // {101, 102} without sorting.
        g.Evaluate();
        sql = g.SQL();
        sql << QStringLiteral("ORDER BY 1");
    }
    QString GetMainTableName() const override { return QStringLiteral("PROFILE"); }
    QString GetKeyFieldName() const override { return QStringLiteral("PROFILENO"); }
};

// Builds the filter in a throwaway buffer and returns its bytes. The typed text goes in as it is,
// dashes or mask included; filter type 1 means that the profile does have such a card.
QByteArray cardsTabNumberFilter(const QString &typed, TFieldOperation op = foEqual, int filterType = 1)
{
    CardsBuffer buffer;
    buffer.cards.cbMainFilterType.value = filterType;
    buffer.cards.fbCardNumber.op = op;
    buffer.cards.edCardNumber.text = typed;
    return buffer.SaveToStream();
}

// Leaves the cursor past the last row and keeps the order of the rows, so the result is only as
// ordered as the query behind it.
QList<qint64> cardKeysOf(DataSet &rows)
{
    QList<qint64> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    return keys;
}

} // namespace

// One tab is switched between filter types to show that the type picks the SQL form. Type 1 joins
// a single card per profile by its lowest matching CCNO: a profile with VI cards 5 and 8 joins
// card 5 and appears once. Type 2 asks with NOT EXISTS instead.
TEST(CardsTabBufferTest, sub_select_forms_for_does_have_and_does_not_have)
{
    TCardsTabBuffer2 tab(nullptr);
    tab.cbMainFilterType.value = 1;
    tab.fbCardCode.op = foEqual;
    tab.cbCardCode.Add(QStringLiteral("VI"));
    const QString has = cardSQLOf(tab, true);
    EXPECT_TRUE(has.contains(QStringLiteral(
        "LEFT JOIN CC CC ON P.PROFILENO=CC.PROFILE_LINKNO AND CC.CCNO=(SELECT MIN(M_CC.CCNO)+0 FROM CC M_CC WHERE "
        "M_CC.PROFILE_LINKNO=P.PROFILENO AND UPPER(M_CC.CARDCODE)='VI')")))
        << has.toStdString();
    // A left join keeps profiles without a match and leaves their CCNO null; null+0>0 is not true,
    // so this condition drops them.
    EXPECT_TRUE(has.contains(QStringLiteral("CC.CCNO+0>0")));

    tab.cbMainFilterType.value = 2;
    const QString hasNot = cardSQLOf(tab, true);
    // Two subqueries are expected because a card can hang on the profile itself or on one of its
    // passengers; the M_CCPP condition ties the second kind to the same profile.
    EXPECT_EQ(hasNot.count(QStringLiteral("NOT EXISTS (")), 2) << hasNot.toStdString();
    EXPECT_TRUE(hasNot.contains(QStringLiteral("M_CCPP.PROFILE_LINKNO=P.PROFILENO")));
    EXPECT_FALSE(hasNot.contains(QStringLiteral("CC.CCNO+0>0")));
    EXPECT_FALSE(tab.GetHasInvalidFieldOp());
    // The operator alone makes the tab invalid, as no limit has been entered. Equal on the card
    // code has just passed under the same filter type.
    tab.fbCardLimit.op = foNotEqual;
    EXPECT_TRUE(tab.GetHasInvalidFieldOp());
}

// The ways out of the tab treat the card number differently: the summary and the saved view carry
// the masked form, while the stream gives back the text as typed. The number is entered with
// spaces, so an unmasked copy would show up as 1111 1111.
TEST(CardsTabBufferTest, summary_and_saved_view_keep_a_whole_number_masked_the_stream_round_trips)
{
    CardsBuffer buffer;
    TCardsTabBuffer2 &tab = buffer.cards;
    tab.cbMainFilterType.value = 1;
    tab.fbCardType.op = foInAny;
    tab.cbCardType.Add(QStringLiteral("Credit Card"), 0);
    tab.cbCardType.Add(QStringLiteral("Frequent Flyer"), 1);
    tab.fbCardNumber.op = foEqual;
    tab.edCardNumber.text = QStringLiteral("4111 1111 1111 1111");
    SummaryLines lines;
    tab.FiltersToStrings(lines, false);
    const QString summary = lines.texts().join(u'\n');
    EXPECT_TRUE(summary.contains(QStringLiteral("Cards Filter Type: Does Have Card Records with the following criteria")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Card Type Is Equal to Any [Credit Card,Frequent Flyer]")));
    EXPECT_FALSE(summary.contains(QStringLiteral("1111 1111"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(MaskWithTypeShort(CardsTabNumber, {})));

    DataSet controls;
    stubmanager::CreateControls(controls);
    tab.SaveControlsToDataSet(controls, 7);
    // Records that a row with CONTROLID 12004 was seen; without it the mask check would also pass
    // if the number had not been saved at all.
    bool numberRow = false;
    for (controls.first(); !controls.eof(); controls.next()) {
        EXPECT_FALSE(controls.fieldByName(QStringLiteral("TEXTVALUE")).asString().contains(QStringLiteral("1111 1111")));
        numberRow = numberRow || controls.fieldByName(QStringLiteral("CONTROLID")).asInteger() == 12004;
    }
    EXPECT_TRUE(numberRow);
    // The loop above ended past the last row, and the read below starts from the current one.
    controls.first();
    CardsBuffer reread;
    reread.cards.ReadControlsFromDataSet(controls);
    EXPECT_EQ(reread.cards.cbCardType.Text(), QStringLiteral("Credit Card,Frequent Flyer"));
    // The full digits cannot come back from a saved view, so the reread filter holds the masked
    // form while its operator is unchanged.
    EXPECT_EQ(reread.cards.edCardNumber.text, MaskWithTypeShort(CardsTabNumber, {}));
    EXPECT_EQ(reread.cards.fbCardNumber.op, foEqual);

    const QByteArray stream = buffer.SaveToStream();
    CardsBuffer copy;
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.cards.edCardNumber.text, tab.edCardNumber.text);
    EXPECT_EQ(copy.cards.cbCardType.Text(), tab.cbCardType.Text());
    // Saving the copy again must give identical bytes, which also covers saved fields that are not
    // compared one by one.
    EXPECT_EQ(copy.SaveToStream(), stream);

    // An untouched tab writes no rows, so a saved view holds nothing for a tab without criteria.
    CardsBuffer empty;
    DataSet none;
    stubmanager::CreateControls(none);
    empty.cards.SaveControlsToDataSet(none, 7);
    EXPECT_EQ(none.recordCount(), 0);
}

// A card number found through the manager module: typed with dashes or masked it
// finds its card, a wrong one none; the key is bound, never part of the text.
class CardsSearchTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base class has to run first, since the inserts need its database. The key is taken
        // from a session because the searches decipher with their session's key and would not
        // recognize digits enciphered under another one.
        ServerModuleFixture::SetUpTestSuite();
        key = makeSession(1, QStringLiteral("seed"))->CipherKeyString();
        // The marker %1 occurs twice and arg replaces both, so profile 101 gets the name P101.
        const auto profile = [](int no, int agency) {
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'I', 'P%1', %2)")
                    .arg(no)
                    .arg(agency));
        };
        // Each arg call fills the lowest marker left, so the calls must follow the order of the
        // numbers; the two-argument call fills %5 and %6 together. CCNUMBER receives the masked
        // form and NUMBERENCRYPT the enciphered digits, the two columns a number search compares.
        const auto card = [&](int no, int profileNo, int type, const QString &digits, int agency) {
            run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, CCNUMBER, NUMBERENCRYPT, "
                               "AGENCY_LINKNO) values (%1, %2, %3, '%4', F_ENCRYPTCCNO('%5', '%6'), %7)")
                    .arg(no)
                    .arg(profileNo)
                    .arg(type)
                    .arg(MaskWithTypeShort(digits, {}))
                    .arg(digits, key)
                    .arg(agency));
        };
        profile(101, 1);
        profile(102, 1);
        profile(201, 2);
        card(1, 101, 0, CardsTabNumber, 1);
        card(2, 102, 0, QStringLiteral("4111222222221111"), 1); // the same masked form
        // Same digits as card 1, but under agency 2. Profile 201 is in none of the expected lists,
        // so a search that crossed agencies would fail the test.
        card(3, 201, 0, CardsTabNumber, 2);
    }

    void SetUp() override
    {
        session = makeSession(1);
        module = std::make_unique<CardsManagerServer>();
        // The module gets a bare pointer while the fixture keeps ownership, so the session must
        // outlive the module; TearDown therefore resets the module first.
        module->SetDatabaseDM(session.get());
    }
    void TearDown() override
    {
        module.reset();
        session.reset();
    }

    inline static QString key;
    std::unique_ptr<TBaseDatabaseDataModule> session;
    std::unique_ptr<CardsManagerServer> module;
};

// Sends each filter the whole way from stream to rows, then looks for the key in the level 1 SQL,
// in the text GetSQL returns for the rows and in the statements Firebird itself lists.
TEST_F(CardsSearchTest, typed_or_masked_numbers_find_their_card_and_no_statement_holds_the_key)
{
    QStringList monitored;
    // Runs once the query is open, so that its statement can be found in MON$STATEMENTS. Firebird
    // keeps one monitoring snapshot per transaction, which is why each call starts a new one. The
    // texts collect in monitored over all cases and are checked after the loop.
    module->SetOnQueryAfterOpen([&] {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statements(database(), transaction, "select MON$SQL_TEXT from MON$STATEMENTS");
        statements.execute(transaction);
        while (statements.next())
            monitored << statements.value(0).toString();
        while (!module->IsQueryDone())
            QThread::yieldCurrentThread();
    });
    // Cards 1 and 2 share the masked form 41-XXXX-1111, so a full number has to be told apart by
    // its deciphered digits: the first case gives 101 without 102, the second 102 without 101. The
    // masked entry cannot tell them apart and gives both. The last number differs from card 1 in
    // its final digit and finds nothing.
    const struct
    {
        const char *typed;
        QList<qint64> expected;
    } cases[] = {
        {"4111-1111-1111-1111", {101}},
        {"4111 2222 2222 1111", {102}},
        {"41-XXXX-1111", {101, 102}},
        {"4111-1111-1111-1113", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The filter must be in place before RunLevel1Query; each case replaces the one before.
        module->FilesLevel1() = cardsTabNumberFilter(QString::fromLatin1(c.typed));
        module->RunLevel1Query();
        EXPECT_EQ(cardKeysOf(module->qLevel1().Rows()), c.expected);
        const QString sql = module->qLevel1().SQL().join(u'\n');
        EXPECT_FALSE(sql.contains(key, Qt::CaseInsensitive));
        EXPECT_FALSE(module->GetSQL(module->qLevel1().Rows()).contains(key, Qt::CaseInsensitive));
    }
    EXPECT_TRUE(module->qLevel1().SQL().join(u'\n').contains(QStringLiteral(":CARDKEY")) ||
                module->qLevel1().SQL().join(u'\n').contains(QStringLiteral("41-XXXX")));
    for (const QString &text : monitored)
        EXPECT_FALSE(text.contains(key, Qt::CaseInsensitive)) << text.toStdString();
}

// Checks each case in two ways: the fragments in the text of the BuildFromJoin1 form, then whether
// Firebird accepts the full statement in both join forms. Fragments alone would not reveal a
// misspelled column, and a prepare alone would not reveal a lost condition.
TEST_F(CardsSearchTest, criteria_become_card_conditions_that_firebird_prepares)
{
    struct Case
    {
        // More than a caption: a label that begins with "force" makes the case run with force set,
        // so rewording one can change what is tested.
        const char *label;
        std::function<void(TCardsTabBuffer2 &)> set;
        QStringList expected;
        QStringList absent;
    };
    const Case cases[] = {
        {"new tab adds nothing", [](TCardsTabBuffer2 &) {}, {}, {QStringLiteral("JOIN CC ")}},
        {"force without filter type: the join and the key test only",
         [](TCardsTabBuffer2 &) {},
         {},
         {QStringLiteral("CARDTYPE")}},
        {"card types in any",
         [](TCardsTabBuffer2 &t) {
             // The number given to Add goes into the SQL and the text is for display, so these two
             // entries become IN (0,1).
             t.cbMainFilterType.value = 1;
             t.fbCardType.op = foInAny;
             t.cbCardType.Add(QStringLiteral("Credit Card"), 0);
             t.cbCardType.Add(QStringLiteral("Frequent Flyer"), 1);
         },
         {QStringLiteral("LEFT JOIN CC CC ON P.PROFILENO=CC.PROFILE_LINKNO"), QStringLiteral("CC.CCNO+0>0"),
          QStringLiteral("CC.CARDTYPE_LINKNO IN (0,1)")},
         {}},
        {"frequent flyer only: the number on the masked column alone",
         [](TCardsTabBuffer2 &t) {
             // Deciphering applies to card type 0, as the next case shows. With type 1 as the sole
             // choice that branch could never match, so it is left out.
             t.cbMainFilterType.value = 1;
             t.fbCardType.op = foInAny;
             t.cbCardType.Add(QStringLiteral("Frequent Flyer"), 1);
             t.fbCardNumber.op = foStartsWith;
             t.edCardNumber.text = QStringLiteral("1234");
         },
         {QStringLiteral("CC.CCNUMBER STARTING WITH '1234'")},
         {QStringLiteral("f_decryptccno")}},
        {"a number with dashes: masked column or deciphered digits, key as a parameter",
         [](TCardsTabBuffer2 &t) {
             // The typed text is compared with CCNUMBER as it stands, or, for type 0, the masked
             // form must match and the deciphered digits must equal the number without dashes.
             // Comparing the masked form as well rules out most other cards by a plain column.
             t.cbMainFilterType.value = 1;
             t.fbCardNumber.op = foEqual;
             t.edCardNumber.text = QStringLiteral("4111-1111-1111-1111");
         },
         {QStringLiteral("((Upper(CC.CCNUMBER) = '4111-1111-1111-1111') Or (CC.CARDTYPE_LINKNO=0 And "
                         "Upper(CC.CCNUMBER) = '")
              + MaskWithTypeShort(CardsTabNumber, {}) + QStringLiteral("' And Upper(f_fixccno(f_decryptccno(CC.NUMBERENCRYPT, "
                                                                   ":CARDKEY))) = '4111111111111111'))")},
         {}},
        {"a masked number: the masked column only",
         [](TCardsTabBuffer2 &t) {
             // A masked entry lacks the middle digits, so there is nothing to compare with a
             // deciphered number.
             t.cbMainFilterType.value = 1;
             t.fbCardNumber.op = foEqual;
             t.edCardNumber.text = QStringLiteral("41-XXXX-1111");
         },
         {QStringLiteral("Upper(CC.CCNUMBER) = '41-XXXX-1111'")},
         {QStringLiteral("f_decryptccno")}},
        {"expiry, miles and limit ranges; NOT From keeps the rows without a value",
         [](TCardsTabBuffer2 &t) {
             // The To date runs to the end of its day, so a card expiring during 31 January is
             // still found. Miles have a From alone and become >=1000. The negated limit keeps 499
             // and 901 but not 500 or 900; IS NULL is needed because a comparison with null is
             // never true in SQL.
             t.cbMainFilterType.value = 1;
             t.fbExpire.op = foEqual;
             t.deExpireFrom.SetDate(QDate(2026, 1, 1));
             t.deExpireTo.SetDate(QDate(2026, 1, 31));
             t.fbAproxMiles.op = foEqual;
             t.edAproxMilesFrom.text = QStringLiteral("1000");
             t.fbCardLimit.op = foNotEqual;
             t.edCardLimitFrom.text = QStringLiteral("500");
             t.edCardLimitTo.text = QStringLiteral("900");
         },
         {QStringLiteral("CC.EXPDATE BETWEEN '01-JAN-2026 0:00:00' AND '31-JAN-2026 23:59:59.9999'"),
          QStringLiteral("CC.FFMILES>=1000"),
          QStringLiteral("(CC.CARDLIMIT<500 OR CC.CARDLIMIT>900 OR CC.CARDLIMIT IS NULL)")},
         {}},
        {"limit bounds are written from whole hundredths, never as binary fractions",
         [](TCardsTabBuffer2 &t) {
             // In binary 0.1 + 0.2 is slightly more than 0.3, with a long tail of decimals; going
             // through whole hundredths gives 30 and therefore 0.30.
             t.cbMainFilterType.value = 1;
             t.fbCardLimit.op = foEqual;
             t.edCardLimitFrom.SetAmount(0.1 + 0.2);
             t.edCardLimitTo.SetAmount(1234.56);
         },
         {QStringLiteral("CC.CARDLIMIT BETWEEN 0.30 AND 1234.56")},
         {QStringLiteral("0.3000"), QStringLiteral("e+")}},
        {"limit from only, and NOT From with cents",
         [](TCardsTabBuffer2 &t) {
             // With no To bound the negation of >=99.99 is a single <99.99, again joined by the
             // rows without a limit.
             t.cbMainFilterType.value = 1;
             t.fbCardLimit.op = foNotEqual;
             t.edCardLimitFrom.SetAmount(99.99);
         },
         {QStringLiteral("(CC.CARDLIMIT<99.99 OR CC.CARDLIMIT IS NULL)")},
         {}},
        {"a limit past what a double keeps to the cent is written as typed",
         [](TCardsTabBuffer2 &t) {
             // In hundredths this is 9007199254740993, or 2^53+1, the first whole number a double
             // cannot hold. It is set as text because SetAmount takes a double and would already
             // have lost the last cent.
             t.cbMainFilterType.value = 1;
             t.fbCardLimit.op = foEqual;
             t.edCardLimitFrom.text = QStringLiteral("90071992547409.93");
         },
         {QStringLiteral("CC.CARDLIMIT>=90071992547409.93")},
         {}},
        {"traveler cards through PROFILEPASSENGER",
         [](TCardsTabBuffer2 &t) {
             // Here the card is reached by PASSENGER_LINKNO through the profile's passengers, and
             // not by the card's own PROFILE_LINKNO.
             t.cbMainFilterType.value = 1;
             t.cbCardAttachProfPass.value = 1;
         },
         {QStringLiteral("LEFT JOIN PROFILEPASSENGER CCPP ON P.PROFILENO=CCPP.PROFILE_LINKNO"),
          QStringLiteral("LEFT JOIN CC CC ON CCPP.PASSENGER_LINKNO=CC.PASSENGER_LINKNO")},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TCardsTabBuffer2 tab(nullptr);
        c.set(tab);
        const bool force = QByteArray(c.label).startsWith("force");
        const QString sql = cardSQLOf(tab, false, force);
        for (const QString &part : c.expected)
            EXPECT_TRUE(sql.contains(part)) << sql.toStdString() << "\nmissing: " << part.toStdString();
        for (const QString &part : c.absent)
            EXPECT_FALSE(sql.contains(part)) << sql.toStdString();
        // Force writes the key test although the tab has no filter type, so profiles without a
        // card drop out.
        if (force) {
            EXPECT_TRUE(sql.contains(QStringLiteral("CC.CCNO+0>0")));
        }
        // Both join forms are built for each case, including those whose fragments were checked in
        // the first form alone.
        for (const bool join3 : {false, true}) {
            TKSPlusSQLGenerator g;
            g.Select().Add(QStringLiteral("P.PROFILENO"));
            g.From().Add(QStringLiteral("PROFILE P"));
            if (join3) {
                CardsTabSql(tab).BuildFromJoin3(g, QStringLiteral("P"), QStringLiteral("CCPP"), QStringLiteral("CC"), force);
            } else {
                CardsTabSql(tab).BuildFromJoin1(g, QStringLiteral("P"), QStringLiteral("CCPP"), QStringLiteral("CC"), force);
                CardsTabSql(tab).BuildWhere(g, QStringLiteral("P"), QStringLiteral("CC"));
            }
            g.Evaluate();
            FbTransaction transaction(database(), {.readOnly = true});
            // A statement is prepared but never executed, so :CARDKEY needs no value. Catching the
            // error and using the non-fatal ADD_FAILURE lets the remaining cases run and prints
            // the SQL that was refused.
            try {
                FbStatement statement(database(), transaction, g.SQLText());
            } catch (const std::exception &error) {
                ADD_FAILURE() << error.what() << "\n" << g.SQLText().toStdString();
            }
        }
    }
}

