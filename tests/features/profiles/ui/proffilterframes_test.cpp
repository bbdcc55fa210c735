/*
 * Takes the profile filter frames for segments, cards, marketing codes and more fields through the
 * forms in which a filter is kept. The fixture writes known reference rows to the database and
 * then builds the session, the cache and a views client on them. From there a filled frame goes
 * through a query buffer and its byte stream into a second frame, on to stored view rows, and into
 * a third frame. The summary lines are compared along the way, since equal lines show that the
 * criteria survived.
 */
#include "features/profiles/ui/tfrproffiltercards.h"
#include "features/profiles/ui/tfrproffilterlumrseg.h"
#include "features/profiles/ui/tfrproffiltermarketing.h"
#include "features/profiles/ui/tfrproffiltermorefields.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/ui/markrzchecklistboxlist.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include "features/settings/client/cachesessionfixture.h"
#include "server/loadagencysettings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

namespace SV = SaveViewDatasetFuncs;

namespace {

constexpr qint64 PfAgency = 3;
constexpr int PfEdition = 18; // an edition whose partner gives segments
// Follows the section name in the first summary line of each frame.
const QString PfUnderscores = QStringLiteral("  ______________________________________________");

// Plain copy of one stored control row, so a test can look at the rows after the dataset has moved
// or been reloaded.
struct PfStoredRow
{
    QString name;
    int id = 0;
    QString text;
    double number = 0;
};

/**
 * The filter frames on the cache of a real session: the segment codes of the
 * database's edition, card programs, marketing codes and more-field categories.
 */
class ProfFilterFramesTest : public CacheSessionFixture
{
protected:
    // Rows are written before the session, settings and cache are created, because those are what
    // the frames take their lists from.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        // Tables that refer to others are emptied first: codes before their categories, and items
        // before their more-field categories.
        for (const char *table : {"PRIVLABELSEGCODES", "CARD", "PROFILEMARKETING", "MARKETINGCODE",
                                  "MARKETINGCATEGORY", "PROFMOREFIELD", "MOREFIELDITEM", "MOREFIELDCAT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Clears the setting first, so that exactly one row for this agency and field remains
        // after the insert.
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO = %1 and FIELDNO = 2060").arg(PfAgency));
        run(QStringLiteral("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) "
                           "values (%1, 2060, '2060', '%2')")
                .arg(PfAgency)
                .arg(PfEdition));
        // Two segments, 4 and 7, whose numbers differ from their positions in the list, so mixing
        // up an index with a number is noticed.
        run(QStringLiteral("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME) values (%1, 4, 'Luxury')")
                .arg(PfEdition));
        run(QStringLiteral("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME) values (%1, 7, 'Family')")
                .arg(PfEdition));
        // Code VI occurs under both card types, while AX and HH occur under one each. The card
        // tests use this to see which codes survive a change of type.
        const char *cards[] = {"(1, 'Credit Card', 'VI', 'Visa')", "(2, 'Credit Card', 'AX', 'Amex')",
                               "(3, 'Hotel Program', 'VI', 'Vista Hotels')", "(4, 'Hotel Program', 'HH', 'Hilton')"};
        for (const char *card : cards)
            run(QStringLiteral("insert into CARD (CARDNO, CARDTYPE, CARDCODE, CARDDESC) values ") + QLatin1String(card));
        // Ten categories fill more than two rows of four. Code numbers are category * 10 + k:
        // category 2 has 20 (C2A) and 21 (C2B), category 10 has 100 and 101.
        for (int c = 1; c <= 10; ++c) {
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
        // The limit of 5 on SEAT is small enough for a typed value to be cut.
        const char *cats[] = {"(1, 'DIET', 1, 20, 'Y')", "(2, 'SECRET', 1, 20, 'Y')", "(3, 'SEAT', 1, 5, 'Y')"};
        for (const char *cat : cats)
            run(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, ISACTIVE) "
                               "values ") + QLatin1String(cat));
        run("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) values (1, 3, 'AISLE')");

        startSession(PfAgency, {QStringLiteral("VIEWS")});
        // Loading the settings needs a database connection on the session, so one is held just for
        // that call.
        m_session->GrabDatabaseConnection(QStringLiteral("Login"));
        loadAgencySettings(*m_session);
        m_session->ReleaseDatabaseConnection(true);
        // Static, and so shared by all tests in the process; TearDown sets it back to 0.
        TLoginSecurity::SetMyPrivateLabelNo(PfEdition);
        m_cache = makeCache();
        m_views = CreateClientDM<TdmViewsClient>(m_factory->dmDBConnection());
    }

