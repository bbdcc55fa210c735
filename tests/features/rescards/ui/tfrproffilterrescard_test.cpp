/*
 * Exercises a filter frame by setting its controls and comparing its text summary, the tab buffer
 * it saves and the control rows it writes. Frames come from makeFrame, which feeds each one the
 * same fixed lookup lists, so indexes and record numbers in the tests can be traced back to Lists.
 * The summary serves as the measure of equality: a frame loaded from a buffer or from rows must
 * give the same lines as the one that was saved. Locale is part of the shared state, since amounts
 * are typed and shown in the default locale.
 */
#include "features/rescards/ui/tfrproffilterrescard.h"

#include "ui/tvlprofileedit.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/rescards/model/rescardtabbuffer.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/model/tmorefieldscat.h"
#include "ui/tibbranchcombobox.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"

#include "features/query/ui/viewrowsfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include <functional>
#include <memory>

namespace {

/// A manager buffer holding the res card tab alone.
class ResCardOnlyBuffer : public TManagerQueryBuffer
{
public:
    ResCardOnlyBuffer()
    {
        // Hidden stays in the list, with 0 where the others have 1, so Meal keeps the fourth
        // place. Its value is therefore expected at index 3 of the more-field rows.
        tab.SetMoreFieldCategories({{QStringLiteral("Color"), 1}, {QStringLiteral("Size"), 1},
                                    {QStringLiteral("Hidden"), 0}, {QStringLiteral("Meal"), 1}});
        // The base gets the address of a member, so a copy of this object would still refer to the
        // tab of the first one.
        AddTab(&tab);
    }
    TResCardTabBuffer2 tab{this};
    TOriginalManagerType GetMyManagerType() const override { return omtProfile; }
    QString GetTitle() const override { return {}; }
    void GetTabClassNames(QStringList &names) const override { names << QStringLiteral("TResCardTabBuffer2"); }
    QString GetAllRecordsCaption() const override { return {}; }
};

// Choices offered by every frame in these tests. The number beside each text is what a saved entry
// carries as recNo: Europe gives 5, APOLLO 12 and Ticketed 21.
struct Lists
{
    LookupList branches;
    LookupList regions;
    LookupList hosts;
    LookupList resStatuses;
    LookupList cycles;
    TRescardMoreFieldsCats cats;

    Lists()
    {
        branches.add(QStringLiteral("Downtown"), 3);
        // The blank entry takes index 0, so index 1 is Europe and index 2 is Asia, and choosing
        // index 0 takes the region away again. The hosts are laid out the same way.
        regions.add(QString(), 0);
        regions.add(QStringLiteral("Europe"), 5);
        regions.add(QStringLiteral("Asia"), 6);
        hosts.add(QString(), 0);
        hosts.add(QStringLiteral("SABRE"), 11);
        hosts.add(QStringLiteral("APOLLO"), 12);
        resStatuses.add(QStringLiteral("Ticketed"), 21);
        cycles.add(QStringLiteral("Spring"), 0);
        const auto cat = [this](int no, const char *name, TSecAccessTypes access) {
            auto c = std::make_unique<TRescardMoreFieldCat>(no);
            c->SetCategoryName(QString::fromLatin1(name));
            c->SetAccess(access);
            cats.Add(std::move(c));
        };
        cat(1, "Color", TSecAccessType::atRead | TSecAccessType::atWrite);
        cat(2, "Size", TSecAccessType::atRead);
        // With no rights at all this category gets no row in the frame. Three rows remain for four
        // categories, and Meal sits in row 2 while keeping its number 4.
        cat(3, "Hidden", {});
        cat(4, "Meal", TSecAccessType::atRead | TSecAccessType::atWrite);
    }
};

Lists &lists()
{
    // Built on first use and kept until the program ends, because frames hold plain pointers into
    // it. All tests share this one object, so none of them may change it.
    static Lists l;
    return l;
}

std::unique_ptr<TfrProfFilterResCard> makeFrame()
{
    auto frame = std::make_unique<TfrProfFilterResCard>();
    ResCardFilterSources s;
    s.branches = &lists().branches;
    s.regions = &lists().regions;
    s.hosts = &lists().hosts;
    s.resStatuses = &lists().resStatuses;
    s.resCycles = &lists().cycles;
    // Region 5 gives two destinations and region 6 gives one. Any other number, including the 0 of
    // the blank region, gives all three.
    s.destinations = [](qint64 regionNo) {
        if (regionNo == 5)
            return QStringList{QStringLiteral("Paris"), QStringLiteral("Rome")};
        if (regionNo == 6)
            return QStringList{QStringLiteral("Tokyo")};
        return QStringList{QStringLiteral("Paris"), QStringLiteral("Rome"), QStringLiteral("Tokyo")};
    };
    s.moreFieldCats = &lists().cats;
    // The sources go in before DoOnCreateFrame and ResetFrame, so the lists are at hand when the
    // frame sets itself up.
    frame->SetSources(s);
    frame->resize(900, 700);
    frame->DoOnCreateFrame();
    frame->ResetFrame();
    frame->show();
    return frame;
}

QStringList summary(TfrProfFilterResCard &frame)
{
    QStringList lines;
    frame.FiltersToStrings(lines);
    return lines;
}

} // namespace

