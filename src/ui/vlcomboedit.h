#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

class DataSet;
class QMenu;
class TDMBaseLocalDatasnap;

/**
 * The search edit through which editors pick a linked record: the user types
 * part of a name, the edit runs its look-up query and drops down the matches
 * under itself; the chosen record is shown as an underlined link (resolved),
 * typed text not yet matched keeps the search button (unresolved).
 *
 * Keys: Enter resolves an unresolved edit, else goes on to the dialog; Tab
 * resolves typed text and moves on unless the text is still unmatched; Escape
 * empties the edit and goes on to the dialog. The drop-down lists at most
 * MaxListRows matches, then a disabled line asking for more letters.
 *
 * A failed search inside a key or button handler is shown through
 * MessagePresenter; called from code, ResolveText() throws.
 */
class TVLBaseComboEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int MaxListRows = 200;

    explicit TVLBaseComboEdit(QWidget *parent = nullptr);
    ~TVLBaseComboEdit() override;

    qint64 Value() const { return m_value; }
    /// The text is not (yet) resolved to a record.
    bool IsInvalid() const { return m_invalid; }
    /// Puts a text in, dropping a chosen record; a non-empty text leaves the edit unresolved.
    void SetText(const QString &text);

    bool MatchSingle() const { return m_matchSingle; }
    void SetMatchSingle(bool on) { m_matchSingle = on; }
    bool AllowBlank() const { return m_allowBlank; }
    void SetAllowBlank(bool on) { m_allowBlank = on; }
    bool AllowNew() const { return m_allowNew; }
    void SetAllowNew(bool on) { m_allowNew = on; }
    bool AllowIncomplete() const { return m_allowIncomplete; }
    void SetAllowIncomplete(bool on) { m_allowIncomplete = on; }
    bool QueryAll() const { return m_queryAll; }
    void SetQueryAll(bool on) { m_queryAll = on; }
    bool AllowFreeFlow() const { return m_allowFreeFlow; }
    void SetAllowFreeFlow(bool on) { m_allowFreeFlow = on; }
    bool ShowPreview() const { return m_showPreview; }
    void SetShowPreview(bool on) { m_showPreview = on; }
    int MaxHeight() const { return m_maxHeight; }
    void SetMaxHeight(int rows) { m_maxHeight = rows; }

    /// Button shown, text in the normal font.
    void ShowButton();
    /// Button hidden, text underlined: the look of a resolved link.
    void HideButton();
    bool ButtonVisible() const;

    /// The text and the chosen record number, for saving a dialog's controls.
    virtual void GetControlValue(QString &txtValue, qint64 &numValue) const;
    virtual void SetControlValue(const QString &txtValue, qint64 numValue) = 0;

    /// A record is chosen, or the edit may be blank and is.
    virtual bool HasValidValue() const;
    /// Searches for the typed text (and may throw).
    virtual void ResolveText() = 0;
    /// Runs the query and shows the matches; false when nothing matched.
    bool DropDownList();

    /**
     * What a Find, an OK or a save asks before it uses the edit's value: text typed but not answered by a
     * search yet is searched now, and the single match, or the one whose name is the whole text (in any
     * case), is taken; with several matches the list drops down to choose from. True while the edit holds
     * text that names no single record (nothing matched, or the list waits for the choice).
     */
    bool Unresolved();
    /// The matches of the last search are down, waiting for the user's choice.
    bool Choosing() const;

    /// The drop-down list of the last search (nullptr before one), and its preview panel.
    QListWidget *List() const { return m_list; }
    QLabel *Preview() const { return m_preview; }
    /// The context menu as it would open now.
    virtual QMenu *BuildPopupMenu();

signals:
    void OnValueChanged();
    void OnCreateNew();

protected:
    /// Takes the highlighted entry's row, or leaves the edit unresolved.
    virtual void SelectListItem();
    /// One entry per query row from the current one, at most MaxListRows.
    virtual void FillList();
    /// Takes the query's current row; the base puts the entry's text in.
    virtual void AcceptRecord();
    virtual QString GetItemText();
    /// The name the query's current row is known by: its entry's text without additions such as an address.
    virtual QString GetItemName();
    virtual QString GetPreviewText(int index);
    /// Opens the query: true when it has rows.
    virtual bool RunQuery() = 0;
    virtual void CloseQuery() = 0;
    /// The open query's rows, nullptr when there are none.
    virtual DataSet *QueryRows() const = 0;

    /// Chooses record `value` and shows `text` as a resolved link.
    void setResolved(const QString &text, qint64 value);
    /// Drops a chosen record (value 0), telling OnValueChanged when there was one.
    void clearValue();
    /// Value 0 without telling.
    void clearValueSilently() { m_value = 0; }
    void setInvalid(bool invalid) { m_invalid = invalid; }
    /// Whether the edit reacts to typing, entering and leaving (card and voucher edits do not).
    void setChangeHandling(bool on) { m_changeHandling = on; }
    /// Runs ResolveText, showing its failure instead of throwing.
    void resolveShowingErrors();
    /// Runs ResolveText taking the single match, or the one named by the whole text, without a list.
    void resolveTakingNamedMatch();
    /// Moves the query to the row of list entry `index` (from the first row).
    bool moveToEntry(int index);

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChangedByUser();
    /// The entry whose name is the edit's whole text, -1 when none.
    int entryNamedByText() const;
    void finishList();
    void showPreview();

    qint64 m_value = 0;
    bool m_invalid = false;
    bool m_matchSingle = false;
    bool m_allowBlank = true;
    bool m_allowNew = false;
    bool m_allowIncomplete = false;
    bool m_queryAll = false;
    bool m_allowFreeFlow = false;
    bool m_showPreview = false;
    int m_maxHeight = 8;
    bool m_changeHandling = true;
    bool m_settingText = false;
    bool m_finishing = false;
    bool m_takeNamedMatch = false;
    QAction *m_button = nullptr;
    QPointer<QListWidget> m_list;
    QPointer<QLabel> m_preview;
};

/**
 * A search edit whose query is a client module's main query (or, for edits
 * whose owner fills the rows, a dataset given as it is).
 */
class TVLComboEdit : public TVLBaseComboEdit
{
    Q_OBJECT

public:
    explicit TVLComboEdit(QWidget *parent = nullptr);

    TDMBaseLocalDatasnap *Dataset() const { return m_module; }
    void SetDataset(TDMBaseLocalDatasnap *module);
    /// Rows the owner prepares and fills (no module).
    void SetRows(DataSet *rows);

protected:
    /// Closes the query, fetches its parameters and clears every one; subclasses then fill them.
    virtual void PrepareQuery(qint64 value);
    /// Sets a request parameter the module declares (others are left out).
    void setParam(const QString &name, const QVariant &value);
    bool RunQuery() override;
    void CloseQuery() override;
    DataSet *QueryRows() const override;

private:
    TDMBaseLocalDatasnap *m_module = nullptr;
    DataSet *m_rows = nullptr;
};
