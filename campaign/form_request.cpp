/*
 * Turns a filled command form into a request and the stamp of date and note that goes with it.
 * formCommand settles the stamp, then requestOf builds the request that the form's command calls
 * for. XP, levels and other plain number fields are passed on as the text typed, not parsed or
 * bounded here. undoCommand makes the same pair without a form.
 */
#include "campaign/command_form.hpp"
#include "campaign/commands.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

// A filled form as the command it stands for: the same request the command
// line makes from its options, so both are checked by the same rules.
namespace campaign {

namespace {

// A text field left empty is an option left out, as on the command line.
std::optional<std::string> given(const CommandForm& form, FieldKey key) {
    const std::string& text = fieldOf(form, key).text;
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// For fields the request cannot leave out: unlike given(), an empty text is passed on as empty.
// The reference points into the form.
const std::string& textOf(const CommandForm& form, FieldKey key) {
    return fieldOf(form, key).text;
}

std::vector<std::string> untickedOptions(const FormField& field) {
    std::vector<std::string> unticked;
    for (std::size_t i = 0; i < field.options.size(); ++i) {
        // An option with no entry in `checked` counts as unticked: three options with one tick
        // recorded as true give the second and third. The size test must come first, as it guards
        // the index.
        if (i >= field.checked.size() || !field.checked[i]) {
            unticked.push_back(field.options[i]);
        }
    }
    return unticked;
}

bool hasField(const CommandForm& form, FieldKey key) {
    // Not std::ranges: the page's C++ library has no ranges algorithms yet.
    return std::any_of(form.fields.begin(), form.fields.end(),
                       [key](const FormField& field) { return field.key == key; });
}

Request requestOf(const CommandForm& form) {
    switch (form.command) {
    case Command::join:
        return JoinRequest{.name = textOf(form, FieldKey::name),
                           .xp = given(form, FieldKey::xp),
                           .level = given(form, FieldKey::level),
                           .adjustment = given(form, FieldKey::adjustment)};
    case Command::retire:
        return RetireRequest{.name = textOf(form, FieldKey::name)};
    case Command::encounter:
        // The form ticks who is present, but the request names who is absent, hence the unticked
        // options.
        return EncounterRequest{.foes = foesFromList(textOf(form, FieldKey::foes)),
                                .absent = untickedOptions(fieldOf(form, FieldKey::present)),
                                .allies = given(form, FieldKey::allies),
                                .divisor = given(form, FieldKey::divisor),
                                .multiplier = given(form, FieldKey::multiplier)};
    case Command::storyAward:
        return StoryRequest{.xp = textOf(form, FieldKey::xp),
                            .names = tickedOptions(fieldOf(form, FieldKey::recipients))};
    case Command::cost:
        return CostRequest{.name = textOf(form, FieldKey::name), .xp = textOf(form, FieldKey::xp)};
    case Command::levelLoss:
        return LevelLossRequest{.name = textOf(form, FieldKey::name)};
    case Command::undo:
        return UndoRequest{.entry = textOf(form, FieldKey::entry)};
    }
    // Reached only if the command holds a value outside the cases above.
    throw std::out_of_range("campaign command");
}

} // namespace

FormCommand formCommand(const CommandForm& form) {
    Stamp stamp{.date = form.today, .note = {}};
    // A form with no date field, or with an empty one, keeps the form's own today.
    if (hasField(form, FieldKey::date) && !textOf(form, FieldKey::date).empty()) {
        stamp.date = textOf(form, FieldKey::date);
    }
    if (hasField(form, FieldKey::note)) {
        stamp.note = textOf(form, FieldKey::note);
    }
    return {.request = requestOf(form), .stamp = std::move(stamp)};
}

FormCommand undoCommand(std::int64_t target, std::string_view today) {
    // The request carries the entry as text, as a form would give it, so the number is written
    // out.
    return {.request = UndoRequest{.entry = std::to_string(target)},
            .stamp = Stamp{.date = std::string(today), .note = {}}};
}

} // namespace campaign
