// The keys typed into the profile ID (membership number) of the General tab, checked against
// its format.
#include "features/profiles/ui/geninfomembershipkeys.h"

#include "features/profiles/ui/tfrprofgeninfodsp.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/generaltabdialogs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/client/profileroutines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/ui/partialdateedits.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/loginnamekeys.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "ui/editcontrols.h"
#include "ui/vlcombochecklist.h"
#include "ui/veloredits.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "util/phonenumberfuncs.h"
#include "util/stringfuncs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QStringListModel>
#include <QToolTip>
#include <QVBoxLayout>

#include <map>
#include <optional>

// Shows the format as a tooltip hanging from the lower edge of the profile ID field. Also called
// by membershipKeyAccepted when it refuses a key.
void GenInfoMembershipKeys::showFormatBalloon()
{
    const QString title = m_w.lbProfileID->text() + LookupString(QStringLiteral("FORMATTINGTEXT"), QStringLiteral(" Formatting"));
    // The format is asked about a lone control character rather than the field's contents, so the
    // text does not depend on what has been typed so far. The balloon goes away after 3000 ms.
    QToolTip::showText(m_w.edProfileID->mapToGlobal(QPoint(0, m_w.edProfileID->height())),
                       title + u'\n' + m_w.m_sources.membershipFormat.GetValidateStr(QStringLiteral("\x01")), m_w.edProfileID,
                       {}, 3000);
}

// True leaves the key to the caller. False means that the key is finished with: either its
// upper-cased text was already inserted here, or it was refused and the balloon shown.
bool GenInfoMembershipKeys::membershipKeyAccepted(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Escape) {
        QToolTip::hideText();
        return true;
    }
    // These keys skip the format test, as do keys that carry no text, such as the arrows.
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo)
        || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
        || key->text().isEmpty())
        return true;
    // Just a to z are raised; a letter such as é stays as typed.
    QString typed = key->text();
    for (QChar &c : typed)
        if (c >= u'a' && c <= u'z')
            c = c.toUpper();
    // Works out the value as it would stand after the key, without touching the field. With "AB12"
    // in the field, "B1" selected and c typed, the selection goes from position 1 and "AC2" is
    // tested.
    QString result = m_w.edProfileID->text();
    const int at = m_w.edProfileID->hasSelectedText() ? m_w.edProfileID->selectionStart() : m_w.edProfileID->cursorPosition();
    if (m_w.edProfileID->hasSelectedText())
        result.remove(at, m_w.edProfileID->selectedText().size());
    result.insert(at, typed);
    // An empty answer means that the format accepts the value. The whole value is tested after
    // each key, so partly typed numbers have to pass as well.
    if (m_w.m_sources.membershipFormat.GetValidateStr(result).isEmpty()) {
        // The pending key event still holds the lower-case letter. The capital is therefore
        // inserted here, replacing any selection, and false keeps the letter from being entered a
        // second time.
        if (typed != key->text()) {
            m_w.edProfileID->insert(typed);
            return false;
        }
        return true;
    }
    showFormatBalloon();
    return false;
}
