#pragma once

#include "features/settings/ui/tfrbasebranch.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;

/// The nine "... Reservation in Condensed Format" boxes, air to transportation.
using CondensedFormatBoxes = std::array<QCheckBox *, 9>;

/**
 * The invoice's "Format Settings" page. The "Multi-Currency" group shows
 * only when the agency keeps several currencies, yet its flags are read and
 * written in every case.
 */
class TfrBranchInvSetting : public TfrBaseBranchSetting
{
    Q_OBJECT

public:
    explicit TfrBranchInvSetting(QWidget *parent = nullptr);

    void DoOnCreateFrame(QWidget *form) override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;

    QCheckBox *cbFormatUseGlobal = nullptr;
    QComboBox *cbDefInvFormat = nullptr;
    QComboBox *cbLanguage = nullptr;
    QCheckBox *ckPreviewInv = nullptr;
    QCheckBox *cbIncUnInvBal = nullptr;
    QCheckBox *ckGraphics = nullptr;
    QCheckBox *ckHideVendorName = nullptr;
    QCheckBox *ckHideResTotal = nullptr;
    QCheckBox *ckServFeeAsLine = nullptr;
    QLineEdit *edServFeeLabel = nullptr;
    CondensedFormatBoxes condensed{};
    QGroupBox *gbMultiCurr = nullptr;
    QCheckBox *ckShowAgencyCurr = nullptr;
    QCheckBox *ckShowVenCurr = nullptr;
    QCheckBox *ckShowClientCurr = nullptr;
};

/// The itinerary's "Format Settings" page.
class TfrBranchItinSetting : public TfrBaseBranchSetting
{
    Q_OBJECT

public:
    explicit TfrBranchItinSetting(QWidget *parent = nullptr);

    QCheckBox *cbFormatUseGlobal = nullptr;
    QComboBox *cbDefItinFormat = nullptr;
    QCheckBox *ckIncItinInvRem = nullptr;
};

/// The trip statement's "Format Settings" page.
class TfrBranchTripStmtSetting : public TfrBaseBranchSetting
{
    Q_OBJECT

public:
    explicit TfrBranchTripStmtSetting(QWidget *parent = nullptr);

    QCheckBox *cbFormatUseGlobal = nullptr;
    QCheckBox *cIncUnappBal = nullptr;
    QCheckBox *cIncUnappVouch = nullptr;
    QCheckBox *cIncSPDetails = nullptr;
    QCheckBox *cIncRemarks = nullptr;
};

/// The receipt's "Format Settings" page.
class TfrBranchRecptSetting : public TfrBaseBranchSetting
{
    Q_OBJECT

public:
    explicit TfrBranchRecptSetting(QWidget *parent = nullptr);

    QCheckBox *cbFormatUseGlobal = nullptr;
    QCheckBox *IncVoucher = nullptr;
    QCheckBox *IncPayment = nullptr;
};

/**
 * The trip proposal's "Format Settings" page. Its invoice-style defaults
 * (kept in the itinerary print columns) can be changed only while the
 * format is "Client Quote Invoice Style", and are written back either way.
 */
class TfrBranchPropSetting : public TfrBaseBranchSetting
{
    Q_OBJECT

public:
    explicit TfrBranchPropSetting(QWidget *parent = nullptr);

    void LoadFrameFromData() override;
    void EnableInvoiceStyleDefaults(bool enabled);

    QCheckBox *cbFormatUseGlobal = nullptr;
    QComboBox *cbDefItinFormat = nullptr;
    QCheckBox *ckIncItinInvRem = nullptr;
    QGroupBox *gbInvoiceStyle = nullptr;
    QCheckBox *ckGraphics = nullptr;
    QCheckBox *ckHideVendorName = nullptr;
    QCheckBox *ckHideResTotal = nullptr;
    QCheckBox *ckServFeeAsLine = nullptr;
    QLabel *lbServFeeLabel = nullptr;
    QLineEdit *edServFeeLabel = nullptr;
    CondensedFormatBoxes condensed{};

private:
    void formatChosen();
};
