#pragma once

#include "ui/tfrmlistview.h"

class TdmProfileClient;

/// The list dialog opened from a profile form (its parent), e.g. the profile's further addresses.
class TfrmProfileListView : public TfrmListView
{
    Q_OBJECT

public:
    explicit TfrmProfileListView(QWidget *parent = nullptr);

    /// The client module of the profile form that owns the dialog, directly or through one of its frames.
    TdmProfileClient *ProfileData() const;
};