    void TearDown() override
    {
        // The views client works over the factory's connection, so it goes before the base class
        // ends the session.
        m_views.reset();
        CacheSessionFixture::TearDown();
        TLoginSecurity::SetMyPrivateLabelNo(0);
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO = %1 and FIELDNO = 2060").arg(PfAgency));
    }

    /// A query buffer as the level-2 profile form makes one: with the cache's marketing codes.
    std::unique_ptr<TProfManagerQueryL3Buffer> newBuffer()
    {
        // Each buffer gets its own copy of the marketing codes, so marks in one do not show in
        // another. The categories are passed by address and stay in the cache, which must outlive
        // the buffer.
        auto buffer = std::make_unique<TProfManagerQueryL3Buffer>();
        buffer->MarketingList().CopyFrom(&m_cache->dmMarketingCodes().MarketingList());
        buffer->SetMarketingCategories(&m_cache->dmMarketingCategories().MarketingCategories());
        return buffer;
    }

    template<typename Frame>
    std::unique_ptr<Frame> newFrame()
    {
        // The frame's lists are filled here rather than in the constructor, so database rows and
        // access rights have to be in place before newFrame is called.
        auto frame = std::make_unique<Frame>();
        frame->DoOnCreateFrame();
        return frame;
    }

    /// Controls -> buffer -> stream -> a second frame -> stored CONTROL rows; answers the second frame.
    template<typename Frame>
    std::unique_ptr<Frame> throughBufferAndStream(Frame &filled, TProfManagerQueryL3Buffer *keep = nullptr)
    {
        // Two separate buffers are used, so the loaded frame can only know what the stream
        // carried; a value left out of the stream shows up as a difference.
        auto first = newBuffer();
        filled.SaveToBuffer(*first);
        const QByteArray stream = first->SaveToStream();
        auto second = newBuffer();
        second->LoadFromStream(stream);
        auto loaded = newFrame<Frame>();
        loaded->LoadFromBuffer(*second);
        // Gives the caller the same stream in a buffer of its own, to inspect what a query would
        // receive.
        if (keep)
            keep->LoadFromStream(stream);
        return loaded;
    }

    /// Writes the frame's rows under a new view, stores it and reads it back; the rows, first current.
    DataSet &storeRows(TfrBaseFilter &frame)
    {
        // Builds the chain that a stored view needs: the main row, a dialog row below it, and the
        // frame's control rows below that dialog.
        m_views->NewView(false);
        DataSet &main = m_views->GetMainQueryDataset();
        main.fieldByName("TITLE").setAsString(QStringLiteral("Frame rows"));
        main.fieldByName("TYPEID").setAsInteger(100);
        main.fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
        main.post();
        DataSet &dialogs = m_views->cdsDialogs();
        dialogs.append();
        dialogs.fieldByName("MANAGERID").setAsInteger(0);
        dialogs.fieldByName("DIALOGID").setAsInteger(2);
        dialogs.post();
        // The control rows are tied to the dialog by its DIALOGNO, so the dialog is posted before
        // that number is read.
        frame.SaveControlsToDataSet(m_views->cdsControls(), dialogs.fieldByName("DIALOGNO").asLargeInt());
        // Saving and loading again by key replaces the rows in memory with those from the
        // database. The reference returned below belongs to m_views and shows other rows after the
        // next load.
        const qint64 key = m_views->SaveViews(QStringLiteral("Views"));
        m_views->LoadView(key);
        DataSet &rows = m_views->cdsControls();
        rows.first();
        return rows;
    }

    // Walks the whole dataset and then rewinds it, so the same dataset can be handed to readBack.
    static std::vector<PfStoredRow> rowsOf(DataSet &rows)
    {
        std::vector<PfStoredRow> result;
        for (rows.first(); !rows.eof(); rows.next())
            result.push_back({rows.fieldByName("CONTROLNAME").asString(), rows.fieldByName("CONTROLID").asInteger(),
                              rows.fieldByName("TEXTVALUE").asString(), rows.fieldByName("NUMERICVALUE").asFloat()});
        rows.first();
        return result;
    }

