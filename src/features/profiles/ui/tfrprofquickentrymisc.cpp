/*
 * Lays out a set of single-value profile fields, each with a title, an input box and a required
 * marker, in rows that wrap to the frame's width. The constructor creates every field hidden;
 * PrepareFrame then picks those that suit the profile type, the settings and the rules, and gives
 * each a group with a flag. An empty flag hides a group, "M" makes it mandatory, and other values
 * show it without a marker. LayoutGroups positions the groups from these flags, and the frame
 * height is read from the result. The summaries list fields that are still empty, using the marker
 * state or the stored rules.
 */
#include "features/profiles/ui/tfrprofquickentrymisc.h"

#include "ui/tvlprofileedit.h"
#include "ui/tibbranchcombobox.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "ui/smartcapedit.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "ui/vlcomboedit.h"
#include "ui/labelfit.h"

#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>

namespace {

bool isClientType(TProfType type)
{
    return type == TProfType::ptIndividual || type == TProfType::ptCommercial;
}

// Turns any rule other than "M", even an empty one, into "O", so a field using this is always
// shown.
QString mandatoryOrOptional(const QString &rule)
{
    return rule == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("O");
}

} // namespace

TQEProfMiscGroup *TQEProfMiscGroupList::AddGroup(const QString &manFlag, QLabel *r, QLabel *l, QWidget *c)
{
    auto group = std::make_unique<TQEProfMiscGroup>();
    group->ManFlag = manFlag;
    group->Req = r;
    group->Title = l;
    group->CompBox = c;
    // Taken before the move, which hands the group to the list and leaves the unique_ptr null.
    TQEProfMiscGroup *added = group.get();
    Add(std::move(group));
    return added;
}

TfrProfQuickEntryMisc::TfrProfQuickEntryMisc(QWidget *parent)
    : TfrBaseProfQuickEntry(parent)
{
    setObjectName(QStringLiteral("frProfQuickEntryMisc"));
    const auto title = [this](const char *name, const QString &caption) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(name));
        FitLabelToText(label);
        return label;
    };
    // A maxLength of 0 leaves the line edit's own default limit in place.
    const auto edit = [this](const char *name, int maxLength, bool upper) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        line->setFixedWidth(140);
        // textEdited is emitted for typing but not for setText, so the upper-casing below does not
        // trigger itself.
        if (upper)
            connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
                // setText moves the cursor to the end, so the position is saved and restored.
                // Typing "x" inside "AB" gives "AxB" with the cursor at 2, and it stays at 2 in
                // "AXB".
                const int at = line->cursorPosition();
                line->setText(text.toUpper());
                line->setCursorPosition(at);
            });
        return line;
    };
    const auto capEdit = [this](const char *name, int maxLength) {
        auto *line = new TSmartCapEdit(this);
        line->setObjectName(QLatin1String(name));
        line->setMaxLength(maxLength);
        line->setFixedWidth(140);
        return line;
    };
    edInterfaceID = edit("edInterfaceID", 10, true);
    cbPrimaryAgent = new TVLProfileEdit(this);
    cbPrimaryAgent->setObjectName(QStringLiteral("cbPrimaryAgent"));
    cbPrimaryAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    cbPrimaryAgent->setFixedWidth(200);
    cbBranch = new TIBBranchComboBox(this);
    cbBranch->setObjectName(QStringLiteral("cbBranch"));
    cbBranch->setFixedWidth(160);
    edSalutation = capEdit("edSalutation", 80);
    edWebID = edit("edWebID", 128, false);
    edWebPassword = edit("edWebPassword", 128, false);
    edWebPassword->setEchoMode(QLineEdit::Password);
    hlReferredBy = new THyperLabel(this);
    hlReferredBy->setObjectName(QStringLiteral("hlReferredBy"));
    hlReferredBy->setText(tr("Referred By"));
    hlReferredBy->SetBufferID(5);
    FitLabelToText(hlReferredBy);
    cbReferredBy = new TVlComboBox(this);
    cbReferredBy->setObjectName(QStringLiteral("cbReferredBy"));
    cbReferredBy->setEditable(true);
    cbReferredBy->setFixedWidth(140);
    edMemID = capEdit("edMemID", 80);
    edMisc1 = edit("edMisc1", 20, false);
    edMisc2 = edit("edMisc2", 20, false);
    edVendorID = edit("edVendorID", 0, true);
    ccTravelCategory = new TVLComboCheckList(this);
    ccTravelCategory->setObjectName(QStringLiteral("ccTravelCategory"));
    ccTravelCategory->setFixedWidth(160);

    // The order of the rows is the order on screen. The marker is null here and is filled in by
    // PrepareFrame for the fields that get a group; the last value selects the rule that governs
    // the field.
    m_fields = {
        {title("lbInterfaceID", tr("Interface ID")), edInterfaceID, nullptr, ProfField::InterfaceID},
        {title("lbPrimAgent", tr("Primary Agent")), cbPrimaryAgent, nullptr, ProfField::PrimAgent},
        {title("lbBranchNo", tr("Branch No.")), cbBranch, nullptr, ProfField::BranchNo},
        {title("lbSalutation", tr("Salutation")), edSalutation, nullptr, ProfField::Salutation},
        {title("lbWebID", tr("Web ID")), edWebID, nullptr, ProfField::WebID},
        {title("lbWebPassword", tr("Web Password")), edWebPassword, nullptr, ProfField::WebPass},
        {hlReferredBy, cbReferredBy, nullptr, ProfField::ReferredBy},
        {title("lbMemID", tr("Membership ID")), edMemID, nullptr, ProfField::ProfileID},
        {title("lbMisc1", tr("Misc. 1")), edMisc1, nullptr, ProfField::Misc1},
        {title("lbMisc2", tr("Misc. 2")), edMisc2, nullptr, ProfField::Misc2},
        {title("lbVendorID", tr("Vendor ID")), edVendorID, nullptr, ProfField::VendorID},
        {title("lbTravelCat", tr("Travel Category")), ccTravelCategory, nullptr, ProfField::TravCat},
    };
    // Fields that PrepareFrame skips never get a group, so LayoutGroups does not touch them and
    // this is what keeps them hidden.
    for (Field &field : m_fields) {
        field.title->hide();
        field.box->hide();
    }
    hide();
}

