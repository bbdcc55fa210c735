/*
 * Follows card criteria from the entry fields of the frame into a query buffer, through the byte
 * stream into a second buffer, and from there into a second frame. The same controls are then
 * compared by text and operator, so a value lost at one stage shows up under its control's name.
 * Further tests watch how one control acts on another: the card type narrows the code and
 * description lists, and an operator locks or empties its value. The fixture's five CARD rows feed
 * those lists, so the rows, the session and the cache have to be in place before a frame is built.
 */
#include "features/profiles/ui/tfrl3proffiltercards.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/cardstabbuffer.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/tfieldopbox.h"
#include "ui/opcombochecklist.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include "features/settings/client/cachesessionfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>

#include <memory>

namespace {

// Setting up takes two steps, construction and then DoOnCreateFrame; getting frames from here
// keeps a test from using one that is only half set up. The caller owns the result.
std::unique_ptr<TfrL3ProfFilterCards> cardsFrame()
{
    auto frame = std::make_unique<TfrL3ProfFilterCards>();
    frame->DoOnCreateFrame();
    return frame;
}

// Reads the captions from index 0, so a first entry that stands for no operator is part of the
// result.
QStringList cardsOperatorCaptions(const TFieldOpBox &box)
{
    QStringList captions;
    for (int i = 0; i < box.count(); ++i)
        captions << box.itemText(i);
    return captions;
}

} // namespace

/// The frame on the cache of a real session whose card list holds a few programmes of three types.
class L3CardsTest : public CacheSessionFixture
{
protected:
    // The order matters: the base opens what run needs, the old rows go before cards 1 to 5 are
    // inserted, and the cache is made last so that it reads the finished table.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        // Expected texts such as 5000 and amounts such as 2500.5 depend on number formatting, so
        // the locale is fixed instead of taken from the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        run(QStringLiteral("delete from CARD"));
        const char *cards[] = {"(1, 'Credit Card', 'VI', 'Visa')",         "(2, 'Credit Card', 'AX', 'Amex')",
                               "(3, 'Frequent Flyer', 'AA', 'AAdvantage')", "(4, 'Hotel Program', 'HH', 'Hilton')",
                               "(5, 'Hotel Program', 'MR', 'Marriott')"};
        // Each literal is a complete value tuple that is appended to the same insert; a new row
        // needs its four values in the order CARDNO, CARDTYPE, CARDCODE, CARDDESC.
        for (const char *card : cards)
            run(QStringLiteral("insert into CARD (CARDNO, CARDTYPE, CARDCODE, CARDDESC) values ") + QLatin1String(card));
        startSession(1);
        m_cache = makeCache();
    }
    // The rows go after the base has ended the test's session, which leaves CARD empty for
    // whatever uses the database next.
    void TearDown() override
    {
        CacheSessionFixture::TearDown();
        run(QStringLiteral("delete from CARD"));
    }
};

