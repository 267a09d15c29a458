#pragma once

#include "campaign/json.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace campaign::json {

// The fields of one JSON object, read by name with their types and bounds
// checked; every problem is a CampaignError that starts with `where` (such
// as "Entrada 3") and names the field. `finish` refuses fields nobody read,
// so a misspelt or unknown field is never silently dropped.
class Fields {
public:
    Fields(const Value& value, std::string where);
    // An object inside `owner`'s, its problems placed as "<owner's place>,
    // <what>": the place is spelt out only for a message.
    Fields(const Value& value, const Fields& owner, std::string what);

    std::int64_t integer(std::string_view key, std::int64_t low, std::int64_t high);
    // A field that what was written before it existed lacks: nullopt then.
    std::optional<std::int64_t> optionalInteger(std::string_view key, std::int64_t low,
                                                std::int64_t high);
    std::string text(std::string_view key);
    bool flag(std::string_view key);
    const std::vector<Value>& list(std::string_view key);
    const Value& any(std::string_view key);
    void finish() const;

    [[noreturn]] void fail(const std::string& problem) const;
    std::string where() const;

private:
    void start();

    const std::vector<Member>* members_ = nullptr;
    std::vector<bool> read_;
    const Fields* owner_ = nullptr;
    std::string where_; // the whole place, or within owner_'s
};

// Each item of a list as a text.
std::vector<std::string> texts(const std::vector<Value>& items, const Fields& owner,
                               std::string_view key);

} // namespace campaign::json
