#pragma once

#include <QString>

class QLabel;
class QWidget;
class TfmProfQuickEntryDSP;

/**
 * The quick entry's two pages: the General Info page (name, address, special
 * dates and the sections of the communication, miscellaneous, marketing, more
 * fields and remarks frames) and the Primary Traveler page, their controls
 * and captions, and their arrangement for the profile's type: only what the
 * type's rules name is shown, one under the other, each required field with
 * its red asterisk.
 */
class QuickEntryPages
{
public:
    explicit QuickEntryPages(TfmProfQuickEntryDSP &form);

    void BuildGeneralPage();
    void BuildTravelerPage();
    /// Shows and places the sections the rules of the chosen type name.
    void Layout();
    /// Widens the state for editions whose states are longer; the country moves right by the same amount.
    void AdjustAddressLayout();

private:
    void layoutGeneral();
    void layoutTraveler();
    QLabel *caption(QWidget *page, const char *name, const QString &text);
    void placeMarker(const QString &name, QWidget *caption, bool shown);

    TfmProfQuickEntryDSP &m_form;
};