TEST_F(L3CardsTest, criteria_come_back_through_buffer_and_stream)
{
    auto frame = cardsFrame();
    // With filter type 0 the criteria group is hidden, so a type is chosen before the criteria are
    // filled.
    frame->cbMainFilterType->setCurrentIndex(1);
    // In each pair below the operator comes before the value, because a change of operator can
    // lock and empty the value beside it.
    frame->fbCardType->SetFieldOp(foEqual);
    frame->cbCardType->setText(QStringLiteral("Hotel Program"));
    // Two of the five rows are hotel programmes, so choosing the type must already have cut the
    // code list down to these two.
    EXPECT_EQ(frame->cbCardCode->Items().texts(), (QStringList{QStringLiteral("HH"), QStringLiteral("MR")}));
    frame->fbCardCode->SetFieldOp(foEqual);
    frame->cbCardCode->setText(QStringLiteral("MR"));
    frame->fbCardDescription->SetFieldOp(foStartsWith);
    frame->cbCardDescription->setText(QStringLiteral("Marr"));
    frame->fbIssuedBy->SetFieldOp(foContains);
    frame->edIssuedBy->setText(QStringLiteral("BONVOY"));
    frame->fbNameOnCard->SetFieldOp(foStartsWith);
    frame->edNameOnCard->setText(QStringLiteral("SMITH"));
    // One operator governs both ends of the range: foEqual with two dates, and likewise with two
    // mileages further down.
    frame->fbExpire->SetFieldOp(foEqual);
    frame->deExpireFrom->SetDate(QDate(2027, 1, 1));
    frame->deExpireTo->SetDate(QDate(2027, 12, 31));
    frame->fbAproxMiles->SetFieldOp(foEqual);
    frame->edAproxMilesFrom->SetValue(1000);
    frame->edAproxMilesTo->SetValue(5000);
    frame->fbCardLimit->SetFieldOp(foEqual);
    // The limit is given in hundredths: 250050 is read back from the buffer as the amount 2500.5.
    // The upper limit stays empty, so the comparison below also covers an empty field.
    frame->edCardLimitFrom->SetValue(250050);
    EXPECT_TRUE(frame->FilterChanged());

    TProfManagerQueryL3Buffer first;
    frame->SaveToBuffer(first);
    TProfManagerQueryL3Buffer streamed;
    // The second buffer knows nothing but the stream, so a criterion that is not written or not
    // read back is missing in the checks that follow.
    streamed.LoadFromStream(first.SaveToStream());
    const TCardsTabBuffer2 &tab = streamed.tabCards();
    ASSERT_EQ(tab.cbCardType.entries.size(), 1);
    // The number is the zero-based place in the type list: credit card 0, frequent flyer 1, hotel
    // programme 2.
    EXPECT_EQ(tab.cbCardType.entries.first().recNo, 2) << "the stored number of a hotel programme";
    EXPECT_EQ(tab.cbCardCode.Text(), QStringLiteral("MR"));
    EXPECT_EQ(tab.edCardLimitFrom.Amount(), 2500.5);
    EXPECT_EQ(tab.edAproxMilesTo.text, QStringLiteral("5000"));

    auto back = cardsFrame();
    // Choosing a type by hand clears the code entered before it. Loading sets both, so it must end
    // with the list narrowed to the type and the stored code still in place.
    back->LoadFromBuffer(streamed);
    EXPECT_EQ(back->cbCardCode->Items().texts(), (QStringList{QStringLiteral("HH"), QStringLiteral("MR")}))
        << "the hotel lists, with the code kept";
    const std::pair<QLineEdit *, QLineEdit *> same[] = {
        {frame->cbCardType, back->cbCardType},         {frame->cbCardCode, back->cbCardCode},
        {frame->cbCardDescription, back->cbCardDescription}, {frame->edIssuedBy, back->edIssuedBy},
        {frame->edNameOnCard, back->edNameOnCard},     {frame->deExpireFrom, back->deExpireFrom},
        {frame->deExpireTo, back->deExpireTo},         {frame->edAproxMilesFrom, back->edAproxMilesFrom},
        {frame->edAproxMilesTo, back->edAproxMilesTo}, {frame->edCardLimitFrom, back->edCardLimitFrom},
        {frame->edCardLimitTo, back->edCardLimitTo}};
    for (const auto &[filled, loaded] : same) {
        // Names the control in a failure message, since the loop reports the same source line for
        // every pair.
        SCOPED_TRACE(filled->objectName().toStdString());
        EXPECT_EQ(loaded->text(), filled->text());
    }
    const std::pair<TFieldOpBox *, TFieldOpBox *> ops[] = {
        {frame->fbCardType, back->fbCardType},     {frame->fbCardCode, back->fbCardCode},
        {frame->fbCardDescription, back->fbCardDescription}, {frame->fbIssuedBy, back->fbIssuedBy},
        {frame->fbExpire, back->fbExpire},         {frame->fbAproxMiles, back->fbAproxMiles},
        {frame->fbCardLimit, back->fbCardLimit}};
    for (const auto &[filled, loaded] : ops) {
        SCOPED_TRACE(filled->objectName().toStdString());
        EXPECT_EQ(loaded->GetFieldOp(), filled->GetFieldOp());
    }
    // Asks isHidden and not isVisible: the frame itself is not shown in the test, so isVisible
    // would be false for its children whatever their own state.
    EXPECT_FALSE(back->gbCards->isHidden());
    // The first frame reported a change after it was filled; the same criteria arriving by loading
    // count as the starting state instead.
    EXPECT_FALSE(back->FilterChanged());
}

