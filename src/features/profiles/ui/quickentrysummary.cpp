/*
 * Builds the two lists of unfilled fields, required and optional, that the quick entry form shows
 * in its tree. Refresh reads the page the form is on, gathers the entries in two local lists, and
 * addEntries turns each list into the children of one root item. Every child keeps a pointer to
 * the control it stands for, which FocusField reads back to move the focus. The roots also serve
 * as the stored result: MissingFieldsBlock inspects the required root, so its answer is as old as
 * the last Refresh. Whether the panel is open follows from the same roots.
 */
#include "features/profiles/ui/quickentrysummary.h"

#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/profiles/ui/tfrprofquickentrycomm.h"
#include "features/profiles/ui/tfrprofquickentrymark.h"
#include "features/profiles/ui/tfrprofquickentrymisc.h"
#include "features/profiles/ui/tfrprofquickentrymorefields.h"
#include "features/profiles/ui/quickentryrules.h"
#include "features/profiles/ui/tfrprofremarksdsp.h"
#include "features/reference/client/manditoryfields.h"
#include "ui/kspenviron.h"
#include "ui/smartcapedit.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTextEdit>
#include <QTreeWidget>

using QuickEntryRules::isM;

namespace {

/// The picture of the "Required" root: the colour of the required-field asterisks, as a small dot.
QIcon requiredMark()
{
    // A new pixmap has undefined contents, so the transparent fill must come before the painting.
    QPixmap picture(QuickEntrySummary::RequiredMarkSize, QuickEntrySummary::RequiredMarkSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(RequiredColor());
    // The circle is inset by half a pixel on each side so its smoothed edge is not cut off: with a
    // size of 10 it would run from 0.5 to 9.5. NoPen keeps an outline from widening it.
    painter.drawEllipse(
        QRectF(0.5, 0.5, QuickEntrySummary::RequiredMarkSize - 1, QuickEntrySummary::RequiredMarkSize - 1));
    // The painter has to finish with the pixmap before the pixmap is copied into the icon.
    painter.end();
    return QIcon(picture);
}

} // namespace

// Only refers to the form, whose widgets and rules are read on each call, so the form has to
// outlive this object.
QuickEntrySummary::QuickEntrySummary(TfmProfQuickEntryDSP &form) : m_form(form) { }

// Rebuilds both lists from nothing, for the current page only. With ptNoType both lists stay
// empty, which removes both roots and closes the panel. Entries appear in the tree in the order
// they are pushed, so the order of the calls below is the order the user sees.
void QuickEntrySummary::Refresh()
{
    // A direct call makes a pending tick of the summary timer needless, so it is cancelled first.
    m_form.m_summaryTimer->stop();
    SummaryEntries required;
    SummaryEntries optional;
    if (m_form.ProfType() != TProfType::ptNoType) {
        const bool leisure = m_form.ProfType() == TProfType::ptIndividual;
        // Lists one control if it is empty. Required is decided by the marker label being shown,
        // optional by the rule being "O"; the two tests are independent, and a null or unknown
        // marker means the field cannot be listed as required here.
        const auto field = [&](QWidget *control, const QString &text, ProfField f, const char *marker) {
            const bool empty = [control] {
                if (auto *line = qobject_cast<QLineEdit *>(control))
                    return line->text().isEmpty();
                if (auto *combo = qobject_cast<QComboBox *>(control))
                    return combo->currentText().isEmpty();
                // A control that is neither a line edit nor a combo box counts as filled and is
                // never listed by this helper.
                return false;
            }();
            if (!empty)
                return;
            QLabel *m = marker ? m_form.m_markers.value(QLatin1String(marker)) : nullptr;
            if (m && !m->isHidden())
                required.push_back({text, control});
            if (m_form.rule(int(f)) == QLatin1String("O"))
                optional.push_back({text, control});
        };
        if (!m_form.OnTravelerPage()) {
            const QString profName = TfmProfQuickEntryDSP::tr("Profile Name");
            const QString pn = m_form.rule(int(ProfField::ProfName));
            if (leisure) {
                // For an individual the profile name rule stands in for the last and first name
                // only when neither has a rule of its own. With both rules and both edits empty
                // and isM true for the profile name, one "Profile Name" entry leads to the last
                // name edit; typing just a first name removes it.
                if (m_form.rule(int(ProfField::LastName)).isEmpty() && m_form.rule(int(ProfField::FirstName)).isEmpty()
                    && m_form.edLastName->text().isEmpty() && m_form.edFirstName->text().isEmpty()) {
                    if (isM(pn))
                        required.push_back({profName, m_form.edLastName});
                    else if (pn == QLatin1String("O"))
                        optional.push_back({profName, m_form.edLastName});
                }
            } else if (m_form.edProfileName->text().isEmpty()) {
                if (isM(pn))
                    required.push_back({profName, m_form.edProfileName});
                else if (pn == QLatin1String("O"))
                    optional.push_back({profName, m_form.edProfileName});
            }
            field(m_form.edLastName, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("Last Name")),
                ProfField::LastName, "lbManProfLastName");
            field(m_form.edFirstName, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("First Name")),
                ProfField::FirstName, "lbManProfFirstName");
            field(m_form.edMiddleInit, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("Middle Name")),
                ProfField::MiddleName, "lbManProfMidName");
            field(m_form.cbCourtesyTitle, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("Courtesy Title")),
                ProfField::CourtTitle, "lbManProfCourtesyTitle");
            field(m_form.edAddress1, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("Address Line 1")),
                ProfField::Addr1, "lbManAddrLine1");
            field(m_form.edAddress2, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("Address Line 2")),
                ProfField::Addr2, "lbManAddrLine2");
            field(m_form.edAptSuite, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("Apt/Suite")),
                ProfField::AptSuite, "lbManAptSuite");
            field(m_form.cbZip, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("Zip Code")), ProfField::ZipCode,
                "lbManZipCode");
            field(m_form.cbCity, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("City")), ProfField::City,
                "lbManCity");
            field(m_form.cbState, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("State")), ProfField::State,
                "lbManState");
            field(m_form.edCountry, m_form.GetProfileNodeText(TfmProfQuickEntryDSP::tr("Country")), ProfField::Country,
                "lbManCountry");
            // Sections add their own missing fields to the same lists. A section that is null or
            // hidden adds nothing.
            const auto sections = [&](std::initializer_list<TfrBaseProfQuickEntry *> list) {
                for (TfrBaseProfQuickEntry *section : list)
                    if (section && !section->isHidden()) {
                        section->UpdateRequiredSummary(required);
                        section->UpdateOptionalSummary(optional);
                    }
            };
            sections({m_form.m_comm, m_form.m_misc});
            // Each special date counts as one entry, not three. Month index -1 (no selection) and
            // 0 (the first item) both mean no month, while a day or year alone makes the date
            // count as entered: index 0, no day and year "1980" gives no entry.
            for (int row = 1; row <= 2; ++row) {
                const QString sd = m_form.rule(int(row == 1 ? ProfField::SpecialDate1 : ProfField::SpecialDate2));
                QComboBox *month = m_form.specialDateCombo("cbMonth", row);
                // A type alone is no date.
                const bool empty = month->currentIndex() < 1
                    && m_form.specialDateEdit("edDay", row)->text().trimmed().isEmpty()
                    && m_form.specialDateEdit("edYear", row)->text().trimmed().isEmpty();
                if (!empty || m_form.gbSpecialDates->isHidden())
                    continue;
                // The entry takes its text from the row's caption label, "lbSpecDate1" or
                // "lbSpecDate2", which must be registered in m_captions because it is used without
                // a null test. The marker looked up next may be absent.
                const SummaryEntry entry {
                    m_form.GetProfileNodeText(
                        m_form.m_captions.value(QStringLiteral("lbSpecDate") + QString::number(row))->text()),
                    month};
                QLabel *m = m_form.m_markers.value(QStringLiteral("lbManSpecDate") + QString::number(row));
                if (m && !m->isHidden())
                    required.push_back(entry);
                if (sd == QLatin1String("O"))
                    optional.push_back(entry);
            }
            sections({m_form.m_mark, m_form.m_moreFields});
            if (!m_form.gbProfRemarks->isHidden() && m_form.m_profRemarks->IsEmpty()) {
                const SummaryEntry entry {
                    m_form.GetProfileNodeText(LookupString(QStringLiteral("REMARKS"), QStringLiteral("Remarks"))),
                    m_form.m_profRemarks->Editor()};
                // Remarks go by the rule alone, without a marker, so they land in at most one of
                // the lists.
                if (isM(m_form.rule(int(ProfField::Remarks))))
                    required.push_back(entry);
                else if (m_form.rule(int(ProfField::Remarks)) == QLatin1String("O"))
                    optional.push_back(entry);
            }
        } else {
            const QString traveler = m_form.lbMainTravLabel->text();
            // Puts the traveler's label in front of a caption. With the fallback format,
            // "Traveler" and "Gender" give "Traveler Gender"; a looked-up format may swap the
            // order. Both values go through one arg call, so a "%2" inside the label is not
            // replaced by the caption.
            const auto travText = [&traveler](const QString &caption) {
                return LookupString(QStringLiteral("PROFILEFIELDCAPTIONFMT"), QStringLiteral("%1 %2"))
                    .arg(traveler, caption);
            };
            field(m_form.edTravFirstName, travText(TfmProfQuickEntryDSP::tr("First Name")), ProfField::PassFirstName,
                "lbManTravFirstName");
            field(m_form.edTravMidName, travText(TfmProfQuickEntryDSP::tr("Middle Name")), ProfField::PassMiddleName,
                "lbManTravMiddleName");
            field(m_form.edTravLastName, travText(TfmProfQuickEntryDSP::tr("Last Name")), ProfField::PassLastName,
                "lbManTravLastName");
            field(m_form.cbTravCourtesyTitle, travText(TfmProfQuickEntryDSP::tr("Courtesy Title")),
                ProfField::PassCTitle, "lbManTravCourtesyTitle");
            // The phone has three edits but one entry, tied to the country code edit. FocusField
            // recognises that pointer and picks the part to focus, so the two places must keep
            // using the same control.
            if (m_form.RequiredOptionalPrimaryPhoneEntryIsBlank(QStringLiteral("O")))
                optional.push_back({TfmProfQuickEntryDSP::tr("Primary Phone"), m_form.edTravCC});
            if (m_form.RequiredOptionalPrimaryPhoneDescIsBlank(QStringLiteral("O")))
                optional.push_back({TfmProfQuickEntryDSP::tr("Primary Phone") + QLatin1Char(' ')
                        + TfmProfQuickEntryDSP::tr("Description"),
                    m_form.cbPhoneDesc});
            if (m_form.RequiredOptionalPrimaryEmailEntryIsBlank(QStringLiteral("M")))
                required.push_back({TfmProfQuickEntryDSP::tr("Primary E-mail"), m_form.edTravEmail});
            if (m_form.RequiredOptionalPrimaryEmailEntryIsBlank(QStringLiteral("O")))
                optional.push_back({TfmProfQuickEntryDSP::tr("Primary E-mail"), m_form.edTravEmail});
            const auto child
                = [](QWidget *group, const char *name) { return group->findChild<QWidget *>(QLatin1String(name)); };
            const QString birth = m_form.gbTravBday->title();
            const QString passport = m_form.gbTravPrimPassport->title();
            const QString emergency = m_form.gbEmergency->title();
            const auto part
                = [](const QString &group, const QString &caption) { return group + QLatin1Char(' ') + caption; };
            // Fields the layout hides are not asked for; their markers stay hidden and their rules are empty.
            const auto shownField = [&](QWidget *control, const QString &text, ProfField f, const char *marker) {
                // isHidden reports whether the widget itself was hidden, not whether it is on
                // screen now, so the result does not depend on the page being displayed. Only the
                // control and its direct parent are tested, not groups further up.
                if (!control->isHidden() && !(control->parentWidget() && control->parentWidget()->isHidden()))
                    field(control, text, f, marker);
            };
            shownField(m_form.cbGender, travText(TfmProfQuickEntryDSP::tr("Gender")), ProfField::PassGender,
                "lbManTravGender");
            shownField(m_form.cbCitizenship, travText(TfmProfQuickEntryDSP::tr("Citizenship")),
                ProfField::PassCitizenship, "lbManTravCitizen");
            QComboBox *month = m_form.gbTravBday->findChild<QComboBox *>(QStringLiteral("cbMonth"));
            // The month is a combo box, which the grouped helper below does not handle, so it is
            // tested here. As with the special dates, an index below 1 means no month chosen.
            if (month->currentIndex() < 1) {
                if (isM(m_form.rule(int(ProfField::PassBMonth))))
                    required.push_back({travText(part(birth, TfmProfQuickEntryDSP::tr("Month"))), month});
                else if (m_form.rule(int(ProfField::PassBMonth)) == QLatin1String("O"))
                    optional.push_back({travText(part(birth, TfmProfQuickEntryDSP::tr("Month"))), month});
            }
            // Covers line edits found by object name inside a group box. Here the rule decides
            // both lists and no marker is consulted. A hidden group, a name that is not found, or
            // a child that is not a line edit yields no entry, so renaming such a control silently
            // drops it from the summary.
            const auto grouped = [&](QWidget *group, const char *name, const QString &text, ProfField f) {
                QWidget *control = child(group, name);
                auto *line = qobject_cast<QLineEdit *>(control);
                if (group->isHidden() || !line || !line->text().isEmpty())
                    return;
                if (isM(m_form.rule(int(f))))
                    required.push_back({text, control});
                else if (m_form.rule(int(f)) == QLatin1String("O"))
                    optional.push_back({text, control});
            };
            grouped(m_form.gbTravBday, "edDay", travText(part(birth, TfmProfQuickEntryDSP::tr("Day"))),
                ProfField::PassBDay);
            grouped(m_form.gbTravBday, "edYear", travText(part(birth, TfmProfQuickEntryDSP::tr("Year"))),
                ProfField::PassBYear);
            shownField(
                m_form.cbRelation, travText(m_form.hlRelPos->text()), ProfField::PassRelationship, "lbManTravRelation");
            shownField(m_form.edTravSal, travText(TfmProfQuickEntryDSP::tr("Salutation/Nickname")),
                ProfField::PassSalutation, "lbManTravSal");
            shownField(m_form.edTravAssID, travText(TfmProfQuickEntryDSP::tr("Associate ID")), ProfField::TravelerID,
                "lbManTravAssID");
            // The call above lists the associate ID only when its edit is empty. This test has no
            // such condition, so an ID that has text but is not valid can still be listed.
            if (m_form.associateIDInvalid()) {
                const SummaryEntry entry {travText(TfmProfQuickEntryDSP::tr("Associate ID")), m_form.edTravAssID};
                if (QLabel *m = m_form.m_markers.value(QStringLiteral("lbManTravAssID")); m && !m->isHidden())
                    required.push_back(entry);
                if (m_form.rule(int(ProfField::TravelerID)) == QLatin1String("O"))
                    optional.push_back(entry);
            }
            grouped(m_form.gbTravPrimPassport, "edPassportNo1",
                travText(TfmProfQuickEntryDSP::tr("Primary") + QLatin1Char(' ')
                    + TfmProfQuickEntryDSP::tr("Passport Number")),
                ProfField::PassPrimPassNo);
            grouped(m_form.gbTravPrimPassport, "dePassExpire1",
                travText(part(passport, TfmProfQuickEntryDSP::tr("Expiration"))), ProfField::PassPrimPassExpD);
            grouped(m_form.gbTravPrimPassport, "deDocIssueDate1",
                travText(part(passport, TfmProfQuickEntryDSP::tr("Issue Date"))), ProfField::PassPrimIssueD);
            grouped(m_form.gbTravPrimPassport, "cbDocIssueCity1",
                travText(part(passport, TfmProfQuickEntryDSP::tr("Issuing City"))), ProfField::PassPrimIssueCity);
            shownField(m_form.edTravRedressNum, travText(TfmProfQuickEntryDSP::tr("Redress Number")),
                ProfField::PassRedressNo, "lbManTravRedressNum");
            shownField(m_form.edKnownTravelerNum, travText(TfmProfQuickEntryDSP::tr("Known Traveler Number")),
                ProfField::PassTravellerNo, "lbManKnownTravelerNum");
            grouped(m_form.gbEmergency, "edEmergncName", travText(part(emergency, TfmProfQuickEntryDSP::tr("Name"))),
                ProfField::PassEmergncName);
            grouped(m_form.gbEmergency, "edEmContactRelationshipContact",
                travText(part(emergency, TfmProfQuickEntryDSP::tr("Relationship to Traveler"))),
                ProfField::PassEmergncContactRelation);
            grouped(m_form.gbEmergency, "edEmergncPhone", travText(part(emergency, TfmProfQuickEntryDSP::tr("Phone"))),
                ProfField::PassEmergncPhone);
            grouped(m_form.gbEmergency, "edEmContactEmail",
                travText(part(emergency, TfmProfQuickEntryDSP::tr("E-mail"))), ProfField::PassEmergncContactEmail);
            grouped(m_form.gbEmergency, "edEmergncMisc",
                travText(part(emergency, TfmProfQuickEntryDSP::tr("Miscellaneous"))), ProfField::PassEmergncMisc);
        }
    }
    // Called for empty lists too, since that is how a root left from the previous refresh is
    // removed.
    addEntries(m_requiredRoot, LookupString(QStringLiteral("REQUIRED"), QStringLiteral("Required")), required, true);
    addEntries(m_optionalRoot,
        LookupString(QStringLiteral("OPTIONALBUTRECOMMENDED"), QStringLiteral("Optional, but Recommended")), optional,
        false);
    // The current item is set to a root because the old children were deleted. FocusField ignores
    // roots, so this selection cannot lead to a focus change through it.
    if (m_requiredRoot)
        m_form.tvReqSummary->setCurrentItem(m_requiredRoot);
    else if (m_optionalRoot)
        m_form.tvReqSummary->setCurrentItem(m_optionalRoot);

    // The panel: the e-mail may still come on the traveler page, so alone it does not open the panel there.
    const QString email = TfmProfQuickEntryDSP::tr("Primary E-mail");
    // True when the root is missing, has no children, or holds nothing but the primary e-mail. The
    // e-mail is recognised by its caption, so an entry added on the general page must use exactly
    // this translated text to get the exception.
    const auto onlyEmail = [&email](const QTreeWidgetItem *root) {
        if (!root)
            return true;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) != email)
                return false;
        return true;
    };
    // True on the general page when a traveler page exists, the one case where the e-mail can
    // still be entered later.
    const bool generalWithTraveler = !m_form.OnTravelerPage() && !m_form.NoTravelerPage();
    // Traced on the general page with a traveler page: a required list of just "Primary E-mail"
    // gives false, and adding "Last Name" gives true. Elsewhere a single required entry of any
    // kind is enough.
    const bool counts
        = generalWithTraveler ? !onlyEmail(m_requiredRoot) : m_requiredRoot && m_requiredRoot->childCount() > 0;
    // An optional list with only the e-mail has no say here either, so the required list decides
    // alone. In the other cases optional entries open the panel by themselves.
    if (generalWithTraveler && onlyEmail(m_optionalRoot))
        showPanel(counts);
    else
        showPanel(counts || (m_optionalRoot && m_optionalRoot->childCount() > 0));
}

