/*
 * Builds the form each command opens with and reads values back out of a filled one. The helpers
 * at the top each make one field, and commandForm puts them together into the list a command asks
 * for. The encounter and undo forms have builders of their own, because they can also open
 * prefilled, from an encounter or for a chosen entry. fieldOf and tickedOptions then look up a
 * field by its key and collect its ticked names. Values stay as text throughout, and no state is
 * kept between calls.
 */
#include "campaign/command_form.hpp"

#include "campaign/book_view.hpp"
#include "campaign/view_texts.hpp"

#include <algorithm>
#include <stdexcept>

namespace campaign {

namespace {

namespace texts = view_texts;

FormField textField(FieldKey key, std::string_view caption, std::string text = {},
                    std::string_view placeholder = {}) {
    return {.key = key,
            .kind = FieldKind::text,
            .caption = std::string(caption),
            .text = std::move(text),
            .placeholder = std::string(placeholder),
            .options = {},
            .checked = {}};
}

// A character to pick: the first active one to begin with.
FormField nameChoice(const Book& book) {
    std::vector<std::string> names = activeNames(book);
    // Copied before names is moved into the options below. With no active character the choice
    // opens with empty text and no options, since front() on an empty vector is undefined.
    std::string first = names.empty() ? std::string() : names.front();
    return {.key = FieldKey::name,
            .kind = FieldKind::choice,
            .caption = std::string(texts::nameField),
            .text = std::move(first),
            .placeholder = {},
            .options = std::move(names),
            .checked = {}};
}

// Every active character, all ticked: a fight or an award usually reaches
// the whole group, and the game master unticks who was away.
FormField everyoneTicked(const Book& book, FieldKey key, std::string_view caption) {
    std::vector<std::string> names = activeNames(book);
    // Sized before names is moved away, so that checked and options run in parallel: three active
    // names give three true flags, and tickedOptions pairs them by index.
    std::vector<bool> ticked(names.size(), true);
    return {.key = key,
            .kind = FieldKind::checklist,
            .caption = std::string(caption),
            .text = {},
            .placeholder = {},
            .options = std::move(names),
            .checked = std::move(ticked)};
}

FormField dateField(std::string_view today) {
    return textField(FieldKey::date, texts::dateField, std::string(today));
}

// Shared by the blank form and the prefilled one, so both tick every active character and leave
// allies empty. An empty divisor shows its placeholder instead of a number.
CommandForm encounterForm(const Book& book, std::string foes, std::string divisor,
                          std::string multiplier, std::string_view today) {
    return {
        .command = Command::encounter,
        .title = std::string(texts::encounterTitle),
        .fields = {textField(FieldKey::foes, texts::foesField, std::move(foes)),
                   everyoneTicked(book, FieldKey::present, texts::presentField),
                   textField(FieldKey::allies, texts::alliesField, {}, "0"),
                   textField(FieldKey::divisor, texts::divisorField, std::move(divisor),
                             texts::divisorWhenEmpty),
                   textField(FieldKey::multiplier, texts::multiplierField, std::move(multiplier)),
                   textField(FieldKey::note, texts::noteField), dateField(today)},
        .today = std::string(today)};
}

} // namespace

CommandForm commandForm(Command command, const Book& book, std::string_view today) {
    CommandForm form{.command = command, .title = {}, .fields = {}, .today = std::string(today)};
    // Cases that break fill in the title and fields of the form above, while encounter and undo
    // return a whole form of their own. There is no default, so a new command without a case would
    // come back with no title and no fields.
    switch (command) {
    case Command::join:
        // XP and level both start empty because joinCharacter refuses a request that gives both.
        form.title = texts::joinTitle;
        // Empty means left out: a new character starts at class level 1
        // unless given its XP or its level, with no level adjustment.
        form.fields = {textField(FieldKey::name, texts::nameField),
                       textField(FieldKey::xp, texts::startXpField, {}, texts::startXpWhenEmpty),
                       textField(FieldKey::level, texts::startLevelField),
                       textField(FieldKey::adjustment, texts::adjustmentField, {}, "0"),
                       dateField(today)};
        break;
    case Command::retire:
        form.title = texts::retireTitle;
        form.fields = {nameChoice(book), dateField(today)};
        break;
    case Command::encounter:
        return encounterForm(book, {}, {}, "1", today);
    case Command::storyAward:
        form.title = texts::storyAwardTitle;
        form.fields = {textField(FieldKey::xp, texts::xpField),
                       everyoneTicked(book, FieldKey::recipients, texts::recipientsField),
                       textField(FieldKey::note, texts::noteField), dateField(today)};
        break;
    case Command::cost:
        form.title = texts::costTitle;
        form.fields = {nameChoice(book), textField(FieldKey::xp, texts::xpField),
                       textField(FieldKey::note, texts::noteField), dateField(today)};
        break;
    case Command::levelLoss:
        form.title = texts::levelLossTitle;
        form.fields = {nameChoice(book), textField(FieldKey::note, texts::noteField),
                       dateField(today)};
        break;
    case Command::undo:
        // Entries are numbered from 1 without gaps, so the count doubles as the newest entry's
        // number: 12 entries open the form on entry 12.
        return undoForm(book, static_cast<std::int64_t>(journalRowCount(book)), today);
    }
    return form;
}

// The book is not consulted, so a target past the last entry still opens a form; undoEntry refuses
// it when the command is decided. A target of 0 or less leaves the entry field empty.
CommandForm undoForm(const Book& /*book*/, std::int64_t target, std::string_view today) {
    return {.command = Command::undo,
            .title = std::string(texts::undoTitle),
            .fields = {textField(FieldKey::entry, texts::entryField,
                                 target > 0 ? std::to_string(target) : std::string()),
                       textField(FieldKey::note, texts::noteField), dateField(today)},
            .today = std::string(today)};
}

CommandForm encounterFormFrom(const Book& book, const award::EncounterTexts& encounter,
                              std::string_view today) {
    // Written as the command line's list takes them, "QUANTIDADE:ND", so the
    // form shows exactly what will be recorded.
    std::string foes;
    for (const award::FoeTexts& foe : encounter.foes) {
        // The separator goes before each foe but the first: quantities 3 and 1 with ratings 2 and
        // 5 give "3:2, 1:5".
        if (!foes.empty()) {
            foes += ", ";
        }
        foes += foe.quantity + ":" + foe.challengeRating;
    }
    return encounterForm(book, std::move(foes), encounter.divisor, encounter.multiplier, today);
}

std::string_view submitCaption(Command command) {
    return command == Command::undo ? texts::confirm : texts::record;
}

// The reference points into form.fields, so it must not outlive the form or a change to that
// vector; a temporary form would leave it dangling. Not every form has every key: asking a join
// form for its note throws.
const FormField& fieldOf(const CommandForm& form, FieldKey key) {
    const auto field = std::find_if(form.fields.begin(), form.fields.end(),
                                    [key](const FormField& each) { return each.key == key; });
    if (field == form.fields.end()) {
        throw std::out_of_range("campaign form field");
    }
    return *field;
}

std::vector<std::string> tickedOptions(const FormField& field) {
    std::vector<std::string> ticked;
    // Stops at the shorter list, so a field without flags, such as a text or a choice, yields
    // nothing. Options A, B, C with flags true, false, true give A, C, in the options' order.
    for (std::size_t i = 0; i < field.options.size() && i < field.checked.size(); ++i) {
        if (field.checked[i]) {
            ticked.push_back(field.options[i]);
        }
    }
    return ticked;
}

} // namespace campaign
