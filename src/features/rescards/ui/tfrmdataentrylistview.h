#pragma once

#include "ui/tfmksbase.h"

#include <functional>

class QPushButton;
class TfrDataEntryListView;

/**
 * A modal dialog around one data-entry list frame, with OK and Cancel. OK is
 * enabled once something changed; it applies a pending entry (asking Insert
 * or Update) and closes with OK. Closing otherwise asks "Save changes before
 * closing?" when anything changed: No gives the list back as it was loaded.
 */
class TfrmDataEntryListView : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfrmDataEntryListView(QWidget *parent = nullptr);
    ~TfrmDataEntryListView() override;

    QWidget *pnlBottomButtons = nullptr;
    QWidget *pnlOKCancel = nullptr;
    QWidget *pnlListViewFrame = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    TfrDataEntryListView *frListView() const { return m_frame; }

    /// Creates the frame with `make` (given the dialog's frame panel as parent),
    /// places and loads it; a second call raises "ListViewFrame already created".
    /// `prepare`, when given, hands the made frame its host's settings before it
    /// loads its rows, so that the rows are loaded once, with those settings.
    void LoadFrame(const std::function<TfrDataEntryListView *(QWidget *parent)> &make,
                   const std::function<void(TfrDataEntryListView *frame)> &prepare = {});
    template<typename Frame>
    Frame *LoadFrame(const std::function<void(Frame &frame)> &prepare = {})
    {
        LoadFrame([](QWidget *parent) -> TfrDataEntryListView * { return new Frame(parent); },
                  [&prepare](TfrDataEntryListView *frame) {
                      if (prepare)
                          prepare(*static_cast<Frame *>(frame));
                  });
        return static_cast<Frame *>(m_frame);
    }

    /// Applies the frame's pending entry after asking Insert or Update; false
    /// when the user cancelled or the frame refused the entry.
    bool ApplyPendingEntry();
    void btnOkClick();
    void btnCancelClick();

    bool FormCloseQuery() override;

protected:
    /// Loads the new frame's data; the frame's LoadFrameFromData() here.
    virtual void LoadFrameData(TfrDataEntryListView *frame);
    void RecordChangedColors(bool changed) override;

private:
    TfrDataEntryListView *m_frame = nullptr;
};
