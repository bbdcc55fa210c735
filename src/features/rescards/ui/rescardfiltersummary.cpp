/*
 * Turns the filter choices on the res card filter tab into readable summary lines appended to a
 * caller's string list. FiltersToStrings runs the three section methods and the more-field method
 * in a fixed order, and uses the list's size before and after each section to decide whether that
 * section earns a heading. The section methods read the frame's controls directly and pass their
 * text through a small line collector that drops empty lines, so an unset filter leaves no trace.
 * Captions come mostly from the frame, which keeps the summary's wording in step with the labels
 * on screen.
 */
#include "features/rescards/ui/rescardfiltersummary.h"
#include "features/rescards/ui/rescardfiltertabvalues.h"

#include "features/rescards/ui/tfrproffilterrescard.h"
#include "ui/tvlprofileedit.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "ui/tibbranchcombobox.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "data/currency.h"
#include "features/rescards/model/rescardtabbuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <utility>

// ---- summary

namespace {

// Trailing fill for the sub headings: 24 repeats of a two-character piece, so 48 characters
// whatever the title's length.
const QString kDots = QStringLiteral(" .").repeated(24);

// The same title has to give the same string on each call, because moreFieldLines looks for this
// exact text to see whether its heading is already there.
QString subHeader(const QString &title)
{
    return QStringLiteral("...  ") + title + kDots;
}

/// Money in the locale's plain number form, from hundredths without a double.
QString amountText(qint64 cents)
{
    QString text = Currency::fromCents(cents).toString();
    // The currency text is changed only at its decimal point, so no grouping separators are added
    // for the locale.
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

// Words a range by which ends are filled: with "5" and "9" it reads "Is From 5 and 9", with only
// the lower end "Greater than or Equal to 5", with only the upper end "Less than or Equal to 9".
// With neither it returns an empty string, which add() then drops, so callers need no check of
// their own.
QString boundedRange(const QString &caption, const QString &from, const QString &to)
{
    if (!from.isEmpty() && !to.isEmpty())
        return caption + QStringLiteral(" Is From ") + from + QStringLiteral(" and ") + to;
    if (!from.isEmpty())
        return caption + QStringLiteral(" Greater than or Equal to ") + from;
    if (!to.isEmpty())
        return caption + QStringLiteral(" Less than or Equal to ") + to;
    return {};
}

// Normalises a whole number: "007" becomes "7". Blank, zero, non-numeric and overflowing text all
// give an empty string, so in a summary they count as no filter.
QString wholeText(const QLineEdit *edit)
{
    bool ok = false;
    const qint64 n = edit->text().toLongLong(&ok);
    return ok && n != 0 ? QString::number(n) : QString();
}

/// The summary lines of one section; empty lines are left out.
class ResCardSummaryLines
{
public:
    using CaptionOf = std::function<QString(QWidget *)>;
    // Keeps a reference to the caller's list and not a copy, so the list must outlive this object;
    // the section methods create it as a local for one call.
    ResCardSummaryLines(QStringList &lines, CaptionOf captionOf)
        : m_lines(lines)
        , m_captionOf(std::move(captionOf))
    {
    }

    // The single place where empty lines are dropped; the other methods here end in it, and
    // callers can hand it an empty result freely.
    void add(const QString &line)
    {
        if (!line.isEmpty())
            m_lines << line;
    }
    // One filled end is enough for a line. The caption is taken from the "from" edit and stands
    // for the pair, so that is the control which needs a caption.
    void dates(TVlDateEdit *from, TVlDateEdit *to)
    {
        if (!from->text().isEmpty() || !to->text().isEmpty())
            add(TabBufferFuncs::DateRangeSummary(m_captionOf(from), from->text(), to->text(),
                                                 TabValues::Date::CurrentResolver()));
    }
    // The control supplies just the caption; the text is passed separately because line edits and
    // combo boxes hand it out through different methods.
    void starts(QWidget *control, const QString &text)
    {
        if (!text.isEmpty())
            add(TabBufferFuncs::StartsWithSummary(m_captionOf(control), text));
    }
    // Zero hundredths means no bound, so a typed 0 is treated like a blank edit. With 100.00 and a
    // blank the values are 10000 and 0, and the line reads "Greater than or Equal to". Sharing
    // CentsOf with the tab values keeps both sides agreed on what counts as blank.
    void amounts(TDecimalEdit *from, TDecimalEdit *to)
    {
        const qint64 a = ResCardFilterTabValues::CentsOf(from);
        const qint64 b = ResCardFilterTabValues::CentsOf(to);
        add(boundedRange(m_captionOf(from), a ? amountText(a) : QString(), b ? amountText(b) : QString()));
    }

private:
    QStringList &m_lines;
    CaptionOf m_captionOf;
};

} // namespace

// Lines appear in the order of the calls below. For the plain lists the first entry stands for no
// filter, hence the tests for an index above 0, which also cover -1 for no selection.
void ResCardFilterSummary::resCardLines(QStringList &l) const
{
    ResCardSummaryLines lines(l, [this](QWidget *control) { return m_frame.captionText(control); });
    lines.dates(m_frame.deFromCreateDate, m_frame.deToCreateDate);
    lines.dates(m_frame.deFromTripStartDt, m_frame.deToTripStartDt);
    lines.dates(m_frame.deFromTripEndDt, m_frame.deToTripEndDt);
    if (!m_frame.cbAgent->IsInvalid() && m_frame.cbAgent->Value() > 0)
        lines.add(TabBufferFuncs::EqualToSummary(m_frame.captionText(m_frame.cbAgent), m_frame.cbAgent->text()));
    if (m_frame.cbStatus->currentIndex() > 0)
        lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(m_frame.captionText(m_frame.cbStatus), m_frame.cbStatus->currentText()));
    lines.starts(m_frame.cbResCycle, m_frame.cbResCycle->currentText());
    lines.starts(m_frame.cbSource, m_frame.cbSource->currentText());
    lines.starts(m_frame.edTripName, m_frame.edTripName->text());
    lines.starts(m_frame.cbGroup, m_frame.cbGroup->currentText());
    if (m_frame.cbRegion->currentIndex() > 0)
        lines.starts(m_frame.cbRegion, m_frame.cbRegion->currentText());
    lines.starts(m_frame.cbRegionOfTrip, m_frame.cbRegionOfTrip->currentText());
    lines.starts(m_frame.edTripLocator, m_frame.edTripLocator->text());
    if (m_frame.cbCheckActivities->currentIndex() > 0)
        lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(m_frame.captionText(m_frame.cbCheckActivities), m_frame.cbCheckActivities->currentText()));
    // A branch number of 0 is a real choice; a negative one means none is picked. In that case,
    // for a res card manager with a restricted branch list, the permitted branches are shown
    // instead, for example "<1,2>". That line appears even when the user has entered nothing, and
    // it makes the section count as filled.
    if (m_frame.cbResBranch->CurrentBranchNo() >= 0)
        lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(m_frame.captionText(m_frame.cbResBranch), m_frame.cbResBranch->currentText()));
    else if (!m_frame.m_sources.branchesAllowed.isEmpty() && m_frame.OwnerManagerType() == TManager::mResCard)
        lines.add(m_frame.captionText(m_frame.cbResBranch) + QStringLiteral(" Is Equal to ") + u'<' + m_frame.m_sources.branchesAllowed.join(u',')
            + u'>');
    lines.starts(m_frame.edPassName, m_frame.edPassName->text());
    lines.amounts(m_frame.edResCardFareFrom, m_frame.edResCardFareTo);
    lines.amounts(m_frame.edResCardCommFrom, m_frame.edResCardCommTo);
    // The number range goes through wholeText, so a 0 at either end is left out as if that end
    // were open.
    lines.add(boundedRange(m_frame.captionText(m_frame.neResCardRecNoFrom), wholeText(m_frame.neResCardRecNoFrom), wholeText(m_frame.neResCardRecNoTo)));
}

