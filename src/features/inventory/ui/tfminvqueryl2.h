#pragma once

#include "features/inventory/ui/invfiltersheets.h"
#include "features/inventory/ui/tfrl2invfilter.h"
#include "features/query/ui/tfmbasequery.h"

#include <QPointer>

class QComboBox;
class QLabel;
class UserOptions;

/**
 * "Inventory Query Level 2": the inventory filter on five tabs (Inventory,
 * Itinerary, Flight Info, Address, Details). The travel category chosen on
 * the Inventory tab decides which tabs and rows are offered; a tab hidden by
 * it is reset before the filter is saved. OK refuses a price without a
 * travel category and a vendor that names no vendor profile.
 */
class TfmInvQueryL2 : public TfmBaseQueryL2
{
    Q_OBJECT

public:
    explicit TfmInvQueryL2(InvFilterLists lists, QWidget *parent = nullptr);
    ~TfmInvQueryL2() override;

    QWidget *tabInventory = nullptr;
    QWidget *tabItinerary = nullptr;
    QWidget *tabFlightInfo = nullptr;
    QWidget *tabAddress = nullptr;
    QWidget *tabInventoryDetails = nullptr;

    TfrL2InvFilter *GetfrInvGen();
    TfrL2InvFilter *GetfrInvItin();
    TfrL2InvFilter *GetfrInvFlt();
    TfrL2InvFilter *GetfrInvAddr();
    TfrL2InvFilter *GetfrInvDtl();

    /// Lays the tabs out for the chosen travel category (the buffer's when none is chosen).
    void ApplyTravelCategory();
    bool CanAcceptQuery() override;
    void ReadControlsFromDataset(DataSet &controls) override;
    void WriteControlsToDataset(DataSet &controls, qint64 dialogLinkNo) override;
    void GenComments(QStringList &lines) override;
    void DecodeLevel1Query(const QString &, const QString &, const QString &, const QString &) override;

protected:
    void FormCreate() override;
    void ClearForm() override;
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    void ShowActiveTab(QWidget *tabSheet) override;
    void FillCommentsFrameOrder(QStringList &order) override;
    void GetAllRecordsComment(QString &text) override;

    const InvFilterLists &Lists() const { return m_lists; }

private:
    TfrL2InvFilter *frame(InvFilterTab tab);

    InvFilterLists m_lists;
    InvFilterSheets m_sheets;
    QPointer<TfrL2InvFilter> m_frames[InvFilterSheets::Count];
};

/**
 * The filter of a pull from inventory: the level-2 window with the
 * "Default Inventory Filter:" choice ("Reservation Travel Category" or
 * "Res Card Group Name"), which presets the filter from the reservation or
 * the res card and is kept as the user's default. Expired inventory is left
 * out, and "Any Available?" starts on "Yes".
 */
class TfmInvQueryL2Pull : public TfmInvQueryL2
{
    Q_OBJECT

public:
    TfmInvQueryL2Pull(InvFilterLists lists, UserOptions *options, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *cbInvFilter = nullptr;

    bool FromRescard() const { return m_fromRescard; }
    void SetFromRescard(bool fromRescard);

    /**
     * Loads `queryFilter`, applies the presets (TravelCat -1 and empty texts for none; OverrideDefFilter -1
     * takes the user's default choice) and shows the window; true with the accepted filter written back.
     * A "Res Card Group Name" choice with a group name accepts at once, without showing the window.
     */
    bool ShowPullInvFilter(QByteArray &queryFilter, int travelCat, const QString &rateCode, const QString &groupID,
                           const QString &groupName, int overrideDefFilter, qint64 vendorNo);
    void ApplyPullPresets();

    /// Shows the window modally; a test answers it instead.
    std::function<int(TfmInvQueryL2Pull &)> runModal;

protected:
    void ClearForm() override;

private:
    void okClicked();
    void invFilterChanged(int index);
    void fillInvFilter();

    UserOptions *m_options = nullptr;
    int m_defTravelCat = -1;
    QString m_defGroupName;
    qint64 m_defVendorNo = -1;
    bool m_fromRescard = false;
};
