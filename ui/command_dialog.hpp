#pragma once

#include "campaign/command_form.hpp"

#include <QDialog>
#include <functional>
#include <vector>

class QDialogButtonBox;

namespace tallyforge {

// A command's form as a small dialog, its fields laid out from the core's
// description of the command. "Registrar" hands the filled form to `submit`;
// when that refuses (throws), the error box says why and the dialog stays
// with everything typed, so the game master corrects rather than retypes.
class CommandDialog : public QDialog {
    Q_OBJECT

public:
    using Submit = std::function<void(const campaign::CommandForm&)>;

    CommandDialog(campaign::CommandForm form, Submit onSubmit, QWidget* parent);

    // The form with what is typed, chosen and ticked now.
    campaign::CommandForm filled() const;
    // The control of the field with `key`, for the tests and for focus.
    QWidget* control(campaign::FieldKey key) const;
    QDialogButtonBox* buttons() const { return buttons_; }

private:
    void addField(const campaign::FormField& field);
    void submit();

    campaign::CommandForm form_;
    Submit submit_;
    std::vector<QWidget*> controls_; // one per field, in order
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace tallyforge
