#pragma once

#include "features/templates/client/sections/sectionpicture.h"
#include "features/templates/ui/sections/placementsetup.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class TNumEdit;
class TSDImage;

/**
 * The "Picture Designer": the placement panel beside a preview of the picture, "Load Picture",
 * "Save Picture" and "Clear Picture", "Actual Size", "Stretch %" with its percentage (1 to 1000),
 * "Best Fit" and the merge field (hidden when no field is offered). OK is refused, with the dialog
 * left open, until a picture is loaded and the width and height are greater than zero.
 */
class TfmBmpDesigner : public TfmElementSetup
{
    Q_OBJECT

public:
    explicit TfmBmpDesigner(QWidget *parent = nullptr);

    const SectionPicture &Picture() const { return m_picture; }
    void SetPicture(const SectionPicture &picture);
    bool Proportional() const;
    void SetProportional(bool on);
    bool ActualySize() const;
    void SetActualySize(bool on);
    /// The stretch percentage when "Stretch %" is checked; none otherwise.
    std::optional<int> StretchPercent() const;
    /// The fields offered, an empty entry first; the list and its label hide when none is named.
    void SetMergeFields(const QStringList &fields);
    QString MergeField() const;
    void SetMergeField(const QString &field);
    void SetReadOnly(bool readOnly) override;

    /// Fits the preview into its frame by the picture's proportions.
    void ReadjustPic();
    /// Loads a picture file into the preview; a file that holds no picture is reported and changes nothing.
    bool LoadPictureFile(const QString &fileName);
    /// Saves the preview's picture, its bytes as they are; a failure is reported.
    bool SavePictureFile(const QString &fileName);

    QFrame *bImg = nullptr;
    QLabel *imPic = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClear = nullptr;
    QCheckBox *chActualSize = nullptr;
    QCheckBox *chStretch = nullptr;
    TNumEdit *deStretch = nullptr;
    QCheckBox *chProportional = nullptr;
    QLabel *lbMergeField = nullptr;
    QComboBox *cbMergeField = nullptr;

public slots:
    void accept() override;

private:
    void btnOpenClick();
    void btnSaveClick();
    void btnClearClick();

    SectionPicture m_picture;
};

class TSectionDesigner;

/**
 * The set-up of a picture element through the Picture Designer: its placement, picture, page alignment,
 * best fit and merge field go in (the designer's ImageFieldNames offered); on OK they come back, the size
 * from "Actual Size" (the picture's own pixels) or the placement, scaled by "Stretch %", and the designed
 * picture takes the new one. Cancel changes nothing. `prepare` (when given) runs on the dialog first.
 */
bool ShowImageSetup(TSDImage &element, TSectionDesigner *designer, bool readOnly, bool actualSizeCheck,
                    QWidget *parent, const std::function<void(TfmBmpDesigner &)> &prepare = {});
