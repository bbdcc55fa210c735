#pragma once

#include "features/templates/client/sections/tsdprogressbar.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class SectionColorBox;
class SectionProgressBar;
class TDecimalEdit;
class TSectionDesigner;

/**
 * The "Progress Bar Designer": position and size in inches, the tag, the statistic ("Progress Name") and
 * the bar's look on a live sample. The sample carries the look between the element and the dialog; the
 * controls mirror it. "Show Percent" is offered for the traditional and gradient styles, "Segments"
 * (1 to 100) for the LED style only.
 */
class TfmProgressDesigner : public QDialog
{
    Q_OBJECT

public:
    explicit TfmProgressDesigner(QWidget *parent = nullptr);

    /// The key of the chosen statistic; reading with none chosen leaves `current` as it is.
    QString ProgressName(const QString &current) const;
    /// Selects the statistic of a known key; an unknown key leaves the choice as it is.
    void SetProgressName(const QString &key);
    /// Shows the four values, in inches, as whole hundredths.
    void SetDimensions(double left, double top, double width, double height);
    /// The controls take the sample's look, with the rules of its bar style.
    void UpdateSettings();
    /// The sample takes the look of the controls.
    void RefreshSample();
    /// Moves the sample to its place for an orientation.
    void PlaceSample();
    bool Execute() { return exec() == QDialog::Accepted; }

    TDecimalEdit *edLeft = nullptr;
    TDecimalEdit *edTop = nullptr;
    TDecimalEdit *edWidth = nullptr;
    TDecimalEdit *edHeight = nullptr;
    QSpinBox *edTag = nullptr;
    QComboBox *cbProgName = nullptr;
    SectionProgressBar *pbSample = nullptr;
    QComboBox *cbBarStyle = nullptr;
    SectionColorBox *cbBarColor = nullptr;
    SectionColorBox *cbBarColorStop = nullptr;
    SectionColorBox *cbBackColor = nullptr;
    SectionColorBox *cbBackColorStop = nullptr;
    QLabel *lSeg = nullptr;
    TDecimalEdit *edSegments = nullptr;
    QComboBox *cbOrientation = nullptr;
    QComboBox *cbGradDir = nullptr;
    QComboBox *cbBorder = nullptr;
    QCheckBox *ckShowPercent = nullptr;
    QCheckBox *ckThemeAware = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

public slots:
    /// Closes with OK once the position, size and segments read.
    void accept() override;

private:
    void applyBarStyleRules();
    void barStyleChanged();

    QWidget *m_sampleArea = nullptr;
    bool m_loading = false;
};

/// The set-up of a progress bar: its statistic, box (inches, the designer's scroll added), tag and look in,
/// and back on OK (an unknown statistic comes back empty). Cancel changes nothing; no page alignment follows.
bool ShowProgressSetup(TSDProgressBar &element, TSectionDesigner *designer, QWidget *parent,
                       const std::function<void(TfmProgressDesigner &)> &prepare = {});
