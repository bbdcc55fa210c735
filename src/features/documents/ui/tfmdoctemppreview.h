#pragma once

#include "features/documents/ui/tfmbasedocpreview.h"

class QFrame;

/**
 * "Document Preview" of the template editor: the template itself (dtTemplate)
 * or the merged documents (dtDocument), where First, Previous, Next and Last
 * move between the merged records, whose place the profile label shows
 * ("Profile 1 of 3"). The opening window runs the navigation and refreshes
 * the preview with the record it moved to.
 */
class TfmDocTempPreview : public TfmBaseDocPreview
{
    Q_OBJECT

public:
    enum class TPrevMode { dtTemplate, dtDocument };

    explicit TfmDocTempPreview(QPrinter *printer, QWidget *parent = nullptr);

    QFrame *Panel2 = nullptr;
    QLabel *ProfileLabel = nullptr;

    TPrevMode Mode() const { return m_mode; }
    /// The navigation and the profile label show only for dtDocument.
    void SetMode(TPrevMode mode);
    int TotalProf() const { return m_totalProf; }
    void SetTotalProf(int total);
    /// The index of the record shown, from 0.
    int CurrentProf() const { return m_currentProf; }
    void SetCurrentProf(int index);
    /// Shows the record of `documentIndex` (from 0): the pages again, from the first.
    void RefreshPreview(int documentIndex);

private:
    void updateProfileLabel();

    TPrevMode m_mode = TPrevMode::dtTemplate;
    int m_totalProf = 1;
    int m_currentProf = 0;
};
