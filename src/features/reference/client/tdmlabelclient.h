#pragma once

#include "client/tdmbaselocaldsprovider.h"

class LookupList;

/// One mailing label layout as the label set-up and the label report use it; sizes, gaps and offsets in inches.
struct TLabelRec
{
    qint64 LNo = 0;
    QString LName;
    QString LBrand;
    bool LCustom = false;
    QString LFields;
    int LAcross = 0;
    int LDown = 0;
    double HGap = 0;
    double VGap = 0;
    double LWidth = 0;
    double LHeight = 0;
    double SLeft = 0;
    double STop = 0;
    int LShape = 0;
    bool IsLandscape = false;
    QString LFont;
    int FSize = 0;
    bool FBold = false;
    bool FItalic = false;
    bool FUnderline = false;
    QString FColor;
    /// No column keeps it: always false when loaded.
    bool FStrikeout = false;
    double TLeft = 0;
    double TTop = 0;
    bool PrintBC = false;
    bool PrintBlnkFlds = false;
    bool SetAsDef = false;
    bool UseUpper = false;
    int UseAddr = 0;
    int StrtCol = 0;
    int StrtRow = 0;
    int NoOfCopies = 0;
};

/**
 * The mailing label layouts (TdmLabelServer). Request parameters DEFAULTLBL
 * and LABELNO: LABELNO -1 (or DEFAULTLBL 'T') loads the default layout
 * only, a positive number that layout, 0 or nothing every layout. Flags are
 * 'T' or 'F': any other value reads as false. Saving is the base's
 * ApplyUpdates; a layout named like another fails with "A Label by that
 * name already exists."
 */
class TdmLabelClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmLabelClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmLabelClient() override;

    QString ClassName() const override { return QStringLiteral("TdmLabelClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * Fills `R` from the loaded layout `LabelNo` (the current row when it is
     * that one, else the first such row, which becomes current); leaves `R`
     * unchanged when no loaded row has it.
     */
    void LoadLabelRecord(qint64 LabelNo, TLabelRec &R);
    /// Appends every loaded layout's name with its LABELNO to `L`, which is not cleared first.
    void GetLabelNames(LookupList &L);
    /// Appends a layout row with a temporary key and DEFAULTLBL 'F', left in insert state; answers the key.
    qint64 InsertLabel();
    /**
     * The LABELNO of the default layout among the loaded rows: the current row
     * when it is marked, else the first marked; -1 when none is. The cursor
     * stays where it was.
     */
    qint64 DefaultLabelNo();
    /// Moves to layout `LabelNo`, to the last one when none has it; answers the number now current, -1 without layouts.
    qint64 LocateLabel(qint64 LabelNo);

    /**
     * Writes `R` as layout `R.LNo` (a new row when `isNew`) and sends it;
     * LBLCUSTOM follows LBrand ("lbCustom"). With `textAndOptionsOnly` the row
     * keeps its stored sheet and label measurements. A refused save is taken
     * back and raises "Error Saving Label: <the server's reason>". The layouts
     * are read again; answers the saved layout's LABELNO, found by its name
     * (-1 when missing).
     */
    qint64 SaveLabelRecord(const TLabelRec &R, bool isNew, bool textAndOptionsOnly);
    /// Deletes layout `LabelNo` and reads the layouts again; a refused delete is taken back and raises as a save.
    void DeleteLabelRecord(qint64 LabelNo);
};