    template<typename Frame>
    std::unique_ptr<Frame> readBack(DataSet &rows)
    {
        // A frame reads from the current row onwards and leaves the cursor behind the last row it
        // took. These views hold the rows of a single frame, so the cursor must end at the end of
        // the dataset.
        auto frame = newFrame<Frame>();
        rows.first();
        frame->ReadControlsFromDataSet(rows);
        EXPECT_TRUE(rows.eof()) << "the frame reads every row of its thousand";
        return frame;
    }

    // Returns an empty list when the frame has no criterion; otherwise a heading, the criteria and
    // a closing empty line.
    static QStringList linesOf(TfrBaseFilter &frame)
    {
        QStringList lines;
        frame.FiltersToStrings(lines);
        return lines;
    }

    std::unique_ptr<TdmViewsClient> m_views;
};

// ---- segmentation

TEST_F(ProfFilterFramesTest, SegmentsChosenByNameOrNumberComeBackByNumberWithTheEditionsWording)
{
    auto frame = newFrame<TfrProfFilterLumrSeg>();
    EXPECT_EQ(frame->gbLumrSeg->title(), QStringLiteral("Lumerra Segment"));
    // The blank entry plus segments 4 and 7.
    ASSERT_EQ(frame->cbLumrSegNo->count(), 3);
    EXPECT_EQ(frame->cbLumrSegNo->currentIndex(), 0) << "the blank entry after creation";
    EXPECT_TRUE(linesOf(*frame).isEmpty());

    // The user picks only names: the numbers follow.
    frame->cbLumrSegName->setCurrentIndex(frame->cbLumrSegName->findText(QStringLiteral("Luxury")));
    // Only the name combos are touched; the checks that follow show the number combos moving along
    // with them.
    frame->cbMarkAsSegName->setCurrentIndex(frame->cbMarkAsSegName->findText(QStringLiteral("Family")));
    EXPECT_EQ(frame->cbLumrSegNo->currentText(), QStringLiteral("4"));
    EXPECT_EQ(frame->cbMarkAsSegNum->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(frame->FilterChanged());

    TProfManagerQueryL3Buffer kept;
    auto loaded = throughBufferAndStream(*frame, &kept);
    // The buffer carries the segment number, not the position in the list: 4 for Luxury, which is
    // the first real entry.
    ASSERT_EQ(kept.tabLumrSeg().lumrSegNo.entries.size(), 1);
    EXPECT_EQ(kept.tabLumrSeg().lumrSegNo.entries.first().recNo, 4);
    EXPECT_EQ(kept.tabLumrSeg().lumrSegOp, foEqual);
    EXPECT_EQ(kept.tabLumrSeg().markAsSegNum.entries.first().recNo, 7);
    EXPECT_EQ(loaded->cbLumrSegName->currentText(), QStringLiteral("Luxury"));
    EXPECT_FALSE(loaded->FilterChanged()) << "loading marks nothing changed";

    // Stores the frame that came through the stream rather than the one filled by hand, so a loss
    // in either step reaches the rows.
    DataSet &rows = storeRows(*loaded);
    const std::vector<PfStoredRow> stored = rowsOf(rows);
    // Four combos but two rows: the names are not stored, as they can be found again from the
    // numbers.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, QStringLiteral("CBLUMRSEGNO"));
    EXPECT_EQ(stored[0].id, 9001);
    EXPECT_EQ(stored[0].number, 4);
    EXPECT_EQ(stored[0].text, QString()) << "only the number is kept";
    EXPECT_EQ(stored[1].name, QStringLiteral("CBMARKASSEGNUM"));
    EXPECT_EQ(stored[1].id, 9002);
    EXPECT_EQ(stored[1].number, 7);

    // The edition's names are looked up anew from the stored numbers, 4 giving Luxury and 7 giving
    // Family.
    auto fresh = readBack<TfrProfFilterLumrSeg>(rows);
    EXPECT_EQ(linesOf(*fresh), (QStringList{QStringLiteral("***  Lumerra Segmentation") + PfUnderscores,
                                            "Lumerra Segment", "    Segment Number: 4", "    Segment Name: Luxury",
                                            "Market As", "    Segment Number: 7", "    Segment Name: Family", ""}));
}

TEST_F(ProfFilterFramesTest, ABlankOrVanishedSegmentLeavesNoCriterionRowOrLine)
{
    auto frame = newFrame<TfrProfFilterLumrSeg>();
    // Saves a real segment first, so that the second save into the same buffer has something to
    // remove. With a new buffer, a save that merely skipped blanks would pass as well.
    frame->cbLumrSegNo->setCurrentIndex(1);
    auto buffer = newBuffer();
    frame->SaveToBuffer(*buffer);
    frame->cbLumrSegNo->setCurrentIndex(0); // back to the blank entry
    frame->SaveToBuffer(*buffer);
    EXPECT_EQ(buffer->tabLumrSeg().lumrSegOp, foNoOp) << "a cleared pair takes its criterion away";
    EXPECT_TRUE(buffer->tabLumrSeg().lumrSegNo.entries.isEmpty());
    DataSet &rows = storeRows(*frame);
    EXPECT_TRUE(rows.eof()) << "no row for the blank entry";
    EXPECT_TRUE(linesOf(*frame).isEmpty());

    // A view naming segment 9, which the edition does not have.
    m_views->cdsControls().first();
    // The row is written directly, since the combo offers no segment 9. It uses the control name
    // and id 9001 that the frame itself stores, below the dialog made by storeRows.
    SV::WriteViewControlNumber(m_views->cdsControls(), QStringLiteral("CBLUMRSEGNO"),
                               m_views->cdsDialogs().fieldByName("DIALOGNO").asLargeInt(), 9001, 9);
    const qint64 key = m_views->SaveViews(QStringLiteral("Views"));
    m_views->LoadView(key);
    DataSet &stored = m_views->cdsControls();
    auto fresh = readBack<TfrProfFilterLumrSeg>(stored);
    // An unknown number leaves no selection, -1, which is different from the blank entry at index
    // 0; both give no summary line.
    EXPECT_EQ(fresh->cbLumrSegNo->currentIndex(), -1);
    EXPECT_EQ(fresh->cbLumrSegName->currentIndex(), -1);
    EXPECT_TRUE(linesOf(*fresh).isEmpty());
}

// ---- cards

TEST_F(ProfFilterFramesTest, CardCriteriaRoundTripWithTheNumberKeptOnlyMasked)
{
    const QString number = QStringLiteral("4111111111111111");
    auto frame = newFrame<TfrProfFilterCards>();
    EXPECT_EQ(frame->cbCardType->count(), 8);
    // All four cards are offered without a type; choosing Credit Card below leaves only VI and AX.
    EXPECT_EQ(frame->cbCardCode->count(), 4) << "all programmes while no type is chosen";
    frame->cbCardType->setCurrentIndex(frame->cbCardType->findText(QStringLiteral("Credit Card")));
    EXPECT_EQ(frame->cbCardCode->count(), 2);
    frame->cbCardCode->setEditText(QStringLiteral("VI"));
    // "Vis" is only the beginning of a listed description, so it is kept as free text with record
    // number -1, whereas the listed code VI has its own.
    frame->cbCardDescription->setEditText(QStringLiteral("Vis"));
    frame->edCardNumber->setText(number);
    frame->deExpireFrom->SetDate(QDate(2027, 1, 1));
    frame->deExpireTo->SetDate(QDate(2027, 12, 31));
    frame->edIssuedBy->setText(QStringLiteral("CHASE"));
    frame->edNameOnCard->setText(QStringLiteral("SMITH"));
    frame->edAproxMilesFrom->SetEditText(QStringLiteral("1000"));
    frame->edAproxMilesTo->SetEditText(QStringLiteral("5000"));
    // The edit counts in hundredths: 50000 is an amount of 500.00, which the buffer later reports
    // as 500.0.
    frame->edCardLimitFrom->SetValue(50000);
    EXPECT_TRUE(frame->FilterChanged());

    // Uses the same prefix list as the client when there is one, and an empty list otherwise.
    const QString masked = MaskCardNumber(number, TdmCCNOLookupClient::CCCodeLookupList().value_or(CardTypePrefixes{}));
    // Makes sure that the expected text really is masked; otherwise the comparisons below could
    // agree on the full number.
    ASSERT_TRUE(masked.contains(QStringLiteral("XXXX"))) << masked.toStdString();
    // Dates and amounts are read back from the controls, because their written form depends on the
    // locale.
    const QString from = frame->deExpireFrom->text();
    const QString to = frame->deExpireTo->text();
    const QString limit = frame->edCardLimitFrom->text();
    // The wording follows what is filled in: both ends give "Between", as with the miles, while a
    // lower end alone gives "Greater than or Equal to", as with the limit.
    const QStringList golden{QStringLiteral("***  Cards") + PfUnderscores,
                             "Card Type Is Equal to Credit Card",
                             "Card Code Is Equal to \"VI\"",
                             "Card Description Starts With \"Vis\"",
                             "Card Number Is Equal to \"" + masked + "\"",
                             "Expiration Between \"" + from + "\" And \"" + to + "\"",
                             "Issued By Starts With \"CHASE\"",
                             "Name on Card Starts With \"SMITH\"",
                             "Approx. Miles Between 1000 And 5000",
                             "Card Limit Greater than or Equal to " + limit,
                             ""};
    EXPECT_EQ(linesOf(*frame), golden);

    TProfManagerQueryL3Buffer kept;
    auto loaded = throughBufferAndStream(*frame, &kept);
    TCardsTabBuffer2 &tab = kept.tabCards();
    EXPECT_EQ(tab.cbMainFilterType.value, 1);
    ASSERT_EQ(tab.cbCardType.entries.size(), 1);
    EXPECT_EQ(tab.cbCardType.entries.first().recNo, 0) << "the stored number of a credit card";
    EXPECT_EQ(tab.fbCardNumber.op, foStartsWith) << "matched from its start, summarised as equal";
    EXPECT_EQ(tab.fbCardDescription.op, foStartsWith);
    EXPECT_EQ(tab.cbCardDescription.entries.first().recNo, -1);
    EXPECT_EQ(tab.fbCardCode.op, foEqual);
    EXPECT_EQ(tab.cbCardCode.entries.first().recNo, 0) << "a listed code carries its item's id";
    EXPECT_EQ(tab.edCardLimitFrom.Amount(), 500.0) << "currency units, not hundredths";
    EXPECT_TRUE(tab.edCardLimitTo.text.isEmpty());
    EXPECT_EQ(tab.edAproxMilesTo.Amount(), 5000.0);
    EXPECT_EQ(loaded->edCardLimitFrom->Value(), 50000);
    EXPECT_EQ(linesOf(*loaded), golden);

    DataSet &rows = storeRows(*loaded);
    QStringList names;
    // No stored text may contain the full card number, whichever control the row belongs to.
    for (const PfStoredRow &row : rowsOf(rows)) {
        names << row.name + u'=' + QString::number(row.id);
        EXPECT_FALSE(row.text.contains(number)) << row.name.toStdString();
    }
    for (const char *name : {"CBCARDTYPE=2001", "CBCARDCODE=2013", "CBCARDDESCRIPTION=2002", "EDCARDNUMBER=2004",
                             "DEEXPIREFROM=2005", "DEEXPIRETO=2006", "EDNAMEONCARD=2007", "EDAPROXMILESFROM=2008",
                             "EDAPROXMILESTO=2009", "EDCARDLIMITFROM=2010", "EDISSUEDBY=2012"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // The upper limit was left empty, and an empty control writes no row.
    EXPECT_FALSE(names.contains(QStringLiteral("EDCARDLIMITTO=2011")));

    // The number edit holds the masked text after reading. The summary is unchanged by this
    // because it already showed the masked form.
    auto fresh = readBack<TfrProfFilterCards>(rows);
    EXPECT_EQ(fresh->edCardNumber->text(), masked);
    EXPECT_EQ(fresh->cbCardType->currentText(), QStringLiteral("Credit Card"));
    EXPECT_EQ(fresh->cbCardCode->count(), 2) << "the lists follow the saved type";
    EXPECT_EQ(linesOf(*fresh), golden);
}

TEST_F(ProfFilterFramesTest, CardListsFollowTheTypeAndUnknownCodesStillCount)
{
    auto frame = newFrame<TfrProfFilterCards>();
    auto buffer = newBuffer();
    frame->SaveToBuffer(*buffer);
    EXPECT_EQ(buffer->tabCards().cbMainFilterType.value, 0) << "no criteria";
    EXPECT_TRUE(linesOf(*frame).isEmpty());
    EXPECT_TRUE(storeRows(*frame).eof()) << "an empty frame writes no row";

    struct Case
    {
        const char *code;
        const char *type;
        const char *left;
    };
    // Each pass starts again from Credit Card, sets the code and then switches the type. The code
    // is dropped only if a type is chosen whose list lacks it.
    const Case cases[] = {{"AX", "Hotel Program", ""}, // a credit-card code hotel programmes do not have
                          {"VI", "Hotel Program", "VI"}, // in both lists
                          {"ZZ", "", "ZZ"}};             // no type: typed texts are kept
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        frame->cbCardType->setCurrentIndex(frame->cbCardType->findText(QStringLiteral("Credit Card")));
        frame->cbCardCode->setEditText(QLatin1String(c.code));
        frame->cbCardType->setCurrentIndex(frame->cbCardType->findText(QLatin1String(c.type)));
        EXPECT_EQ(frame->cbCardCode->currentText(), QLatin1String(c.left));
    }
    // "ZZ" is in no list: it goes to the query with id -1 and is still summarised.
    frame->SaveToBuffer(*buffer);
    ASSERT_EQ(buffer->tabCards().cbCardCode.entries.size(), 1);
    EXPECT_EQ(buffer->tabCards().cbCardCode.entries.first().recNo, -1);
    EXPECT_EQ(buffer->tabCards().cbMainFilterType.value, 1);
    EXPECT_TRUE(linesOf(*frame).contains(QStringLiteral("Card Code Is Equal to \"ZZ\"")));

    // An amount typed under a German locale reaches the query as that amount.
    const QLocale before;
    // The default locale is process-wide, so the frame is created and read while German applies,
    // and the old default is restored before the checks.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto german = newFrame<TfrProfFilterCards>();
    german->edCardLimitTo->SetEditText(QStringLiteral("1.234,50"));
    german->SaveToBuffer(*buffer);
    const qint64 typed = german->edCardLimitTo->Value();
    const double amount = buffer->tabCards().edCardLimitTo.Amount();
    const QString text = buffer->tabCards().edCardLimitTo.text;
    QLocale::setDefault(before);
    // "1.234,50" is 1234.50, thus 123450 in hundredths and 1234.5 as an amount; the text kept for
    // the query loses the grouping dot but keeps the decimal comma.
    EXPECT_EQ(typed, 123450);
    EXPECT_EQ(amount, 1234.5);
    EXPECT_EQ(text, QStringLiteral("1234,50"));
}

// ---- marketing

TEST_F(ProfFilterFramesTest, MarketingCodesIncludedAndExcludedComeBackFromEveryCategory)
{
    auto frame = newFrame<TfrProfFilterMarketing>();
    ASSERT_EQ(frame->cbMarketing[0]->count(), 2);
    EXPECT_EQ(frame->lbMarketing[0]->text(), QStringLiteral("CAT1"));

    // Two-state toggles become unchecked -> checked -> grayed.
    QListWidgetItem *include = frame->cbMarketing[0]->item(0);
    include->setCheckState(Qt::Checked);
    // Second code of the second category, C2B with number 21.
    QListWidgetItem *exclude = frame->cbMarketing[1]->item(1);
    exclude->setCheckState(Qt::Checked);
    // Clearing a checked item moves it on to the grayed state instead of emptying it, so checking
    // and then unchecking is how a code is excluded.
    exclude->setCheckState(Qt::Unchecked);
    EXPECT_EQ(exclude->checkState(), Qt::PartiallyChecked) << "grayed: must not have";
    frame->btnDownClick();
    // One step down moves the window by four categories, so list index 1 shows category 4 + 1 + 1
    // = 6. The marks made on the first page must survive this.
    ASSERT_EQ(frame->MarkOffset(), 4);
    frame->cbMarketing[1]->item(0)->setCheckState(Qt::Checked); // the second list now shows the sixth category
    EXPECT_TRUE(frame->FilterChanged());

    const QStringList golden{QStringLiteral("***  Marketing") + PfUnderscores,
                             "CAT1", "       C1A", "CAT2", "       C2B", "CAT6", "       C6A", ""};
    EXPECT_EQ(linesOf(*frame), golden);

    TProfManagerQueryL3Buffer kept;
    // Gives the buffer the codes before the stream is loaded, as newBuffer does, so that the marks
    // can be looked up by code number.
    kept.MarketingList().CopyFrom(&m_cache->dmMarketingCodes().MarketingList());
    auto loaded = throughBufferAndStream(*frame, &kept);
    TMarketingList &query = kept.MarketingList();
    // A code that is not in the list counts as not checked, so a lost code fails the comparison
    // instead of indexing with -1.
    const auto stateOf = [](TMarketingList &list, qint64 code) {
        const int at = list.IndexOfCodeID(code);
        return at < 0 ? TCheckedState::csNotChecked : list.Items(at).Checked;
    };
    EXPECT_EQ(stateOf(query, 10), TCheckedState::csChecked);
    EXPECT_EQ(stateOf(query, 21), TCheckedState::csExcluded);
    EXPECT_EQ(stateOf(query, 60), TCheckedState::csChecked);
    EXPECT_EQ(linesOf(*loaded), golden);

    DataSet &rows = storeRows(*loaded);
    QStringList names;
    for (const PfStoredRow &row : rowsOf(rows)) {
        // All marketing rows share one control id; only the name tells them apart.
        EXPECT_EQ(row.id, 4001);
        // Takes the category from between the first two dots of the name and the state from behind
        // the semicolon. "2/2/C2B" reads as category 2, excluded, and "6/1/C6A" as category 6,
        // checked.
        names << row.name.section(u'.', 1, 1) + u'/' + row.name.section(u';', 1) + u'/' + row.text;
    }
    // Sorted because the order of the stored rows does not matter here.
    names.sort();
    EXPECT_EQ(names, (QStringList{"1/1/C1A", "2/2/C2B", "6/1/C6A"}));

    // Read while the fresh frame shows categories 5 to 8: it stays there and the tree has every code.
    auto fresh = newFrame<TfrProfFilterMarketing>();
    fresh->btnDownClick();
    rows.first();
    fresh->ReadControlsFromDataSet(rows);
    EXPECT_EQ(fresh->MarkOffset(), 4);
    EXPECT_EQ(fresh->lbMarketing[1]->text(), QStringLiteral("CAT6"));
    EXPECT_EQ(fresh->cbMarketing[1]->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(linesOf(*fresh), golden);
    // Back on the first page, list index 1 is category 2 again, and its excluded code must be
    // there although it was not on screen when the rows were read.
    fresh->btnUpClick();
    EXPECT_EQ(fresh->cbMarketing[1]->item(1)->checkState(), Qt::PartiallyChecked);
}

TEST_F(ProfFilterFramesTest, MarketingPagesMoveByRowsOfFourAndAnEmptyChoiceSaysNothing)
{
    auto frame = newFrame<TfrProfFilterMarketing>();
    frame->btnDownClick();
    frame->btnDownClick();
    // With offset 8 only categories 9 and 10 are left, so lists 0 and 1 are in use and the other
    // six are hidden under a placeholder label.
    EXPECT_EQ(frame->MarkOffset(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame->cbMarketing[std::size_t(i)]->isHidden(), i >= 2);
        EXPECT_EQ(frame->lbMarketing[std::size_t(i)]->text(),
                  i < 2 ? QStringLiteral("CAT%1").arg(9 + i) : QStringLiteral("User Definable"));
    }
    // A further step would begin at 12, past the tenth category, so the offset stays at 8.
    frame->btnDownClick();
    EXPECT_EQ(frame->MarkOffset(), 8);
    frame->btnUpClick();
    EXPECT_EQ(frame->MarkOffset(), 4);
    frame->btnUpClick();
    // The offset is already 0 by now; this extra click shows that it does not go below.
    frame->btnUpClick();
    EXPECT_EQ(frame->MarkOffset(), 0);

    EXPECT_TRUE(linesOf(*frame).isEmpty());
    EXPECT_TRUE(storeRows(*frame).eof());

    // Select All on the list last pressed checks its codes; Unselect All clears them again.
    QTest::mouseClick(frame->cbMarketing[2]->viewport(), Qt::LeftButton, {}, QPoint(200, 200));
    // The click before this call marks the third list as the target, which at offset 0 is CAT3; no
    // other category may be marked.
    frame->SelectAll1Click();
    // Skips the heading and compares the category with its two codes.
    EXPECT_EQ(linesOf(*frame).mid(1, 3), (QStringList{"CAT3", "       C3A", "       C3B"}));
    frame->UnselectAll1Click();
    EXPECT_TRUE(linesOf(*frame).isEmpty());
}

// ---- more fields

TEST_F(ProfFilterFramesTest, MoreFieldValuesStayWithTheirCategoryPastAnUnreadableOne)
{
    // A reference into the cache, so the changes of access below apply to frames created
    // afterwards. They are made before newFrame because the frame picks its categories while being
    // created.
    TMoreFieldsCats &cats = m_cache->dmMoreFieldCats().MoreFieldCats();
    cats.GetMoreFieldCatByCategoryNo(2)->SetAccess({});
    cats.GetMoreFieldCatByCategoryNo(3)->SetAccess(TSecAccessType::atRead);

    auto frame = newFrame<TfrProfFilterMoreFields>();
    // Category 2 has no read access and gets no control. The labels keep the category numbers, so
    // the second one reads "3.".
    ASSERT_EQ(frame->mfMoreFields->Count(), 2);
    EXPECT_EQ(frame->mfMoreFields->Labels(0)->text(), QStringLiteral("1. DIET"));
    EXPECT_EQ(frame->mfMoreFields->Labels(1)->text(), QStringLiteral("3. SEAT"));
    QComboBox *seat = frame->mfMoreFields->ComboOfCatNo(3);
    EXPECT_FALSE(seat->isEnabled()) << "read, not write";
    // The single item is AISLE, the only value stored for this category.
    EXPECT_EQ(seat->count(), 1);

    frame->mfMoreFields->ComboOfCatNo(1)->setEditText(QStringLiteral("VEGAN"));
    // Set from code, since the combo is disabled for the user. Ten characters go in and five
    // remain.
    seat->setEditText(QStringLiteral("WINDOWSEAT"));
    EXPECT_EQ(seat->currentText(), QStringLiteral("WINDO")) << "cut to the category's length";
    seat->setEditText(QStringLiteral("AISLE"));
    EXPECT_TRUE(frame->FilterChanged());
    const QStringList golden{QStringLiteral("***  More Fields") + PfUnderscores, "1. DIET Is Equal to \"VEGAN\"",
                             "3. SEAT Is Equal to \"AISLE\"", ""};
    EXPECT_EQ(linesOf(*frame), golden);

    TProfManagerQueryL3Buffer kept;
    auto loaded = throughBufferAndStream(*frame, &kept);
    const QList<TMoreFieldTabBuffer2::Row> &query = kept.tabMoreFields().rows;
    // The buffer has a row for each of the three categories although the frame shows two. If the
    // unreadable one were left out, the value for SEAT would move to the row of category 2.
    ASSERT_EQ(query.size(), 3);
    EXPECT_EQ(query[0].text, QStringLiteral("VEGAN"));
    EXPECT_EQ(query[0].op, foEqual);
    EXPECT_EQ(query[1].op, foNoOp) << "the unreadable category";
    EXPECT_EQ(query[2].text, QStringLiteral("AISLE")) << "row i is category i + 1";
    EXPECT_EQ(loaded->mfMoreFields->ComboOfCatNo(3)->currentText(), QStringLiteral("AISLE"));

    DataSet &rows = storeRows(*loaded);
    const std::vector<PfStoredRow> stored = rowsOf(rows);
    ASSERT_EQ(stored.size(), 2u);
    // The number behind the dot is the category number less one: 0 for DIET and 2 for SEAT. The
    // gap at 1 belongs to the category that the login cannot read.
    EXPECT_EQ(stored[0].name, QStringLiteral("MFMOREFIELDS.0"));
    EXPECT_EQ(stored[1].name, QStringLiteral("MFMOREFIELDS.2"));
    EXPECT_EQ(stored[1].id, 5001);
    auto fresh = readBack<TfrProfFilterMoreFields>(rows);
    EXPECT_EQ(linesOf(*fresh), golden);

    // A view saved by a login that reads every category: the SECRET value lands nowhere.
    cats.GetMoreFieldCatByCategoryNo(2)->SetAccess(TSecAccessType::atRead | TSecAccessType::atWrite);
    // Created after access to category 2 was given, so this frame shows three controls and can
    // store a value for SECRET.
    auto everything = newFrame<TfrProfFilterMoreFields>();
    ASSERT_EQ(everything->mfMoreFields->Count(), 3);
    everything->mfMoreFields->ComboOfCatNo(2)->setEditText(QStringLiteral("HUSH"));
    everything->mfMoreFields->ComboOfCatNo(3)->setEditText(QStringLiteral("AISLE"));
    DataSet &wider = storeRows(*everything);
    // Access is withdrawn after storing and before the reading frame is created, which gives a
    // reader with fewer rights than the writer.
    cats.GetMoreFieldCatByCategoryNo(2)->SetAccess({});
    auto narrow = readBack<TfrProfFilterMoreFields>(wider);
    // The row for category 2 is read past without showing HUSH, and AISLE still lands in SEAT and
    // not in the neighbouring control.
    EXPECT_EQ(linesOf(*narrow), (QStringList{QStringLiteral("***  More Fields") + PfUnderscores,
                                             "3. SEAT Is Equal to \"AISLE\"", ""}));
}

} // namespace