// Follows one typed number to each place it could reach outside its edit: the buffer text, the
// bytes of the stream, the summary and a second frame.
TEST_F(L3CardsTest, a_whole_card_number_never_leaves_the_frame_unmasked)
{
    const QString typed = QStringLiteral("4111 1111 1111 1111");
    const QString digits = QStringLiteral("4111111111111111");
    auto frame = cardsFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->fbCardNumber->SetFieldOp(foEqual);
    frame->edCardNumber->setText(typed);

    TProfManagerQueryL3Buffer buffer;
    frame->SaveToBuffer(buffer);
    const QString masked = buffer.tabCards().edCardNumber.text;
    EXPECT_TRUE(IsMaskedCardNumber(masked)) << masked.toStdString();
    EXPECT_TRUE(masked.endsWith(QStringLiteral("1111")));

    const QByteArray stream = buffer.SaveToStream();
    // Looks for the number both as typed with blanks and as bare digits, and for each as UTF-8 and
    // as UTF-16 in the machine's byte order. UTF-16 takes two bytes per unit, so the 16 digits
    // make a 32-byte pattern.
    for (const QString &whole : {typed, digits}) {
        EXPECT_FALSE(stream.contains(whole.toUtf8()));
        EXPECT_FALSE(stream.contains(QByteArray(reinterpret_cast<const char *>(whole.utf16()), whole.size() * 2)));
    }
    SummaryLines lines;
    buffer.tabCards().FiltersToStrings(lines, true);
    const QString summary = lines.texts().join(u'\n');
    EXPECT_TRUE(summary.contains(QStringLiteral("Card Number Is Equal to"))) << summary.toStdString();
    // The last four digits may appear in the summary, so the test looks for the last twelve, a run
    // that the visible end alone cannot produce.
    EXPECT_FALSE(summary.contains(digits.right(12)));

    TProfManagerQueryL3Buffer streamed;
    streamed.LoadFromStream(stream);
    auto back = cardsFrame();
    back->LoadFromBuffer(streamed);
    EXPECT_EQ(back->edCardNumber->text(), masked);

    // A masked or short text is kept as typed.
    for (const QString &kept : {masked, QStringLiteral("1111")}) {
        // The masked text stands for a loaded filter that is saved again: a second pass must leave
        // it as it is. Four digits are too short to be a whole number and stay readable.
        frame->edCardNumber->setText(kept);
        frame->SaveToBuffer(buffer);
        EXPECT_EQ(buffer.tabCards().edCardNumber.text, kept);
    }
}

