#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class DataSet;
class QDialog;
class QPushButton;
class TCDSListView;
class TGridColReg;

/**
 * A page of the user settings listing rows of the edited login in a grid,
 * with Add, Modify (also a double click) and Delete, its column layout kept
 * per user.
 */
class TfrUserSettingsGridPage : public QWidget
{
public:
    /// What the page uses of its window: how a sub-dialog shows (true on OK) and that the login changed.
    struct Context
    {
        std::function<bool(QDialog &dialog)> runDialog;
        std::function<void()> changed;
    };
    using Columns = std::vector<std::pair<QString, const char *>>;

    TCDSListView *Grid() const { return m_grid; }
    QPushButton *AddButton() const { return m_add; }
    /// The grid's columns as they were left under `regKey` (empty: the defined ones).
    void LoadLayout(const QString &regKey);
    void SaveLayout(const QString &regKey);

    virtual void Add() = 0;
    virtual void Modify() = 0;
    virtual void Remove() = 0;
    /// The grid shows the rows again.
    virtual void Fill() = 0;

protected:
    TfrUserSettingsGridPage(const char *gridName, const Columns &columns, DataSet &rows, Context context);
    /// Stands the rows on the focused grid row; false when there is none.
    bool standOnFocusedRow();
    void showRows();

    DataSet &m_rows;
    Context m_context;

private:
    TCDSListView *m_grid = nullptr;
    QPushButton *m_add = nullptr;
    TGridColReg *m_colReg = nullptr;
};

/// The Tide Wire page: the login's user names at the supplier providers.
class TfrUserTidewireLogins : public TfrUserSettingsGridPage
{
public:
    /// The supplier providers (`active` only the active ones), as names and numbers; empty: none known.
    using Providers = std::function<QList<QPair<QString, qint64>>(bool active)>;

    TfrUserTidewireLogins(DataSet &rows, Providers providers, Context context);

    void Add() override;
    void Modify() override;
    void Remove() override;
    void Fill() override;

private:
    /// The name of supplier provider `number` (active or not); its number when the providers are unknown.
    QString providerName(qint64 number);

    Providers m_providers;
    std::optional<QList<QPair<QString, qint64>>> m_providerNames;
};

/// The PNR Import page: the login's agent sines and pools of each GDS.
class TfrUserPnrImportSettings : public TfrUserSettingsGridPage
{
public:
    TfrUserPnrImportSettings(DataSet &rows, Context context);

    void Add() override;
    void Modify() override;
    void Remove() override;
    /// Raises for a stored GDS number that is none of the four.
    void Fill() override;
};
