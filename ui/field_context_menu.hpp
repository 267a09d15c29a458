#pragma once

#include <QMenu>
#include <functional>
#include <memory>

class QLineEdit;

namespace tallyforge {

// A field's context menu: the commands, texts (translated by Qt's own
// catalogue), shortcuts and icons of QLineEdit's standard menu, with `paste`
// run for its Paste. Qt's standard menu fetches the whole clipboard text to
// decide whether Paste is enabled, which for another program's hundred
// megabytes blocks the window for as long as a paste would; this one asks
// only whether the clipboard offers text.
std::unique_ptr<QMenu> fieldContextMenu(QLineEdit* field, const std::function<void()>& paste);

} // namespace tallyforge