TEST_F(L3CardsTest, the_lists_follow_the_card_type)
{
    auto frame = cardsFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    EXPECT_EQ(frame->cbCardType->text(), QStringLiteral("Credit Card")) << "after a reset";
    // The list is ordered by code and not by card number: AX is card 2 and still comes before VI,
    // which is card 1.
    EXPECT_EQ(frame->cbCardCode->Items().texts(), (QStringList{QStringLiteral("AX"), QStringLiteral("VI")}));

    TProfManagerQueryL3Buffer buffer;
    frame->SaveToBuffer(buffer);
    EXPECT_TRUE(buffer.tabCards().cbCardType.IsInitialState()) << "the type shown is no criterion without operator";
    EXPECT_EQ(buffer.tabCards().fbCardType.op, foNoOp);

    frame->fbCardType->SetFieldOp(foEqual);
    frame->fbCardCode->SetFieldOp(foEqual);
    frame->cbCardCode->setText(QStringLiteral("VI"));
    // VI belongs to credit cards. With the new type the code list holds AA alone, so the old code
    // would be a criterion that no listed card could meet.
    frame->cbCardType->setText(QStringLiteral("Frequent Flyer"));
    EXPECT_EQ(frame->cbCardCode->Items().texts(), QStringList{QStringLiteral("AA")});
    EXPECT_EQ(frame->cbCardDescription->Items().texts(), QStringList{QStringLiteral("AAdvantage")});
    EXPECT_TRUE(frame->cbCardCode->text().isEmpty()) << "a code typed before goes";

    frame->fbCardType->SetFieldOp(foInAny);
    EXPECT_EQ(frame->cbCardType->Mode(), TComboCheckMode::ccmCheckListComboBox);
    // In check list mode the text holds several captions, joined by a comma without a blank.
    frame->cbCardType->setText(QStringLiteral("Frequent Flyer,Hotel Program"));
    frame->cbCardCode->setText(QStringLiteral("HH"));
    const QString rule = QStringLiteral("------------");
    // With several types possible the list has a heading for each known type, in the order of the
    // type list and not of the alphabet. Credit cards appear although they are not checked, and
    // types without a card have a heading with nothing below it: seven headings and five codes.
    const QStringList all{rule + QStringLiteral(" Credit Card ") + rule,    QStringLiteral("AX"),
                          QStringLiteral("VI"),
                          rule + QStringLiteral(" Frequent Flyer ") + rule, QStringLiteral("AA"),
                          rule + QStringLiteral(" Hotel Program ") + rule,  QStringLiteral("HH"),
                          QStringLiteral("MR"),
                          rule + QStringLiteral(" Car Program ") + rule,
                          rule + QStringLiteral(" Cruise Program ") + rule,
                          rule + QStringLiteral(" Other Cards ") + rule,
                          rule + QStringLiteral(" Discount Card ") + rule};
    EXPECT_EQ(frame->cbCardCode->Items().texts(), all);
    // Entry 0 is a heading; its object tells it apart from a code, which the text alone would not
    // do.
    EXPECT_EQ(frame->cbCardCode->Items().object(0), TOpComboCheckList::DisabledObject);
    EXPECT_EQ(frame->cbCardCode->text(), QStringLiteral("HH")) << "several types keep the typed code";

    frame->SaveToBuffer(buffer);
    QList<qint64> types;
    for (const auto &entry : buffer.tabCards().cbCardType.entries)
        types << entry.recNo;
    // Frequent flyer and hotel programme are at places 1 and 2 of the type list; the buffer used
    // before now holds these two instead of its empty state.
    EXPECT_EQ(types, (QList<qint64>{1, 2}));
}

TEST_F(L3CardsTest, operators_lock_and_empty_their_values)
{
    auto frame = cardsFrame();
    frame->cbMainFilterType->setCurrentIndex(2);
    // Read under filter type 2 on purpose: for the card number the negative operators stay on
    // offer there. The captions are compared whole, so a longer caption containing these words
    // would not count.
    const QStringList numberOps = cardsOperatorCaptions(*frame->fbCardNumber);
    EXPECT_TRUE(numberOps.contains(QStringLiteral("NOT Equal to"))) << numberOps.join(u'|').toStdString();
    EXPECT_TRUE(numberOps.contains(QStringLiteral("Is NOT BLANK")));

    frame->cbMainFilterType->setCurrentIndex(1);
    frame->fbAproxMiles->SetFieldOp(foEqual);
    frame->edAproxMilesFrom->SetValue(100);
    frame->edAproxMilesTo->SetValue(900);
    // A blank test needs no value, so 100 and 900 must go; left in place they would look like a
    // range that still applies.
    frame->fbAproxMiles->SetFieldOp(foIsBlank);
    for (TNumEdit *e : {frame->edAproxMilesFrom, frame->edAproxMilesTo}) {
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_TRUE(e->text().isEmpty());
    }
    frame->fbCardDescription->SetFieldOp(foEqual);
    frame->cbCardDescription->setText(QStringLiteral("Visa"));
    frame->fbCardDescription->SetFieldOp(foIsNotBlank);
    EXPECT_TRUE(frame->cbCardDescription->text().isEmpty());
    // The combo box is disabled where the number edits above become read-only, so the two kinds of
    // control are checked differently.
    EXPECT_FALSE(frame->cbCardDescription->isEnabled());

    frame->cbMainFilterType->setCurrentIndex(0);
    EXPECT_TRUE(frame->gbCards->isHidden());
}
