#pragma once

class QLineEdit;
class QWidget;

namespace tallyforge {

// Holds `field` to the field length limit: an edit or paste that would make
// it longer is refused whole and `messageOwner`'s window says so. The field
// lives inside `messageOwner`.
void guardFieldLength(QLineEdit* field, QWidget* messageOwner);

} // namespace tallyforge
