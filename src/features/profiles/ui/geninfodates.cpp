// The two quick special dates on the profile's General tab.
#include "features/profiles/ui/geninfodates.h"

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

void GenInfoDates::LoadSpecialDates()
{
    TdmProfileClient *data = m_w.ProfileData();
    if (!data)
        return;
    DataSet &dates = data->dsSpecialDates();
    ++m_w.m_ownLoading;
    m_w.m_specialDateNo1 = -1;
    m_w.m_specialDateNo2 = -1;
    if (dates.isActive()) {
        dates.first();
        m_w.m_specialDateNo1 = SpecialDateEdits::LoadSpecialDate(dates, m_w.cbMonth1, m_w.edDay1, m_w.edYear1, m_w.cbDateType1);
        if (!dates.eof())
            dates.next();
        m_w.m_specialDateNo2 = SpecialDateEdits::LoadSpecialDate(dates, m_w.cbMonth2, m_w.edDay2, m_w.edYear2, m_w.cbDateType2);
    }
    --m_w.m_ownLoading;
}

void GenInfoDates::SaveSpecialDatesGroup()
{
    TdmProfileClient *data = m_w.ProfileData();
    if (!data || !data->dsSpecialDates().isActive() || m_w.gbSpecialDates->isHidden())
        return;
    const auto fullYear = [](QLineEdit *year) {
        const QString text = year->text().trimmed();
        const QString century = QString::number(QDate::currentDate().year() / 100);
        if (text.size() == 1)
            year->setText(century + u'0' + text);
        else if (text.size() == 2)
            year->setText(century + text);
        else if (text.size() == 3)
            year->setText(u'0' + text);
    };
    fullYear(m_w.edYear1);
    fullYear(m_w.edYear2);
    SpecialDateEdits::ValidateSpecialDate(m_w.cbMonth1, m_w.edDay1, m_w.edYear1);
    SpecialDateEdits::ValidateSpecialDate(m_w.cbMonth2, m_w.edDay2, m_w.edYear2);
    const auto typeOf = [](QComboBox *type) {
        const qint64 number = type->currentIndex() <= 0 ? -1 : type->currentData().toLongLong();
        return number > 0 ? number : -1;
    };
    DataSet &dates = data->dsSpecialDates();
    ProfileRoutines::SaveSpecialDate(dates, m_w.cbMonth1->currentIndex(), m_w.edDay1->text(), m_w.m_specialDateNo1,
                                     typeOf(m_w.cbDateType1), m_w.edYear1->text());
    ProfileRoutines::SaveSpecialDate(dates, m_w.cbMonth2->currentIndex(), m_w.edDay2->text(), m_w.m_specialDateNo2,
                                     typeOf(m_w.cbDateType2), m_w.edYear2->text());
    LoadSpecialDates();
}