// Must match the type that the groups are cast to when the list is read back, as in
// CalcProperFrameHeight.
std::unique_ptr<TQEProfGroupList> TfrProfQuickEntryMisc::CreateCompList() const
{
    return std::make_unique<TQEProfMiscGroupList>();
}

void TfrProfQuickEntryMisc::PrepareFrame(TProfType profType, const TProfManditoryField &rules)
{
    hide();
    // Reset here and set again by LayoutGroups when it meets a mandatory group.
    m_hasManditory = false;
    // Keeps the flags indexed by ProfField, because the optional summary needs them after this
    // call has returned.
    for (int i = 0; i < int(ProfField::Count); ++i)
        m_rules[i] = rules.Flag(ProfField(i));
    TQEProfMiscGroupList &groups = Groups();
    // The profile type and settings are consulted only while there are no groups; after that the
    // existing groups and their flags are reused.
    if (groups.Count() == 0) {
        const bool client = isClientType(profType);
        const bool vendor = profType == TProfType::ptVendor || profType == TProfType::ptServiceProvider;
        // Without settings the edition counts as US and membership is off, so the two Misc fields
        // get no group and Membership ID gets an empty flag.
        const TCountryCodeType edition = m_settings ? m_settings->DBCountryCode() : TCountryCodeType::Ver_US;
        const bool membership = client && m_settings && m_settings->DisplayMembershipId();
        for (Field &field : m_fields) {
            const QString rule = rules.Flag(field.rule);
            QString flag;
            switch (field.rule) {
            case ProfField::InterfaceID:
            case ProfField::BranchNo:
                flag = mandatoryOrOptional(rule);
                break;
            case ProfField::PrimAgent:
                flag = client ? mandatoryOrOptional(rule) : QString();
                break;
            case ProfField::ReferredBy:
                flag = client ? rule : QString();
                break;
            case ProfField::ProfileID:
                flag = membership ? rule : QString();
                break;
            case ProfField::Misc1:
                if (edition != TCountryCodeType::Ver_Australia && edition != TCountryCodeType::Ver_AMEA)
                    continue;
                flag = rule;
                break;
            case ProfField::Misc2:
                if (edition != TCountryCodeType::Ver_Australia)
                    continue;
                flag = rule;
                break;
            case ProfField::VendorID:
            case ProfField::TravCat:
                flag = vendor ? rule : QString();
                break;
            default:
                flag = rule;
                break;
            }
            field.man = newMarker(this);
            // Drops the two-letter prefix of the title's name: "lbMisc1" gives "lbManMisc1" and
            // "hlReferredBy" gives "lbManReferredBy".
            field.man->setObjectName(QStringLiteral("lbMan") + field.title->objectName().mid(2));
            groups.AddGroup(flag, field.man, field.title, field.box);
        }
    } else {
        for (int i = 0; i < groups.Count(); ++i)
            Host().PrepareRequiredFieldMarker(groups.Items(i)->Req);
    }
    // Has to come before the height is set, since CalcProperFrameHeight reads the positions
    // assigned here.
    LayoutGroups();
    bool anyShown = false;
    for (int i = 0; i < groups.Count(); ++i)
        anyShown = anyShown || !groups.Items(i)->ManFlag.isEmpty();
    // Trims the bottom margin from 8 to 4: a last box ending at 40 gives 48 - 4 = 44. With nothing
    // shown the frame collapses to 0.
    setFixedHeight(anyShown ? qMax(0, CalcProperFrameHeight() - 4) : 0);
    setVisible(anyShown && TabTestPasses());
}

