#pragma once

#include "features/templates/client/sections/pagealign.h"
#include "ui/tfmksbase.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class TDecimalEdit;
class TSDElement;
class TSectionDesigner;

/**
 * The placement part of every element's set-up dialog: left, top, width and height in inches or
 * centimeters (hundredths of the shown unit), the unit ("Measurment system") and the page alignment.
 * The values are kept in inches; switching the unit shows the kept values again in the new unit, so a
 * value typed and not yet read is lost.
 */
class TPlacementPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TPlacementPanel(QWidget *parent = nullptr);

    double LeftInches();
    double TopInches();
    double WidthInches();
    double HeightInches();
    void SetLeftInches(double inches);
    void SetTopInches(double inches);
    void SetWidthInches(double inches);
    void SetHeightInches(double inches);
    double LeftAsIn() const;
    double TopAsIn() const;
    double WidthAsIn() const;
    double HeightAsIn() const;
    double LeftAsCm() const { return LeftAsIn() * SectionDesigner::CentimetersPerInch; }
    double TopAsCm() const { return TopAsIn() * SectionDesigner::CentimetersPerInch; }
    double WidthAsCm() const { return WidthAsIn() * SectionDesigner::CentimetersPerInch; }
    double HeightAsCm() const { return HeightAsIn() * SectionDesigner::CentimetersPerInch; }
    bool InInches() const;
    int PageAlign() const;
    void SetPageAlign(int align);
    int CompTag() const;
    void SetCompTag(int tag);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    /// Chooses "Inches" and shows the four values given in inches.
    void SetDimAsIn(double left, double top, double width, double height);
    /// Chooses "Cm" and shows the four values given in centimeters.
    void SetDimAsCm(double left, double top, double width, double height);

    TDecimalEdit *edLeft = nullptr;
    TDecimalEdit *edTop = nullptr;
    TDecimalEdit *edWidth = nullptr;
    TDecimalEdit *edHeight = nullptr;
    QGroupBox *rgScale = nullptr;
    QRadioButton *rbInches = nullptr;
    QRadioButton *rbCm = nullptr;
    QGroupBox *gbConAlign = nullptr;
    QButtonGroup *alignButtons = nullptr;
    QLabel *lbTag = nullptr;
    QSpinBox *edTag = nullptr;

private:
    enum Value { Left, Top, Width, Height };
    double asInches(const TDecimalEdit *edit) const;
    void show(Value value);
    double stored(Value value);
    void setUnit(bool inches);

    TDecimalEdit *m_edits[4] = {};
    QLabel *m_units[4] = {};
    double m_inches[4] = {};
    bool m_readOnly = false;
};

/// The set-up dialog of an element's placement: the placement panel with "OK" and "Cancel". The dialogs of
/// the element kinds put their own controls beside the panel (ContentLayout()).
class TfmElementSetup : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmElementSetup(QWidget *parent = nullptr);

    TPlacementPanel &Placement() { return *m_panel; }
    /// Shows the dialog modally; true when it closed with OK.
    bool Execute();
    virtual void SetReadOnly(bool readOnly);

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

public slots:
    /// Closes with OK once every number of the dialog reads.
    void accept() override;

protected:
    /// True when every number of the dialog reads; otherwise the user is told why and false.
    bool ReadableValues();
    /// Reads the dialog's numbers (the placement's here), throwing on one that does not read.
    virtual void readValues();

    /// The column right of the placement panel, empty in the placement dialog itself.
    QVBoxLayout *ContentLayout() const { return m_content; }
    /// Takes the placement panel out of its place beside the column, for a dialog that puts it elsewhere.
    TPlacementPanel *TakePlacement();

private:
    TPlacementPanel *m_panel = nullptr;
    QHBoxLayout *m_columns = nullptr;
    QVBoxLayout *m_content = nullptr;
};

/**
 * The placement hand-over of an element's set-up: its design position and size go into the dialog in
 * the designer's unit, with its page alignment and tag; on OK they come back in pixels and the element
 * is realigned to the designer's page width. Cancel changes nothing. Answers whether OK closed it.
 * `prepare` (when given) runs on the dialog before it shows.
 */
bool ShowPlacementSetup(TSDElement &element, TSectionDesigner *designer, bool readOnly, QWidget *parent,
                        const std::function<void(TfmElementSetup &)> &prepare = {});
/// The same hand-over through a dialog of an element kind: `execute` shows it and answers whether OK
/// closed it; the placement is taken back only then.
bool RunPlacementSetup(TSDElement &element, TSectionDesigner *designer, TfmElementSetup &dialog,
                       const std::function<bool()> &execute);
