#pragma once

#include "features/query/ui/tfmsaveview.h"

class QLabel;

/// "Save Web Site As": the level and name of a saved web page and its address.
class TfmSaveInternet : public TfmSaveView
{
public:
    explicit TfmSaveInternet(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr;
    QLineEdit *edURL = nullptr;
};
