/*
 * Keeps the rail codes and the rail names in two lists whose entries carry RAILNO as their object,
 * and translates one into the other. A lookup finds the text through an upper-case hash index,
 * takes its key and searches the other list for that key. RebuildLists refills lists and indexes
 * together, since the indexes store list positions.
 */
#include "features/reference/client/tdmrailclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmrailserver.h"

namespace RailCols = ReferenceTables::RailCols;

namespace {

void indexByUpperText(const LookupList &list, QHash<QString, qsizetype> &index)
{
    index.clear();
    for (qsizetype i = 0; i < list.count(); ++i) {
        const QString key = list.text(i).toUpper();
        // The first of several texts that differ only in case wins: with "Alfa" at 0 and "ALFA" at
        // 3, the key "ALFA" leads to 0.
        if (!index.contains(key))
            index.insert(key, i);
    }
}

/// The text of the entry of `to` that carries the object of `text`'s entry in `from`; empty when there is none.
QString crossLookup(const QString &text, const LookupList &from, const QHash<QString, qsizetype> &fromIndex,
                    const LookupList &to)
{
    const auto found = fromIndex.constFind(text.toUpper());
    if (found == fromIndex.cend())
        return {};
    const qsizetype target = to.indexOfObject(from.object(*found));
    return target < 0 ? QString() : to.text(target);
}

} // namespace

TdmRailClient::TdmRailClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::Rail)
{
    m_codes.setSorted(true);
    m_codes.setDuplicates(LookupList::Duplicates::Ignore);
}

TdmRailClient::~TdmRailClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmRailClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmRailServer>();
}

void TdmRailClient::LoadRail()
{
    Load();
    GetMainQueryDataset().first();
}

void TdmRailClient::RebuildLists()
{
    m_codes.clear();
    m_names.clear();
    DataSet &rows = GetMainQueryDataset();
    if (rows.isActive()) {
        const Field &number = rows.fieldByName(RailCols::RAILNO);
        const Field &name = rows.fieldByName(RailCols::RAILNAME);
        const Field &code = rows.fieldByName(RailCols::RAILCODE);
        for (int row = 0; row < rows.recordCount(); ++row) {
            const qint64 key = rows.valueAt(row, number).toLongLong();
            const QString codeText = rows.valueAt(row, code).toString();
            // A rail without a code is left out of the codes but still gets its name entry, so
            // GetCodeByName answers empty for it.
            if (!codeText.trimmed().isEmpty())
                m_codes.add(codeText, key);
            m_names.add(rows.valueAt(row, name).toString(), key);
        }
    }
    // Indexed only after the last add: m_codes is sorted, so a later insertion could shift
    // positions already recorded. With an inactive dataset this empties both indexes.
    indexByUpperText(m_codes, m_codeIndex);
    indexByUpperText(m_names, m_nameIndex);
}

QString TdmRailClient::GetCodeByName(const QString &aName) const
{
    return crossLookup(aName, m_names, m_nameIndex, m_codes);
}

QString TdmRailClient::GetNameByCode(const QString &Code) const
{
    return crossLookup(Code, m_codes, m_codeIndex, m_names);
}