// Adds one line per filled more-field box, labelled with the box's own label. The heading is
// written lazily, so a group with no values adds nothing at all.
void ResCardFilterSummary::moreFieldLines(QStringList &l, const TMoreFieldsBox &box, const QString &title) const
{
    const QString header = subHeader(title);
    for (int i = 0; i < box.Count(); ++i) {
        const QString text = box.ComboBoxes(i)->currentText();
        if (text.isEmpty())
            continue;
        // The first filled box adds a blank line and the heading; later boxes find it in the list.
        // The search covers the whole list, so the two groups need different titles to get a
        // heading each.
        if (!l.contains(header))
            l << QString() << header;
        l << box.Labels(i)->text() + QStringLiteral(" Is Equal to ") + u'"' + text + u'"';
    }
}

// Follows the same pattern as resCardLines, with two groups that depend on a yes/no choice:
// invoice details and inventory details.
void ResCardFilterSummary::reservationLines(QStringList &l) const
{
    ResCardSummaryLines lines(l, [this](QWidget *control) { return m_frame.captionText(control); });
    const auto equalList = [&](QComboBox *c) {
        if (c->currentIndex() > 0)
            lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(m_frame.captionText(c), c->currentText()));
    };
    const auto range = [&](QLineEdit *from, QLineEdit *to) {
        lines.add(TabBufferFuncs::RangeSummary(m_frame.captionText(from), from->text(), to->text()));
    };
    equalList(m_frame.cbConfStatus);
    equalList(m_frame.cbInvOutKSP);
    if (m_frame.ccTravCats->SomethingChecked())
        lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(m_frame.captionText(m_frame.ccTravCats), m_frame.ccTravCats->text()));
    if (!m_frame.vlVendor->IsInvalid() && m_frame.vlVendor->Value() > 0)
        lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(m_frame.captionText(m_frame.vlVendor), m_frame.vlVendor->text()));
    lines.starts(m_frame.edConfirmationNo, m_frame.edConfirmationNo->text());
    lines.starts(m_frame.edRecordLocator, m_frame.edRecordLocator->text());
    lines.starts(m_frame.edPromoID, m_frame.edPromoID->text());
    lines.starts(m_frame.cbSourceOfBooking, m_frame.cbSourceOfBooking->currentText());
    lines.starts(m_frame.edGroupID, m_frame.edGroupID->text());
    lines.starts(m_frame.edRateCode, m_frame.edRateCode->text());
    equalList(m_frame.cbHost);
    lines.starts(m_frame.ccResStatus, m_frame.ccResStatus->currentText());
    range(m_frame.edFromDuration, m_frame.edToDuration);
    range(m_frame.edFromNoUnit, m_frame.edToNoUnit);
    range(m_frame.edFromNoPax, m_frame.edToNoPax);
    equalList(m_frame.cbIndicator);
    equalList(m_frame.cbCheckBookings);
    // Invoice dates and numbers are summarised only while the frame reports "invoiced: yes";
    // values left in those edits otherwise stay out of the summary.
    if (m_frame.invoicedYes()) {
        lines.dates(m_frame.deInvDateFrom, m_frame.deInvDateTo);
        lines.add(boundedRange(m_frame.captionText(m_frame.neInvNumFrom), wholeText(m_frame.neInvNumFrom), wholeText(m_frame.neInvNumTo)));
    }
    lines.dates(m_frame.deFromResDate, m_frame.deToResDate);
    lines.dates(m_frame.dpDepDueDateFrom, m_frame.dpDepDueDateTo);
    lines.dates(m_frame.dpFinPayDateFrom, m_frame.dpFinPayDateTo);
    equalList(m_frame.cbPulledFromInv);
    if (m_frame.pulledYes()) {
        lines.starts(m_frame.edInventoryID, m_frame.edInventoryID->text());
        // The casts give both list elements the type QLineEdit *, which wholeText accepts. A zero
        // or blank number yields no line.
        for (QLineEdit *e : {static_cast<QLineEdit *>(m_frame.edInvenNo), static_cast<QLineEdit *>(m_frame.edInvenDtlNo)})
            if (!wholeText(e).isEmpty())
                lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(m_frame.captionText(e), wholeText(e)));
    }
    lines.amounts(m_frame.edResvFareFrom, m_frame.edResvFareTo);
    lines.amounts(m_frame.edResvCommFrom, m_frame.edResvCommTo);
}