// Swaps the default locale for the lifetime of the object. Scopes may be nested, as in the German
// test, because each one puts back the locale it found and the inner one ends first.
class LocaleScope
{
public:
    // The default constructor of QLocale copies the current default. The member is initialised
    // before the body runs, so it still sees the old locale.
    explicit LocaleScope(const QLocale &locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

namespace {

// Sets criteria in every section of the frame. Each value here has its line in kGolden, so the two
// must be changed together.
void fillMany(TfrProfFilterResCard &f)
{
    f.deFromCreateDate->SetDate(QDate(2026, 3, 1));
    f.edTripName->setText(QStringLiteral("Alps"));
    f.edTripLocator->setText(QStringLiteral("LOC1"));
    f.cbStatus->setCurrentIndex(2);
    f.cbResCycle->setEditText(QStringLiteral("Spring"));
    f.cbRegion->setCurrentIndex(1);
    f.cbRegionOfTrip->setEditText(QStringLiteral("Rome"));
    f.cbResBranch->SetCurrentBranchNo(3);
    // Amounts are whole hundredths: 10050 is shown as 100.5 and 50000 as 500. With both bounds set
    // the summary reads "From ... and ...".
    f.edResCardFareFrom->SetValue(10050);
    f.edResCardFareTo->SetValue(50000);
    // Only the lower bound is set, which gives "Greater than or Equal to 7". The commission
    // further down has only its upper bound and gives "Less than or Equal to 25".
    f.neResCardRecNoFrom->SetValue(7);
    f.edPassName->setText(QStringLiteral("Smith/Ann"));
    // Row 2 is Meal, because Hidden has no row. The summary names it by its category number, "4.
    // Meal".
    f.mfResCardMoreFields->ComboBoxes(2)->setEditText(QStringLiteral("VEG"));
    // Several checked entries end up in one line, joined by a slash: boxes 1 and 3 give
    // [Hotel/Cruise].
    f.ccTravCats->SetChecked(1, true);
    f.ccTravCats->SetChecked(3, true);
    f.cbConfStatus->setCurrentIndex(2);
    f.edConfirmationNo->setText(QStringLiteral("C123"));
    f.cbHost->setCurrentIndex(2);
    f.ccResStatus->setEditText(QStringLiteral("Ticketed"));
    f.edFromNoPax->setText(QStringLiteral("2"));
    f.edToNoPax->setText(QStringLiteral("4"));
    f.cbCheckBookings->setCurrentIndex(1);
    f.neInvNumFrom->SetValue(100);
    f.cbPulledFromInv->setCurrentIndex(1);
    f.edInventoryID->setText(QStringLiteral("INV9"));
    f.edResvCommTo->SetValue(2500);
    f.mfResMoreFields->ComboBoxes(0)->setEditText(QStringLiteral("RED"));
    f.ccSPTravCats->SetChecked(0, true);
    f.edDepartCityCode->setEditText(QStringLiteral("JFK"));
    f.cbSPProvider->setEditText(QStringLiteral("Hilton"));
    f.edSPDeck->setText(QStringLiteral("7"));
    f.cbSPSmoking->setCurrentIndex(2);
    f.edServFareFrom->SetValue(123450);
}

// Expected summary of fillMany under the US English locale. The whole list is compared, so order
// counts too: lines follow the summary's own sequence, not the order in which fillMany sets the
// controls. An empty string closes each section, the last one included.
const QStringList kGolden{
    QStringLiteral("***  Res Cards  ______________________________________________"),
    QStringLiteral("...  Res Card Filters . . . . . . . . . . . . . . . . . . . . . . . ."),
    QStringLiteral("Create Date Greater than or Equal to \"3/1/2026\""),
    QStringLiteral("Res Card Status Is Equal to Departed"),
    QStringLiteral("Reservation Cycle Starts With \"Spring\""),
    QStringLiteral("Trip Name Starts With \"Alps\""),
    QStringLiteral("Region Starts With \"Europe\""),
    QStringLiteral("Destination Starts With \"Rome\""),
    QStringLiteral("Res Card Locator Starts With \"LOC1\""),
    QStringLiteral("Res Card Branch Is Equal to [3] Downtown"),
    QStringLiteral("Res Card Traveler Name (Last/First) Starts With \"Smith/Ann\""),
    QStringLiteral("Confirmed Total Fare Is From 100.5 and 500"),
    QStringLiteral("Res Card Record Number Greater than or Equal to 7"),
    QString(),
    QStringLiteral("...  Res Card More Fields . . . . . . . . . . . . . . . . . . . . . . . ."),
    QStringLiteral("4. Meal Is Equal to \"VEG\""),
    QString(),
    QStringLiteral("...  Reservation Filters . . . . . . . . . . . . . . . . . . . . . . . ."),
    QStringLiteral("Booking Status Is Equal to Confirmed"),
    QStringLiteral("Travel Category Is Equal to [Hotel/Cruise]"),
    QStringLiteral("Confirmation # Starts With \"C123\""),
    QStringLiteral("Host Is Equal to APOLLO"),
    QStringLiteral("Reservation Status Starts With \"Ticketed\""),
    QStringLiteral("No. of Travelers Between 2 And 4"),
    QStringLiteral("Invoiced? Is Equal to Yes"),
    QStringLiteral("Invoice # Greater than or Equal to 100"),
    QStringLiteral("Pulled From Inventory? Is Equal to Yes"),
    QStringLiteral("Inventory ID Starts With \"INV9\""),
    QStringLiteral("Total Commission Less than or Equal to 25"),
    QString(),
    QStringLiteral("...  Reservation More Fields . . . . . . . . . . . . . . . . . . . . . . . ."),
    QStringLiteral("1. Color Is Equal to \"RED\""),
    QString(),
    QStringLiteral("...  Service Provider Filters . . . . . . . . . . . . . . . . . . . . . . . ."),
    QStringLiteral("Provider Travel Category Is Equal to [Air]"),
    QStringLiteral("Depart City Code Is Equal to JFK"),
    QStringLiteral("Service Provider Starts With \"Hilton\""),
    QStringLiteral("Deck Starts With \"7\""),
    QStringLiteral("Smoking Is Equal to Non-Smoking"),
    QStringLiteral("Allocated Total Fare Greater than or Equal to 1234.5"),
    QString(),
};

} // namespace

class ResCardFilterFrame : public ViewRowsFixture
{
protected:
    // As a member it is set before SetUp and put back after TearDown, since GoogleTest builds a
    // new fixture object for each test.
    LocaleScope m_locale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

// Controls → tab buffer → stream → a second buffer → a frame → CONTROL rows on Firebird → a fresh frame.
TEST_F(ResCardFilterFrame, CriteriaTravelThroughBufferStreamAndRows)
{
    auto first = makeFrame();
    fillMany(*first);
    const QStringList lines = summary(*first);
    EXPECT_EQ(lines, kGolden);

    ResCardOnlyBuffer buffer;
    first->SaveToBuffer(buffer);
    EXPECT_EQ(buffer.tab.cbMainFilterType.value, 1);
    // The buffer keeps the hundredths as bare digits, without separators, so the text does not
    // depend on the locale.
    EXPECT_EQ(buffer.tab.edResCardFareFrom.text, QStringLiteral("10050"));
    EXPECT_EQ(buffer.tab.edServFareFrom.text, QStringLiteral("123450"));
    EXPECT_EQ(buffer.tab.fbTripName.op, foStartsWith);
    // The operator stays foEqual although the fare is a range; the two bounds travel in fields of
    // their own.
    EXPECT_EQ(buffer.tab.fbResCardFare.op, foEqual);
    EXPECT_EQ(buffer.tab.cbRegion.Text(), QStringLiteral("Europe"));
    // Stops the test here if the entry is missing, because at(0) on an empty list would abort the
    // whole program.
    ASSERT_EQ(buffer.tab.cbRegion.entries.size(), 1);
    EXPECT_EQ(buffer.tab.cbRegion.entries.at(0).recNo, 5);
    EXPECT_EQ(buffer.tab.cbHost.entries.at(0).recNo, 12);
    EXPECT_EQ(buffer.tab.ccResStatus.entries.at(0).recNo, 21);
    // The meal value belongs to category 4 though category 3 has no row.
    ASSERT_GE(buffer.tab.ResCardMoreFieldItems.rows.size(), 4);
    EXPECT_EQ(buffer.tab.ResCardMoreFieldItems.rows.at(3).text, QStringLiteral("VEG"));
    EXPECT_EQ(buffer.tab.ResCardMoreFieldItems.rows.at(2).op, foNoOp);

    ResCardOnlyBuffer second;
    second.LoadFromStream(buffer.SaveToStream());
    auto middle = makeFrame();
    // From here on the criteria exist only as streamed data. The first frame is not used again, so
    // a criterion lost in the buffer or the stream shows up as a missing summary line.
    middle->LoadFromBuffer(second);
    EXPECT_EQ(summary(*middle), lines);

    const qint64 dialog = newDialog();
    middle->SaveControlsToDataSet(controls(), dialog);
    DataSet &rows = storeAndReload();
    const QStringList written = rowTexts(rows);
    for (const QString &row : written)
        EXPECT_TRUE(rows.fieldByName("CONTROLID").asInteger() > 6000) << row.toStdString();
    auto last = makeFrame();
    last->ReadControlsFromDataSet(rows);
    EXPECT_EQ(summary(*last), lines);
    EXPECT_EQ(last->edResCardFareFrom->Value(), 10050);
    // Loading criteria must not count as an edit by the user.
    EXPECT_FALSE(last->FilterChanged());
}

TEST_F(ResCardFilterFrame, AnEmptyFrameWritesNothing)
{
    auto frame = makeFrame();
    EXPECT_TRUE(summary(*frame).isEmpty());
    ResCardOnlyBuffer buffer;
    frame->SaveToBuffer(buffer);
    // The value is 0 without criteria, against 1 for the filled frame above.
    EXPECT_EQ(buffer.tab.cbMainFilterType.value, 0);
    EXPECT_TRUE(buffer.tab.IsInitialState(false));
    const qint64 dialog = newDialog();
    frame->SaveControlsToDataSet(controls(), dialog);
    EXPECT_TRUE(rowTexts(storeAndReload()).isEmpty());
    EXPECT_FALSE(frame->CheckIncludeResCard());
    EXPECT_FALSE(frame->CheckIncludeReservation());
    EXPECT_FALSE(frame->CheckIncludeProvider());
}

TEST_F(ResCardFilterFrame, AmountsAreWholeHundredthsInAnyLocale)
{
    // Set before the frame is made, so that its controls are built under German rules. Leaving the
    // test restores the US locale of the fixture.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    auto frame = makeFrame();
    // Here the dot groups thousands and the comma marks decimals, so the text means 1234.50 and is
    // stored as 123450. The plain "500" below has no decimals and becomes 50000.
    frame->edResCardFareFrom->setText(QStringLiteral("1.234,50"));
    frame->edResCardCommTo->setText(QStringLiteral("500"));
    ResCardOnlyBuffer buffer;
    frame->SaveToBuffer(buffer);
    EXPECT_EQ(buffer.tab.edResCardFareFrom.text, QStringLiteral("123450"));
    EXPECT_EQ(buffer.tab.edResCardCommTo.text, QStringLiteral("50000"));
    const QStringList lines = summary(*frame);
    // The summary uses the German decimal comma, but drops the grouping dot and the trailing zero.
    EXPECT_TRUE(lines.contains(QStringLiteral("Confirmed Total Fare Greater than or Equal to 1234,5"))) << qPrintable(lines.join(u'\n'));
    // A zero bound counts as absent.
    EXPECT_TRUE(lines.contains(QStringLiteral("Confirmed Total Commission Less than or Equal to 500")));
    auto back = makeFrame();
    back->LoadFromBuffer(buffer);
    EXPECT_EQ(back->edResCardFareFrom->Value(), 123450);
}

TEST_F(ResCardFilterFrame, InvoicedAndInventoryGroupsDependOnTheirChoice)
{
    auto frame = makeFrame();
    // isHidden tells whether the widget itself was hidden. isVisible would also depend on its
    // parents being shown.
    EXPECT_TRUE(frame->deInvDateFrom->isHidden());
    EXPECT_TRUE(frame->edInventoryID->isHidden());
    frame->cbCheckBookings->setCurrentIndex(1);
    EXPECT_FALSE(frame->deInvDateFrom->isHidden());
    // Entered while the invoice group is open, then left behind when the choice turns to No. A
    // value in a hidden control must reach neither the summary nor the rows, so 77 appears in
    // neither.
    frame->neInvNumFrom->SetValue(77);
    frame->cbCheckBookings->setCurrentIndex(2); // No
    EXPECT_TRUE(frame->neInvNumFrom->isHidden());
    const QStringList lines = summary(*frame);
    EXPECT_TRUE(lines.contains(QStringLiteral("Invoiced? Is Equal to No"))) << qPrintable(lines.join(u'\n'));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Invoice #")));
    const qint64 dialog = newDialog();
    frame->SaveControlsToDataSet(controls(), dialog);
    // The choice itself is the only row written. It ends with the text No and its index 2.
    EXPECT_EQ(rowTexts(storeAndReload()), QStringList{QStringLiteral("6039 CBCHECKBOOKINGS No 2")});

    // A view with an inventory ID and no "Pulled From Inventory?" row opens with "Yes".
    ViewRowsFixture::TearDown();
    // Running TearDown and SetUp by hand separates the second half from the rows written above.
    // GoogleTest's own TearDown at the end then pairs with this SetUp.
    ViewRowsFixture::SetUp();
    auto source = makeFrame();
    source->cbPulledFromInv->setCurrentIndex(1);
    source->edInventoryID->setText(QStringLiteral("INV9"));
    const qint64 d2 = newDialog();
    source->SaveControlsToDataSet(controls(), d2);
    DataSet &ds = controls();
    // The loop header has no step. Deleting a row brings the following one under the cursor, so
    // moving on as well would skip it; next is called only when the row stays.
    for (ds.first(); !ds.eof();) {
        if (ds.fieldByName("CONTROLID").asInteger() == 6130)
            ds.deleteRow();
        else
            ds.next();
    }
    auto loaded = makeFrame();
    // The inventory ID row is now the only hint that the group was in use, and the frame has to
    // work out the choice from it.
    loaded->ReadControlsFromDataSet(storeAndReload());
    EXPECT_EQ(loaded->cbPulledFromInv->currentText(), QStringLiteral("Yes"));
    EXPECT_FALSE(loaded->edInventoryID->isHidden());
    EXPECT_EQ(loaded->edInventoryID->text(), QStringLiteral("INV9"));
}

TEST_F(ResCardFilterFrame, RegionNarrowsTheDestinationsAndKeepsTheTypedOne)
{
    auto frame = makeFrame();
    EXPECT_EQ(frame->cbRegionOfTrip->count(), 3);
    // Half-typed text that matches no destination in Asia. Refilling the list must leave it in the
    // edit field.
    frame->cbRegionOfTrip->setEditText(QStringLiteral("Ro"));
    frame->cbRegion->setCurrentIndex(2); // Asia
    EXPECT_EQ(frame->cbRegionOfTrip->count(), 1);
    EXPECT_EQ(frame->cbRegionOfTrip->itemText(0), QStringLiteral("Tokyo"));
    EXPECT_EQ(frame->cbRegionOfTrip->currentText(), QStringLiteral("Ro"));
    // The blank region has number 0, which falls through to the full list of three.
    frame->cbRegion->setCurrentIndex(0);
    EXPECT_EQ(frame->cbRegionOfTrip->count(), 3);
}

TEST_F(ResCardFilterFrame, MoreFieldRowsFollowTheCategoryRights)
{
    auto frame = makeFrame();
    // Asserted, because the rows are then reached by index. Color, Size and Meal have rows; Hidden
    // has none.
    ASSERT_EQ(frame->mfResCardMoreFields->Count(), 3);
    ASSERT_EQ(frame->mfResMoreFields->Count(), 3);
    EXPECT_EQ(frame->mfResCardMoreFields->Labels(0)->text(), QStringLiteral("1. Color"));
    EXPECT_EQ(frame->mfResCardMoreFields->Labels(2)->text(), QStringLiteral("4. Meal"));
    EXPECT_FALSE(frame->mfResCardMoreFields->ComboBoxes(1)->isEnabled()); // Size: read only
    // Row 2 is Meal, which has write access, so it can be edited.
    EXPECT_TRUE(frame->mfResMoreFields->ComboBoxes(2)->isEnabled());
}
