#pragma once

#include "features/profiles/ui/tfrbaseprofiledsp.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class TdmPrivLabelSegCodesClient;

/**
 * The partner segmentation tab of a client profile: the segment the partner
 * assigned (read-only) and the "Market As" segment the agency chooses, from
 * the segment catalogue of the database's edition. Choosing a segment writes
 * SEG_LINKNO2 with the edition in PRIVLABEL_LINKNO2; choosing none clears both.
 */
class TfrProfLumerraDSP : public TfrBaseProfileDSP
{
    Q_OBJECT

public:
    explicit TfrProfLumerraDSP(QWidget *parent = nullptr);

    /// The cache's segment catalogue; not owned.
    void SetSegmentCodes(TdmPrivLabelSegCodesClient *codes) { m_codes = codes; }

    void DoOnCreateFrame(QWidget *sender) override;
    using TfrBaseProfileDSP::DoOnCreateFrame;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;

    void cbSegNumChange();
    void cbMarkAsSegNameChange();
    void cbSegEnter();

    QGroupBox *gbReadOnly = nullptr;
    QLabel *lbReadOnlySegNo = nullptr;
    QLabel *lbReadOnlySegName = nullptr;
    QPlainTextEdit *mmReadOnlyDesc = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QComboBox *cbSegNum = nullptr;
    QComboBox *cbMarkAsSegName = nullptr;
    QPlainTextEdit *mmMarkAsDesc = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillLists();
    void selectSegment(qint64 segNo);
    void showMarkAsDescription();
    QString description(qint64 segNo) const;

    TdmPrivLabelSegCodesClient *m_codes = nullptr;
    bool m_syncing = false;
};
