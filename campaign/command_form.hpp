#pragma once

#include "award/encounter.hpp"
#include "campaign/book.hpp"
#include "campaign/commands.hpp"

#include <string>
#include <string_view>
#include <vector>

// The forms through which the window and the page record an entry: which
// fields each command asks for, what they start with, and how a filled form
// becomes a checked entry. Both front ends build their forms from these, so
// the same command starts the same way and means the same everywhere.
namespace campaign {

enum class Command { join, retire, encounter, storyAward, cost, levelLoss, undo };

enum class FieldKind {
    text,      // typed
    choice,    // one of `options`
    checklist, // any of `options`, each ticked or not
};

enum class FieldKey {
    name,
    xp,
    level,
    foes,
    present,
    allies,
    divisor,
    multiplier,
    recipients,
    note,
    date,
    entry, // the number of the entry an undo cancels
    adjustment,
};

struct FormField {
    FieldKey key = FieldKey::name;
    FieldKind kind = FieldKind::text;
    std::string caption;     // ends in ':'
    std::string text;        // a text field's text, or the chosen option
    std::string placeholder; // what an empty text field means
    std::vector<std::string> options;
    std::vector<bool> checked; // one per option, for a checklist

    friend bool operator==(const FormField&, const FormField&) = default;
};

struct CommandForm {
    Command command = Command::join;
    std::string title;
    std::vector<FormField> fields;
    std::string today; // the entry's date where the form has no date field
};

// The form of `command` as it opens on `book`; every form has a date field,
// which starts on `today`. The undo's starts on the newest entry (undoForm
// opens it on another).
CommandForm commandForm(Command command, const Book& book, std::string_view today);

// The encounter's form filled from the encounter window's foes, divisor and
// multiplier; the campaign's active characters are the ones present.
CommandForm encounterFormFrom(const Book& book, const award::EncounterTexts& encounter,
                              std::string_view today);

// The undo of entry `target`, dated `today` unless the user changes it: what
// "Desfazer" opens on the selected entry.
CommandForm undoForm(const Book& book, std::int64_t target, std::string_view today);

// The caption of the button that ends `command`'s form: "Registrar", or
// "Confirmar" for an undo.
std::string_view submitCaption(Command command);

// The field of `form` with `key`; throws std::out_of_range when it has none.
const FormField& fieldOf(const CommandForm& form, FieldKey key);

// The ticked options of a checklist.
std::vector<std::string> tickedOptions(const FormField& field);

} // namespace campaign

namespace campaign {

// A filled form as the command it stands for: the request the command line
// makes from its options, and the entry's date and note. The rules check it
// when it is decided (decideOn, or the SQLite store's record).
struct FormCommand {
    Request request;
    Stamp stamp;
};
FormCommand formCommand(const CommandForm& form);

// The command that undoes entry `target`, dated `today` (undoForm's, as
// opened).
FormCommand undoCommand(std::int64_t target, std::string_view today);

} // namespace campaign