// Brings one root in line with its list. The root is passed by reference because it is created and
// deleted here, and the caller's member must be null whenever the item is gone.
void QuickEntrySummary::addEntries(
    QTreeWidgetItem *&root, const QString &title, const SummaryEntries &entries, bool first)
{
    // Read before the children are removed. A root the user collapsed stays collapsed after a
    // refresh, while a new or childless one starts expanded.
    const bool expanded = !root || root->childCount() == 0 || root->isExpanded();
    // takeChildren hands ownership to the caller, so the detached items must be deleted here.
    if (root)
        qDeleteAll(root->takeChildren());
    if (entries.empty()) {
        // Deleting the item also takes it out of the tree widget. The pointer is then cleared, as
        // the other methods take a non-null root to be live.
        delete root;
        root = nullptr;
        return;
    }
    if (!root) {
        root = new QTreeWidgetItem({title});
        if (first) {
            root->setIcon(0, requiredMark());
            // Inserted at the top because the optional root may already be in the tree from an
            // earlier refresh.
            m_form.tvReqSummary->insertTopLevelItem(0, root);
        } else {
            m_form.tvReqSummary->addTopLevelItem(root);
        }
    }
    for (const SummaryEntry &entry : entries) {
        auto *child = new QTreeWidgetItem(root, {entry.text});
        // FocusField casts this void pointer straight back to QWidget, so the role must hold a
        // QWidget pointer and nothing else.
        child->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(entry.control)));
    }
    // Set last, since an item has an expansion state only once it is in a tree.
    root->setExpanded(expanded);
}

