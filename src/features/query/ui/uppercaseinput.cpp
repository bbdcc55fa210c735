/*
 * Switches an edit's upper-case typing on or off by installing or removing a validator that
 * rewrites the input.
 */
#include "features/query/ui/uppercaseinput.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

void SetUpperCaseInput(QLineEdit *edit, bool on)
{
    const QValidator *current = edit->validator();
    const bool isUpper = dynamic_cast<const UpperCaseValidator *>(current) != nullptr;
    if (on && !isUpper)
        edit->setValidator(new UpperCaseValidator(edit));
    else if (!on && isUpper) {
        // Detached before the delete, so the edit does not keep a pointer to a destroyed
        // validator.
        edit->setValidator(nullptr);
        delete current;
    }
}
