#pragma once

#include "features/query/model/managertypes.h"
#include "ui/tfrbase.h"

#include <QColor>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class DataSet;
class TBaseManagerMediator;
class TfrManager;

/**
 * The rows deleted from the managers' results: one list owned by the manager
 * window and shared by every manager frame. An entry is the key field's name,
 * "_" and the key's full 64-bit value, upper-cased ("PROFILENO_4294967297"),
 * so a key beyond 32 bits never strikes out another row. Adding an entry that
 * is there changes nothing.
 */
class TFieldDeletedList : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static QString Entry(const QString &keyFieldName, qint64 key);
    void Add(const QString &keyFieldName, qint64 key);
    bool Contains(const QString &keyFieldName, qint64 key) const;
    bool ContainsEntry(const QString &entry) const { return m_entries.contains(entry.toUpper()); }
    int Count() const { return int(m_entries.size()); }
    void Clear();

signals:
    /// An entry was added or the list cleared: every grid showing rows repaints.
    void Changed();

private:
    QSet<QString> m_entries;
};

/// Answers the frame shown in front of the manager window (the level-1 handlers act only for it).
using TGetCurrentManagerFrame = std::function<TfrManager *()>;

/**
 * Base of every manager tab of the manager window: which manager it is, its
 * mediator to the views frame, the process-wide QueryRunning flag and the
 * shared list of deleted rows with the drawing of a deleted or coloured row.
 */
class TfrManager : public TfrBase
{
    Q_OBJECT

public:
    explicit TfrManager(QWidget *parent = nullptr);
    ~TfrManager() override;

    virtual TManager Manager() const = 0;

    TBaseManagerMediator *Mediator() const { return m_mediator; }
    void SetMediator(TBaseManagerMediator *mediator) { m_mediator = mediator; }

    /// One flag for the whole process. Setting it while it is set raises "A Query Is Already Running.".
    static bool QueryRunning();
    static void SetQueryRunning(bool running);
    inline static const QString QueryAlreadyRunning = QStringLiteral("A Query Is Already Running.");

    TFieldDeletedList *FieldDeletedList() const { return m_fieldDeletedList; }
    /// Not owned: the manager window's list, shared by all its frames.
    void SetFieldDeletedList(TFieldDeletedList *list);

    /// The colour of a profile colour lookup item; an invalid colour for none. Given by whoever knows the colours.
    using ProfileColorLookup = std::function<QColor(qint64 lookupItemNo)>;
    void SetProfileColorLookup(ProfileColorLookup lookup) { m_profileColorLookup = std::move(lookup); }

    /// Runs DoRefreshView.
    void RefreshView();

    virtual void SetQueryControlsEnabled(bool enabled);
    virtual void RestoreFocusedControl();
    virtual void SaveFocusedControl();

    /// True when `dataset` has `keyFieldName` and the current row's key is in the deleted list.
    bool IsRecordDeleted(DataSet &dataset, const QString &keyFieldName) const;
    bool IsKeyDeleted(const QString &keyFieldName, qint64 key) const;
    /// The profile colour of a row's colour look-up item; invalid when none or unknown.
    QColor ProfileColorOf(qint64 lookupItemNo) const;

protected:
    virtual void DoRefreshView() = 0;
    /// Repaints the rows shown after the deleted list changed.
    virtual void DeletedListChanged() {}

private:
    TBaseManagerMediator *m_mediator = nullptr;
    TFieldDeletedList *m_fieldDeletedList = nullptr;
    QMetaObject::Connection m_deletedConnection;
    ProfileColorLookup m_profileColorLookup;
};
