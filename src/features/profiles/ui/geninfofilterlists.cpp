#include "features/profiles/ui/geninfofilterlists.h"

#include "client/loginnames.h"
#include "client/lookupitemlists.h"
#include "client/profilecolors.h"
#include "client/referencepicklists.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"

namespace GenInfoFilterLists {

std::optional<QStringList> Logins()
{
    if (!LoginNames::Instance())
        return std::nullopt;
    return LoginNames::Of();
}

QStringList Groups(GroupNames::Kinds kinds)
{
    QStringList names;
    for (const QString &group : GroupNames::Of(kinds))
        if (!names.contains(group, Qt::CaseInsensitive))
            names << group;
    names.sort(Qt::CaseInsensitive);
    return names;
}

QList<QPair<QString, qint64>> Colors(bool titled)
{
    QList<QPair<QString, qint64>> colors;
    if (!titled) {
        const LookupList &stored = LookupItemLists::Of(LookupItemLists::List::ProfileColor);
        for (qsizetype i = 0; i < stored.count(); ++i)
            colors.append({stored.text(i), stored.object(i)});
        return colors;
    }
    // Stored as "#rrggbb;title"; a text that is no such pair is its own caption.
    for (const ProfileColors::Color &color : ProfileColors::Of())
        colors.append({color.title.isEmpty() ? color.stored : color.title, color.itemNo});
    return colors;
}

std::optional<QList<QPair<qint64, QString>>> Branches()
{
    ReferencePickLists *reference = ReferencePickLists::Instance();
    if (!reference || !reference->HasBranches())
        return std::nullopt;
    QList<QPair<qint64, QString>> branches;
    for (const LookupList::Item &branch : reference->Branches())
        branches.append({branch.object, branch.text});
    return branches;
}

void ShowColors(TVLComboCheckList &box, const QList<QPair<QString, qint64>> &colors)
{
    QStringList captions;
    QStringList codes;
    for (const auto &[caption, number] : colors) {
        captions << caption;
        codes << QString::number(number);
    }
    box.SetItems(captions);
    box.SetLookup(codes);
}

} // namespace GenInfoFilterLists
