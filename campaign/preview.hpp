#pragma once

#include "campaign/book.hpp"
#include "campaign/command_form.hpp"
#include "campaign/commands.hpp"

#include <optional>
#include <string>
#include <vector>

// What a recording would do, shown while its form is still open: decided by
// the same rules as the recording, on the same standing, writing nothing. A
// form shows it on every change, so it costs what recording costs: one step
// for anything but an undo, whose check replays the journal as recording it
// would.
namespace campaign {

struct Preview {
    // What the entry would do, numbered as it would be recorded (each
    // character's gain, withheld XP, new total and level); none when refused.
    std::optional<EntryEffect> effect;
    // The refusal recording would give, in the user's words; empty otherwise.
    std::string refusal;
    // What a form shows: the entry's lines (its title, then one a
    // character, indented), or the refusal alone.
    std::vector<std::string> lines;

    bool refused() const { return !effect; }
};

// `request` decided on `book`, the journal's replay a front end holds.
Preview preview(const Book& book, const Request& request, const Stamp& stamp);
Preview preview(const Book& book, const FormCommand& command);
// A form as filled so far; a field it cannot read is a refusal like any other.
Preview preview(const Book& book, const CommandForm& form);

// The preview of an effect decided elsewhere (the SQLite store's standing).
Preview previewOf(EntryEffect effect);

} // namespace campaign