void ResCardFilterSummary::providerLines(QStringList &l) const
{
    ResCardSummaryLines lines(l, [this](QWidget *control) { return m_frame.captionText(control); });
    if (m_frame.ccSPTravCats->SomethingChecked())
        lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(m_frame.captionText(m_frame.ccSPTravCats), m_frame.ccSPTravCats->text()));
    lines.dates(m_frame.dpSPStartDateFrom, m_frame.dpSPStartDateTo);
    lines.dates(m_frame.dpSPEndDateFrom, m_frame.dpSPEndDateTo);
    // The city boxes take their captions from these literals, translated in the loop, and not from
    // the frame's captions. They are worded as equality, matching the operation SaveToTab stores
    // for them.
    const std::pair<QComboBox *, const char *> cities[] = {{m_frame.edDepartCityCode, "Depart City Code"},
                                                           {m_frame.edDepartCityName, "Depart City Name"},
                                                           {m_frame.edArriveCityCode, "Arrive City Code"},
                                                           {m_frame.edArriveCityName, "Arrive City Name"}};
    for (const auto &[combo, caption] : cities)
        if (!combo->currentText().isEmpty())
            lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(TfrProfFilterResCard::tr(caption), combo->currentText()));
    lines.starts(m_frame.cbSPCode, m_frame.cbSPCode->currentText());
    lines.starts(m_frame.cbSPProvider, m_frame.cbSPProvider->currentText());
    lines.starts(m_frame.edSPCategory, m_frame.edSPCategory->text());
    lines.starts(m_frame.edSPDescription, m_frame.edSPDescription->text());
    lines.starts(m_frame.edSPDeck, m_frame.edSPDeck->text());
    lines.starts(m_frame.edSPCabinRoom, m_frame.edSPCabinRoom->text());
    lines.starts(m_frame.edSPDining, m_frame.edSPDining->currentText());
    if (m_frame.cbSPSmoking->currentIndex() > 0)
        lines.add(TabBufferFuncs::EqualToSummaryNoQuotes(m_frame.captionText(m_frame.cbSPSmoking), m_frame.cbSPSmoking->currentText()));
    lines.amounts(m_frame.edServFareFrom, m_frame.edServFareTo);
    lines.amounts(m_frame.edServCommFrom, m_frame.edServCommTo);
}

