#pragma once

#include "data/dataset/dataset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TdmMergeEmailClient;

/**
 * The recipients of one merge to e-mail and the one on screen. They come in
 * one of three ways:
 * - the rows of the e-mail module as it ran (a profile's chosen addresses,
 *   a manager's current results), fetched a page at a time as the walk
 *   moves on (Last, the blind-copy list and the res-card list fetch them
 *   all); the count reads "?" until every row is fetched;
 * - selected grid rows: for each in turn the module's rows of that row's
 *   profile (and res card when both have one), rows without an address
 *   passed over; the number of recipients is known only once the walk has
 *   reached the end, until then the count reads "?";
 * - the res-card list (BuildRescardRecipientList): one row per address and
 *   profile.
 * An address typed over for a recipient is kept under its position and
 * used whenever that recipient's address is read again.
 */
class MergeEmailRecipients
{
public:
    /// A selected grid row: its profile and res card (-1 when it has none).
    struct GridRow
    {
        qint64 profileNo = -1;
        qint64 rescardNo = -1;
    };

    explicit MergeEmailRecipients(TdmMergeEmailClient &module);

    /// The module's rows, as they were run, are the recipients.
    void UseModuleRows();
    /// The selected grid rows, in order, are the recipients' profiles.
    void UseSelectedRows(const QList<GridRow> &rows);
    /**
     * Copies every recipient's row into the res-card list, once per address
     * (the typed one when there is one) and profile, and walks that list
     * from now on, standing on its first row.
     */
    void BuildRescardRecipientList();
    bool InRescardMode() const { return m_mode == Mode::Rescard; }
    bool InSelectedRowsMode() const { return m_mode == Mode::SelectedRows; }

    /// Each answers whether a recipient is current afterwards.
    bool First();
    bool Next();
    bool Prior();
    bool Last();
    /// The walk has found its last recipient.
    bool IsEof() const;
    /// 1 for the first recipient; -1 when no recipient has an address (selected rows) or there is none.
    int Position() const { return m_position; }
    /// The recipients' number, every row fetched first; in selected-rows mode the number of selected rows.
    int RecipientCount();
    /// The number of recipients is known: the selected rows' end was reached, or every row is fetched.
    bool CountKnown() const;
    /// "position of count", the count "?" while it is not known.
    QString CountText(const QString &ofWord) const;

    /// The current recipient's row; nullptr when there is none.
    DataSet *Row();
    /// The current recipient's address: the typed one, else ReadAddressValue of its row.
    QString RecipientAddress();
    /// Keeps `address` as the current recipient's (typed into the To box).
    void EditAddress(const QString &address);
    /// Every recipient's address, trimmed, once per profile and res card, the walk at the first afterwards.
    QStringList BlindCopyAddresses();

    /// EMAILVALUE; one that holds a TAB gives the part before it when TEST_COMMVALUE is not blank, else the part after it trimmed.
    static QString ReadAddressValue(const DataSet &row);
    /// PROFILENO (else PROFILE_LINKNO) and RESCARDNO (else RESCARD_LINKNO) of a row; -1 when none or null.
    static qint64 ProfileOf(const DataSet &row);
    static qint64 RescardOf(const DataSet &row);

private:
    enum class Mode { ModuleRows, SelectedRows, Rescard };
    struct Stop
    {
        int gridIndex = -1;
        int recNo = 0;
    };

    DataSet &moduleRows();
    /// The rows of selected grid row `gridIndex` become the module's rows; false when it has none.
    bool loadGridRow(int gridIndex);
    bool rowMatchesGridRescard(int gridIndex);
    /// From `from` on (included), the first stop whose row has an address; gridIndex -1 when none.
    Stop findForward(Stop from);
    bool standOn(const Stop &stop);
    bool firstSelected();
    bool nextSelected();

    TdmMergeEmailClient &m_module;
    Mode m_mode = Mode::ModuleRows;
    QList<GridRow> m_gridRows;
    int m_loadedGridIndex = -1;
    QList<Stop> m_stops;
    bool m_endFound = false;
    int m_position = -1;
    QHash<int, QString> m_typed;
    DataSet m_rescardList;
};
