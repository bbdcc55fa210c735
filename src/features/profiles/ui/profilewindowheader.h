#pragma once

#include <QColor>
#include <QString>

class QWidget;

class TfmProfileDSP;

/**
 * The header of a profile window: the summary of the profile (address,
 * general values, communications, groups, marketing codes, the primary
 * traveler, vouchers and indicators), its colour, what a click on one of its
 * labels opens, and the quick view beside it.
 */
class ProfileWindowHeader final
{
public:
    /// Which of the header's indicator buttons the shown profile has.
    struct Indicators
    {
        bool activities = false;
        bool resCards = false;
        bool travelHistory = false;
    };

    explicit ProfileWindowHeader(TfmProfileDSP &window) : m_w(window) {}

    void ApplyProfileColor(const QColor &color);
    /// The first primary communication of `commType` (with `anyRow`, the first of that type when no primary).
    QString GetPrimaryCommValue(int commType, bool anyRow);
    /// The colour the header values are written in.
    QColor HeaderColor() const;
    /// What a click on the header label `name` does.
    void HeaderLabelClicked(const QString &name);
    /// Closes the quick view and hides it and its button.
    void HideQuickView();
    void LoadIndicators();
    /// The header values; each ends with ArrangeHeader.
    void LoadPreviewAddress();
    void LoadPreviewCommun();
    void LoadPreviewGeneral();
    void LoadPreviewGroups();
    void LoadPreviewMarketingCodes();
    void LoadPreviewPanel();
    void LoadPreviewPrimaryTraveler();
    void LoadPreviewVoucherBalance();
    /// Focuses and opens communication row `n` (1 to 5) on the Communications tab.
    void OpenCommunicationRow(int n);
    /// Focuses and opens the primary communication of `commType` (the profile's, else the primary traveler's).
    void OpenPrimaryCommunication(int commType);
    Indicators ProfileIndicators();
    bool QuickViewActive() const;
    void SetQuickViewActive(bool active);
    /// Shows the Q-View button when the quick view is allowed.
    void ShowQuickView();
    void buildHeaderAndToolBar();
    void focusGeneralEdit(QWidget *edit);

private:
    TfmProfileDSP &m_w;
};
