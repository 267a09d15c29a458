#pragma once

class QLineEdit;

namespace tallyforge {

// Holds `field` to the field length limit: an edit or paste that would make
// it longer is refused whole, and a notice under the field says so without
// stopping the user.
void guardFieldLength(QLineEdit* field);

} // namespace tallyforge
