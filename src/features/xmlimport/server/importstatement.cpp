/*
 * Builds the text of the import's insert and update statements from column layouts and runs them.
 * The constructor picks the columns that fit the database and composes the SQL; prepared() makes
 * the database statement on first use, and later binds and runs go through it. For each row
 * reset() comes first to clear the last row's values, then the binds, then execute().
 */
#include "features/xmlimport/server/importstatement.h"

#include "data/firebird/fbcolumn.h"
#include "data/firebird/fbstatement.h"
#include "data/tabledeclaration.h"
#include "features/xmlimport/server/importtables.h"
#include "features/xmlimport/server/tdmxml.h"
#include "platform/exception.h"

bool ImportColumnGroup::holds(const ImportOptions &options) const
{
    switch (when) {
    case When::Always:
        return true;
    case When::WithPlus:
        return options.withKSPlusFields;
    case When::WithoutPlusFrom:
        return !options.withKSPlusFields && ImportStatementLayout::atLeast(options.tableVersion, version);
    case When::WithPlusFromKsp:
        return options.withKSPlusFields && ImportStatementLayout::atLeast(options.kspTableVersion, version);
    }
    return false;
}

// The order is that of text, so version numbers must keep their zero padding: 2.10.00 is at least
// 2.09.00 because 1 sorts after 0. An empty version is below every non-empty minimum.
bool ImportStatementLayout::atLeast(const QString &version, const char *minimum)
{
    return version.compare(QLatin1String(minimum), Qt::CaseSensitive) >= 0;
}

QList<ColumnName> ImportStatementLayout::columns(const ImportOptions &options) const
{
    QList<ColumnName> chosen;
    for (const ImportColumnGroup &group : groups) {
        if (group.holds(options))
            chosen.append(QList<ColumnName>(group.columns.begin(), group.columns.end()));
    }
    return chosen;
}

ImportStatement::ImportStatement(TdmXml &xml, const ImportStatementLayout &layout, Kind kind,
                                 const ImportOptions &options)
    : m_xml(xml)
    , m_layout(layout)
    , m_agencyColumn(ImportTables::agencyColumn(*layout.table))
{
    for (const ColumnName key : layout.keys)
        m_keys << ImportTables::sqlName(key);
    // An update leaves out its keys, unless the layout sets them, and the unchanged columns. An
    // insert ignores this list and takes every chosen column.
    QStringList unset = layout.setsKeys ? QStringList() : m_keys;
    for (const ColumnName column : layout.unchanged)
        unset << ImportTables::sqlName(column);
    for (const ColumnName column : layout.columns(options)) {
        const QString name = ImportTables::sqlName(column);
        if (kind == Kind::Insert || !unset.contains(name))
            m_columns << name;
    }
    // The text stays empty here, so the object can be made for any database and prepared() raises
    // only when it is used.
    if (m_columns.isEmpty())
        return;
    if (kind == Kind::Insert)
        buildInsert();
    else
        buildUpdate();
}

ImportStatement::~ImportStatement() = default;

void ImportStatement::buildInsert()
{
    // The agency's column comes first, so that the import's own columns end the list as the tables order them.
    QStringList names = m_columns;
    if (!m_agencyColumn.isEmpty())
        names.prepend(m_agencyColumn);
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                .arg(ImportTables::sqlName(*m_layout.table), names.join(QStringLiteral(",\n")),
                     names.join(QStringLiteral(",\n:")));
}

void ImportStatement::buildUpdate()
{
    QString text = QStringLiteral("UPDATE %1 SET").arg(ImportTables::sqlName(*m_layout.table));
    for (const QString &column : std::as_const(m_columns))
        text += QStringLiteral("\n%1=:%1,").arg(column);
    text.chop(1);
    text += QStringLiteral("\nWHERE");
    QStringList keys = m_keys;
    if (!m_agencyColumn.isEmpty())
        keys.prepend(m_agencyColumn);
    for (const QString &key : std::as_const(keys))
        text += QStringLiteral("\n%1=:%1 AND").arg(key);
    // Removes the last " AND", which is four characters; a change of the joining text must change
    // this count too.
    text.chop(4);
    m_sql = text;
}

FbStatement &ImportStatement::prepared()
{
    if (m_sql.isEmpty()) {
        throw Exception(QStringLiteral("The import writes %1 only to a database with the edition's tables.")
                            .arg(ImportTables::sqlName(*m_layout.table)));
    }
    if (!m_statement)
        m_statement = std::make_unique<FbStatement>(m_xml.Database(), m_xml.Transaction(), m_sql);
    return *m_statement;
}

void ImportStatement::reset(const QList<std::pair<QString, QVariant>> &defaults)
{
    FbStatement &statement = prepared();
    // The statement is reused row after row, so a column the document does not name would
    // otherwise carry the previous row's value. The defaults follow the nulls because the reverse
    // order would wipe them.
    for (const QString &column : std::as_const(m_columns)) {
        if (!m_keys.contains(column))
            statement.bindValue(column, QVariant());
    }
    for (const auto &[name, value] : defaults)
        statement.bindValue(name, value);
    if (!m_agencyColumn.isEmpty())
        statement.bindValue(m_agencyColumn, m_xml.AgencyNo());
}

void ImportStatement::bindValue(const QString &name, const QVariant &value)
{
    prepared().bindValue(name, value);
}

void ImportStatement::bindText(const QString &name, const QString &value)
{
    const FbColumn *definition = m_xml.FieldDef(*m_layout.table, name);
    const bool sized = definition && definition->charLength > 0
                       && (definition->type == FbType::Char || definition->type == FbType::Varchar);
    // A text of 12 characters for a Varchar of 10 keeps its first 10. A column without a
    // definition, or of another type, gets the text whole.
    bindValue(name, sized ? value.left(definition->charLength) : value);
}

QVariant ImportStatement::boundValue(const QString &name)
{
    return prepared().boundValue(name);
}

void ImportStatement::execute()
{
    FbStatement &statement = prepared();
    // The transaction is asked for at each run, as the statement is kept beyond the row it was
    // first prepared for.
    statement.execute(m_xml.Transaction());
    statement.close();
}
