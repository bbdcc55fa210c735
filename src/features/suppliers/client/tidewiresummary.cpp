#include "features/suppliers/client/tidewiresummary.h"

#include "util/lookupstring.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace TidewireSummary {

namespace {

const QString Indent = QStringLiteral("   ");

QString text(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

QString header(const QString &title, int before, int after)
{
    return QString(before, u'-') + title + QString(after, u'-');
}

const QStringList &cardLabels()
{
    static const QStringList labels = {QStringLiteral("Frequent Flyer"), QStringLiteral("Hotel Program"),
                                       QStringLiteral("Car Program"),    QStringLiteral("Cruise Program"),
                                       QStringLiteral("Other Cards"),    QStringLiteral("Discount Card")};
    return labels;
}

QString holder(const TidewireSelectionNode &node)
{
    return node.Card ? node.Card->CCHolder : QString();
}

/// The line of a card or communication under `group`; nothing for a group without lines.
bool groupLine(const QString &group, const TidewireSelectionNode &node, const QString &prefix, bool anyGroup,
               QList<TidewireSummaryLine> &lines, bool &FullCardShown)
{
    const QStringList plain = {text("TEXT_PHONE", "Phone"), text("TEXT_FAX", "FAX"), text("TEXT_EMAIL", "E-mail"),
                               text("TEXT_ADDRESS", "Address")};
    if (plain.contains(group)) {
        lines.append({prefix + group + QStringLiteral(": ") + node.Text, {}});
    } else if (group == QLatin1String("Credit Card")) {
        lines.append({prefix + group + QStringLiteral(": ") + node.Text + u' ' + holder(node), node.Card});
        if (node.Card && node.Card->FullInfoSum != node.Card->MaskInfoSum)
            FullCardShown = true;
    } else if (cardLabels().contains(group)) {
        lines.append({prefix + group + QStringLiteral(": ") + node.Text + u' ' + holder(node), {}});
    } else if (anyGroup) {
        lines.append({prefix + group + QStringLiteral(": ") + node.Text, {}});
    } else {
        return false;
    }
    return true;
}

const QStringList &preferenceLabels()
{
    static const QStringList labels = {
        QStringLiteral("Citizenship "),        QStringLiteral("Air Preferences "),    QStringLiteral("Car Preferences "),
        QStringLiteral("Cruise Preferences "), QStringLiteral("Hotel Preferences "), QStringLiteral("Tour Preferences "),
        QStringLiteral("Smoking Preferences ")};
    return labels;
}

/// The label of a res card line and the text after it, or an empty label.
QPair<QString, QString> rescardLabel(const QString &text)
{
    for (const char *label : {"Group", "Region", "Trip Start Date", "Trip End Date"}) {
        const QString withBlank = QLatin1String(label) + u' ';
        const qsizetype at = text.indexOf(withBlank);
        if (at >= 0)
            return {QLatin1String(label), text.mid(at + withBlank.size())};
    }
    return {};
}

QString dateText(const QDateTime &date)
{
    const QLocale locale;
    QString result = locale.toString(date.date(), QLocale::ShortFormat);
    if (date.time() != QTime(0, 0))
        result += u' ' + locale.toString(date.time(), QLocale::LongFormat);
    return result;
}

} // namespace

QList<TidewireSelectionNode> RescardNodes(const QString &Group, const QString &Region, const QDateTime &Start,
                                          const QDateTime &End)
{
    QList<TidewireSelectionNode> nodes;
    if (!Group.isEmpty())
        nodes.append({QStringLiteral("Group ") + Group, false, {}, {}, {}});
    if (!Region.isEmpty())
        nodes.append({QStringLiteral("Region ") + Region, false, {}, {}, {}});
    if (Start.isValid() && Start.date().year() > 1899)
        nodes.append({QStringLiteral("Trip Start Date ") + dateText(Start), false, Start, {}, {}});
    if (End.isValid() && End.date().year() > 1899)
        nodes.append({QStringLiteral("Trip End Date ") + dateText(End), false, End, {}, {}});
    return nodes;
}

QList<TidewireSelectionNode> BranchNodes(const QString &Phone, const QString &Fax)
{
    QList<TidewireSelectionNode> nodes;
    if (!Phone.isEmpty())
        nodes.append({text("TEXT_PHONE", "Phone") + u' ' + Phone, false, {}, {}, {}});
    if (!Fax.isEmpty())
        nodes.append({text("TEXT_FAX", "FAX") + u' ' + Fax, false, {}, {}, {}});
    return nodes;
}

QList<TidewireSummaryLine> BuildSelectionSummary(const TidewireSelectionTrees &Trees, bool &FullCardShown,
                                                 const TidewireTripSummary *Trip)
{
    FullCardShown = false;
    QList<TidewireSummaryLine> lines;
    QString group;

    lines.append({header(QStringLiteral("Profile"), 15, 22), {}});
    for (const TidewireSelectionNode &top : Trees.Profile) {
        if (top.Checked)
            group = top.Text;
        for (const TidewireSelectionNode &node : top.Children) {
            if (node.Checked)
                groupLine(group, node, QString(), true, lines, FullCardShown);
        }
    }

    lines.append({header(QStringLiteral("Travelers"), 15, 19), {}});
    const QString age = text("AGETEXT", "Age");
    for (const TidewireSelectionNode &traveler : Trees.Passengers) {
        if (traveler.Checked)
            lines.append({traveler.Text, {}});
        for (const TidewireSelectionNode &second : traveler.Children) {
            if (second.Checked) {
                const QString &s = second.Text;
                if (s.contains(age)) {
                    QString rest = s.mid(age.size());
                    lines.append({Indent + age + QStringLiteral(": ") + rest.left(rest.indexOf(u'(')), {}});
                    rest = rest.mid(rest.indexOf(u'(') + 1);
                    lines.append({Indent + QStringLiteral("Birth Date: ") + rest.left(rest.indexOf(u')')), {}});
                } else if (std::any_of(preferenceLabels().begin(), preferenceLabels().end(),
                                       [&](const QString &label) { return s.contains(label); })) {
                    lines.append({Indent + s, {}});
                } else {
                    group = s;
                }
            }
            for (const TidewireSelectionNode &third : second.Children) {
                if (!third.Checked)
                    continue;
                if (group == QLatin1String("Passport"))
                    lines.append({Indent + QStringLiteral("Passport: ") + third.Text, {}});
                else
                    groupLine(group, third, Indent, false, lines, FullCardShown);
            }
        }
    }

    lines.append({header(text("BRANCH_TEXT", "Branch"), 15, 24), {}});
    for (const TidewireSelectionNode &node : Trees.Branch) {
        if (!node.Checked)
            continue;
        for (const QString &label : {text("TEXT_PHONE", "Phone"), text("TEXT_FAX", "FAX")}) {
            const qsizetype at = node.Text.indexOf(label + u' ');
            if (at >= 0) {
                lines.append({label + QStringLiteral(": ") + node.Text.mid(at + label.size() + 1), {}});
                break;
            }
        }
    }

    lines.append({header(QStringLiteral("Res Card"), 15, 22), {}});
    for (const TidewireSelectionNode &node : Trees.Rescard) {
        const auto [label, value] = rescardLabel(node.Text);
        if (node.Checked && !label.isEmpty())
            lines.append({label + QStringLiteral(": ") + value, {}});
    }

    lines.append({header(QStringLiteral("Reservation"), 15, 22), {}});
    for (const TidewireSelectionNode &node : Trees.Reservation) {
        if (!node.Checked)
            continue;
        lines.append({node.Text.contains(QLatin1String("PROMOID ")) ? QStringLiteral("PROMOID: ") + node.Text.mid(8)
                                                                     : node.Text,
                      {}});
    }

    if (Trip) {
        lines.append({header(QStringLiteral("Trip Information"), 12, 12), {}});
        const QPair<QString, QString> values[] = {
            {text("TEXT_VENDOR", "Vendor"), Trip->Vendor},
            {QStringLiteral("Destination"), Trip->Destination},
            {QStringLiteral("Trip Cost"), Trip->TripCostCents > 0 ? Trip->TripCost : QString()},
            {QStringLiteral("Airline"), Trip->Airline},
            {QStringLiteral("Car Rental Company"), Trip->CarRental},
            {QStringLiteral("Departure Date"), Trip->DepartDate},
            {QStringLiteral("Return Date"), Trip->ReturnDate},
            {QStringLiteral("Deposit Due Date"), Trip->DepositDate},
            {QStringLiteral("Final Payment Due Date"), Trip->FinalPaymentDate}};
        for (const auto &[label, value] : values) {
            if (!value.isEmpty())
                lines.append({label + QStringLiteral(": ") + value, {}});
        }
    }
    return lines;
}

QList<TidewireCheckedNode> CheckedNodes(const QList<TidewireSelectionNode> &nodes)
{
    QList<TidewireCheckedNode> checked;
    for (const TidewireSelectionNode &node : nodes) {
        if (node.Checked)
            checked.append({node.Text, node.Data});
    }
    return checked;
}

} // namespace TidewireSummary