// The list may already hold lines from elsewhere, so positions are measured from its size on entry
// and not from 0. Headings are inserted after their section has run, since only then is it known
// whether there is anything to head.
void ResCardFilterSummary::FiltersToStrings(QStringList &l) const
{
    const int start = int(l.size());
    resCardLines(l);
    if (l.size() > start)
        l.insert(start, subHeader(TfrProfFilterResCard::tr("Res Card Filters")));
    moreFieldLines(l, *m_frame.mfResCardMoreFields, TfrProfFilterResCard::tr("Res Card More Fields"));

    // Measured again here, because the res card lines, their heading and their more fields have
    // moved the end of the list.
    int mark = int(l.size());
    reservationLines(l);
    if (l.size() > mark) {
        // Both inserts use the same position, so the blank line added second ends up above the
        // heading.
        l.insert(mark, subHeader(TfrProfFilterResCard::tr("Reservation Filters")));
        l.insert(mark, QString());
    }
    moreFieldLines(l, *m_frame.mfResMoreFields, TfrProfFilterResCard::tr("Reservation More Fields"));

    mark = int(l.size());
    providerLines(l);
    if (l.size() > mark) {
        l.insert(mark, subHeader(TfrProfFilterResCard::tr("Service Provider Filters")));
        l.insert(mark, QString());
    }

    // If no section added anything, the list is left exactly as it came, without a title or a
    // closing blank line.
    if (l.size() > start) {
        l << QString();
        l.insert(start, QStringLiteral("***  ") + LookupString(QStringLiteral("RESCARDSTABTEXT"), TfrProfFilterResCard::tr("Res Cards"))
                            + QStringLiteral("  ______________________________________________"));
        // When the res card section is empty, the first group starts with its own blank line,
        // giving title, blank, heading. That blank is removed so the heading follows the title
        // directly; with res card filters present the next line is already a heading and stays.
        if (start + 1 < l.size() && l.at(start + 1).isEmpty())
            l.removeAt(start + 1);
    }
}
