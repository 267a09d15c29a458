/*
 * Reads one parsed JSON object strictly. The constructors refuse a value that isn't an object;
 * each getter goes through `any`, which finds the member and marks it read before the getter
 * checks its type. `finish` comes last and refuses what stayed unmarked. A Fields only points at
 * the value's members and at its owner, so both must outlive it.
 */
#include "campaign/json_fields.hpp"

#include "campaign/campaign_error.hpp"
#include "campaign/text_rules.hpp"

#include <algorithm>

namespace campaign::json {
namespace {

std::string fieldName(std::string_view key) {
    return "o campo \"" + std::string(key) + "\"";
}

} // namespace

Fields::Fields(const Value& value, std::string where)
    : members_(std::get_if<std::vector<Member>>(&value.data)), where_(std::move(where)) {
    start();
}

Fields::Fields(const Value& value, const Fields& owner, std::string what)
    : members_(std::get_if<std::vector<Member>>(&value.data)), owner_(&owner),
      where_(std::move(what)) {
    start();
}

void Fields::start() {
    if (members_ == nullptr) {
        fail("deveria ser um objeto JSON");
    }
    // One mark per member, at the same index as in members_.
    read_.assign(members_->size(), false);
}

std::string Fields::where() const {
    // Walks up the owners: "Entrada 3" holding "ganho" gives "Entrada 3, ganho".
    return owner_ != nullptr ? owner_->where() + ", " + where_ : where_;
}

void Fields::fail(const std::string& problem) const {
    throw CampaignError(where() + ": " + problem);
}

const Value& Fields::any(std::string_view key) {
    for (std::size_t i = 0; i < members_->size(); ++i) {
        if ((*members_)[i].key == key) {
            read_[i] = true;
            return (*members_)[i].value;
        }
    }
    fail("falta " + fieldName(key));
}

std::int64_t Fields::integer(std::string_view key, std::int64_t low, std::int64_t high) {
    // Both bounds are allowed. A number written 5.0 or 1e3 is parsed as OtherNumber, so it is
    // refused here whatever its size.
    const auto* value = std::get_if<std::int64_t>(&any(key).data);
    if (value == nullptr || *value < low || *value > high) {
        fail(fieldName(key) + " deveria ser um número inteiro de " + std::to_string(low) + " a " +
             std::to_string(high));
    }
    return *value;
}

std::optional<std::int64_t> Fields::optionalInteger(std::string_view key, std::int64_t low,
                                                    std::int64_t high) {
    // Looks without marking or failing, so only an absent key gives nullopt; a key present with
    // null goes on to `integer` and is refused.
    const bool present = std::any_of(members_->begin(), members_->end(),
                                     [key](const Member& member) { return member.key == key; });
    if (!present) {
        return std::nullopt;
    }
    return integer(key, low, high);
}

std::string Fields::text(std::string_view key) {
    const auto* value = std::get_if<std::string>(&any(key).data);
    if (value == nullptr) {
        fail(fieldName(key) + " deveria ser um texto");
    }
    return *value;
}

bool Fields::flag(std::string_view key) {
    const auto* value = std::get_if<bool>(&any(key).data);
    if (value == nullptr) {
        fail(fieldName(key) + " deveria ser true ou false");
    }
    return *value;
}

// The list stays inside the parsed value, and the reference lasts no longer than that.
const std::vector<Value>& Fields::list(std::string_view key) {
    const auto* value = std::get_if<std::vector<Value>>(&any(key).data);
    if (value == nullptr) {
        fail(fieldName(key) + " deveria ser uma lista");
    }
    return *value;
}

// Covers this object's own members only: reading a nested object marks its key here, and its
// fields need a `finish` of their own.
void Fields::finish() const {
    for (std::size_t i = 0; i < members_->size(); ++i) {
        if (!read_[i]) {
            fail("campo desconhecido " + quoted((*members_)[i].key));
        }
    }
}

// `key` serves only the message; one item that isn't a text refuses the whole list.
std::vector<std::string> texts(const std::vector<Value>& items, const Fields& owner,
                               std::string_view key) {
    std::vector<std::string> result;
    result.reserve(items.size());
    for (const Value& item : items) {
        const auto* text = std::get_if<std::string>(&item.data);
        if (text == nullptr) {
            owner.fail(fieldName(key) + " deveria ser uma lista de textos");
        }
        result.push_back(*text);
    }
    return result;
}

} // namespace campaign::json
