/*
 * Turns a decision into something to show: `decideOn` works out the effect, and an
 * award::Exception thrown on the way becomes a refusal instead of reaching the caller.
 */
#include "campaign/preview.hpp"

#include "award/errors.hpp"
#include "campaign/texts.hpp"

namespace campaign {

namespace {

Preview refusalOf(const award::Exception& error) {
    return {.effect = std::nullopt, .refusal = error.message(), .lines = {error.message()}};
}

} // namespace

Preview previewOf(EntryEffect effect) {
    // The lines must be made first, since the next statement moves `effect` away.
    std::vector<std::string> lines = texts::entryLines(effect);
    return {.effect = std::move(effect), .refusal = {}, .lines = std::move(lines)};
}

Preview preview(const Book& book, const Request& request, const Stamp& stamp) {
    try {
        return previewOf(decideOn(book, request, stamp).effect);
    } catch (const award::Exception& error) {
        return refusalOf(error);
    }
}

Preview preview(const Book& book, const FormCommand& command) {
    return preview(book, command.request, command.stamp);
}

Preview preview(const Book& book, const CommandForm& form) {
    // This catch is for `formCommand`; the inner call handles refusals of the decision itself.
    try {
        return preview(book, formCommand(form));
    } catch (const award::Exception& error) {
        return refusalOf(error);
    }
}

} // namespace campaign
