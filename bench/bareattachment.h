#pragma once

#include <QByteArray>
#include <QString>

#include <firebird/Interface.h>

/// The database at `path` attached as SYSDBA in UTF8 through the client library alone: where every baseline starts.
inline Firebird::IAttachment *bareAttach(Firebird::ThrowStatusWrapper &status, const QString &path)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    const QByteArray file = path.toUtf8();
    IAttachment *attachment = master->getDispatcher()->attachDatabase(&status, file.constData(),
                                                                      dpb->getBufferLength(&status),
                                                                      dpb->getBuffer(&status));
    dpb->dispose();
    return attachment;
}
