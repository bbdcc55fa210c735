/*
 * Binds a number as an enciphered blob, and decides by the kind of program logged in whether its
 * user may see such numbers whole.
 */
#include "server/encipheredparam.h"

#include "data/dataset/params.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"

#include <QBuffer>

void bindEnciphered(Param &param, const QString &number, const TBaseDatabaseDataModule &session)
{
    // The type is set before the empty case returns, so a NULL is typed as a blob too.
    param.setDataType(ftBlob);
    if (number.isEmpty()) {
        param.clear();
        return;
    }
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStringToStream(number, session.CipherKey128(), cipher);
    param.setValue(cipher.data());
}

bool MayViewFullCardNumbers(TBaseDatabaseDataModule &session)
{
    if (session.AppType() == LoginProgram::BackOffice)
        return session.VQZUserPermissions().EnableViewFullCCNo();
    // Here the session's user must be the database user itself, ignoring case.
    if (session.AppType() == LoginProgram::PseudoLogin)
        return session.DBUsername().compare(session.Username(), Qt::CaseInsensitive) == 0;
    // This program's login: a session whose rights were never read keeps numbers masked.
    return !session.KSUserPermissions().MaskCreditCardNos();
}
