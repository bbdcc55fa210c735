#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <vector>

/// Which program's settings the layout belongs to; only atKSP also reads the layout where older versions kept it.
enum class TVELORAppType { atKSP, atZRD, atCustom };

/**
 * Remembers, per user, which columns of a grid are shown in which order and
 * how wide, under RegPath in the per-user settings store (values "FIELDS" and
 * "WIDTHS": each field name, each width, followed by ";"), and lays a grid
 * out again from them. The owner sets RegPath (one of the per-user grid keys
 * of TKSEnvironment) before each load or save.
 *
 * Nothing is loaded or saved without RegPath or grid, nor while the grid has
 * fewer than two columns and its dataset is closed. A column's field name is
 * the field a TCDSListView column or a DataSetTableModel column shows; other
 * grids name their columns through SetFieldNameOf.
 *
 * Loading reads RegPath, or, when no layout was stored there yet, for atKSP
 * the same grid's layout below "SOFTWARE\VELOR\KSPLUS" where older versions
 * kept it. A kept width below 4 (or missing) becomes 4. The kept columns are
 * placed first in kept order with their widths; a kept "NAME" that finds no
 * column lands on a "TRAVELERNAME" column; other columns follow in their own
 * order.
 */
class TGridColReg : public QObject
{
    Q_OBJECT

public:
    /// (model column): the name of the field the column shows.
    using FieldNameOf = std::function<QString(int column)>;

    explicit TGridColReg(QTableView *grid, QObject *parent = nullptr);
    ~TGridColReg() override;

    QTableView *DBGrid() const { return m_grid; }
    void SetDBGrid(QTableView *grid) { m_grid = grid; }
    QString RegPath() const { return m_regPath; }
    void SetRegPath(const QString &path) { m_regPath = path; }
    TVELORAppType AppType() const { return m_appType; }
    void SetAppType(TVELORAppType type) { m_appType = type; }
    void SetFieldNameOf(FieldNameOf fieldNameOf) { m_fieldNameOf = std::move(fieldNameOf); }

    int ColCount() const { return int(m_cols.size()); }
    QString ColNames(int index) const { return m_cols.at(size_t(index)).name; }
    void SetColNames(int index, const QString &name) { m_cols.at(size_t(index)).name = name; }
    int ColWidths(int index) const { return m_cols.at(size_t(index)).width; }
    void SetColWidths(int index, int width) { m_cols.at(size_t(index)).width = width; }
    /// The position of a kept field name, ignoring case; -1 when absent.
    int IndexOf(const QString &colName) const;

    void LoadGridColsFromRegPath();
    void SaveGridColsToRegPath();
    void LoadGridLayout() { LoadGridColsFromRegPath(); }
    void SaveGridLayout() { SaveGridColsToRegPath(); }

    /// The key older versions kept a per-user layout under: "SOFTWARE\VELOR\KSPLUS" and the path's last two parts.
    static QString OlderRegPath(const QString &regPath);
    static constexpr int MinColWidth = 4;

private:
    struct KeptCol
    {
        QString name;
        int width = MinColWidth;
    };

    bool canUse() const;
    QString fieldNameOf(int column) const;
    /// The visual position at or after `from` of a shown column of field `name`; -1 when none.
    int findShownColumn(const QString &name, int from) const;
    void applyToGrid();

    QPointer<QTableView> m_grid;
    QString m_regPath;
    TVELORAppType m_appType = TVELORAppType::atKSP;
    FieldNameOf m_fieldNameOf;
    std::vector<KeptCol> m_cols;
};
