/*
 * Stores the defaults for new res cards, with a growing list of more-field defaults inside.
 * Loading code is expected to reset the values first and then fill them in, as ResetValues also
 * empties that list.
 */
#include "features/reference/client/tnewrescarddefaults.h"

#include "platform/exception.h"

TResMoreFieldDefault::TResMoreFieldDefault(int aFieldNo, const QString &aDefVal, bool aPrintInv)
    : m_fieldNo(aFieldNo)
    , m_defVal(aDefVal)
    , m_printInvVal(aPrintInv)
{
}

int TResMoreFieldDefaults::Add(int aFieldNo, const QString &aDefVal, bool aPrintInv)
{
    // Growing the vector may move its items, so a reference from GetItem holds only until the next
    // Add or Clear.
    m_items.emplace_back(aFieldNo, aDefVal, aPrintInv);
    return Count() - 1;
}

const TResMoreFieldDefault &TResMoreFieldDefaults::GetItem(int Index) const
{
    // Our bug, not the user's: callers walk 0 .. Count() - 1.
    if (Index < 0 || Index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return m_items[std::size_t(Index)];
}

void TNewRescardDefaults::ResetValues()
{
    ResMoreField.Clear();
    ResCycle.clear();
    // The plain members from here on have no initialisers in the class, and the constructor relies
    // on this method; a new member needs its line here.
    DefProfPass = false;
    DefResTab = -1;
    BookingStatus = -1;
    TravelCategory = -1;
    FilterVenProf = false;
    FilterProvProf = false;
    DefaultSPName = false;
    DefaultInvOutOfKSP = false;
    PrintItinAddrHotel = false;
    PrintItinAddrCar = false;
    PrintItinAddrIns = false;
    PrintItinAddrMisc = false;
    PrintItinAddrTour = false;
    PrintItinAddrTrans = false;
    CruiseItinByDate = false;
    ItemPrintOption = -1;
    AutoLaunchTidewire = false;
    CreatePaymentRemindersWithAlarms = false;
    // A valid time is set even though alarms start switched off.
    PaymentReminderTime = QTime(9, 0);
    AutoReminderTWPNR = true;
    DefHostCode = -1;
}
