#pragma once

#include "campaign/command_form.hpp"

#include <QDialog>
#include <functional>
#include <vector>

class QDialogButtonBox;
class QFormLayout;

namespace tallyforge {

class FormPreview;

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

    // The campaign as it stands now, on which the form's preview is decided.
    using BookSource = std::function<const campaign::Book&()>;
    // Shows, under the fields, what the form would record on `book`'s
    // standing, kept up with every change; while it would be refused, the
    // reason is shown and the form cannot be ended with "Registrar".
    void previewOn(BookSource book);
    // Decides the preview again: the fields or the campaign changed.
    void refreshPreview();
    FormPreview* preview() const { return preview_; }

private:
    void addField(const campaign::FormField& field);
    void submit();

    campaign::CommandForm form_;
    Submit submit_;
    QFormLayout* fields_ = nullptr;
    std::vector<QWidget*> controls_; // one per field, in order
    QDialogButtonBox* buttons_ = nullptr;
    FormPreview* preview_ = nullptr;
    BookSource book_;
};

} // namespace tallyforge