void TfrProfQuickEntryMisc::LayoutGroups()
{
    // Stops a nested call, such as one from resizeEvent, from laying out again while a pass is
    // running.
    if (m_laying)
        return;
    m_laying = true;
    TQEProfMiscGroupList &groups = Groups();
    int x = 24;
    int y = 0;
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMiscGroup *group = groups.Items(i);
        if (!qobject_cast<QLabel *>(group->Title))
            throw Exception(QStringLiteral("Unknown object title"));
        // A new kind of input box must derive from one of these three classes, or be added here,
        // before it can be used in a group.
        if (!qobject_cast<QLineEdit *>(group->CompBox) && !qobject_cast<QComboBox *>(group->CompBox)
            && !qobject_cast<TVLBaseComboEdit *>(group->CompBox))
            throw Exception(QStringLiteral("Unknown object box"));
        if (group->ManFlag.isEmpty()) {
            group->SetIsVisible(false);
            group->Req->hide();
            group->Title->hide();
            group->CompBox->hide();
            continue;
        }
        // Wraps when the box plus a margin of 20 would pass the right edge. At width 500 with
        // boxes of 140, the first two start at 24 and 184; the third would need 344 + 140 + 20 =
        // 504, so it starts a new row. The 12 covers the gap of 4 under the title and 8 between
        // rows.
        if (width() < x + group->CompBox->width() + 20) {
            x = 24;
            y += group->Title->height() + group->CompBox->height() + 12;
        }
        const bool mandatory = group->ManFlag == QLatin1String("M");
        if (mandatory)
            m_hasManditory = true;
        group->SetIsVisible(true);
        group->Req->setVisible(mandatory);
        group->Title->show();
        group->CompBox->show();
        group->Title->move(x, y);
        // Puts the marker's right edge against the title's left edge, within the left margin or
        // the gap between boxes.
        group->Req->move(x - group->Req->width(), y);
        group->CompBox->move(x, group->Title->y() + group->Title->height() + 4);
        x += group->CompBox->width() + 20;
    }
    m_laying = false;
}

void TfrProfQuickEntryMisc::resizeEvent(QResizeEvent *event)
{
    TfrBaseProfQuickEntry::resizeEvent(event);
    // A resize can arrive before PrepareFrame has made any groups, when there is nothing to place.
    if (m_compList && Groups().Count() > 0)
        LayoutGroups();
}

int TfrProfQuickEntryMisc::CalcProperFrameHeight() const
{
    if (!m_compList)
        return 0;
    const auto &groups = static_cast<const TQEProfMiscGroupList &>(*m_compList);
    // Groups are placed in order, so the last one with a flag lies in the lowest row. Testing the
    // flag rather than widget visibility lets this work while the frame is hidden.
    for (int i = groups.Count() - 1; i >= 0; --i) {
        const TQEProfMiscGroup *group = groups.Items(i);
        if (!group->ManFlag.isEmpty())
            return group->CompBox->y() + group->CompBox->height() + 8;
    }
    return 0;
}

bool TfrProfQuickEntryMisc::fieldEmpty(const QWidget *box) const
{
    // The three named boxes are tested before the general casts because their emptiness is not
    // judged by their text.
    if (box == cbPrimaryAgent)
        return cbPrimaryAgent->ProfileNo() == 0;
    // Counts both no selection (-1) and the first entry (0) as empty.
    if (box == cbBranch)
        return cbBranch->currentIndex() <= 0;
    if (box == ccTravelCategory)
        return !ccTravelCategory->SomethingChecked();
    if (auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText().isEmpty();
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text().isEmpty();
    // Any other kind of box counts as filled and so never appears in a summary.
    return false;
}

void TfrProfQuickEntryMisc::summary(SummaryEntries &entries, bool required)
{
    TQEProfMiscGroupList &groups = Groups();
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMiscGroup *group = groups.Items(i);
        // Finds the field behind the group by its box, to reach its rule. PrepareFrame makes the
        // groups from m_fields, so each has a matching row.
        const auto field = std::find_if(m_fields.begin(), m_fields.end(),
                                        [group](const Field &f) { return f.box == group->CompBox; });
        // Required entries follow the marker, which LayoutGroups shows for "M" only; optional ones
        // follow the rule stored by PrepareFrame. isHidden looks at the marker's own state, so a
        // hidden frame does not change the answer.
        const bool asked = required ? !group->Req->isHidden() && group->IsVisible()
                                    : m_rules[int(field->rule)] == QLatin1String("O");
        if (asked && fieldEmpty(group->CompBox))
            entries.push_back({Host().GetProfileNodeText(group->Title->text()), group->CompBox});
    }
}

void TfrProfQuickEntryMisc::UpdateRequiredSummary(SummaryEntries &required)
{
    summary(required, true);
}

void TfrProfQuickEntryMisc::UpdateOptionalSummary(SummaryEntries &optional)
{
    summary(optional, false);
}