// Tells whether a required field is still missing, judged from the tree and not from the controls,
// so Refresh must have run after the latest edit. A missing primary e-mail alone does not block on
// the general page if a traveler page follows; on the traveler page, or without one, it does.
bool QuickEntrySummary::MissingFieldsBlock() const
{
    if (!m_requiredRoot)
        return false;
    for (int i = 0; i < m_requiredRoot->childCount(); ++i)
        if (m_form.OnTravelerPage() || m_form.NoTravelerPage()
            || m_requiredRoot->child(i)->text(0) != TfmProfQuickEntryDSP::tr("Primary E-mail"))
            return true;
    return false;
}

void QuickEntrySummary::showPanel(bool open)
{
    m_panelOpen = open;
    m_form.tvReqSummary->setVisible(open);
}

bool QuickEntrySummary::PanelOpen() const
{
    // Returns the stored flag, not the tree's visibility, which would read false while a parent
    // window is hidden.
    return m_panelOpen;
}

// Moves the focus to the control behind a summary entry. Null items and the two roots, which have
// no parent, are ignored.
void QuickEntrySummary::FocusField(QTreeWidgetItem *item)
{
    if (!item || !item->parent())
        return;
    auto *control = static_cast<QWidget *>(item->data(0, Qt::UserRole).value<void *>());
    if (!control)
        return;
    QScrollArea *scroll = m_form.OnTravelerPage() ? m_form.m_travelerScroll : m_form.m_generalScroll;
    scroll->verticalScrollBar()->setValue(0);
    if (m_form.OnTravelerPage() && control == m_form.edTravCC) {
        // The first empty part of the phone.
        for (QLineEdit *part : {m_form.edTravCC, m_form.edTravAC, m_form.edTravPhone})
            if (part->text().trimmed().isEmpty()) {
                // With country code "1" and a blank area code, the area code gets the focus.
                // Spaces count as blank.
                part->setFocus();
                return;
            }
        // All three parts are filled, so the focus goes to the number itself.
        m_form.edTravPhone->setFocus();
        return;
    }
    // The communications section places the focus for its own entries. Its controls serve as keys
    // here, so an entry it adds with a control not compared below falls through to a plain
    // setFocus.
    if (m_form.m_comm && !m_form.OnTravelerPage()) {
        if (control == m_form.m_comm->edCCPhone)
            return m_form.m_comm->SetFocusPhone();
        if (control == m_form.m_comm->cbDescPhone)
            return m_form.m_comm->SetFocusPhoneDesc();
        if (control == m_form.m_comm->edCCFax)
            return m_form.m_comm->SetFocusFAX();
        if (control == m_form.m_comm->cbDescFax)
            return m_form.m_comm->SetFocusFAXDesc();
        if (control == m_form.m_comm->edEmail)
            return m_form.m_comm->SetFocusEmail();
        if (control == m_form.m_comm->edWeb)
            return m_form.m_comm->SetFocusWebsite();
    }
    control->setFocus();
}
