#pragma once

#include "features/query/sql/tcollist.h"
#include "util/countrycodetype.h"

#include <QStringList>

#include <memory>
#include <utility>

class TMoreFieldsCats;

/// The agency settings the column catalogue depends on.
struct ColCatalogueSettings
{
    TCountryCodeType edition = TCountryCodeType::Ver_US;
    bool displayAssociateId = false;
    bool displayMembershipId = false;

    /// The values of the application cache's agency settings object.
    static ColCatalogueSettings FromCache();
};

/**
 * The column list of the manager grids, list reports, the file export and
 * global modify: the SQL alias of every catalogue table, the user-defined
 * field categories as columns, a saved layout in the per-user settings store
 * and in COLUMNFIELD rows, and the catalogue of columns by table and role.
 *
 * Each manager derives its own list in the feature of the records it lists
 * and fills it in InitCols from the catalogue groups its features register
 * (AddGroup), with the states it wants; global modify uses AddCol and the
 * more-field categories. As a constructor cannot reach a derived InitCols,
 * owners make a list with Make<T>(...) (or call ResetCols after constructing it).
 *
 * Secrets are never catalogue columns: the card's security code and the
 * profile's web password are left out, and the card number is its masked
 * column only; a saved layout that names them loads without them.
 */
class TKSPColList : public TColList
{
public:
    /// `categories`: the user-defined field categories whose names become columns (null for none).
    explicit TKSPColList(const TMoreFieldsCats *categories = nullptr, ColCatalogueSettings settings = {});
    ~TKSPColList() override;

    /// A new list of class T, filled by its InitCols.
    template <typename T, typename... Args>
    static std::unique_ptr<T> Make(Args &&...args)
    {
        auto list = std::make_unique<T>(std::forward<Args>(args)...);
        list->ResetCols();
        return list;
    }

    /// The names of the user-defined field categories, in category order.
    const QStringList &MoreFieldsCats() const { return m_moreFieldsCats; }
    /// New category names (a renamed or added category); the columns follow at the next InitCols.
    void SetMoreFieldsCats(const QStringList &names) { m_moreFieldsCats = names; }
    bool LumrSegVisible() const { return m_lumrSegVisible; }
    void SetLumrSegVisible(bool visible) { m_lumrSegVisible = visible; }
    const ColCatalogueSettings &CatalogueSettings() const { return m_settings; }
    void SetCatalogueSettings(const ColCatalogueSettings &settings) { m_settings = settings; }

    /// A column an older layout named under another table is read as its feature moved it (CatalogueTableRules).
    void MapLegacyColumn(QString &tableName, QString &fieldName) const override;
    /// The caption proper: the display text after its first "." (at most 255 characters), else all of it.
    QString GetCaptionText(const QString &displayText) const override;
    QString GetPrefixForTable(const QString &tableName) const override;
    /// The alias of the table of the column at display position `index`.
    QString GetPrefixForIndex(int index) const;

    /**
     * The table name as a COLUMNFIELD row keeps it: the stored name its
     * feature registered for a long role (CatalogueTableRules), else the name
     * itself. Raises "TABLENAME length cannot be greater than 30." for a longer result.
     */
    virtual QString StoredTableName(const QString &tableName) const;
    /// The catalogue name of a stored table name.
    virtual QString RestoredTableName(const QString &storedName) const;

    /**
     * Reads the rows of `rows` linked to group `colGroupNo`, in order: each
     * updates its column (position, width, selected when VISIBLE is "Y");
     * the selected columns behind them become unselected. False when `rows`
     * is closed.
     */
    bool LoadFromDataset(qint64 colGroupNo, DataSet &rows) override;
    /**
     * Replaces every row of `rows` by one per selected column in display
     * order (stored table name, field, width, alignment, visibility and
     * position). False when `rows` is closed. A name too long for its column
     * raises "TABLENAME length cannot be greater than 30." or "FIELDNAME
     * length cannot be greater than 40.", the row left in insert state.
     */
    bool SaveToDataset(DataSet &rows) override;
    /**
     * Reads a layout written by SaveToRegPath: "Count" entries ColN.Tab/Fld/
     * Wth/Vis update their columns in turn, the selected columns behind them
     * become unselected, and the four sort positions take OrderByIndexK
     * (default 0, below 0 none) with AscendOrderByK (default true). Captions
     * and alignment always come from the catalogue.
     */
    bool LoadFromRegPath(const QString &keyPath) override;
    /// Writes the selected columns in display order and the four sort positions under `keyPath`.
    bool SaveToRegPath(const QString &keyPath) override;

    /// The category numbers of the selected user-defined field columns, each ended by "\r" but the last.
    QString GetMoreFieldNumbers() const;
    /// A fetched, offered and selected, case-sensitive, left-aligned column aliased by its field name.
    TColItem *AddCol(const QString &tableName, const QString &fieldName, const QString &displayText,
                     QMetaType::Type fieldType, int fieldSize);
    /// Left for texts, dates, times and blobs, centred for flags, right for numbers.
    static TColAlignment AlignmentForFieldType(QMetaType::Type fieldType);

    /// Appends the columns of the catalogue group a feature registered as `group`, in state S
    /// (ColumnGroups); raises an Exception when no feature registered it.
    void AddGroup(const char *group, TColItemState S);

private:
    QStringList m_moreFieldsCats;
    bool m_lumrSegVisible = false;
    ColCatalogueSettings m_settings;
};
