#pragma once

#include "ui/tfrbase.h"

/**
 * A frame bound to record data: the owning record form calls these hooks to
 * fill the frame, to write it back and to save it. All are empty here.
 */
class TfrBaseRecord : public TfrBase
{
    Q_OBJECT

public:
    explicit TfrBaseRecord(QWidget *parent = nullptr);

    /// Fills the frame's controls from the record data it shows.
    virtual void LoadFrameFromData();
    /// Writes the frame's controls back into the record data.
    virtual void WriteFrameToData();
    /// Saves the frame's part of the record (frames that store rows of their own).
    virtual void SaveFrameToRecord();
};
