#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace tallyforge {

// `caption` with the access key `letter` marked (Alt+letter presses the
// button or opens the menu): the first occurrence of the letter, either
// case, gets Qt's '&'; an '&' of the caption itself is kept as text. The
// captions come from the core, shared with the page, which has no access
// keys: the letters are the window's own choice.
QString withAccessKey(std::string_view caption, QChar letter);

// Alt with a letter that is no access key types nothing into `window`'s
// fields: the user meant a command, and a field that took "c" for Alt+C
// changed what was typed behind the user's back.
void refuseAltTyping(QWidget* window);

} // namespace tallyforge
