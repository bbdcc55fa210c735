#pragma once

#include <QString>

class FbAttachment;

/**
 * Begins the password check of a login that is still to come, as soon as
 * the database is open: reads the login's stored password form and the
 * agency's key GUID on `attachment` (read-only, committed rows only) and
 * hands them with `password` to PasswordCheckAhead::BeginForLoginToCome.
 * The login reads the form again itself and takes the answer over only when
 * it checks the very same password, form and key, so what it decides never
 * depends on this head start. Reads no other row; a login or agency without
 * a stored form or key begins nothing. Answers whether a check was begun;
 * never throws.
 */
bool BeginPasswordCheckForLoginToCome(FbAttachment &attachment, const QString &loginName, const QString &password,
                                      qint64 agencyNo);
