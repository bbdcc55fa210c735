/*
 * Puts the modal TfmTidewireUser dialog behind the SupplierLoginEditor interface, so that client
 * code can have a login edited without knowing the window. EditLogin copies the request into the
 * dialog, runs it and copies the answers back. One editor object, made on first use, is installed
 * as the interface's instance and taken out again on unregistering.
 */
#include "features/security/ui/supplierlogineditorwindow.h"

#include "features/security/client/supplierlogineditor.h"
#include "features/security/ui/tfmtidewireuser.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

class DialogSupplierLoginEditor final : public SupplierLoginEditor
{
public:
    bool EditLogin(Request &request) override
    {
        TfmTidewireUser dialog(request.parent);
        for (const auto &[name, number] : std::as_const(request.providers))
            dialog.cbProvider()->addItem(name, number);
        const int listed = dialog.cbProvider()->findData(request.login.provider);
        // A provider number that is not in the list gives -1 from findData; the first entry is
        // chosen instead.
        dialog.cbProvider()->setCurrentIndex(listed >= 0 ? listed : 0);
        dialog.cbProvider()->setEnabled(!request.providerFixed);
        dialog.EnableProvFields();
        dialog.eUserName()->setText(request.login.userName);
        dialog.ePassword()->setText(request.login.password);
        dialog.eAccountNo()->setText(request.login.accountNo);
        dialog.cbMisc()->setEditText(request.login.misc);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Reached only after OK, so a cancelled dialog leaves the login and the provider name as
        // they came in.
        request.login.provider = dialog.cbProvider()->currentData().toLongLong();
        request.providerName = dialog.cbProvider()->currentText();
        request.login.userName = dialog.eUserName()->text();
        request.login.password = dialog.ePassword()->text();
        request.login.accountNo = dialog.eAccountNo()->text();
        request.login.misc = dialog.cbMisc()->currentText();
        return true;
    }
};

DialogSupplierLoginEditor &loginEditor()
{
    static DialogSupplierLoginEditor editor;
    return editor;
}

} // namespace

void RegisterSupplierLoginEditor()
{
    SupplierLoginEditor::SetInstance(&loginEditor());
}

void UnregisterSupplierLoginEditor()
{
    // Another editor installed in the meantime stays in place.
    if (SupplierLoginEditor::Instance() == &loginEditor())
        SupplierLoginEditor::SetInstance(nullptr);
}
