#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class DataSet;
class QWidget;
class TCDSListView;
class TdmSelectProfileClient;

/**
 * The readable texts of a change-log list, shared by the Edit History tabs of
 * the res card and of the reservation: deposit field names, formatted old and
 * new values (profile numbers as names, looked up once each), and "Traveler"
 * for "Passenger" in descriptions.
 */
class EditHistoryTexts
{
public:
    /// Gives the profile look-up module of the window, or nullptr while it has none.
    using ProfileModule = std::function<TdmSelectProfileClient *()>;

    explicit EditHistoryTexts(ProfileModule profiles);

    /// The text of column `upperName` on the current row of `rows`; nullopt for a column shown as stored.
    std::optional<QString> CellText(DataSet &rows, const QString &upperName);

    /// The text of column `columnIndex` of `list` on the current row of `rows`: empty while there is no
    /// such row or column, nullopt for a column shown as stored.
    std::optional<QString> ColumnText(DataSet *rows, TCDSListView *list, int columnIndex);

    /// Asks for the page layout, then hands the list to the current-view report (nothing without one).
    static void PrintList(QWidget *owner, TCDSListView *list, const QString &title);

private:
    QString profileName(qint64 profileNo);

    ProfileModule m_profiles;
    QHash<qint64, QString> m_profileNames;
};
